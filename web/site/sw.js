// Keeps the whole site in the browser's cache, so that after the first visit the game starts
// with no network (and can live on a tablet's home screen as an app). The build writes the
// cache's name from the site's contents: a new build replaces the old cache.
const CACHE = 'glimmerhall-@VERSION@';
const FILES = [
  './',
  @FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('glimmerhall-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => {
        if (hit) return hit;
        if (request.mode === 'navigate') return cache.match('./').then((page) => page || fetch(request));
        return fetch(request);
      })
    )
  );
});
