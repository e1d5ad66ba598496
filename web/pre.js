// The page's side of the game (runs inside glimmerhall.js, before the program starts).
//
// - The game's data folder (under /data, the page's XDG_DATA_HOME) lives in IndexedDB: loaded
//   before main() runs, written back after every save the game makes and when the tab is hidden.
// - Sound starts on the first tap, click or key (browsers keep it silent until then), and is
//   paused while the tab is hidden; the game's loop pauses with it.
// - Links, downloads and the share sheet for the game's platform classes.
// - The backing store follows the screen's pixel ratio, capped so a frame stays cheap.
// - The browser's back gesture is the game's back key and never leaves the page.
var glimmerhall = (Module['glimmerhall'] = Module['glimmerhall'] || {});

// The largest drawing surface, in device pixels: a 2560 x 1440 screen at full resolution, a
// larger or denser one at this many pixels.
glimmerhall.maxPixels = glimmerhall.maxPixels || 2560 * 1440;
glimmerhall.maxPixelRatio = glimmerhall.maxPixelRatio || 2;
glimmerhall.pixelRatio = function () {
  var dpr = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
  var canvas = Module['canvas'];
  var cssW = (canvas && canvas.clientWidth) || innerWidth || 1;
  var cssH = (canvas && canvas.clientHeight) || innerHeight || 1;
  var byPixels = Math.sqrt(glimmerhall.maxPixels / (cssW * cssH));
  return Math.max(1, Math.min(dpr, glimmerhall.maxPixelRatio, byPixels));
};

// ---- storage ------------------------------------------------------------------------------
var ghStorageRoot = '/data';
var ghSyncing = false;
var ghSyncAgain = false;
var ghSyncQueued = false;
glimmerhall.syncCount = 0;

function ghSyncStorage() {
  if (typeof FS == 'undefined' || !glimmerhall.storageReady) return;
  if (ghSyncing) {
    ghSyncAgain = true;
    return;
  }
  ghSyncing = true;
  FS.syncfs(false, function (err) {
    ghSyncing = false;
    if (err) console.warn('glimmerhall: saving to the browser storage failed: ' + err);
    else glimmerhall.syncCount++;
    if (ghSyncAgain) {
      ghSyncAgain = false;
      ghSyncStorage();
    }
  });
}
glimmerhall.syncStorage = ghSyncStorage;

// Called by the program after each atomic save; the saves of one frame make one copy.
glimmerhall.storageChanged = function () {
  if (ghSyncQueued) return;
  ghSyncQueued = true;
  setTimeout(function () {
    ghSyncQueued = false;
    ghSyncStorage();
  }, 0);
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // Where the program finds its data in the preloaded package (see scripts/web.sh).
  ENV['GLIMMERHALL_ASSETS'] = '/assets';
  ENV['GLIMMERHALL_GENERATED'] = '/generated';
  // The game keeps its progress in $XDG_DATA_HOME/Glimmerhall/Glimmerhall: here, in IndexedDB.
  ENV['XDG_DATA_HOME'] = ghStorageRoot;
  FS.mkdir(ghStorageRoot);
  FS.mount(IDBFS, {}, ghStorageRoot);
  addRunDependency('glimmerhall-storage');
  FS.syncfs(true, function (err) {
    // A browser without IndexedDB (some private windows) still plays, without keeping progress.
    if (err) console.warn('glimmerhall: the browser storage cannot be read (' + err + '); progress is not kept');
    glimmerhall.storageReady = !err;
    removeRunDependency('glimmerhall-storage');
  });
});

// ---- sound and visibility ----------------------------------------------------------------
glimmerhall.soundUnlocked = false;
// The audio context is made while the data still downloads (making one takes a tenth of a
// second), and SDL takes it over instead of making its own when the game starts.
(function () {
  var Ctx = typeof AudioContext != 'undefined' ? AudioContext : typeof webkitAudioContext != 'undefined' ? webkitAudioContext : null;
  if (!Ctx) return;
  var sdl = (Module['SDL2'] = Module['SDL2'] || {});
  if (!sdl.audioContext) {
    try {
      sdl.audioContext = new Ctx();
    } catch (e) {
      console.warn('glimmerhall: no sound in this browser (' + e + ')');
    }
  }
})();
function ghAudioContext() {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext;
}
function ghUnlockSound() {
  glimmerhall.soundUnlocked = true;
  var ctx = ghAudioContext();
  if (ctx && ctx.state != 'running' && !document.hidden) ctx.resume();
}
// Pointer and touch ends count as well as starts: tablet browsers allow sound only from some.
['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup', 'click', 'keydown'].forEach(
  function (type) {
    window.addEventListener(type, ghUnlockSound, { capture: true, passive: true });
  }
);

function ghHidden() {
  ghSyncStorage();
  var ctx = ghAudioContext();
  if (ctx && ctx.state == 'running') ctx.suspend();
  if (Module['pauseMainLoop']) Module['pauseMainLoop']();
}
function ghShown() {
  if (Module['resumeMainLoop']) Module['resumeMainLoop']();
  var ctx = ghAudioContext();
  if (ctx && glimmerhall.soundUnlocked && ctx.state != 'running') ctx.resume();
}
document.addEventListener('visibilitychange', function () {
  if (document.hidden) ghHidden();
  else ghShown();
});
window.addEventListener('pagehide', ghSyncStorage);

// ---- links, downloads, share ---------------------------------------------------------------
glimmerhall.openUrl = function (url) {
  var w = window.open(url, '_blank', 'noopener');
  // With noopener, window.open returns null even when the tab opened.
  return w !== undefined;
};

glimmerhall.downloads = [];
function ghDownload(blob, name) {
  var url = URL.createObjectURL(blob);
  var a = document.createElement('a');
  a.href = url;
  a.download = name;
  a.style.display = 'none';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(function () {
    URL.revokeObjectURL(url);
  }, 60000);
  glimmerhall.downloads.push(name);
}

// bytes: a Uint8Array copy. share: offer through the Web Share API when the browser can share
// files, else download. Returns true once offered.
glimmerhall.offerFile = function (bytes, name, mime, share, title, text) {
  var blob = new Blob([bytes], { type: mime });
  if (share && typeof File == 'function' && navigator.share && navigator.canShare) {
    var file = new File([blob], name, { type: mime });
    var data = { files: [file], title: title, text: text };
    if (navigator.canShare(data)) {
      navigator.share(data).catch(function (err) {
        // The player closed the sheet: nothing to do. Anything else: the picture as a download.
        if (!err || err.name != 'AbortError') ghDownload(blob, name);
      });
      return true;
    }
  }
  ghDownload(blob, name);
  return true;
};

// ---- frames ---------------------------------------------------------------------------------
// The last few hundred frames: when each was shown and how long the game worked on it.
glimmerhall.frames = 0;
glimmerhall.frameTimes = [];
glimmerhall.frameWork = [];
// The game's own clock as the backend steps it (a frame counts at most a tenth of a second).
glimmerhall.gameSeconds = 0;
glimmerhall.frameShown = function (scene, workMs) {
  glimmerhall.frames++;
  var t = glimmerhall.frameTimes;
  var w = glimmerhall.frameWork;
  var now = performance.now();
  if (t.length) glimmerhall.gameSeconds += Math.min(0.1, (now - t[t.length - 1]) / 1000);
  t.push(now);
  w.push(workMs);
  if (t.length > 600) {
    t.splice(0, t.length - 600);
    w.splice(0, w.length - 600);
  }
  if (scene !== null) {
    glimmerhall.scene = scene;
    if (glimmerhall.onScene) glimmerhall.onScene(scene);
  }
  if (glimmerhall.frames == 1 && glimmerhall.onFirstFrame) glimmerhall.onFirstFrame();
};

// ---- the back gesture -------------------------------------------------------------------
// One extra history entry: the browser's back goes to it instead of leaving, and is handed
// to the game as its back key (Escape).
if (window.history && history.pushState) {
  history.pushState({ glimmerhall: true }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ glimmerhall: true }, '');
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, { key: 'Escape', code: 'Escape', bubbles: true }));
    });
  });
}
