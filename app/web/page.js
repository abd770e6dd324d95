// The page's side of toybox (put in front of toybox.js; start.js sets up Module): the settings
// folder kept in IndexedDB, and sound unlocked by the first touch, as browsers require.

// Reads the folder back from IndexedDB, then starts the game. Without storage the player may
// still play, with nothing kept.
Module.mountData = function (folder) {
  FS.mkdir(folder);
  var start = function () {
    Module.ccall('toybox_start', null, [], []);
  };
  if (!window.indexedDB) return Module.storageFailed(start);
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function (error) {
    if (!error) return start();
    console.warn('toybox: stored progress cannot be read (' + error + ')');
    Module.storageFailed(start);
  });
};

// Hands the game the safe area (the page draws under a notch, viewport-fit=cover): the probe in
// index.html is padded by env(safe-area-inset-*), in CSS pixels; the game wants canvas pixels.
Module.watchSafeArea = function () {
  var probe = document.getElementById('safe-area');
  function send() {
    var canvas = Module.canvas, style = getComputedStyle(probe);
    var scale = canvas.width / Math.max(1, canvas.clientWidth);
    var inset = function (side) { return (parseFloat(style['padding' + side]) || 0) * scale; };
    Module.ccall('toybox_set_safe_area', null, ['number', 'number', 'number', 'number'],
                 [inset('Left'), inset('Top'), inset('Right'), inset('Bottom')]);
  }
  // SDL sizes the canvas after the page's own resize handlers: measure on the next frame. The
  // insets change the probe's inner size, which its observer hears of.
  function later() { requestAnimationFrame(send); }
  window.addEventListener('resize', later);
  window.addEventListener('orientationchange', later);
  new ResizeObserver(later).observe(probe);
};

// Copies the folder to IndexedDB; a call while a copy runs makes one more copy after it.
Module.savesDone = 0;
Module.saving = false;
Module.saveAgain = false;
Module.savedWaiters = [];
Module.persistData = function () {
  if (Module.noStorage) return;
  if (Module.saving) {
    Module.saveAgain = true;
    return;
  }
  Module.saving = true;
  FS.syncfs(false, function (error) {
    Module.saving = false;
    if (error) console.error('toybox: progress cannot be saved (' + error + ')');
    else Module.savesDone++;
    if (Module.saveAgain) {
      Module.saveAgain = false;
      Module.persistData();
      return;
    }
    Module.savedWaiters.splice(0).forEach(function (then) { then(); });
  });
};

// Calls `then` once every write so far is in IndexedDB.
Module.whenSaved = function (then) {
  if (Module.saving) Module.savedWaiters.push(then);
  else then();
};

// Web Audio starts suspended until the player touches the page.
(function () {
  function unlock() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended' && !document.hidden && !Module.stopped)
      sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, {capture: true, passive: true});
  });
})();
