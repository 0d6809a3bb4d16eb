// Loads pivek's program (pivek.js, which fetches and starts pivek.wasm) and
// registers the service worker that keeps the page for use without a
// network. Everything the page shows comes from the program.
"use strict";

(function () {
  var program = document.createElement("script");
  program.src = "pivek.js";
  program.async = false;
  document.head.appendChild(program);

  if ("serviceWorker" in navigator) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function () {
        // Without a service worker the page still works, only not offline.
      });
    });
  }
})();
