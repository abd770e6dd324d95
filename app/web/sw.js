// Toybox's service worker: keeps this build's files so that the game starts and plays offline.
// scripts/web.sh writes the build's name into it, so a new build is a new worker: it fetches the
// new files, takes over, and drops the old ones. The page checks for one on every start.
'use strict';

var kCache = 'toybox-@BUILD@';
var kFiles = ['./', 'start.js', 'manifest.webmanifest', 'icon.svg', 'icon-180.png', 'icon-192.png',
              'icon-512.png', 'favicon-32.png'].concat(Object.keys(JSON.parse('@FILES@')));

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) {
    return cache.addAll(kFiles.map(function (file) { return new Request(file, {cache: 'reload'}); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('toybox-') === 0 && name !== kCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// This build's files from the cache (the page under any ?parameters), anything else from the network.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var page = request.mode === 'navigate';
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(page ? './' : request, {ignoreSearch: page}).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
