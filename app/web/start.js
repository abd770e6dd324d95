// Starts Toybox in the page: checks what the browser must have, makes this the one tab that plays,
// downloads the program and its data with a progress bar, then runs toybox.js. Every way this can
// fail is said on the page (announced to screen readers) with what to try. While the game runs it
// goes quiet and pauses when the page is hidden, and lets go when another tab takes over.
//
// Page parameters: ?scene=NAME&seed=N start elsewhere than the main menu (a look at one game);
// ?log=debug writes the games' debug lines to the console too.
'use strict';

// The downloads and their sizes in bytes, and the build they belong to: written by scripts/web.sh.
var kBuild = '@BUILD@';
var kFiles = JSON.parse('@FILES@');

var query = new URLSearchParams(location.search);
var debugLog = query.get('log') === 'debug';
var failed = false;

// --- what the player reads ---------------------------------------------------------------------

function show(title, detail, action, onAction) {
  document.getElementById('status').hidden = false;
  document.getElementById('title').textContent = title;
  document.getElementById('detail').textContent = detail || '';
  document.getElementById('progress').hidden = true;
  var button = document.getElementById('action');
  button.hidden = !action;
  button.textContent = action || '';
  button.onclick = onAction ? function () {
    button.hidden = true;
    onAction();
  } : null;
  if (action) button.focus();
}

var kFailures = {
  webassembly: ['Toybox needs WebAssembly, which this browser does not have or has turned off.',
                'Update the browser or try another one (Chrome, Firefox, Safari, Edge); in some browsers a ' +
                'security setting that blocks JavaScript optimisation (JIT) also turns WebAssembly off.'],
  webgl: ['Toybox needs WebGL 2 to draw the games, and this browser cannot give it.',
          'Turn on hardware acceleration in the browser\'s settings, update the browser, or try another one.'],
  storage: ['This browser keeps no data for this page, so Toybox cannot save your progress.',
            'Allow this site to store data (or leave private browsing) and reload the page, or play without ' +
            'saving.'],
  start: ['Toybox could not start in this browser.', ''],
  crash: ['Toybox stopped because of an error.', ''],
};

// Shows why the game cannot go on; `detail` adds what the browser said. The first failure stays.
function fail(kind, detail, action, onAction) {
  if (failed) return;
  failed = true;
  var text = kFailures[kind] || [kind, ''];
  var said = [text[1], detail].filter(Boolean).join(' ');
  console.error('toybox: ' + text[0] + (detail ? ' (' + detail + ')' : ''));
  show(text[0], said || 'Reload the page to try again.', action || 'Reload', onAction || function () {
    location.reload();
  });
}

function fileFailed(name, why) {
  if (failed) return;
  failed = true;
  console.error('toybox: ' + name + ' did not load (' + why + ')');
  show('Part of Toybox did not load: ' + name + ' (' + why + ').',
       'Check the connection and reload the page. If it happens again, the site is missing the file or ' +
       'something (an extension, a filter) blocks it.', 'Reload', function () { location.reload(); });
}

window.addEventListener('error', function (event) {
  fail('crash', event.message);
});
window.addEventListener('unhandledrejection', function (event) {
  fail('crash', String(event.reason && event.reason.message || event.reason));
});

// --- one tab plays -----------------------------------------------------------------------------

// The tab that plays holds the lock "toybox"; another tab asks it over the channel to let go, and
// gets the lock once the holder has saved. A holder that does not answer (a frozen tab) loses the
// lock after a few seconds.
var channel = 'BroadcastChannel' in window ? new BroadcastChannel('toybox') : null;
var releaseLock = null;

function holdLock(options, then) {
  return navigator.locks.request('toybox', options, function (lock) {
    if (!lock) return then(false);
    then(true);
    return new Promise(function (release) { releaseLock = release; });
  }).catch(function () {
    // Taken by a tab that could not wait: this one stops where it is.
    if (releaseLock) stopPlaying();
  });
}

function takeOver(then) {
  var granted = false;
  show('Waiting for the other tab…', 'It saves your progress and stops.');
  if (channel) channel.postMessage('let go');
  holdLock({}, function () {
    granted = true;
    then();
  });
  setTimeout(function () {
    if (!granted) holdLock({steal: true}, function () { granted = true; then(); });
  }, 4000);
}

// Calls `then` once this tab is the one that plays.
function becomeThePlayingTab(then) {
  if (!navigator.locks) return then();  // an old browser: every tab plays on its own
  if (sessionStorage.getItem('toybox-take-over')) {
    sessionStorage.removeItem('toybox-take-over');
    return takeOver(then);
  }
  holdLock({ifAvailable: true}, function (held) {
    if (held) return then();
    show('Toybox is open in another tab.', 'One tab plays at a time, so that your progress stays in one piece.',
         'Play here instead', function () { takeOver(then); });
  });
}

// Another tab plays now: stop, save, let go of the lock, and offer to come back.
function stopPlaying() {
  var release = releaseLock;
  releaseLock = null;
  var stopped = function () {
    if (release) release();
    show('Toybox is playing in another tab.', 'Your progress is saved there.', 'Play here instead', function () {
      sessionStorage.setItem('toybox-take-over', '1');
      location.reload();
    });
  };
  Module.stopped = true;
  if (!Module.started) return stopped();
  Module.setAway(true);
  Module.pauseMainLoop();
  Module.whenSaved(stopped);
}

if (channel) channel.onmessage = function (event) {
  if (event.data === 'let go' && releaseLock) stopPlaying();
};

// --- hidden page: silence and pause ------------------------------------------------------------

document.addEventListener('visibilitychange', function () {
  if (Module.started && !Module.stopped) Module.setAway(document.hidden);
});

// --- the downloads -----------------------------------------------------------------------------

var loaded = {};

function totalBytes() {
  return Object.keys(kFiles).reduce(function (sum, name) { return sum + kFiles[name]; }, 0);
}

function showProgress() {
  if (failed) return;
  var done = Object.keys(loaded).reduce(function (sum, name) { return sum + loaded[name]; }, 0);
  var total = totalBytes();
  var progress = document.getElementById('progress');
  progress.value = total ? Math.min(done / total, 1) : 0;
  document.getElementById('detail').textContent =
      (done / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB';
}

// The file's bytes, read as they arrive so the bar moves.
function download(name) {
  loaded[name] = 0;
  return fetch(name).catch(function (error) {
    throw {file: name, why: 'no connection: ' + error.message};
  }).then(function (response) {
    if (!response.ok) throw {file: name, why: 'HTTP ' + response.status};
    var chunks = [];
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (step) {
        if (step.done) return new Blob(chunks).arrayBuffer();
        chunks.push(step.value);
        loaded[name] += step.value.length;
        showProgress();
        return next();
      });
    }
    return next().catch(function (error) {
      throw {file: name, why: 'cut off: ' + error.message};
    });
  });
}

// --- the runtime -------------------------------------------------------------------------------

var Module = {
  arguments: [],
  canvas: document.getElementById('canvas'),
  print: function (line) {
    if (debugLog) console.log(line);
  },
  printErr: function (line) {
    Module.lastError = line;
    console.warn(line);
  },
  setStatus: function () {},  // the page says what happens, not the runtime
  onAbort: function (what) {
    fail('crash', String(what));
  },
  // The first frame is on screen: the status goes.
  firstFrame: function () {
    Module.firstFrameAt = performance.now();
    Module.started = true;
    document.getElementById('status').hidden = true;
    if (document.hidden) Module.setAway(true);
  },
  startFailed: function () {
    var said = (Module.lastError || '').replace(/^toybox: /, '');
    fail('start', said);
  },
  setAway: function (away) {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) away ? audio.suspend() : audio.resume();
    Module.ccall('toybox_set_away', null, ['number'], [away ? 1 : 0]);
  },
  storageFailed: function (playWithoutSaving) {
    fail('storage', '', 'Play without saving', function () {
      failed = false;
      Module.noStorage = true;
      show('Loading Toybox…', '');
      playWithoutSaving();
    });
  },
};
if (query.get('scene')) Module.arguments.push('--scene', query.get('scene'));
if (query.get('seed')) Module.arguments.push('--seed', query.get('seed'));
if (debugLog) Module.arguments.push('--log', 'debug');

function run(files) {
  if (Module.stopped) return;
  Module.wasmBinary = files['toybox.wasm'];
  Module.getPreloadedPackage = function (name) {
    return name.split('/').pop() === 'toybox.data' ? files['toybox.data'] : null;
  };
  var script = document.createElement('script');
  script.textContent = new TextDecoder().decode(files['toybox.js']);
  document.body.appendChild(script);
}

function start() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
    return fail('webassembly');
  var probe = document.createElement('canvas').getContext('webgl2');
  if (!probe) return fail('webgl');
  var lose = probe.getExtension('WEBGL_lose_context');  // the game makes its own context
  if (lose) lose.loseContext();
  var names = Object.keys(kFiles);
  var downloads = Promise.all(names.map(download)).then(function (buffers) {
    var files = {};
    names.forEach(function (name, i) { files[name] = buffers[i]; });
    return files;
  });
  downloads.catch(function (error) {
    if (error && error.file) fileFailed(error.file, error.why);
    else fail('crash', String(error));
  });
  becomeThePlayingTab(function () {
    if (failed) return;
    show('Loading Toybox…', '');
    document.getElementById('progress').hidden = false;
    showProgress();
    downloads.then(run, function () {});
  });
}

start();

// Offline play and updates: the service worker keeps this build's files (see sw.js). Each start
// asks the host whether it has a newer one (a registration alone does not), which the next start plays.
if ('serviceWorker' in navigator && kBuild.charAt(0) !== '@') {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      registration.update().catch(function () {});  // offline: the next start asks again
    }, function (error) {
      console.warn('toybox: no offline play (' + error.message + ')');
    });
  });
}
