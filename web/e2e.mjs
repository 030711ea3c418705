// The browser end-to-end test: the page played by touch on a phone-sized Chromium, as a
// player would: the menu, a new game, shares bought by dragging their slider, a house, the
// graph, the cards, a pause; then a reload that resumes the same day with the same cash.
// A second case: a damaged save in the browser's storage is kept aside and a new game
// starts. Screenshots of every step go to the folder given.
// Usage: node web/e2e.mjs PAGE_FOLDER SHOTS_FOLDER
import fs from "node:fs";
import path from "node:path";
import { serve, launch, phone } from "./harness.mjs";

const [pageFolder, shots] = process.argv.slice(2);
if (!pageFolder || !shots) {
  console.error("usage: node web/e2e.mjs PAGE_FOLDER SHOTS_FOLDER");
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

const server = await serve(pageFolder);
const browser = await launch();
let failed = false;
let current = null;  // the phone in use, for a picture of what went wrong

// One phone with its own storage, and the touches and looks of a player on it.
async function openPhone(name) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const touch = await context.newCDPSession(page);
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (message.type() === "error") {
      errors.push(message.text());
    }
  });
  let step = 0;
  const frames = (n) => page.waitForTimeout(n * 17);
  const player = {
    name,
    page,
    errors,
    async start() {
      await page.goto(server.url);
      await page.waitForFunction(() => window.velmorPage && window.velmorPage.started,
                                 null, { timeout: 30000 });
    },
    async shot(what) {
      step += 1;
      const file = path.join(shots, `${name}-${String(step).padStart(2, "0")}-${what}.png`);
      await page.screenshot({ path: file });
    },
    // Waits until the widget is on screen; its rectangle in points.
    async find(label, timeout = 15000) {
      const handle = await page.waitForFunction((l) => window.velmorPage.where(l), label,
                                                { timeout, polling: 50 })
        .catch(() => { throw new Error(`"${label}" never came on screen`); });
      return handle.jsonValue();
    },
    async expect(text, timeout = 10000) {
      await page.waitForFunction((t) => window.velmorPage.shows(t), text,
                                 { timeout, polling: 50 })
        .catch(() => { throw new Error(`"${text}" never shown`); });
    },
    game: () => page.evaluate(() => window.velmorPage.game()),
    async touches(points) {
      await touch.send("Input.dispatchTouchEvent",
                       { type: "touchStart", touchPoints: [{ x: points[0][0], y: points[0][1] }] });
      await frames(3);
      for (const [x, y] of points.slice(1)) {
        await touch.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y }] });
        await frames(2);
      }
      await touch.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await frames(4);
    },
    // The widget wholly in view, the page scrolled by a finger as need be; its rectangle.
    async reveal(label, timeout = 15000) {
      const height = phone.viewport.height;
      // Where a finger drags the page: the right margin, beside the scroll bar, off widgets.
      const scrollX = phone.viewport.width - 28;
      const until = Date.now() + timeout;
      let missing = 0;
      while (Date.now() < until) {
        const r = await page.evaluate((l) => window.velmorPage.where(l), label);
        if (r && r[1] >= 0 && r[1] + r[3] <= height) {
          return r;
        }
        if (r) {
          // Cut by the bottom edge (or the top): the page pulled up (or down) by as much.
          const by = r[1] < 0 ? Math.max(r[1] - 40, -300) : Math.min(r[1] + r[3] - height + 80, 300);
          await player.touches([[scrollX, 500], [scrollX, 500 - by / 2], [scrollX, 500 - by]]);
        } else if (++missing > 20) {
          // Not drawn in view for a while: below the fold, a page up.
          await player.touches([[scrollX, 600], [scrollX, 450], [scrollX, 300]]);
          missing = 0;
        } else {
          await frames(3);
        }
      }
      throw new Error(`"${label}" never came on screen`);
    },
    async tap(label, timeout) {
      const [x, y, w, h] = await player.reveal(label, timeout);
      await player.touches([[x + w / 2, y + h / 2]]);
    },
    // A finger put on the slider's left end and drawn along to `share` of its width.
    async drag(label, share) {
      const [x, y, w, h] = await player.reveal(label);
      const points = [];
      for (let i = 0; i <= 10; ++i) {
        points.push([x + 2 + (w - 4) * share * i / 10, y + h / 2]);
      }
      await player.touches(points);
    },
    async close() {
      await context.close();
    },
  };
  current = player;
  return player;
}

async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`e2e: ${name}: passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } catch (error) {
    failed = true;
    console.log(`e2e: ${name}: FAILED: ${error.message}`);
    if (current) {
      await current.shot("failure").catch(() => {});
    }
  }
}

await check("a game played by touch resumes after a reload", async () => {
  const p = await openPhone("play");
  await p.start();
  await p.shot("loading");
  await p.find("new", 30000);
  await p.shot("menu");
  await p.tap("new");
  await p.find("start");
  await p.shot("new-game");
  await p.tap("start");
  await p.find("tab-stocks");
  await p.shot("game");
  const atStart = await p.game();
  if (!atStart || atStart.date === undefined) {
    throw new Error("no game after Start");
  }

  // Paused while the player shops, so that no day's event comes in between.
  await p.tap("playpause");
  await p.find("Play");

  // Shares: a finger drags the quantity's slider, then taps Buy.
  await p.tap("tab-stocks");
  await p.tap("industry-3");
  await p.drag("quantity-1", 0.2);
  await p.expect("Buy ");
  await p.shot("shares-dragged");
  const beforeShares = await p.game();
  await p.tap("buy-1");
  await p.expect("shares of");
  await p.shot("shares-bought");
  const afterShares = await p.game();
  if (!(afterShares.cash < beforeShares.cash)) {
    throw new Error(`buying shares left the cash at ${afterShares.cash}`);
  }

  // A house: the first offer in view whose down payment the cash covers, with a loan of
  // as much as the bank gives when none is.
  await p.tap("tab-estate");
  await p.tap("estate-houses");
  const beforeHouse = await p.game();
  let bought = false;
  for (let attempt = 0; attempt < 2 && !bought; ++attempt) {
    if (attempt === 1) {
      await p.tap("tab-bank");
      await p.drag("loan-amount", 1.0);
      await p.tap("loan");
      await p.expect("Borrowed");
      await p.shot("borrowed");
      await p.tap("tab-estate");
      await p.tap("estate-houses");
    }
    for (let offer = 0; offer < 2 && !bought; ++offer) {
      await p.tap(`buy-house-${offer}`);
      bought = await p.page.waitForFunction(() => window.velmorPage.shows("Bought a house"),
                                            null, { timeout: 1500, polling: 50 })
        .then(() => true, () => false);
    }
  }
  if (!bought) {
    throw new Error("no house in view could be bought, even with a loan");
  }
  await p.shot("house-bought");
  const afterHouse = await p.game();
  if (afterHouse.date !== beforeHouse.date) {
    throw new Error("the game played on while paused");
  }

  await p.tap("tab-graph");
  await p.page.waitForTimeout(1000);
  await p.shot("graph");
  // Played on: the cards deal while the game plays; then paused.
  await p.tap("playpause");
  await p.find("Pause");
  await p.tap("tab-cards");
  await p.tap("bet-0");
  await p.tap("higher");
  await p.page.waitForTimeout(1500);
  await p.shot("cards");
  await p.tap("playpause");
  await p.find("Play");
  await p.shot("paused");
  const paused = await p.game();
  if (paused.playing) {
    throw new Error("the game still plays after Pause");
  }
  // The page hidden, as when the player switches away: saved and copied to IndexedDB.
  const copies = await p.page.evaluate(() => window.velmorPage.persisted);
  await p.page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
  await p.page.waitForFunction((n) => window.velmorPage.persisted > n &&
                               !window.velmorPage.persisting, copies, { timeout: 10000 });

  await p.page.reload();
  await p.page.waitForFunction(() => window.velmorPage && window.velmorPage.started, null,
                               { timeout: 30000 });
  await p.tap("resume");
  // The game resumed as it was left, seen in its first frames, before its clock moves on.
  const resumed = await p.page.waitForFunction((left) => {
    const game = window.velmorPage.game();
    return game && game.date === left.date && game.cash === left.cash && game;
  }, paused, { timeout: 5000, polling: "raf" }).then((handle) => handle.jsonValue(),
                                                     () => p.game());
  await p.find("tab-stocks");
  await p.shot("resumed");
  if (!resumed || resumed.date !== paused.date || resumed.cash !== paused.cash) {
    throw new Error(`resumed on ${resumed && resumed.date} with ${resumed && resumed.cash}, ` +
                    `left on ${paused.date} with ${paused.cash}`);
  }
  // Turned on its side: the canvas follows at the same pixel ratio, and the game with it.
  await p.page.setViewportSize({ width: 800, height: 480 });
  await p.page.waitForFunction(() => {
    const canvas = document.getElementById("canvas");
    const bar = window.velmorPage.where("tab-stocks");
    return canvas.width === 1600 && canvas.height === 960 && bar !== null;
  }, null, { timeout: 5000 }).catch(() => { throw new Error("the page did not follow the rotation"); });
  await p.shot("rotated");
  if (p.errors.length > 0) {
    throw new Error("the page reported: " + p.errors.join("; "));
  }
  await p.close();
});

await check("a damaged save is kept aside and a new game starts", async () => {
  const p = await openPhone("damaged");
  await p.start();
  // A save that is no save, put into the browser's storage and the page loaded afresh.
  await p.page.evaluate(() => new Promise((done, fail) => {
    FS.writeFile("/velmor/saveGame.velmor", "not a saved game at all");
    FS.syncfs(false, (error) => (error ? fail(error) : done()));
  }));
  await p.page.reload();
  await p.page.waitForFunction(() => window.velmorPage && window.velmorPage.started, null,
                               { timeout: 30000 });
  await p.tap("resume", 30000);
  await p.expect("could not be read");
  await p.shot("told");
  const kept = await p.page.evaluate(() => FS.readdir("/velmor")
    .filter((name) => name.startsWith("saveGame.velmor.")));
  if (kept.length !== 1) {
    throw new Error(`the damaged save was not kept aside: ${JSON.stringify(kept)}`);
  }
  const keptBytes = await p.page.evaluate((name) => FS.readFile("/velmor/" + name,
                                                               { encoding: "utf8" }), kept[0]);
  if (keptBytes !== "not a saved game at all") {
    throw new Error("the file kept aside is not the damaged save");
  }
  await p.tap("damaged");
  await p.find("tab-stocks");
  await p.shot("new-game");
  const game = await p.game();
  if (!game || !/^1\/\d+\/2018$/.test(game.date) || game.cash !== 100000) {
    throw new Error(`the new game is on ${game && game.date} with ${game && game.cash}`);
  }
  await p.close();
});

await browser.close();
await server.close();
console.log(`e2e: screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
