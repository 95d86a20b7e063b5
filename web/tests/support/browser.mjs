// The browser side of the web tests: the built page served on 127.0.0.1, Debian's Chromium
// through playwright-core, phone and desktop contexts that record every console error and
// every request that would leave 127.0.0.1 (those are aborted), and one finger driven through
// the DevTools protocol (real touch events, as a phone's screen makes them).
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

import {startServer} from '../../serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const kSite = path.resolve(process.env.HEX_WEB_SITE || path.join(here, '../../../build/web'));
export const kChromium = process.env.HEX_CHROMIUM || '/usr/bin/chromium';
// The phone of the tests: a 390 x 844 point screen at 3 pixels per point, with touch.
export const kPhone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export async function openBrowser(site = kSite) {
  const server = await startServer(site);
  const origin = `http://127.0.0.1:${server.address().port}`;
  // WebGL2 comes from SwiftShader: headless Chromium here has no GPU. The sandbox cannot start as
  // root, so only then is it turned off.
  const args = process.env.HEX_CHROMIUM_FLAGS?.split(' ').filter(Boolean) ??
               ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({executablePath: kChromium, headless: true, args});
  return {
    origin,
    url: origin + '/',
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
    },
  };
}

// A context whose pages are watched: `problems.consoleErrors`, `problems.pageErrors` and
// `problems.foreign` (requests to anywhere but the page's own server).
export async function watchedContext(session, options = kPhone) {
  const context = await session.browser.newContext(options);
  const problems = {consoleErrors: [], pageErrors: [], foreign: []};
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(session.origin + '/')) return route.continue();
    problems.foreign.push(url);
    return route.abort('blockedbyclient');
  });
  context.on('page', (page) => watchPage(page, problems));
  return {context, problems};
}

function watchPage(page, problems) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.consoleErrors.push(message.text());
  });
  page.on('pageerror', (error) => problems.pageErrors.push(String(error)));
}

// Loads the page and waits for its first drawn frame; the milliseconds that took.
export async function openGame(page, url, timeout = 20000) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => (window.hexsnakeStats?.()?.frames ?? 0) > 0, null, {timeout, polling: 20});
  return Date.now() - start;
}

export const dump = (page) => page.evaluate(() => window.hexsnakeDump());

// Waits until the dump satisfies `accept` (a function of the dump, run in the test).
export async function waitForDump(page, accept, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && accept(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last dump: ${JSON.stringify(last)}`);
}

// The page's local storage as an object (the store's keys hold "<data dir>/store.db#<key>").
export const storage = (page) => page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));

// One touch screen through the DevTools protocol; points are CSS pixels of the page.
export class TouchScreen {
  constructor(cdp) {
    this.cdp = cdp;
    this.points = new Map();
  }
  static async of(page) {
    return new TouchScreen(await page.context().newCDPSession(page));
  }
  send(type, points = this.points) {
    const touchPoints = [...points].map(([id, p]) => ({x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1}));
    return this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints});
  }
  async down(id, x, y) {
    this.points.set(id, {x, y});
    await this.send('touchStart');
  }
  async move(id, x, y) {
    this.points.set(id, {x, y});
    await this.send('touchMove');
  }
  // The protocol's touchEnd names the points that lift.
  async up(id) {
    const lifted = new Map([[id, this.points.get(id)]]);
    this.points.delete(id);
    await this.send('touchEnd', lifted);
  }
}
