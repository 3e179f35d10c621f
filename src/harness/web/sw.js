// The service worker: keeps the game's files of this version (FD_VERSION) for visits without a
// network. The files carry their content hash, so a cached one is always right; the page itself is
// asked of the network first (a new version comes with it), from the cache when offline. A new
// version's worker takes over at once and drops the old version's files.
"use strict";
const version = "fd-FD_VERSION";
const files = /*FD_OFFLINE*/null;

self.addEventListener("install", (event) => {
  // The page puts what it already downloaded into the cache first; only the rest is fetched.
  event.waitUntil((async () => {
    const cache = await caches.open(version);
    const missing = [];
    for (const f of files) if (!(await cache.match(f))) missing.push(f);
    await cache.addAll(missing);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith("fd-") && k !== version).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const page = request.mode === "navigate";
  event.respondWith((async () => {
    const cache = await caches.open(version);
    if (page) {
      try {
        const fresh = await fetch(request);
        if (fresh.ok) cache.put("./", fresh.clone());
        return fresh;
      } catch {
        return (await cache.match("./")) || Response.error();
      }
    }
    const kept = await cache.match(request);
    if (kept) return kept;
    const fresh = await fetch(request);
    if (fresh.ok && files.some((f) => request.url.endsWith("/" + f))) cache.put(request, fresh.clone());
    return fresh;
  })());
});
