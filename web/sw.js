// The offline copy of the page: on install it keeps the page and everything the first start downloads;
// a later start without a network comes from it. Files named by their content are answered from the copy
// first; the page itself is asked of the network first, so a new build is seen as soon as it is served.
var BUILD = '__BUILD__';
var CACHE = 'tapland-' + BUILD;
var FILES = [/* files */];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return key.indexOf('tapland-') === 0 && key !== CACHE;
    }).map(function (key) {
      return caches.delete(key);
    }));
  }).then(function () {
    return self.clients.claim();
  }));
});

function keep(request, response) {
  if (response && response.ok && response.type === 'basic') {
    var copy = response.clone();
    caches.open(CACHE).then(function (cache) {
      return cache.put(request, copy);
    });
  }
  return response;
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var page = request.mode === 'navigate' || /\/(index\.html)?$/.test(url.pathname);
  if (page) {
    event.respondWith(fetch(request).then(function (response) {
      return keep(new Request(new URL('index.html', self.registration.scope).href), response);
    }).catch(function () {
      return caches.match('index.html', { ignoreSearch: true }).then(function (hit) {
        return hit || caches.match(new URL('index.html', self.registration.scope).href, { ignoreSearch: true });
      });
    }));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then(function (hit) {
    return hit || fetch(request).then(function (response) {
      return keep(request, response);
    });
  }));
});
