// The reference page's service worker, so that later visits come from its
// cache as pivek's do.
"use strict";
if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js");
