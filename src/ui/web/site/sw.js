// pivek's service worker: keeps every file of the page in a cache at the
// first visit and answers from it, so the page opens without a network. It
// stores nothing but these files (nothing the user types) and asks no other
// host. The cache's name changes with the page's files (build-web.sh writes
// their hash into it), so a new version replaces the old one.
//
// Each file is downloaded once: the worker takes its copy from the
// browser's HTTP cache, where the page's own requests have just put it, and
// goes to the network only for a file the page has not fetched or whose
// bytes are not this version's (build-web.sh writes each file's SHA-256 into
// INTEGRITY, which the browser checks).
//
// A new version's worker waits until the page, which offers the new version,
// tells it to take over ("take-over"); the page then reloads once.
"use strict";

const CACHE = "pivek-@SITE_HASH@";
const FILES = [
  "./",
  "pivek.css",
  "loader.js",
  "values.js",
  "pivek.js",
  "pivek.wasm",
  "manifest.webmanifest",
  "pivek-192.png",
  "pivek-512.png",
  "pivek-maskable-512.png",
];
const INTEGRITY = @SITE_INTEGRITY@;

// This version's bytes of a file: from the HTTP cache if they are there,
// else from the network.
function fetchOnce(file) {
  const integrity = INTEGRITY[file];
  return fetch(new Request(file, { cache: "force-cache", integrity })).catch(() =>
    fetch(new Request(file, { cache: "reload", integrity })),
  );
}

// Where the browser can, it takes the page's files from the cache itself
// (or, should one be missing there, from the network), without starting
// this worker first: that start would delay every later visit. Other
// requests, and the files asked for with a query, go to the worker's fetch
// handler below.
function routes() {
  const exact = (text) => text.replace(/[\\:*?+(){}]/g, "\\$&");
  return FILES.map((file) => ({
    condition: {
      requestMethod: "GET",
      urlPattern: new URLPattern({ pathname: exact(new URL(file, self.location).pathname), search: "" }),
    },
    source: { cacheName: CACHE },
  }));
}

self.addEventListener("install", (event) => {
  if (event.addRoutes && self.URLPattern) {
    event.addRoutes(routes()).catch(() => {
      // The fetch handler answers them all.
    });
  }
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(
        FILES.map((file) =>
          fetchOnce(file).then((response) => {
            if (!response.ok) throw new Error(`${file}: ${response.status}`);
            return cache.put(file, response);
          }),
        ),
      ),
    ),
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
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

// Cache first: the page's own files from the cache (index.html is the
// page "./"), anything else of this host from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const key = url.pathname === `${scope.pathname}index.html` ? scope.href : request;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)),
  );
});
