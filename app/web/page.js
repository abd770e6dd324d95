// The page's side of toybox (put in front of toybox.js): the settings folder kept in IndexedDB,
// and sound unlocked by the first touch, as browsers require.

// Reads the folder back from IndexedDB, then starts the game.
Module.mountData = function (folder) {
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  FS.syncfs(true, function (error) {
    if (error) console.error('toybox: stored progress cannot be read (' + error + '); starting afresh');
    Module.ccall('toybox_start', null, [], []);
    Module.watchSafeArea();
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
Module.persistData = function () {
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
    }
  });
};

// Web Audio starts suspended until the player touches the page.
(function () {
  function unlock() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    window.addEventListener(type, unlock, {capture: true, passive: true});
  });
})();
