// Loads pivek's program (pivek.js, which fetches and starts pivek.wasm) and
// the values that stay (values.js), and registers the service worker that
// keeps the page for use without a network. Everything the window shows
// comes from the program.
//
// A new version of the page is noticed at the next start: the browser checks
// sw.js, installs the new worker beside the old one and lets it wait. The
// page then offers it ("Neue Version verfügbar – neu laden"); on a click the
// waiting worker takes over and the page reloads once, in the new version.
"use strict";

(function () {
  // In this order: values.js waits for the program's start (Module.postRun).
  ["values.js", "pivek.js"].forEach(function (file) {
    var script = document.createElement("script");
    script.src = file;
    script.async = false;
    document.head.appendChild(script);
  });

  if (!("serviceWorker" in navigator)) return;
  var container = navigator.serviceWorker;

  function offer(worker) {
    if (document.getElementById("pivek-update")) return;
    var notice = document.createElement("div");
    notice.id = "pivek-update";
    notice.className = "pivek-update";
    notice.setAttribute("role", "status");
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = "Neue Version verfügbar – neu laden";
    button.addEventListener("click", function () {
      button.disabled = true;
      worker.postMessage("take-over");
    });
    notice.appendChild(button);
    document.body.appendChild(notice);
  }

  // A worker that waits beside the one that serves this page is a new version.
  function watch(registration) {
    if (registration.waiting && container.controller) offer(registration.waiting);
    registration.addEventListener("updatefound", function () {
      var worker = registration.installing;
      if (!worker) return;
      worker.addEventListener("statechange", function () {
        if (worker.state === "installed" && container.controller) offer(worker);
      });
    });
  }

  var hadController = !!container.controller;
  var reloading = false;
  container.addEventListener("controllerchange", function () {
    // The first visit's worker taking over changes nothing that shows; a new
    // version taking over brings its files with one reload.
    if (!hadController || reloading) {
      hadController = true;
      return;
    }
    reloading = true;
    location.reload();
  });

  // Registered once the page has loaded and the program runs, so that the
  // worker's first copies come from what the page has just fetched.
  var loaded = new Promise(function (resolve) {
    if (document.readyState === "complete") resolve();
    else window.addEventListener("load", resolve);
  });
  var running = new Promise(function (resolve) {
    var Module = (window.Module = window.Module || {});
    Module.postRun = [].concat(Module.postRun || [], resolve);
  });
  Promise.all([loaded, running]).then(function () {
    container.register("sw.js").then(watch, function () {
      // Without a service worker the page still works, only not offline.
    });
  });
})();
