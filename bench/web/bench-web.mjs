// Measures pivek's web page (dist/web) on this machine and prints a table
// beside the goals; nothing here passes or fails on a time:
//   - the size of dist/web, each file compressed with gzip -9, in all;
//   - navigation to the first results in headless Chromium on localhost:
//     from the start of the navigation until the range line shows its
//     result, on a first visit (empty cache, no service worker) and on a
//     later one (from the service worker's cache), RUNS runs each, median;
//   - one keystroke to repainted results: a key pressed in the speed box,
//     from the key's event (its time stamp) to the new texts laid out (style
//     and layout forced), over KEYS keystrokes, median; and the part of it
//     that the page's input handlers take (recalculation, label texts,
//     the planner's tour check and chart);
//   - the same start and keystroke figures for a page of one line and one
//     box (floor/), served alike: what the browser, the server and the
//     service worker take before any work of the page's own;
//   - Lighthouse 12.2.3 with Debian's Chromium: the scores of performance,
//     accessibility and best practices.
//
//   node bench-web.mjs SITE_FOLDER RESULTS_FOLDER
import { spawn, spawnSync } from "node:child_process";
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { firstResults, median, workerContext } from "./pagestart.mjs";

const [site, results] = process.argv.slice(2);
// The machine's load beside the figures: on a busy machine they are larger.
const loadAverage = () => {
  try {
    return readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");
  } catch {
    return "-";
  }
};
const loadAtStart = loadAverage();
if (!site || !results) throw new Error("usage: node bench-web.mjs SITE_FOLDER RESULTS_FOLDER");
mkdirSync(results, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const chromium = process.env.PIVEK_CHROMIUM || "/usr/bin/chromium";
const RUNS = Number(process.env.PIVEK_BENCH_RUNS || 21);
const KEYS = Number(process.env.PIVEK_BENCH_KEYS || 200);

function serve(folder) {
  return new Promise((resolve) => {
    const server = spawn("python3", [path.join(here, "../../scripts/serve-web.py"), folder, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.once("data", (d) => resolve({ url: d.toString().trim(), stop: () => server.kill() }));
  });
}

// ---- size
const files = readdirSync(site).sort();
let raw = 0;
let gz = 0;
const sizes = files.map((f) => {
  const bytes = readFileSync(path.join(site, f));
  const z = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gz += z;
  return { file: f, bytes: bytes.length, gzip: z };
});

const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ["--no-sandbox", "--lang=de-DE"],
});

// Milliseconds from the navigation's start to the range line's result, on
// first visits (each in a fresh context) and on later ones, served by the
// service worker; the first two of each left out.
async function starts(url) {
  const cold = [];
  for (let i = 0; i < RUNS + 2; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const t = await firstResults(page, url);
    if (i >= 2) cold.push(t);
    await context.close();
  }
  const warm = [];
  const context = await workerContext(browser, url);
  for (let i = 0; i < RUNS + 2; ++i) {
    const page = await context.newPage();
    const t = await firstResults(page, url);
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (!controlled) throw new Error("the later visit was not served by the service worker");
    if (i >= 2) warm.push(t);
    await page.close();
  }
  await context.close();
  return { cold, warm };
}

// Keystrokes into the speed box: from each key's event to the new texts
// laid out, and the part of it between the first and the last input
// listener.
async function keystrokes(url) {
  const page = await browser.newPage();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction(() =>
    document.getElementById("Label_reichweite")?.textContent.startsWith("Reichweite:"),
  );
  await page.evaluate(() => {
    const box = document.getElementById("Edit_kmh");
    window.pivekKeys = [];
    window.pivekWork = [];
    box.addEventListener("keydown", (e) => {
      window.pivekKeyDown = e.timeStamp;
    });
    // Before the page's own input listeners (capturing on the document) and
    // after them: the recalculation with the labels' new texts, the tour
    // check and the chart in between.
    document.addEventListener(
      "input",
      () => {
        window.pivekInputStart = performance.now();
      },
      true,
    );
    // On the window, last of all: after the box's own listener and the
    // planner's on the document.
    window.addEventListener("input", () => {
      window.pivekWork.push(performance.now() - window.pivekInputStart);
      void document.body.offsetHeight; // style and layout of the new texts
      window.pivekKeys.push(performance.now() - window.pivekKeyDown);
    });
  });
  await page.click("#Edit_kmh");
  for (let i = 0; i < KEYS; ++i) {
    await page.keyboard.press(i % 2 ? "Backspace" : String(1 + (i % 9)));
  }
  const [keys, work] = await page.evaluate(() => [window.pivekKeys, window.pivekWork]);
  await page.close();
  return { keys, work };
}

const server = await serve(site);
const { cold, warm } = await starts(server.url);
const { keys, work } = await keystrokes(server.url);

// The same for a page of one line and one box (floor/): what this browser,
// the server and the service worker take before any page's own work.
const floorServer = await serve(path.join(here, "floor"));
const floor = { ...(await starts(floorServer.url)), ...(await keystrokes(floorServer.url)) };
floorServer.stop();
await browser.close();

// ---- Lighthouse
const report = path.join(results, "lighthouse.json");
const lh = spawnSync(
  process.execPath,
  [
    path.join(here, "node_modules/lighthouse/cli/index.js"),
    server.url,
    "--quiet",
    "--only-categories=performance,accessibility,best-practices",
    "--chrome-flags=--headless=new --no-sandbox",
    "--output=json",
    `--output-path=${report}`,
  ],
  { env: { ...process.env, CHROME_PATH: chromium }, encoding: "utf8" },
);
server.stop();
let scores = {};
let failed = [];
if (lh.status === 0) {
  const r = JSON.parse(readFileSync(report, "utf8"));
  for (const [id, c] of Object.entries(r.categories)) scores[id] = Math.round(c.score * 100);
  for (const [, c] of Object.entries(r.categories)) {
    for (const ref of c.auditRefs) {
      const a = r.audits[ref.id];
      if (ref.weight > 0 && a.score !== null && a.score < 1) failed.push(`${c.id}: ${a.id} (${a.score})`);
    }
  }
} else {
  console.error(lh.stderr);
}

const rows = [
  ["load average (1, 5, 15 min): at the start; at the end", `${loadAtStart}; ${loadAverage()}`, "idle"],
  ["dist/web, gzip -9 file by file", `${(gz / 1024).toFixed(1)} kB (${(raw / 1024).toFixed(1)} kB raw)`, "< 150 kB"],
  ["navigation to first results, first visit", `${median(cold).toFixed(1)} ms (median of ${cold.length})`, "< 150 ms"],
  ["navigation to first results, from the service worker", `${median(warm).toFixed(1)} ms (median of ${warm.length})`, "< 60 ms"],
  ["keystroke to laid-out results", `${median(keys).toFixed(2)} ms (median of ${keys.length})`, "< 2 ms"],
  ["  of which the page's input listeners", `${median(work).toFixed(2)} ms`, ""],
  ["a page of one line and one box (floor/): first visit", `${median(floor.cold).toFixed(1)} ms`, ""],
  ["  from the service worker", `${median(floor.warm).toFixed(1)} ms`, ""],
  ["  keystroke to laid-out box", `${median(floor.keys).toFixed(2)} ms`, ""],
  ["Lighthouse performance", `${scores.performance ?? "-"}`, ""],
  ["Lighthouse accessibility", `${scores.accessibility ?? "-"}`, "100"],
  ["Lighthouse best practices", `${scores["best-practices"] ?? "-"}`, "100"],
];
const table = rows.map(([a, b, c]) => `${a.padEnd(54)} ${b.padEnd(34)} ${c}`).join("\n");
const text =
  `${table}\n\nFiles:\n` +
  sizes.map((s) => `  ${s.file.padEnd(22)} ${String(s.bytes).padStart(8)} ${String(s.gzip).padStart(8)}`).join("\n") +
  (failed.length ? `\n\nLighthouse audits below full marks:\n  ${failed.join("\n  ")}` : "") +
  "\n";
writeFileSync(path.join(results, "web.txt"), text);
process.stdout.write(text);
