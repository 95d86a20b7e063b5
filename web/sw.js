'use strict';
// The offline web app: every file of the build is cached on the first visit, and the page plays
// from the cache with no network. The build writes this file into the site with the content hash
// of those files in the cache's name (web/ServiceWorker.cmake), so a new build installs a cache
// of its own and drops the old one; an unchanged build leaves this file byte for byte the same,
// and the browser keeps what it has.
const kCache = 'hexsnake-@BUILD_HASH@';
const kFiles = [@BUILD_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('hexsnake-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first (a query such as ?log names the same page), the network for anything else;
// a page load that is not cached gets the cached page.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const hit = (await cache.match(request, {ignoreSearch: true})) ??
                (request.mode === 'navigate' ? await cache.match('./') : undefined);
    return hit ?? fetch(request);
  }));
});
