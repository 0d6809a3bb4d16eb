// Keeps the reference page and serves it from the cache.
"use strict";
self.addEventListener("install", (e) =>
  e.waitUntil(
    caches
      .open("floor")
      .then((c) => c.addAll(["./", "floor.js"]))
      .then(() => self.skipWaiting()),
  ),
);
self.addEventListener("activate", (e) => e.waitUntil(self.clients.claim()));
self.addEventListener("fetch", (e) =>
  e.respondWith(caches.match(e.request).then((r) => r || fetch(e.request))),
);
