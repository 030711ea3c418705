// The page's size and speed, printed: velmor.wasm and velmor.js after gzip (at most 1 MB
// together), the bundled font's velmor.data, the first frame after navigation in headless
// Chromium (at most 1.5 s) and the frames a second on the menu and on the game screen.
// Usage: node web/bench.mjs PAGE_FOLDER
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { serve, launch, phone } from "./harness.mjs";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node web/bench.mjs PAGE_FOLDER");
  process.exit(2);
}
const gzipped = (name) => zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 9 }).length;
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
const wasm = gzipped("velmor.wasm");
const js = gzipped("velmor.js");
console.log(`size: velmor.wasm ${kb(wasm)} + velmor.js ${kb(js)} = ${kb(wasm + js)} after gzip ` +
            `(goal at most 1024 KB)`);
console.log(`size: velmor.data (the font) ${kb(gzipped("velmor.data"))} after gzip`);

const server = await serve(folder);
const browser = await launch();
const firsts = [];
let menuFps = 0;
let gameFps = 0;
for (let run = 0; run < 3; ++run) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.velmorPage && window.velmorPage.started, null,
                             { timeout: 30000 });
  firsts.push(await page.evaluate(() => window.velmorPage.firstFrameMs));
  if (run === 0) {
    const rate = async () => {
      const from = await page.evaluate(() => window.velmorPage.frames);
      await page.waitForTimeout(3000);
      return ((await page.evaluate(() => window.velmorPage.frames)) - from) / 3;
    };
    await page.waitForFunction(() => window.velmorPage.where("new"), null,
                               { timeout: 30000, polling: 100 });
    menuFps = await rate();
    const [x, y, w, h] = await page.evaluate(() => window.velmorPage.where("new"));
    await page.mouse.click(x + w / 2, y + h / 2);
    await page.waitForFunction(() => window.velmorPage.where("start"), null, { timeout: 5000 });
    const s = await page.evaluate(() => window.velmorPage.where("start"));
    await page.mouse.click(s[0] + s[2] / 2, s[1] + s[3] / 2);
    await page.waitForFunction(() => window.velmorPage.where("tab-stocks"), null, { timeout: 5000 });
    gameFps = await rate();
  }
  await context.close();
}
await browser.close();
await server.close();
firsts.sort((a, b) => a - b);
console.log(`first frame: ${(firsts[1] / 1000).toFixed(2)} s after navigation (median of 3; ` +
            `goal at most 1.5 s)`);
console.log(`frames: ${menuFps.toFixed(1)} a second on the menu, ${gameFps.toFixed(1)} on the ` +
            `game screen playing (goal 60)`);
