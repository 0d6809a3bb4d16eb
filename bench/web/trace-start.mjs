// Where the start of pivek's web page goes: loads a site (dist/web) in
// headless Chromium with the browser's tracing on, on a first visit (empty
// cache, no service worker) and on a later one (from the service worker's
// cache), and prints for each, from the navigation's start to the range
// line's first result:
//   - the steps the page itself passes (times from the navigation's start):
//     the files' requests and answers, the program's compilation and
//     instantiation, main() from start to end, the planner's section, the
//     first results and the first paint after them;
//   - the renderer's main thread in that time, by kind of work (self time:
//     parsing, script, style, layout, paint, ...), the scripts by file;
//   - the WebAssembly compilation (streaming or not, from the code cache or
//     not).
// RUNS runs each (PIVEK_TRACE_RUNS, 5), the median of each figure; one
// trace of each kind is written to RESULTS_FOLDER for the DevTools'
// performance panel. Nothing here passes or fails on a time.
//
//   node trace-start.mjs SITE_FOLDER RESULTS_FOLDER
import { spawn } from "node:child_process";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { median, workerContext } from "./pagestart.mjs";

const [site, results] = process.argv.slice(2);
if (!site || !results) throw new Error("usage: node trace-start.mjs SITE_FOLDER RESULTS_FOLDER");
mkdirSync(results, { recursive: true });
const here = path.dirname(fileURLToPath(import.meta.url));
const RUNS = Number(process.env.PIVEK_TRACE_RUNS || 5);
const loadAverage = () => readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ");

function serve() {
  return new Promise((resolve) => {
    const server = spawn("python3", [path.join(here, "../../scripts/serve-web.py"), site, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.once("data", (d) => resolve({ url: d.toString().trim(), stop: () => server.kill() }));
  });
}

const CATEGORIES = [
  "devtools.timeline",
  "disabled-by-default-devtools.timeline",
  "blink.user_timing",
  "loading",
  "v8",
  "v8.execute",
  "v8.wasm",
  "disabled-by-default-v8.wasm.detailed",
  "toplevel",
  "ServiceWorker",
];

// Marks of the page's steps, in the page's own clock, put into the trace as
// user timings too.
function instrument() {
  const mark = (name) => {
    if (!window.pivekSteps[name]) window.pivekSteps[name] = performance.now();
    performance.mark(`pivek:${name}`);
  };
  window.pivekSteps = {};
  const Module = (window.Module = window.Module || {});
  Module.preRun = [].concat(Module.preRun || [], () => mark("preRun"));
  Module.onRuntimeInitialized = () => mark("main() starts");
  Module.postRun = [].concat(Module.postRun || [], () => mark("main() returned"));
  for (const name of ["instantiateStreaming", "instantiate", "compileStreaming", "compile"]) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (...args) {
      mark(`WebAssembly.${name} called`);
      return original.apply(this, args).then((r) => {
        mark(`WebAssembly.${name} done`);
        return r;
      });
    };
  }
  new MutationObserver((_, observer) => {
    if (document.querySelector(".pivek-form")) mark("form made");
    if (document.getElementById("planner")) mark("planner section made");
    if (document.querySelector("#planner-chart path")) mark("planner chart drawn");
    if (document.getElementById("pivek-copy-link")) mark("values' buttons made");
    const line = document.getElementById("Label_reichweite");
    if (line && line.textContent.startsWith("Reichweite:") && !window.pivekSteps["first results"]) {
      mark("first results");
      const form = document.querySelector(".pivek-form");
      window.pivekSteps.formHiddenAtResults = form ? form.hidden : null;
      requestAnimationFrame(() => setTimeout(() => mark("frame after the first results"), 0));
    }
    if (window.pivekSteps["values' buttons made"] && window.pivekSteps["planner chart drawn"]) {
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
}

const browser = await puppeteer.launch({
  executablePath: process.env.PIVEK_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--lang=de-DE"],
});
const server = await serve();

async function traced(page, file) {
  await page.evaluateOnNewDocument(instrument);
  await page.tracing.start({ categories: CATEGORIES });
  await page.goto(server.url, { waitUntil: "load" });
  await page.waitForFunction(
    () =>
      window.pivekSteps["frame after the first results"] !== undefined &&
      window.pivekSteps["values' buttons made"] !== undefined &&
      window.pivekSteps["planner chart drawn"] !== undefined,
  );
  // The paints after the first results.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
  const trace = JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8"));
  const steps = await page.evaluate(() => window.pivekSteps);
  const entries = await page.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .map((e) => ({ name: e.name, start: e.startTime, responseEnd: e.responseEnd, type: e.initiatorType })),
  );
  if (file) writeFileSync(path.join(results, file), JSON.stringify(trace));
  return analyse(trace, steps, entries);
}

// The renderer's main thread from the navigation's start to the first
// results, by kind of work (self times).
function analyse(trace, steps, entries) {
  const events = trace.traceEvents;
  const navigation = events.find(
    (e) => e.name === "navigationStart" && e.args?.data?.isLoadingMainFrame && e.args?.data?.documentLoaderURL?.startsWith("http"),
  );
  const resultsMark = events.find((e) => e.name === "pivek:first results");
  if (!navigation || !resultsMark) throw new Error("no navigation start or first results in the trace");
  const main = { pid: resultsMark.pid, tid: resultsMark.tid };
  const t0 = navigation.ts;
  const t1 = resultsMark.ts;
  const onMain = events
    .filter((e) => e.pid === main.pid && e.tid === main.tid && e.ph === "X" && e.dur !== undefined)
    .filter((e) => e.ts + e.dur > t0 && e.ts < t1)
    .sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  // Self time: each event's time less that of the events nested in it,
  // clipped to [t0, t1].
  const kinds = new Map();
  const stack = [];
  const clip = (a, b) => Math.max(0, Math.min(b, t1) - Math.max(a, t0));
  const add = (key, us) => kinds.set(key, (kinds.get(key) || 0) + us);
  const nameOf = (e) => {
    const url = e.args?.data?.url || e.args?.data?.fileName || e.args?.data?.stackTrace?.[0]?.url;
    const file = url ? ` ${url.replace(/^.*\//, "") || "index.html"}` : "";
    if (e.name === "EvaluateScript" || e.name === "v8.compile" || e.name === "v8.compileModule") return e.name + file;
    if (e.name === "FunctionCall") return `FunctionCall${file}`;
    if (e.name === "ParseHTML") return "ParseHTML";
    return e.name;
  };
  const finish = (frame) => add(nameOf(frame.e), frame.self);
  for (const e of onMain) {
    while (stack.length && stack.at(-1).end <= e.ts) finish(stack.pop());
    const self = clip(e.ts, e.ts + e.dur);
    if (stack.length) stack.at(-1).self -= self;
    stack.push({ e, end: e.ts + e.dur, self });
  }
  while (stack.length) finish(stack.pop());
  const total = (t1 - t0) / 1000;
  const busy = [...kinds.values()].reduce((a, b) => a + b, 0) / 1000;
  // The WebAssembly compilation.
  const wasm = events
    .filter((e) => /wasm/i.test(e.cat) && /Stream|Compile|Instantiate|Cache|Deserial/i.test(e.name))
    .map((e) => ({ name: e.name, at: (e.ts - t0) / 1000, dur: (e.dur || 0) / 1000 }));
  const wasmNames = {};
  for (const w of wasm) {
    const s = (wasmNames[w.name] ||= { n: 0, first: w.at, dur: 0 });
    s.n++;
    s.dur += w.dur;
  }
  // Requests, from the page's resource timings (on the page's clock).
  const files = {};
  for (const e of entries) {
    const name = e.name.replace(/^.*\//, "") || "index.html";
    files[name] = { start: e.start, end: e.responseEnd };
  }
  const paints = events
    .filter((e) => e.pid === main.pid && e.name === "Paint" && e.ts > t0)
    .map((e) => (e.ts - t0) / 1000);
  const firstPaintAfter = paints.find((p) => p >= total);
  return { total, busy, kinds, steps, files, wasm: wasmNames, firstPaintAfter };
}

function report(what, runs) {
  const m = (f) => median(runs.map(f).filter((v) => v !== undefined && !Number.isNaN(v)));
  const total = m((r) => r.total);
  const fmt = (v) => (v === undefined || Number.isNaN(v) ? "   -  " : v.toFixed(1).padStart(6));
  console.log(`\n== ${what}: ${RUNS} runs, load ${loadAverage()}`);
  console.log(`navigation start to first results: ${fmt(total)} ms (main thread busy ${fmt(m((r) => r.busy))} ms)`);
  console.log(`form hidden when the first results are set: ${runs.map((r) => r.steps.formHiddenAtResults).join(" ")}`);
  console.log("-- steps (ms after the navigation's start)");
  const stepNames = [...new Set(runs.flatMap((r) => Object.keys(r.steps)))].filter((n) => n !== "formHiddenAtResults");
  stepNames.sort((a, b) => m((r) => r.steps[a]) - m((r) => r.steps[b]));
  for (const name of stepNames) console.log(`${fmt(m((r) => r.steps[name]))}  ${name}`);
  console.log(`${fmt(m((r) => r.firstPaintAfter))}  first paint at or after the first results (trace)`);
  console.log("-- files: requested, answered (ms)");
  for (const name of Object.keys(runs[0].files)) {
    console.log(`${fmt(m((r) => r.files[name]?.start))} ${fmt(m((r) => r.files[name]?.end))}  ${name}`);
  }
  console.log("-- WebAssembly events: first at (ms), count, total (ms)");
  for (const name of Object.keys(runs[0].wasm)) {
    console.log(`${fmt(m((r) => r.wasm[name]?.first))} ${String(runs[0].wasm[name].n).padStart(4)} ${fmt(m((r) => r.wasm[name]?.dur))}  ${name}`);
  }
  console.log("-- main thread until the first results, self time by kind (ms, share of the time to the first results)");
  const keys = [...new Set(runs.flatMap((r) => [...r.kinds.keys()]))];
  const rows = keys
    .map((k) => [k, m((r) => (r.kinds.get(k) || 0) / 1000)])
    .filter(([, v]) => v >= 0.2)
    .sort((a, b) => b[1] - a[1]);
  for (const [k, v] of rows) console.log(`${fmt(v)} ${((100 * v) / total).toFixed(0).padStart(4)} %  ${k}`);
}

const cold = [];
for (let i = 0; i < RUNS + 1; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const r = await traced(page, i === RUNS ? "trace-first-visit.json" : undefined);
  if (i > 0 || RUNS === 1) cold.push(r);
  await context.close();
}
const warm = [];
{
  const context = await workerContext(browser, server.url);
  for (let i = 0; i < RUNS + 1; ++i) {
    const page = await context.newPage();
    const r = await traced(page, i === RUNS ? "trace-service-worker.json" : undefined);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      throw new Error("the later visit was not served by the service worker");
    }
    if (i > 0 || RUNS === 1) warm.push(r);
    await page.close();
  }
  await context.close();
}
await browser.close();
server.stop();
report("first visit", cold);
report("from the service worker", warm);
