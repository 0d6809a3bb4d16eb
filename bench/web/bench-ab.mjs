// Compares the start of two builds of the web page on a busy machine:
// navigation to the first results (as bench-web.mjs measures it) on a first
// visit and from the service worker, the two sites' loads interleaved one by
// one, so that the machine's changing load falls on both alike; prints the
// medians and the median of the pairwise differences (first minus second).
// Nothing here passes or fails on a time.
//
//   node bench-ab.mjs SITE_A SITE_B [PAIRS]      (PAIRS: 15)
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { firstResults, median } from "./pagestart.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const sites = process.argv.slice(2, 4);
if (sites.length !== 2) throw new Error("usage: node bench-ab.mjs SITE_A SITE_B [PAIRS]");
const pairs = Number(process.argv[4] || 15);

function serve(site) {
  return new Promise((resolve) => {
    const server = spawn("python3", [path.join(here, "../../scripts/serve-web.py"), site, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.stdout.once("data", (d) => resolve({ url: d.toString().trim(), stop: () => server.kill() }));
  });
}

const servers = await Promise.all(sites.map(serve));
const browser = await puppeteer.launch({
  executablePath: process.env.PIVEK_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--lang=de-DE"],
});
// One context a site whose service worker serves the later visits.
const installed = [];
for (const server of servers) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(server.url, { waitUntil: "load" });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
  installed.push(context);
}
const cold = [[], []];
const warm = [[], []];
// Two rounds to warm up, then the pairs, each round in the other order.
for (let round = 0; round < pairs + 2; ++round) {
  for (const k of round % 2 ? [1, 0] : [0, 1]) {
    const context = await browser.createBrowserContext();
    const t = await firstResults(await context.newPage(), servers[k].url);
    await context.close();
    const page = await installed[k].newPage();
    const u = await firstResults(page, servers[k].url);
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      throw new Error(`${sites[k]}: the later visit was not served by the service worker`);
    }
    await page.close();
    if (round >= 2) {
      cold[k].push(t);
      warm[k].push(u);
    }
  }
}
await browser.close();
servers.forEach((s) => s.stop());

const differences = (a, b) => median(a.map((v, i) => v - b[i]));
for (const [what, times] of [["first visit", cold], ["from the service worker", warm]]) {
  console.log(
    `${what}: ${sites[0]} ${median(times[0]).toFixed(1)} ms, ${sites[1]} ${median(times[1]).toFixed(1)} ms, ` +
      `median of the pairwise differences ${differences(times[0], times[1]).toFixed(1)} ms (${pairs} pairs)`,
  );
}
