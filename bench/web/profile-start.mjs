// Samples the page's JavaScript and WebAssembly during the start of a first
// visit (the browser's CPU profiler, 50 µs) and prints the functions by
// self time, summed over RUNS loads (PIVEK_PROFILE_RUNS, 5), from the
// navigation until the planner has drawn its chart. Function names of the
// WebAssembly need a build linked with --profiling-funcs, e.g.
//   cmake --preset web -B build-prof -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build-prof -j2 --target pivek
// with its build-prof/src/ui/pivek.js and pivek.wasm copied into a copy of
// dist/web.
//
//   node profile-start.mjs SITE_FOLDER
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.argv[2];
if (!site) throw new Error("usage: node profile-start.mjs SITE_FOLDER");
const RUNS = Number(process.env.PIVEK_PROFILE_RUNS || 5);
const server = await new Promise((resolve) => {
  const s = spawn("python3", [path.join(here, "../../scripts/serve-web.py"), site, "0"], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  s.stdout.once("data", (d) => resolve({ url: d.toString().trim(), stop: () => s.kill() }));
});
const browser = await puppeteer.launch({
  executablePath: process.env.PIVEK_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--lang=de-DE"],
});
const self = new Map();
let total = 0;
for (let i = 0; i < RUNS; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 50 });
  await cdp.send("Profiler.start");
  await page.goto(server.url, { waitUntil: "load" });
  await page.waitForFunction(() => document.querySelector("#planner-chart path"));
  const { profile } = await cdp.send("Profiler.stop");
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas;
  profile.samples.forEach((id, k) => {
    const n = byId.get(id);
    const f = n.callFrame;
    const name = `${f.functionName || "(anonymous)"} ${f.url.replace(/^.*\//, "")}`;
    const us = dt[k + 1] ?? 0;
    self.set(name, (self.get(name) || 0) + us);
    if (f.functionName !== "(idle)" && f.functionName !== "(program)") total += us;
  });
  await context.close();
}
await browser.close();
server.stop();
console.log(`busy in script (summed over ${RUNS} loads, per load): ${(total / 1000 / RUNS).toFixed(1)} ms`);
for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, 45)) {
  console.log(`${(us / 1000 / RUNS).toFixed(2).padStart(8)} ms  ${name}`);
}
