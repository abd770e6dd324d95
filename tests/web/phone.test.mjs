// The browser build played in headless Chromium on an emulated phone (360 × 780 CSS pixels at DPR 3,
// touch), as a player meets it: each start failure explained; the download's progress; the main menu; Game 1 level 1 dragged
// to its end with a finger; a second tab taking over without losing progress; the progress found
// after a reload and the page turned; Boat Run held and the page hidden (silent, paused on return);
// Truck Run driven; a truck of Parking Jam dragged; the shooter sandbox firing; the page reloaded
// offline and played; a new build replacing the kept one; the debug log only when asked; no console
// error anywhere. Screenshots, the
// download sizes and frame figures (the game's work a frame, draw calls a frame) go to the output
// folder.
//
//   node phone.test.mjs SITE_FOLDER OUTPUT_FOLDER
//
// Chromium is TOYBOX_CHROMIUM, else `chromium` on PATH.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {PNG} from 'pngjs';

import {launchChromium} from './chromium.mjs';
import {serveFolder} from './serve.mjs';

const [site, output] = process.argv.slice(2);
const phone = {width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phoneAgent =
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';

// --- the page as the test sees it ------------------------------------------------------------

const lines = [];          // everything every page wrote to its console
const consoleErrors = [];  // errors of pages that should have none

async function scene(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('toybox_scene_json', 'string', [], [])));
}

async function until(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; the page said:\n${lines.slice(-40).join('\n')}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

async function sceneNamed(page, name, seconds = 30) {
  return until(`the scene ${name}`, async () => {
    const ready = await page.evaluate(() => typeof Module !== 'undefined' && Module.firstFrameAt !== undefined);
    if (!ready) return null;
    const dump = await scene(page);
    return dump && dump.scene === name ? dump : null;
  }, seconds);
}

function find(dump, objectPath) {
  return dump.objects.find((o) => o.path === objectPath);
}

function object(dump, objectPath) {
  const found = find(dump, objectPath);
  assert.ok(found, `${objectPath} is in the scene ${dump.scene}`);
  return found;
}

// Engine coordinates are drawable pixels from the top left; the page's are CSS pixels.
function toPage(point) {
  return {x: point[0] / phone.deviceScaleFactor, y: point[1] / phone.deviceScaleFactor};
}

function centreOf(dump, objectPath) {
  const [x, y, w, h] = object(dump, objectPath).ui.rect;
  return toPage([x + w / 2, y + h / 2]);
}

async function tap(page, dump, objectPath) {
  const at = centreOf(dump, objectPath);
  await page.touchscreen.tap(at.x, at.y);
}

// Taps the button at `objectPath` and waits for the scene `next`.
async function tapInto(page, objectPath, next) {
  await tap(page, await scene(page), objectPath);
  return sceneNamed(page, next);
}

function frames(page, count = 1) {
  return page.evaluate((n) => new Promise((done) => {
    const step = (left) => (left ? requestAnimationFrame(() => step(left - 1)) : done());
    step(n);
  }), count);
}

// A finger pressing at `from`, sliding to `to` over a few frames, and lifting there after
// `holdFrames` more.
async function drag(page, from, to, steps = 8, holdFrames = 0) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await frames(page);
  }
  await frames(page, holdFrames);
  await page.touchscreen.touchEnd();
}

// --- screenshots -------------------------------------------------------------------------------

async function screenshot(page, name) {
  const file = path.join(output, `${name}.png`);
  await page.screenshot({path: file});
  const png = PNG.sync.read(fs.readFileSync(file));
  assert.equal(png.width, phone.width * phone.deviceScaleFactor, `${name}: the canvas fills the page's width`);
  assert.equal(png.height, phone.height * phone.deviceScaleFactor, `${name}: the canvas fills the page's height`);
  return png;
}

function pixel(png, x, y) {
  const i = (Math.round(y) * png.width + Math.round(x)) * 4;
  return [png.data[i], png.data[i + 1], png.data[i + 2]];
}

// Whether the rectangle (drawable pixels) holds both light and dark pixels: something is written there.
function hasText(png, [x0, y0, w, h]) {
  let light = 0, dark = 0;
  for (let y = y0; y < y0 + h; ++y)
    for (let x = x0; x < x0 + w; ++x) {
      const sum = pixel(png, x, y).reduce((a, b) => a + b);
      light += sum > 650 ? 1 : 0;
      dark += sum < 450 ? 1 : 0;
    }
  return light > 20 && dark > 5;
}

// How many distinct colours (to 4 bits a channel) the picture has: a blank or one-colour frame has few.
function colourCount(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 7)
    seen.add(((png.data[i] >> 4) << 8) | ((png.data[i + 1] >> 4) << 4) | (png.data[i + 2] >> 4));
  return seen.size;
}

// --- the figures -------------------------------------------------------------------------------

function downloadSizes() {
  const sizes = {};
  for (const file of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, file));
    sizes[file] = {raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length,
                   brotli: zlib.brotliCompressSync(bytes).length};
  }
  const total = (kind) => Object.values(sizes).reduce((sum, size) => sum + size[kind], 0);
  sizes.total = {raw: total('raw'), gzip: total('gzip'), brotli: total('brotli')};
  return sizes;
}

// Put in the page before it runs: how long each frame's callback (the game's frame: events, a step,
// the GL calls) takes, the time between frames, the draw calls each frame makes, and every task
// that held the page for over 50 ms.
function measureFrames() {
  window.frameTimes = [];
  window.longTasks = [];
  new PerformanceObserver((list) => {
    for (const task of list.getEntries()) window.longTasks.push([task.startTime, task.duration]);
  }).observe({type: 'longtask', buffered: true});
  let draws = 0;
  for (const kind of [WebGL2RenderingContext, WebGLRenderingContext])
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
      const original = kind.prototype[name];
      if (!original) continue;
      kind.prototype[name] = function (...args) {
        ++draws;
        return original.apply(this, args);
      };
    }
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    draws = 0;
    const start = performance.now();
    callback(now);
    window.frameTimes.push([now, performance.now() - start, draws]);
  });
}

function summary(times) {
  const work = times.map(([, ms]) => ms).sort((a, b) => a - b);
  const gaps = times.slice(1).map(([at], i) => at - times[i][0]);
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  return {frames: times.length, workMeanMs: +mean(work).toFixed(2),
          workP95Ms: +work[Math.floor(work.length * 0.95)].toFixed(2), intervalMeanMs: +mean(gaps).toFixed(2),
          drawCallsMean: +mean(times.map(([, , draws]) => draws)).toFixed(1),
          drawCallsMax: Math.max(...times.map(([, , draws]) => draws))};
}

// The frames of the next `count` frames of `page`.
async function frameFigures(page, count = 120) {
  await page.evaluate(() => (window.frameTimes.length = 0));
  await until(`${count} frames`, () => page.evaluate((n) => window.frameTimes.length >= n, count), 240);
  return summary(await page.evaluate((n) => window.frameTimes.slice(0, n), count));
}

// --- pages -------------------------------------------------------------------------------------

let browser;
let base;

// A phone page; `quiet` pages fail the test on any console error. In a `context` of its own, it
// shares no storage and no service worker with the others.
async function newPage({quiet = true, before, context = browser} = {}) {
  const page = await context.newPage();
  await page.emulate({viewport: phone, userAgent: phoneAgent});
  await page.evaluateOnNewDocument(measureFrames);
  if (before) await page.evaluateOnNewDocument(before);
  page.on('console', (message) => {
    lines.push(message.text());
    if (quiet && message.type() === 'error') consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => {
    lines.push(`page error: ${error.message}`);
    if (quiet) consoleErrors.push(`page error: ${error.message}`);
  });
  return page;
}

async function open(url) {
  const page = await newPage();
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

// The page's own words while it is not playing.
function status(page) {
  return page.evaluate(() => {
    const box = document.getElementById('status');
    const button = document.getElementById('action');
    const title = document.getElementById('title').getBoundingClientRect();
    return {shown: !box.hidden, live: box.getAttribute('aria-live'), title: document.getElementById('title').textContent,
            detail: document.getElementById('detail').textContent, action: button.hidden ? '' : button.textContent,
            left: title.left, right: window.innerWidth - title.right};
  });
}

async function statusSaying(page, fragment) {
  return until(`the page saying "${fragment}"`, async () => {
    const now = await status(page);
    return now.shown && now.title.includes(fragment) ? now : null;
  }, 30);
}

async function pressAction(page) {
  await page.evaluate(() => document.getElementById('action').click());
}

// --- the start failures ------------------------------------------------------------------------

const failures = [
  {name: 'no WebAssembly', title: 'needs WebAssembly', before: () => { delete window.WebAssembly; }},
  {name: 'no WebGL 2', title: 'needs WebGL 2', before: () => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
    };
  }},
  {name: 'the program blocked', title: 'did not load: toybox.wasm', block: 'toybox.wasm'},
  {name: 'the data missing', title: 'did not load: toybox.data (HTTP 404)', missing: 'toybox.data'},
  {name: 'no storage', title: 'cannot save your progress', action: 'Play without saving', before: () => {
    Object.defineProperty(window, 'indexedDB', {value: undefined});
  }},
];

async function checkStartFailures() {
  for (const failure of failures) {
    const context = await browser.createBrowserContext();
    const page = await newPage({quiet: false, before: failure.before, context});
    if (failure.block || failure.missing) {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (failure.block && request.url().endsWith(failure.block)) request.abort('blockedbyclient');
        else if (failure.missing && request.url().endsWith(failure.missing)) request.respond({status: 404, body: ''});
        else request.continue();
      });
    }
    await page.goto(base, {waitUntil: 'load'});
    const said = await statusSaying(page, failure.title);
    await new Promise((done) => setTimeout(done, 500));  // nothing may overwrite it
    const after = await status(page);
    assert.equal(after.title, said.title, `${failure.name}: the message stays`);
    assert.equal(after.live, 'polite', `${failure.name}: screen readers hear it`);
    assert.ok(after.detail.length > 20, `${failure.name}: the page says what to try`);
    assert.equal(after.action, failure.action ?? 'Reload', `${failure.name}: a way on`);
    assert.ok(after.left >= 16 && after.right >= 16, `${failure.name}: the words keep off the edges`);
    await screenshot(page, `web-failure-${failure.name.replaceAll(' ', '-')}`);
    if (failure.action) {
      await pressAction(page);
      await sceneNamed(page, 'MainMenu');
    }
    await context.close();
  }
}

// On a slow line the page shows the bytes loaded of the total as they come, then the first frame.
async function progressWhileDownloading() {
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage({context});
    await page.emulateNetworkConditions({download: 2e6, upload: 1e6, latency: 40});
    await page.goto(base, {waitUntil: 'domcontentloaded'});
    const seen = await until('the bar part way', () => page.evaluate(() => {
      const bar = document.getElementById('progress');
      const detail = document.getElementById('detail').textContent;
      return !bar.hidden && bar.value > 0.1 && bar.value < 0.9 && /^\d+\.\d of \d+\.\d MB$/.test(detail) && detail;
    }), 30);
    await page.emulateNetworkConditions(null);
    await sceneNamed(page, 'MainMenu', 60);
    return seen;
  } finally {
    await context.close();
  }
}

// --- the games ---------------------------------------------------------------------------------

async function playGameOneLevelOne(page) {
  let dump = await sceneNamed(page, 'MainMenu');
  const firstFrameMs = await page.evaluate(() => Module.firstFrameAt);
  const menu = await screenshot(page, 'web-main-menu');
  assert.ok(colourCount(menu) > 40, 'the main menu is drawn, not a blank page');
  for (const button of ['Game1', 'Game2'])
    assert.ok(hasText(menu, object(dump, `Canvas/Buttons/${button}/Label`).ui.rect), `${button} has its label`);
  assert.ok(hasText(menu, object(dump, 'Canvas/Title').ui.rect), 'the title is written');

  // Headless Chromium lets any page play sound; a phone's browser holds it until the first touch.
  // That state, made by hand: the tap must bring the sound back.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await audioState(page), 'suspended');
  dump = await tapInto(page, 'Canvas/Buttons/Game1', 'Game1Menu');
  await until('sound unlocked by the first tap', async () => (await audioState(page)) === 'running', 5);
  dump = await tapInto(page, 'Canvas/Panel1/Level1', 'Game1Level');
  await until('the level built', async () => (dump = await scene(page)).objects.some(isPart));

  const parts = dump.objects.filter(isPart).map((o) => o.path);
  assert.ok(parts.length > 0, 'level 1 has parts to place');
  for (const [index, partPath] of parts.entries()) {
    dump = await scene(page);
    const part = object(dump, partPath);
    const outline = object(dump, fieldOf(part, 'partTop'));
    await drag(page, toPage(part.screen), toPage(outline.screen));
    if (index === Math.floor(parts.length / 2)) await screenshot(page, 'web-game1-level');
  }
  dump = await until('the level complete panel', async () => {
    const now = await scene(page);
    return object(now, 'Complete/LevelComplete1').active ? now : null;
  });
  const complete = await screenshot(page, 'web-game1-complete');
  assert.ok(hasText(complete, object(dump, 'Complete/LevelComplete1/Next').ui.rect) ||
            colourCount(complete) > 40, 'the completion panel is drawn');
  await tap(page, dump, 'Complete/LevelComplete1/Next');
  await until('level 2 stored', async () => (await scene(page)).settings.levelTruckGame1 === 2);
  await saved(page);
  return firstFrameMs;
}

function audioState(page) {
  return page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
}

function isPart(o) {
  return o.active && o.screen && o.components.some((c) => c.type === 'PartBottom' && c.enabled);
}

function fieldOf(entry, name) {
  for (const component of entry.components)
    if (name in component.fields) return component.fields[name];
  throw new Error(`${entry.path} has no field ${name}`);
}

function saved(page) {
  return until('the progress saved to IndexedDB',
               () => page.evaluate(() => Module.savesDone > 0 && !Module.saving && !Module.saveAgain));
}

// Tab A plays; tab B opens and is told; B takes over and finds A's progress; B changes a setting;
// A takes back over and finds both.
async function twoTabs(pageA) {
  const pageB = await open(base);
  const told = await statusSaying(pageB, 'open in another tab');
  assert.equal(told.action, 'Play here instead');
  assert.equal((await scene(pageA)).scene, 'Game1Level', 'tab A plays on meanwhile');
  await pressAction(pageB);
  let dump = await sceneNamed(pageB, 'MainMenu');
  assert.equal(dump.settings.levelTruckGame1, 2, 'tab B has the level tab A reached');
  await statusSaying(pageA, 'playing in another tab');

  const muted = dump.settings.soundMuted ?? 0;
  dump = await tapInto(pageB, 'Canvas/Sound', 'MainMenu');
  await until('the sound switch stored', async () => ((await scene(pageB)).settings.soundMuted ?? 0) !== muted);
  await saved(pageB);

  await pageA.bringToFront();  // the player goes back to tab A
  await pressAction(pageA);  // "Play here instead"
  await statusSaying(pageB, 'playing in another tab');
  dump = await sceneNamed(pageA, 'MainMenu');
  assert.equal(dump.settings.levelTruckGame1, 2, 'tab A keeps its level');
  assert.equal(dump.settings.soundMuted ?? 0, 1 - muted, 'tab A has the switch tab B set');
  await pageB.close();
  await tapInto(pageA, 'Canvas/Sound', 'MainMenu');  // the sound back as it was
  await until('the sound switch stored', async () => ((await scene(pageA)).settings.soundMuted ?? 0) === muted);
  await saved(pageA);
}

async function reloadAndFindProgress(page) {
  await page.reload({waitUntil: 'load'});
  let dump = await sceneNamed(page, 'MainMenu');
  assert.equal(dump.settings.levelTruckGame1, 2, 'level 2 of Game 1 is remembered after the reload');
  dump = await tapInto(page, 'Canvas/Buttons/Game1', 'Game1Menu');
  await tapInto(page, 'Canvas/Panel1/Level2', 'Game1Level');
  const label = await until('the level scene saying "Level 2"', async () =>
    (await scene(page)).objects.find((o) => o.active && o.ui && o.ui.text === 'Level 2'));
  const shot = await screenshot(page, 'web-game1-after-reload');
  assert.ok(hasText(shot, label.ui.rect), 'the level label is drawn');
}

// The phone turned on its side: the canvas and the engine's screen follow, the level still reads.
async function turnToLandscape(page) {
  const side = {...phone, width: phone.height, height: phone.width, isLandscape: true};
  await page.setViewport(side);
  const expected = [side.width * side.deviceScaleFactor, side.height * side.deviceScaleFactor];
  const dump = await until('the engine on the turned screen', async () => {
    const now = await scene(page);
    return now.screen[0] === expected[0] && now.screen[1] === expected[1] ? now : null;
  });
  await frames(page, 2);
  const file = path.join(output, 'web-game1-landscape.png');
  await page.screenshot({path: file});
  const png = PNG.sync.read(fs.readFileSync(file));
  assert.deepEqual([png.width, png.height], expected, 'the canvas fills the turned page');
  const label = dump.objects.find((o) => o.active && o.ui && o.ui.text === 'Level 2');
  assert.ok(hasText(png, label.ui.rect), 'the level label is drawn on the turned screen');
  await page.setViewport(phone);
}

// A notch at the left of the turned phone (as CSS env(safe-area-inset-left) tells it): the level's
// buttons move clear of it, its backdrop still reaches under it.
async function keepClearOfTheNotch(page) {
  const side = {...phone, width: phone.height, height: phone.width, isLandscape: true};
  await page.setViewport(side);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {left: 48}});
  const inset = 48 * side.deviceScaleFactor;
  const dump = await until('the engine told of the notch', async () => {
    const now = await scene(page);
    return now.safeArea[0] === inset && now.screen[0] === side.width * side.deviceScaleFactor ? now : null;
  });
  const menu = object(dump, 'Hud/Menu');
  assert.ok(menu.ui.rect[0] >= inset, `the Menu button starts at ${menu.ui.rect[0]}, inside the notch`);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {}});
  await page.setViewport(phone);
}

async function startAtTheMainMenu(page) {
  await page.goto(base, {waitUntil: 'load'});
  return sceneNamed(page, 'MainMenu');
}

function player(dump) {
  const found = dump.objects.find((o) => o.tag === 'Player' && o.active);
  assert.ok(found, `the ${dump.scene} has a player`);
  return found;
}

// Game `n`'s runner from the main menu through its showroom, the finger held down at
// `finger(dump)` (and nudged aside) until the player is `ahead` units further along.
async function runHeld(page, n, finger, ahead) {
  await startAtTheMainMenu(page);
  await tapInto(page, `Canvas/Buttons/Game${n}`, `Game${n}Menu`);
  let dump = await tapInto(page, 'Canvas/ButtonStart', `Game${n}Level`);
  const start = player(dump).position;
  const at = finger(dump);
  await page.touchscreen.touchStart(at.x, at.y);
  await page.touchscreen.touchMove(at.x + 20, at.y - 10);
  await until(`Game ${n}'s player going on while held`, async () =>
    player(await scene(page)).position[2] > start[2] + ahead, 30);
  await screenshot(page, `web-game${n}-level`);
}

// Boat Run held on, then the page hidden behind another tab mid-run: silent and still, and the
// pause panel up when the player comes back. The run's frame figures after that.
async function boatRunAndHide(page) {
  await runHeld(page, 2, (dump) => centreOf(dump, 'Canvas/Joystick'), 1);

  const other = await browser.newPage();
  await other.bringToFront();
  await until('the game page hidden', () => page.evaluate(() => document.hidden), 10);
  const hiddenAt = await scene(page);
  assert.equal(hiddenAt.away, true, 'the game knows the player left');
  assert.equal(hiddenAt.paused, true, 'the level is paused');
  assert.equal(hiddenAt.audio.paused, true, 'the sound is stopped');
  assert.equal(await audioState(page), 'suspended', 'the page plays no sound');
  await new Promise((done) => setTimeout(done, 1500));
  assert.deepEqual(player(await scene(page)).position, player(hiddenAt).position, 'the boat stands still');
  await other.close();
  await page.bringToFront();
  await until('the game page shown', () => page.evaluate(() => !document.hidden), 10);
  await frames(page, 5);
  const dump = await scene(page);
  assert.equal(dump.away, false);
  assert.ok(object(dump, 'Paused/Panel').active, 'the pause panel is up on return');
  assert.deepEqual(player(dump).position, player(hiddenAt).position, 'the boat waits for the player');
  await screenshot(page, 'web-game2-back-paused');
  await page.touchscreen.touchEnd();
  await tap(page, dump, 'Paused/Panel/Card/Resume');
  await until('the run going on', async () => (await scene(page)).paused === false, 5);
  return frameFigures(page);
}

// Truck Run from the main menu, held on.
async function truckRun(page) {
  await runHeld(page, 3, () => ({x: phone.width / 2, y: phone.height * 0.6}), 2);
  const figures = await frameFigures(page);
  await page.touchscreen.touchEnd();
  return figures;
}

// Parking Jam from the main menu: a truck dragged along its axis drives out, and counts a move.
async function parkingJam(page) {
  await startAtTheMainMenu(page);
  let dump = await tapInto(page, 'Canvas/Buttons/Game9', 'Game9_ParkingJam');
  dump = await until('the trucks parked', async () => {
    const now = await scene(page);
    return now.objects.some((o) => o.tag === 'Truck' && o.active && o.screen) ? now : null;
  });
  const figures = await frameFigures(page);
  const moves = object(dump, 'Hud/MovesText').ui.text;
  const trucks = dump.objects.filter((o) => o.tag === 'Truck' && o.active && o.screen);
  let moved = null;
  for (const truck of trucks) {
    const at = toPage(truck.screen);
    for (const [dx, dy] of [[0, -170], [0, 170], [-170, 0], [170, 0]]) {
      await drag(page, at, {x: at.x + dx, y: at.y + dy}, 6, 40);
      await frames(page, 10);
      if (object(await scene(page), 'Hud/MovesText').ui.text !== moves) {
        moved = truck.path;
        break;
      }
    }
    if (moved) break;
  }
  assert.ok(moved, `a truck moves under the finger (${moves})`);
  await screenshot(page, 'web-game9-dragged');
  return figures;
}

// The shooter sandbox from the main menu through the playground: the fire button shoots.
async function shooterSandbox(page) {
  await startAtTheMainMenu(page);
  await tapInto(page, 'Canvas/Buttons/Playground', 'PlaygroundMenu');
  await tapInto(page, 'Canvas/Entries/ShooterSandbox', 'ShooterSandbox');
  const figures = await frameFigures(page);
  await tap(page, await scene(page), 'Canvas/Bottom/Fire');
  await until('a bullet in flight', async () =>
    (await scene(page)).objects.some((o) => o.active && o.components.some((c) => c.type === 'Bullet')), 5);
  await screenshot(page, 'web-shooter-sandbox');
  return figures;
}

// The tasks over 50 ms from the navigation to the first frame, longest first (milliseconds).
function startTasks(page) {
  return page.evaluate(() => window.longTasks.filter(([at]) => at <= Module.firstFrameAt)
      .map(([, length]) => Math.round(length)).sort((a, b) => b - a));
}

// Once the service worker keeps the files, the page starts and plays with no network at all: the
// first menu frame of that start, from the cache, and its long tasks.
async function offline(page) {
  await startAtTheMainMenu(page);
  await until('the service worker in charge', () => page.evaluate(() =>
    navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 60);
  await page.setOfflineMode(true);
  try {
    await page.reload({waitUntil: 'load'});
    await sceneNamed(page, 'MainMenu');
    const fromCache = {firstMenuFrameMs: Math.round(await page.evaluate(() => Module.firstFrameAt)),
                       startTasksOver50Ms: await startTasks(page)};
    await tapInto(page, 'Canvas/Buttons/Game1', 'Game1Menu');
    await tapInto(page, 'Canvas/Panel1/Level1', 'Game1Level');
    await screenshot(page, 'web-offline-game1');
    return fromCache;
  } finally {
    await page.setOfflineMode(false);
  }
}

// A new build on the host replaces the one the service worker keeps: the next start fetches it and
// drops the old files. The site is a copy here, so that the test can publish a "new build" of it.
async function updateToANewBuild() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'toybox-site-'));
  fs.cpSync(site, copy, {recursive: true});
  const host = await serveFolder(copy);
  const context = await browser.createBrowserContext();
  try {
    const page = await newPage({context});
    const kept = () => page.evaluate(() => caches.keys());
    await page.goto(host.url, {waitUntil: 'load'});
    await sceneNamed(page, 'MainMenu');
    const [old] = await until('the build kept', async () => {
      const names = await kept();
      return names.length === 1 && names;
    }, 60);
    const worker = path.join(copy, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(old, 'toybox-next'));
    await page.reload({waitUntil: 'load'});
    await sceneNamed(page, 'MainMenu');
    await until('the new build kept and the old one dropped', async () =>
      JSON.stringify(await kept()) === '["toybox-next"]', 60);
    await page.reload({waitUntil: 'load'});
    await sceneNamed(page, 'MainMenu');
  } finally {
    await context.close();
    host.close();
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

// Truck Run's heading is a debug line: on the console with ?log=debug only.
async function debugLogOnlyWhenAsked() {
  const heading = /^-?\d+(\.\d+)?(e-?\d+)?$/;
  for (const [query, expected] of [['', false], ['&log=debug', true]]) {
    const first = lines.length;
    const context = await browser.createBrowserContext();
    const page = await newPage({context});
    await page.goto(`${base}?scene=Game3Level&seed=1${query}`, {waitUntil: 'load'});
    await sceneNamed(page, 'Game3Level');
    await frames(page, 30);
    const written = lines.slice(first).some((line) => heading.test(line));
    assert.equal(written, expected, `heading lines on the console with "${query}"`);
    await context.close();
  }
}

async function main() {
  fs.mkdirSync(output, {recursive: true});
  const server = await serveFolder(site);
  base = server.url;
  const chromium = await launchChromium(server);
  browser = chromium.browser;
  const figures = {downloadBytes: downloadSizes()};
  try {
    await checkStartFailures();
    console.log('ok: every start failure says what is missing and what to try');
    console.log(`ok: a slow download shows its progress ("${await progressWhileDownloading()}")`);
    const page = await open(base);
    figures.firstMenuFrameMs = Math.round(await playGameOneLevelOne(page));
    figures.startTasksOver50Ms = await startTasks(page);
    console.log('ok: the main menu, a tap into Game 1, level 1 played with a finger');
    await twoTabs(page);
    console.log('ok: a second tab takes over and back, and no progress is lost');
    await reloadAndFindProgress(page);
    console.log('ok: the progress is kept across a reload');
    await turnToLandscape(page);
    console.log('ok: the page follows the phone turned to landscape');
    await keepClearOfTheNotch(page);
    console.log('ok: the controls keep clear of a notch the page reports');
    figures.game2Frame = await boatRunAndHide(page);
    console.log('ok: Boat Run runs, and a hidden page is silent and paused, the pause panel up on return');
    figures.game3Frame = await truckRun(page);
    console.log('ok: Truck Run drives');
    figures.game9Frame = await parkingJam(page);
    console.log('ok: a Parking Jam truck moves under the finger');
    figures.shooterFrame = await shooterSandbox(page);
    console.log('ok: the shooter sandbox fires');
    figures.startFromCache = await offline(page);
    console.log('ok: the page starts and plays offline');
    await updateToANewBuild();
    console.log('ok: a new build on the host replaces the kept one');
    await page.close();
    await debugLogOnlyWhenAsked();
    console.log('ok: debug lines reach the console only with ?log=debug');
    assert.deepEqual(consoleErrors, [], 'no console errors');
    console.log('ok: no console error');
    fs.writeFileSync(path.join(output, 'figures.json'), JSON.stringify(figures, null, 1));
    console.log(JSON.stringify(figures, null, 1));
  } finally {
    await chromium.close();
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
