// The browser build's figures (make web-figures): its download size against the budgets, and the
// frame rate headless Chromium holds on the heavy scene (software WebGL2 through SwiftShader).
//   node figures.mjs [seconds]
import {promises as fs} from 'node:fs';
import path from 'node:path';
import {gzipSync} from 'node:zlib';

import {openBrowser, kPhone, kSite, watchedContext} from './support/browser.mjs';

const kBudgetBytes = 8 * 1024 * 1024;
const kBudgetGzipBytes = 3 * 1024 * 1024;
const kHeavySite = path.resolve(process.env.HEX_HEAVY_SITE || path.join(kSite, '../web-heavy'));
const seconds = Number(process.argv[2] || 10);
const mb = (bytes) => (bytes / (1024 * 1024)).toFixed(2) + ' MB';

async function downloadSize() {
  let raw = 0, gzipped = 0;
  console.log('download (uncompressed / gzip -9):');
  for (const name of ['hexsnake.wasm', 'hexsnake.js', 'hexsnake.data']) {
    const bytes = await fs.readFile(path.join(kSite, name));
    const packed = gzipSync(bytes, {level: 9}).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`  ${name.padEnd(14)} ${mb(bytes.length).padStart(9)} ${mb(packed).padStart(9)}`);
  }
  const fits = raw <= kBudgetBytes && gzipped <= kBudgetGzipBytes;
  console.log(`  ${'total'.padEnd(14)} ${mb(raw).padStart(9)} ${mb(gzipped).padStart(9)}` +
              `   budget ${mb(kBudgetBytes)} / ${mb(kBudgetGzipBytes)}: ${fits ? 'within' : 'OVER'}`);
  return fits;
}

// Frames over a measured stretch after a warm-up, at the page's own pace (animation frames).
// query: the page's own options (?renderScale=full draws the scene at every device pixel).
async function frameRate(session, name, options, query = '') {
  const {context, problems} = await watchedContext(session, options);
  const page = await context.newPage();
  await page.goto(session.url + query);
  await page.waitForFunction(() => (window.hexsnakeStats?.()?.frames ?? 0) > 0, null, {timeout: 120000});
  await page.waitForTimeout(3000);
  const first = await page.evaluate(() => [performance.now(), window.hexsnakeStats()]);
  await page.waitForTimeout(seconds * 1000);
  const [end, stats] = await page.evaluate(() => [performance.now(), window.hexsnakeStats()]);
  const state = await page.evaluate(() => window.hexsnakeDump());
  const fps = ((stats.frames - first[1].frames) * 1000) / (end - first[0]);
  console.log(`  ${name}: ${fps.toFixed(1)} frames/s over ${seconds} s; slowest of the last 120 frames ` +
              `${stats.slowestMs.toFixed(0)} ms, the page's own work ${stats.workMs.toFixed(1)} ms a frame; ` +
              `${stats.width}x${stats.height} pixels, the scene at ${stats.sceneWidth}x${stats.sceneHeight}, ${stats.drawCalls} draw calls, ${stats.triangles} triangles; ` +
              `${state.segments.length} segments, ${state.enemies.length} enemies, ${state.bullets} projectiles`);
  await context.close();
  const trouble = [...problems.pageErrors, ...problems.consoleErrors, ...problems.foreign];
  if (trouble.length) console.log('  problems:', trouble);
  return trouble.length === 0;
}

const fits = await downloadSize();
const session = await openBrowser(kHeavySite);
console.log('heavy scene in headless Chromium:');
let clean = await frameRate(session, 'phone 390x844 at 3x, the scene at every device pixel', kPhone,
                            '?renderScale=full');
clean = (await frameRate(session, 'phone 390x844 at 3x', kPhone)) && clean;
clean = (await frameRate(session, 'phone 390x844 at 1x', {...kPhone, deviceScaleFactor: 1})) && clean;
await session.close();
process.exit(fits && clean ? 0 : 1);
