// The page's offline copy. The build writes the version and the file list in;
// every build has its own cache, the older ones go once this one is active.
// The page itself is asked from the network first, so a new build is picked up
// on the next launch; the versioned files never change and come from the cache.
var VERSION = /*VERSION*/'dev'/*END*/;
var FILES = /*FILES*/[]/*END*/;
var CACHE = 'brisklander-' + VERSION;
var PAGE = 'index.html';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll([PAGE].concat(FILES)); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('brisklander-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The address's query holds the game's flags; the page is the same for all of them.
    event.respondWith(fetch(request).then(function (response) {
      if (response.ok) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { cache.put(PAGE, copy); });
      }
      return response;
    }).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(PAGE); }).then(function (cached) {
        return cached || Response.error();
      });
    }));
    return;
  }
  event.respondWith(caches.match(request, {ignoreSearch: true}).then(function (cached) {
    return cached || fetch(request);
  }));
});
