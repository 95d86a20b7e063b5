// The browser build played as a phone user plays it: headless Chromium with touch, the page
// served on 127.0.0.1. State is read through the page's exported dump, pixels from screenshots.
import assert from 'node:assert/strict';
import {after, afterEach, before, describe, test} from 'node:test';

import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {TouchScreen, dump, kPhone, kSite, openBrowser, openGame, storage, waitForDump, watchedContext} from './support/browser.mjs';
import {decodePng} from './support/png.mjs';

const kFirstFrameBudgetMs = 5000;
const kStoreKey = (key) => `/hexsnake/store.db#${key}`;

let session;
before(async () => {
  session = await openBrowser();
});
after(async () => {
  await session?.close();
});

// Every test's pages: no console error, no uncaught exception, nothing asked of another host.
// Their stores have seen the first-run guide (a returning player's), unless `firstRun` is set.
const watched = [];
async function phonePage(options = kPhone, {firstRun = false} = {}) {
  const {context, problems} = await watchedContext(session, options);
  watched.push({context, problems});
  if (!firstRun) {
    await context.addInitScript((key) => {
      try {
        if (localStorage.getItem(key) === null) localStorage.setItem(key, 'i2');
      } catch {
        // the blank first document of a page has no storage of its own
      }
    }, kStoreKey('GuideStep'));
  }
  return {context, page: await context.newPage()};
}
afterEach(async () => {
  for (const {context, problems} of watched.splice(0)) {
    await context.close();
    assert.deepEqual(problems.pageErrors, [], 'uncaught exceptions on the page');
    assert.deepEqual(problems.consoleErrors, [], 'console errors');
    assert.deepEqual(problems.foreign, [], 'requests that left 127.0.0.1');
  }
});

// Share of pixels in a band of rows (fractions of the height) that pass `test(r, g, b)`.
function shareOfBand(shot, top, bottom, test) {
  let hits = 0, all = 0;
  for (let y = Math.floor(shot.height * top); y < shot.height * bottom; y += 2) {
    for (let x = 0; x < shot.width; x += 2) {
      const [r, g, b] = shot.at(x, y);
      hits += test(r, g, b) ? 1 : 0;
      ++all;
    }
  }
  return hits / all;
}

const nearWhite = (r, g, b) => r > 225 && g > 225 && b > 225;
const dark = (r, g, b) => 0.3 * r + 0.59 * g + 0.11 * b < 70;

// What the page looks like hidden: the browser fires visibilitychange with document.hidden set.
// Headless Chromium never hides a page by itself, so the test states it the same way.
function hideTab(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

function showTab(page) {
  return page.evaluate(() => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'visible'});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

// The browser's Wake Lock API as a stand-in that counts (headless Chromium has no screen to keep
// on): `window.wakeLockHeld` is how many screen locks are held now.
function countingWakeLock() {
  window.wakeLockHeld = 0;
  Object.defineProperty(navigator, 'wakeLock', {configurable: true, value: {
    request: async (type) => {
      if (type !== 'screen') throw new TypeError(`no ${type} wake lock`);
      ++window.wakeLockHeld;
      const sentinel = new EventTarget();
      sentinel.released = false;
      sentinel.release = async () => {
        if (sentinel.released) return;
        sentinel.released = true;
        --window.wakeLockHeld;
        sentinel.dispatchEvent(new Event('release'));
      };
      return sentinel;
    },
  }});
}

async function waitForWakeLocks(page, count, what) {
  await page.waitForFunction((n) => window.wakeLockHeld === n, count, {timeout: 5000})
    .catch(async () => assert.fail(`${what}: ${await page.evaluate(() => window.wakeLockHeld)} locks held`));
}

// The stored run: segment levels, gold, and the head's x from its path.
async function storedRun(page) {
  const held = await storage(page);
  const text = (key) => {
    const record = held[kStoreKey(key)];
    assert.ok(record?.startsWith('t'), `${key} is stored as text (got ${record})`);
    return JSON.parse(record.slice(1)).target;
  };
  const gold = held[kStoreKey('Gold')];
  assert.ok(gold?.startsWith('i'), `Gold is stored as an integer (got ${gold})`);
  return {levels: text('ExorcismsLVS'), gold: Number(gold.slice(1)), headX: text('Inputs_X')[0]};
}

// Every shape a player has: phones from 16:9 to 21:9 (two with a notch and a home bar, given
// to the page as the browser's safe-area insets), a 4:3 tablet and a landscape desktop window.
const kShapes = [
  {name: '16:9 phone', viewport: {width: 360, height: 640}, deviceScaleFactor: 3, touch: true},
  {name: '19.5:9 phone with a notch', viewport: {width: 390, height: 844}, deviceScaleFactor: 3, touch: true,
   insets: {top: 47, bottom: 34}},
  {name: '20:9 phone with a notch', viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625, touch: true,
   insets: {top: 24, bottom: 16}},
  {name: '21:9 phone', viewport: {width: 360, height: 840}, deviceScaleFactor: 3, touch: true},
  {name: '4:3 tablet', viewport: {width: 768, height: 1024}, deviceScaleFactor: 2, touch: true},
  {name: 'landscape desktop window', viewport: {width: 1280, height: 720}, deviceScaleFactor: 1, touch: false},
];

const kHud = 'Win_BattleWindow/Root/';
const kHudGroups = ['Level', 'Gold coin limit', 'NeedKill', 'HP', 'progress bar BG', 'Operating range'];

// The browser's safe area as Chromium emulates it (a notch and a home bar in env()).
async function emulateInsets(page, insets) {
  if (!insets) return;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: {top: 0, left: 0, bottom: 0, right: 0, ...insets}});
}

const rectOf = (page, uiPath) => page.evaluate((p) => window.hexsnakeRect(p), uiPath);
const command = async (page, line) => assert.equal(await page.evaluate((l) => window.hexsnakeCommand(l), line), '', line);

function expectInside(rect, area, what) {
  assert.ok(rect, `${what} is shown`);
  const slack = 0.5;
  assert.ok(rect.x >= area.left - slack && rect.y >= area.top - slack &&
            rect.x + rect.width <= area.right + slack && rect.y + rect.height <= area.bottom + slack,
            `${what} ${JSON.stringify(rect)} lies outside the safe area ${JSON.stringify(area)}`);
}

// The README's browser pictures, when HEX_SHOTS names a folder.
async function keepShot(page, name) {
  if (!process.env.HEX_SHOTS) return;
  fs.mkdirSync(process.env.HEX_SHOTS, {recursive: true});
  await page.screenshot({path: path.join(process.env.HEX_SHOTS, name)});
}

describe('hexsnake in a phone browser', () => {
  for (const shape of kShapes) {
    test(`${shape.name}: round joystick, battlefield over the whole page, HUD and cards in the safe area`, async () => {
      const {page} = await phonePage({viewport: shape.viewport, deviceScaleFactor: shape.deviceScaleFactor,
                                      isMobile: shape.touch, hasTouch: shape.touch});
      await emulateInsets(page, shape.insets);
      await openGame(page, session.url + '?driver');
      await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
      const {width, height} = shape.viewport;
      const insets = {top: 0, bottom: 0, left: 0, right: 0, ...shape.insets};
      const area = {left: insets.left, top: insets.top, right: width - insets.right, bottom: height - insets.bottom};
      assert.deepEqual(await page.evaluate(() => window.hexsnakeSafeInsets()),
                       [insets.left, insets.top, insets.right, insets.bottom], 'the page reads the insets');

      // The canvas covers the page, and its drawing buffer has the page's shape: nothing is stretched.
      const box = await page.locator('#canvas').boundingBox();
      assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, width, height]);
      const stats = await page.evaluate(() => window.hexsnakeStats());
      const bufferAspect = stats.width / stats.height;
      assert.ok(Math.abs(bufferAspect / (width / height) - 1) < 0.01, `buffer ${stats.width} x ${stats.height} on ${width} x ${height}`);
      expectInside(await rectOf(page, kHud + 'Level'), area, 'the level on the start screen');
      if (shape.name.startsWith('19.5:9')) await keepShot(page, 'web-start-390x844x3.png');

      // A tap shows the whole HUD; a lifted finger pauses.
      const at = {x: width / 2, y: height * 0.7};
      const touch = shape.touch ? await TouchScreen.of(page) : null;
      const press = () => touch ? touch.down(1, at.x, at.y) : page.mouse.down();
      const lift = () => touch ? touch.up(1) : page.mouse.up();
      if (!touch) await page.mouse.move(at.x, at.y);
      await press();
      await lift();
      await waitForDump(page, (d) => d.tip === 'PAUSED', 'the tap to start and pause');
      const ring = await rectOf(page, kHud + 'Operating range');
      assert.ok(Math.abs(ring.width / ring.height - 1) < 0.02, `the joystick ring is ${ring.width} x ${ring.height} page pixels`);
      for (const group of kHudGroups) expectInside(await rectOf(page, kHud + group), area, group);

      // The card choice (a kill under the finger fills the energy): three cards inside the safe
      // area, then the two left close up around the middle.
      await press();
      await waitForDump(page, (d) => d.battleState === 'Game', 'the battle under the finger');
      await command(page, 'debug energy 19');
      await command(page, 'debug spawn 0 3');
      await command(page, 'debug eat');
      await page.waitForFunction(() => window.hexsnakeRect('Win_CardWindow/Root/Cards/Slot3/Button') !== null, null, {timeout: 10000});
      await lift();
      await page.waitForTimeout(400);  // the window's opening animation
      const slots = [];
      for (const slot of ['Slot1', 'Slot2', 'Slot3']) {
        const card = await rectOf(page, `Win_CardWindow/Root/Cards/${slot}`);
        expectInside(card, area, `card ${slot}`);
        expectInside(await rectOf(page, `Win_CardWindow/Root/Cards/${slot}/Button`), area, `the button of ${slot}`);
        slots.push(card);
      }
      assert.equal((await dump(page)).tip, '', 'no PAUSED banner over the card choice');
      if (shape.name.startsWith('19.5:9')) await keepShot(page, 'web-cards-390x844x3.png');
      await command(page, 'click Win_CardWindow/Root/Cards/Slot1/Button');
      await page.waitForFunction(() => window.hexsnakeRect('Win_CardWindow/Root/Cards/Slot1') === null, null, {timeout: 5000});
      const left = [await rectOf(page, 'Win_CardWindow/Root/Cards/Slot2'), await rectOf(page, 'Win_CardWindow/Root/Cards/Slot3')];
      const middle = (left[0].x + left[1].x + left[1].width) / 2;
      const centre = (area.left + area.right) / 2;
      assert.ok(Math.abs(middle - centre) < 2, `the two cards left are centred: ${middle} of ${centre}`);
      expectInside(await rectOf(page, 'Win_CardWindow/Root/NoThanksButton'), area, 'no thanks');
    });
  }


  test('the first frame comes within 5 s and the start screen says START GAME', async () => {
    const {page} = await phonePage();
    const firstFrameMs = await openGame(page, session.url);
    assert.ok(firstFrameMs < kFirstFrameBudgetMs, `first frame after ${firstFrameMs} ms`);
    const stats = await page.evaluate(() => window.hexsnakeStats());
    assert.deepEqual([stats.width, stats.height], [390 * 3, 844 * 3], 'the canvas has the device pixels');

    const state = await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    assert.equal(state.gameState, 'Main');
    assert.equal(state.battleState, 'Pause');
    // The banner: a dark band across the upper middle with white letters on it.
    await page.waitForTimeout(500);  // its fade-in
    const shot = decodePng(await page.screenshot());
    assert.deepEqual([shot.width, shot.height], [1170, 2532]);
    const band = [0.31, 0.42];
    const letters = shareOfBand(shot, ...band, nearWhite);
    const banner = shareOfBand(shot, ...band, dark);
    assert.ok(letters > 0.03 && banner > 0.25, `banner pixels: ${letters} white, ${banner} dark`);
    assert.ok(shareOfBand(shot, 0.75, 0.9, dark) < 0.02, 'the field below is not dark');

    // A bigger phone (or a resized window): the canvas and the UI follow.
    await page.setViewportSize({width: 430, height: 932});
    await page.waitForFunction(() => window.hexsnakeStats().width === 1290 && window.hexsnakeStats().height === 2796,
                               null, {timeout: 5000});
  });

  test('in play and in the victory shop at 390 x 844 with a notch, everything lies in the safe area', async () => {
    const {page} = await phonePage();
    const insets = {top: 47, bottom: 34};
    await emulateInsets(page, insets);
    await openGame(page, session.url + '?driver');
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    const area = {left: 0, top: insets.top, right: 390, bottom: 844 - insets.bottom};
    const touch = await TouchScreen.of(page);
    await touch.down(1, 195, 600);
    await touch.move(1, 240, 560);
    await waitForDump(page, (d) => d.battleState === 'Game', 'the battle under the finger');
    // Thirty kills win the level (the energy kept low, so no card choice comes between).
    const killsToWin = (await dump(page)).needKill;
    for (let kill = (await dump(page)).kills; kill < killsToWin; ++kill) {
      await command(page, 'debug energy 0');
      await command(page, 'debug spawn 0 2');
      await command(page, 'debug eat');
      // The next physics step eats it (the last kill ends the battle).
      await waitForDump(page, (d) => d.kills > kill || d.battleState !== 'Game', `kill ${kill + 1}`);
      if (kill === 4) await keepShot(page, 'web-play-390x844x3.png');
    }
    await touch.up(1);
    await page.waitForFunction(() => window.hexsnakeRect('Win_GameVictoryWindow/Root/btnNextLv') !== null, null, {timeout: 15000});
    expectInside(await rectOf(page, 'Win_GameVictoryWindow/Root'), area, 'the victory window');
    await page.waitForTimeout(500);
    await command(page, 'click Win_GameVictoryWindow/Root/btnNextLv');
    // The first interstitial of a run comes a second after the victory and the game stands still
    // under it: close it, and the curtain goes on to the shop.
    await waitForDump(page, (d) => d.adOnScreen === 'interstitial', 'the first interstitial');
    await page.evaluate(() => window.hexsnakeCommand('ad close'));
    await page.waitForFunction(() => window.hexsnakeRect('Win_StoreVictoryWindow/Root/Button/btnReopen') !== null, null, {timeout: 15000});
    await page.waitForTimeout(500);
    for (const item of ['1', '2', '3', 'Button/btnReopen', 'Button/btnGetMoney', 'Gold coin limit'])
      expectInside(await rectOf(page, `Win_StoreVictoryWindow/Root/${item}`), area, `the shop's ${item}`);
    await keepShot(page, 'web-shop-390x844x3.png');
  });

  test('a tap starts the battle, a drag steers, lifting pauses and saves; a reload resumes the run', async () => {
    const {page} = await phonePage();
    await openGame(page, session.url);
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    const touch = await TouchScreen.of(page);
    const [x, y] = [195, 600];

    await touch.down(1, x, y);
    await touch.up(1);
    let state = await waitForDump(page, (d) => d.battleState === 'Pause' && d.tip === 'PAUSED', 'the tap to start and pause');
    assert.equal(state.head.yaw, 0);

    // Down and to the right of where the finger went down: the snake turns east (yaw 90).
    await touch.down(1, x, y);
    await waitForDump(page, (d) => d.battleState === 'Game', 'the battle to run under the finger');
    for (let step = 1; step <= 10; ++step) {
      await touch.move(1, x + 8 * step, y);
      await page.waitForTimeout(30);
    }
    state = await waitForDump(page, (d) => Math.abs(d.head.yaw - 90) < 5, 'the head to turn toward the drag');
    // A second finger is no joystick: it neither steers nor pauses.
    await touch.down(2, 60, 200);
    await touch.move(2, 60, 100);
    await touch.up(2);
    await page.waitForTimeout(300);
    state = await dump(page);
    assert.equal(state.battleState, 'Game');
    assert.ok(Math.abs(state.head.yaw - 90) < 5, `yaw ${state.head.yaw} after the second finger`);
    await page.waitForTimeout(1500);

    await touch.up(1);
    const paused = await waitForDump(page, (d) => d.battleState === 'Pause', 'the lift to pause');
    const stored = await storedRun(page);
    assert.deepEqual(stored.levels, paused.segments.map((s) => s.lv));
    assert.equal(stored.gold, paused.gold);
    assert.ok(Math.abs(stored.headX - paused.head.x) < 0.05, `stored head x ${stored.headX}, shown ${paused.head.x}`);
    assert.ok(paused.head.x > 1, `the snake went east: x ${paused.head.x}`);

    await page.reload();
    await page.waitForFunction(() => (window.hexsnakeStats?.()?.frames ?? 0) > 0, null, {timeout: 20000});
    const resumed = await waitForDump(page, (d) => d.frame > 5, 'the reloaded game');
    assert.equal(resumed.battleState, 'Pause');
    assert.deepEqual(resumed.segments, paused.segments);
    assert.equal(resumed.gold, paused.gold);
    assert.ok(Math.abs(resumed.head.x - paused.head.x) < 0.05 && Math.abs(resumed.head.z - paused.head.z) < 0.05,
              `head at ${resumed.head.x},${resumed.head.z}; stored at ${paused.head.x},${paused.head.z}`);
  });

  test('the 3D scene takes two device pixels per CSS pixel at most; a stored RenderScale takes a share of that', async () => {
    const {page} = await phonePage();
    await openGame(page, session.url);
    // "auto" starts at the cap and only steps lower while frames run long.
    const auto = await page.evaluate(() => window.hexsnakeStats());
    assert.deepEqual([auto.width, auto.height], [1170, 2532], 'the UI has every device pixel');
    assert.ok(auto.sceneWidth <= 780 && auto.sceneHeight <= 1688 && auto.sceneWidth >= 390,
              `the scene at ${auto.sceneWidth}x${auto.sceneHeight}`);

    const {page: fixed} = await phonePage();
    await fixed.addInitScript((key) => localStorage.setItem(key, 't0.5'), kStoreKey('RenderScale'));
    await openGame(fixed, session.url);
    await fixed.waitForTimeout(2000);
    const half = await fixed.evaluate(() => window.hexsnakeStats());
    assert.deepEqual([half.sceneWidth, half.sceneHeight], [390, 844], 'half of the cap, however long frames run');
  });

  test('the tab going out of sight pauses the battle and saves the run, like a lifted finger', async () => {
    const {page} = await phonePage();
    await openGame(page, session.url);
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    const touch = await TouchScreen.of(page);
    await touch.down(1, 195, 600);
    await touch.move(1, 120, 600);
    await waitForDump(page, (d) => d.battleState === 'Game' && d.head.x < -1, 'the snake to run west');

    await hideTab(page);
    const hidden = await dump(page);
    assert.equal(hidden.battleState, 'Pause', 'paused at once, before the next animation frame');
    const stored = await storedRun(page);
    assert.ok(Math.abs(stored.headX - hidden.head.x) < 0.05, `stored head x ${stored.headX}, shown ${hidden.head.x}`);
    // The finger that stayed on the glass is lifted for good: its later moves steer nothing.
    await touch.move(1, 300, 600);
    await touch.up(1);
  });

  test('the sound starts with the first tap (the autoplay rule), without a console error', async () => {
    const {page} = await phonePage();
    await openGame(page, session.url);
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    const audioState = () => page.evaluate(() => Module.UTF8ToString(Module._hexsnake_audio()));
    assert.notEqual(await audioState(), 'none', 'the game has an audio context');
    const touch = await TouchScreen.of(page);
    await touch.down(1, 195, 600);
    await touch.up(1);
    await page.waitForFunction(() => Module.UTF8ToString(Module._hexsnake_audio()) === 'running', null,
                               {timeout: 5000});
    // It keeps running through play: the feed never stalls it into an error.
    await touch.down(1, 195, 600);
    await touch.move(1, 250, 600);
    await page.waitForTimeout(1000);
    await touch.up(1);
    assert.equal(await audioState(), 'running');
  });

  test('the screen is kept on while the battle screen shows, let go when hidden, taken again when back', async () => {
    const {page} = await phonePage();
    await page.addInitScript(countingWakeLock);
    await openGame(page, session.url);
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    await waitForWakeLocks(page, 1, 'the battle screen shows');
    const touch = await TouchScreen.of(page);
    await touch.down(1, 195, 600);
    await waitForDump(page, (d) => d.battleState === 'Game', 'the battle to run');
    assert.equal(await page.evaluate(() => window.wakeLockHeld), 1, 'one lock, not one per frame');

    await hideTab(page);
    await waitForWakeLocks(page, 0, 'the tab is hidden');
    await showTab(page);
    await waitForWakeLocks(page, 1, 'the tab is back');
    const state = await page.evaluate(() => window.hexsnakeWakeLock());
    assert.deepEqual(state, {supported: true, wanted: true, held: true, requests: 2, releases: 1});
    await touch.up(1);
  });

  test('on a desktop the mouse is the finger', async () => {
    const {page} = await phonePage({viewport: {width: 900, height: 800}});
    await openGame(page, session.url);
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen');
    const box = await page.locator('#canvas').boundingBox();
    assert.deepEqual([box.width, box.height], [900, 800], 'the battlefield fills the window');
    await page.mouse.move(box.x + box.width / 2, box.y + box.height * 0.7);
    await page.mouse.down();
    await waitForDump(page, (d) => d.battleState === 'Game', 'the battle under the pressed button');
    await page.mouse.move(box.x + box.width / 2 + 60, box.y + box.height * 0.7, {steps: 6});
    await waitForDump(page, (d) => Math.abs(d.head.yaw - 90) < 5, 'the head to turn toward the mouse');
    await page.mouse.up();
    await waitForDump(page, (d) => d.battleState === 'Pause', 'the release to pause');
  });

  test('the web app installs: the manifest names the game, its icons, portrait and full screen', async () => {
    const {page} = await phonePage();
    await page.goto(session.url);
    const href = await page.evaluate(() => document.querySelector('link[rel=manifest]')?.getAttribute('href'));
    assert.ok(href, 'the page links a manifest');
    const response = await page.request.get(new URL(href, session.url).href);
    assert.equal(response.status(), 200);
    assert.match(response.headers()['content-type'], /^application\/manifest\+json/);
    const manifest = await response.json();
    assert.equal(manifest.name, 'hexsnake');
    assert.ok(manifest.short_name && manifest.short_name.length <= 12, `short name ${manifest.short_name}`);
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'portrait');
    assert.match(manifest.theme_color, /^#[0-9A-Fa-f]{6}$/);
    assert.match(manifest.background_color, /^#[0-9A-Fa-f]{6}$/);
    const start = new URL(manifest.start_url, new URL(href, session.url));
    assert.ok(start.href.startsWith(new URL(manifest.scope, start).href), 'the start page lies in the scope');
    assert.equal(start.origin, session.origin);
    const sizes = [];
    for (const icon of manifest.icons) {
      const image = await page.request.get(new URL(icon.src, new URL(href, session.url)).href);
      assert.equal(image.status(), 200, icon.src);
      assert.equal(image.headers()['content-type'], 'image/png');
      const png = decodePng(await image.body());
      assert.equal(`${png.width}x${png.height}`, icon.sizes, `${icon.src} is as large as it says`);
      assert.equal(icon.type, 'image/png');
      sizes.push(png.width);
    }
    assert.ok(sizes.includes(192) && sizes.includes(512), `icon sizes ${sizes}`);
  });

  test('a second visit with the network cut starts from the cache and plays', async () => {
    const {context, page} = await phonePage();
    await openGame(page, session.url);
    // The first visit installs the worker, which caches the page and the game's files.
    const cached = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return {names, files: (await cache.keys()).map((request) => new URL(request.url).pathname)};
    });
    assert.equal(cached.names.length, 1, `caches: ${cached.names}`);
    assert.match(cached.names[0], /^hexsnake-[0-9a-f]{16}$/, 'the cache is named after the build');
    for (const file of ['/', '/hexsnake.js', '/hexsnake.wasm', '/hexsnake.data'])
      assert.ok(cached.files.includes(file), `${file} is cached (${cached.files})`);

    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => (window.hexsnakeStats?.()?.frames ?? 0) > 0, null, {timeout: 20000});
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the worker serves the page');
    await waitForDump(page, (d) => d.tip === 'START GAME', 'the start screen with no network');
    const touch = await TouchScreen.of(page);
    await touch.down(1, 195, 600);
    await touch.move(1, 240, 600);
    const playing = await waitForDump(page, (d) => d.battleState === 'Game' && d.frame > 30, 'the battle offline');
    await page.waitForTimeout(500);
    const later = await dump(page);
    assert.ok(later.frame > playing.frame, 'frames go on offline');
    await touch.up(1);
    await context.setOffline(false);
  });

  test('the worker\'s cache is named after the build: a changed file names a new one, an unchanged build keeps it', () => {
    const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'hexsnake-site-'));
    try {
      for (const file of ['index.html', 'hexsnake.js', 'hexsnake.wasm', 'hexsnake.data'])
        fs.copyFileSync(path.join(kSite, file), path.join(site, file));
      const cacheName = () => {
        execFileSync('cmake', [`-DSITE=${site}`, `-DSOURCE=${web}`, '-P', path.join(web, 'ServiceWorker.cmake')]);
        const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
        return worker.match(/const kCache = 'hexsnake-([0-9a-f]{16})';/)?.[1];
      };
      const first = cacheName();
      assert.ok(first, 'sw.js names its cache');
      assert.equal(first, fs.readFileSync(path.join(kSite, 'sw.js'), 'utf8').match(/hexsnake-([0-9a-f]{16})/)[1],
                   'the same files, the same name as the served build');
      assert.equal(cacheName(), first, 'an unchanged build');
      fs.appendFileSync(path.join(site, 'hexsnake.data'), 'x');
      const second = cacheName();
      assert.notEqual(second, first, 'a changed data file');
    } finally {
      fs.rmSync(site, {recursive: true, force: true});
    }
  });

  test('the request guard stops and reports a request to another host', async () => {
    const {context, problems} = await watchedContext(session);
    const page = await context.newPage();
    await page.goto(session.url + 'missing-page-for-the-guard');
    await page.evaluate(() => fetch('http://192.0.2.1/probe').catch(() => {}));
    assert.deepEqual(problems.foreign, ['http://192.0.2.1/probe']);
    await context.close();
  });
});
