// Starts the game on the page: the loading screen with its progress bar, the full-screen
// button on the menu, a friendly message if the game cannot start, and the offline cache.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var text = document.getElementById('loading-text');
  var fullscreen = document.getElementById('fullscreen');
  var canvas = document.getElementById('canvas');

  function progress(fraction, message) {
    var pct = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(pct));
    if (message) text.textContent = message;
  }

  function trouble(why) {
    document.getElementById('trouble-text').textContent = why || '';
    document.getElementById('trouble').hidden = false;
  }
  document.getElementById('trouble-reload').addEventListener('click', function () {
    location.reload();
  });

  // The scenes that show the full-screen button (the menu).
  var menuScenes = ['Main Menu'];
  var canFullscreen = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function isFullscreen() {
    return !!(document.fullscreenElement || document.webkitFullscreenElement);
  }
  function updateFullscreenButton() {
    var g = Module.glimmerhall;
    fullscreen.hidden = !(canFullscreen && g && menuScenes.indexOf(g.scene) >= 0 && !isFullscreen());
  }
  fullscreen.addEventListener('click', function () {
    var el = document.documentElement;
    var req = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!req) return;
    var p = req.call(el, { navigationUI: 'hide' });
    // Held sideways where the browser lets a full-screen page choose (Android).
    var lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    };
    if (p && p.then) p.then(lock).catch(function () {});
    else lock();
    canvas.focus();
  });
  document.addEventListener('fullscreenchange', updateFullscreenButton);
  document.addEventListener('webkitfullscreenchange', updateFullscreenButton);
  // No long-press menu, no pinch zoom of the page, no double-tap zoom.
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('touchmove', function (e) { if (e.touches.length > 1 || e.target === canvas) e.preventDefault(); }, { passive: false });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });

  var totalDeps = 0;
  window.Module = {
    canvas: canvas,
    glimmerhall: {
      onScene: updateFullscreenButton,
      onFirstFrame: function () {
        var g = Module.glimmerhall;
        g.firstFrameMs = performance.now();  // since the page was asked for
        progress(1);
        loading.classList.add('done');
        setTimeout(function () { loading.hidden = true; }, 400);
        canvas.focus();
        setTimeout(registerOfflineCache, 1000);
      },
    },
    // The data package reports "Downloading data... (loaded/total)".
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(status || '');
      if (m && Number(m[2]) > 0) progress(0.05 + 0.85 * (Number(m[1]) / Number(m[2])), 'Fetching the castle… ' + Math.round((100 * Number(m[1])) / Number(m[2])) + '%');
      else if (!status) progress(0.95, 'Waking the princess…');
    },
    // When the data and the code were there, and when main() began: the start-up's parts.
    preRun: [function () { Module.glimmerhall.loadedMs = performance.now(); }],
    onRuntimeInitialized: function () { Module.glimmerhall.mainMs = performance.now(); },
    monitorRunDependencies: function (left) {
      totalDeps = Math.max(totalDeps, left);
      if (left === 0) progress(0.95, 'Waking the princess…');
    },
    printErr: function (line) {
      console.warn(line);
    },
    onAbort: function (what) {
      trouble(String(what));
    },
  };
  window.addEventListener('error', function (e) {
    trouble(e && e.message);
  });
  progress(0.03);

  // The offline cache fills after the game is on screen: its downloads do not slow the start.
  function registerOfflineCache() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch(function (err) {
      console.warn('glimmerhall: offline play is not available (' + err + ')');
    });
  }
})();
