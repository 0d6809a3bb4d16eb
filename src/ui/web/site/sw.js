// pivek's service worker: keeps every file of the page in a cache at the
// first visit and answers from it, so the page opens without a network. It
// stores nothing but these files (nothing the user types) and asks no other
// host. The cache's name changes with the page's files (build-web.sh writes
// their hash into it), so a new version replaces the old one.
"use strict";

const CACHE = "pivek-@SITE_HASH@";
const FILES = [
  "./",
  "index.html",
  "pivek.css",
  "loader.js",
  "pivek.js",
  "pivek.wasm",
  "manifest.webmanifest",
  "pivek-192.png",
  "pivek-512.png",
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith("pivek-") && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// Cache first: the page's own files from the cache, anything else of this
// host from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)),
  );
});
