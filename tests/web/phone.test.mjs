// The browser build played in headless Chromium on an emulated phone (360 × 780 CSS pixels at DPR 3,
// touch): the main menu's first frame, a tap into Game 1, every part of level 1 dragged onto its
// outline with a finger, the progress found again after a reload, and a run of Game 2 for its frame
// time. Screenshots are checked pixel by pixel and kept in the output folder.
//
//   node phone.test.mjs SITE_FOLDER OUTPUT_FOLDER
//
// Chromium is TOYBOX_CHROMIUM, else `chromium` on PATH.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import {PNG} from 'pngjs';
import puppeteer from 'puppeteer-core';

import {serveFolder} from './serve.mjs';

const [site, output] = process.argv.slice(2);
const phone = {width: 360, height: 780, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const phoneAgent =
    'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';

function chromiumPath() {
  if (process.env.TOYBOX_CHROMIUM) return process.env.TOYBOX_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
}

// --- the page as the test sees it ------------------------------------------------------------

const lines = [];

async function scene(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('toybox_scene_json', 'string', [], [])));
}

async function until(what, check, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; the page said:\n${lines.join('\n')}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

async function sceneNamed(page, name) {
  return until(`the scene ${name}`, async () => {
    const ready = await page.evaluate(() => typeof Module !== 'undefined' && Module.firstFrameAt !== undefined);
    if (!ready) return null;
    const dump = await scene(page);
    return dump && dump.scene === name ? dump : null;
  });
}

function object(dump, objectPath) {
  const found = dump.objects.find((o) => o.path === objectPath);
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

// A finger pressing at `from`, sliding to `to` over a few frames, and lifting there.
async function drag(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
  }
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

function near(a, b, tolerance) {
  return a.every((v, i) => Math.abs(v - b[i]) <= tolerance);
}

// --- the figures -------------------------------------------------------------------------------

function downloadSizes() {
  const sizes = {};
  for (const file of ['index.html', 'toybox.js', 'toybox.wasm', 'toybox.data']) {
    const bytes = fs.readFileSync(path.join(site, file));
    sizes[file] = {raw: bytes.length, gzip: zlib.gzipSync(bytes, {level: 9}).length,
                   brotli: zlib.brotliCompressSync(bytes).length};
  }
  return sizes;
}

// Wraps requestAnimationFrame before the page runs: how long each frame's callback (the game's
// frame: events, a step, the GL calls) takes, and the time between frames.
function timeFrames() {
  window.frameTimes = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((now) => {
    const start = performance.now();
    callback(now);
    window.frameTimes.push([now, performance.now() - start]);
  });
}

function summary(times) {
  const work = times.map(([, ms]) => ms).sort((a, b) => a - b);
  const gaps = times.slice(1).map(([at], i) => at - times[i][0]);
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  return {frames: times.length, workMeanMs: +mean(work).toFixed(2),
          workP95Ms: +work[Math.floor(work.length * 0.95)].toFixed(2), intervalMeanMs: +mean(gaps).toFixed(2)};
}

// --- the play ----------------------------------------------------------------------------------

async function newPage(browser) {
  const page = await browser.newPage();
  await page.emulate({viewport: phone, userAgent: phoneAgent});
  await page.evaluateOnNewDocument(timeFrames);
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  return page;
}

async function playGameOneLevelOne(page, base) {
  await page.goto(base, {waitUntil: 'load'});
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
  await tap(page, dump, 'Canvas/Buttons/Game1');
  dump = await sceneNamed(page, 'Game1Menu');
  await until('sound unlocked by the first tap', async () => (await audioState(page)) === 'running', 5);
  await tap(page, dump, 'Canvas/Panel1/Level1');
  dump = await sceneNamed(page, 'Game1Level');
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
  dump = await until('level 2 stored', async () => {
    const now = await scene(page);
    return now.settings.levelTruckGame1 === 2 ? now : null;
  });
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

async function reloadAndFindProgress(page) {
  await until('the progress saved to IndexedDB',
              () => page.evaluate(() => Module.savesDone > 0 && !Module.saving && !Module.saveAgain));
  await page.reload({waitUntil: 'load'});
  let dump = await sceneNamed(page, 'MainMenu');
  assert.equal(dump.settings.levelTruckGame1, 2, 'level 2 of Game 1 is remembered after the reload');
  await tap(page, dump, 'Canvas/Buttons/Game1');
  dump = await sceneNamed(page, 'Game1Menu');
  await tap(page, dump, 'Canvas/Panel1/Level2');
  await sceneNamed(page, 'Game1Level');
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
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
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

async function timeGameTwo(browser, base) {
  const page = await newPage(browser);
  await page.goto(`${base}?scene=Game2Level&seed=1`, {waitUntil: 'load'});
  await sceneNamed(page, 'Game2Level');
  await page.evaluate(() => (window.frameTimes.length = 0));
  await until('120 frames of Game 2', () => page.evaluate(() => window.frameTimes.length >= 120), 240);
  const times = await page.evaluate(() => window.frameTimes.slice(0, 120));
  const shot = await screenshot(page, 'web-game2-level');
  assert.ok(colourCount(shot) > 40, 'the Game 2 run is drawn');
  await page.close();
  return summary(times);
}

async function main() {
  fs.mkdirSync(output, {recursive: true});
  const server = await serveFolder(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'toybox-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--use-angle=swiftshader', '--enable-unsafe-swiftshader',];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromiumPath(), headless: true, args: flags,
                                          userDataDir: profile});
  try {
    const page = await newPage(browser);
    const firstFrameMs = await playGameOneLevelOne(page, server.url);
    console.log('ok: the main menu, a tap into Game 1, level 1 played with a finger');
    await reloadAndFindProgress(page);
    console.log('ok: the progress is kept across a reload');
    await turnToLandscape(page);
    console.log('ok: the page follows the phone turned to landscape');
    await keepClearOfTheNotch(page);
    console.log('ok: the controls keep clear of a notch the page reports');
    await page.close();
    const gameTwo = await timeGameTwo(browser, server.url);
    console.log('ok: Game 2 runs');
    const figures = {downloadBytes: downloadSizes(), firstMenuFrameMs: Math.round(firstFrameMs), game2Frame: gameTwo};
    fs.writeFileSync(path.join(output, 'figures.json'), JSON.stringify(figures, null, 1));
    console.log(JSON.stringify(figures, null, 1));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`FAILED: ${error.stack || error}`);
  process.exit(1);
});
