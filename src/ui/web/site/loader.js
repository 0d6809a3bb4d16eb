// Loads pivek's program (pivek.js, which starts pivek.wasm, compiled here
// meanwhile) and the values that stay (values.js), and registers the
// service worker that keeps the page for use without a network. Everything
// the window shows comes from the program.
//
// A new version of the page is noticed at the next start: the browser checks
// sw.js, installs the new worker beside the old one and lets it wait. The
// page then offers it ("Neue Version verfügbar – neu laden"); on a click the
// waiting worker takes over and the page reloads once, in the new version.
"use strict";

(function () {
  var Module = (window.Module = window.Module || {});

  // This script runs as soon as it has arrived, maybe before the page's body
  // has been read; the program, which builds its window into the body, starts
  // once it has.
  var bodyRead = new Promise(function (resolve) {
    if (document.readyState !== "loading") resolve();
    else document.addEventListener("DOMContentLoaded", resolve);
  });

  // The program's code is compiled while the scripts load and run: pivek.js
  // then only instantiates it (Module.instantiateWasm). Should that fail, it
  // is loaded once more as pivek.js would load it.
  if (window.WebAssembly && WebAssembly.compileStreaming && window.fetch) {
    var wasm = function () {
      return fetch("pivek.wasm", { credentials: "same-origin" });
    };
    var compiled = WebAssembly.compileStreaming(wasm());
    compiled.catch(function () {
      // Taken up when the program asks for its code.
    });
    Module.instantiateWasm = function (imports, receive) {
      Promise.all([compiled, bodyRead])
        .then(function (done) {
          var module = done[0];
          return WebAssembly.instantiate(module, imports).then(function (instance) {
            receive(instance, module);
          });
        })
        .catch(function () {
          return bodyRead
            .then(wasm)
            .then(function (response) {
              return response.arrayBuffer();
            })
            .then(function (bytes) {
              return WebAssembly.instantiate(bytes, imports);
            })
            .then(function (result) {
              receive(result.instance, result.module);
            });
        })
        .catch(function (e) {
          console.error("pivek.wasm: " + e);
        });
      return {};
    };
  }

  // In this order: values.js waits for the program's start (Module.postRun).
  // Without the code compiled here, pivek.js would start the program
  // itself: then it comes once the body has been read.
  function addScripts() {
    ["values.js", "pivek.js"].forEach(function (file) {
      var script = document.createElement("script");
      script.src = file;
      script.async = false;
      document.head.appendChild(script);
    });
  }
  if (Module.instantiateWasm) addScripts();
  else bodyRead.then(addScripts);

  // A page's first measure of a text in a canvas takes long (the browser
  // sets up its fonts for it); done here, while the program loads, it does
  // not delay the program's measures of the window's texts.
  try {
    document.createElement("canvas").getContext("2d").measureText("pivek");
  } catch (e) {
    // Then the program's first measure takes the time.
  }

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
    Module.postRun = [].concat(Module.postRun || [], resolve);
  });
  Promise.all([loaded, running]).then(function () {
    container.register("sw.js").then(watch, function () {
      // Without a service worker the page still works, only not offline.
    });
  });
})();
