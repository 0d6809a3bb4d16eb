// The values that stay on pivek's page, and the page as a web app, in a real
// browser (PIVEK_BROWSER): the link with the inputs in its fragment, the
// values kept on the device and "Startwerte", text from a link shown as
// text, the first visit fetching each file once, a new version offered and
// taken with one reload, the manifest and its maskable icon. The site is
// served by a server of this file's own, which counts the requests of each
// file and can switch to another version of the site at the same address.
// Every wait is for a state of the page, its service worker or the server.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { tmpdir } from "node:os";
import path from "node:path";
import { browserName, control, deadline, env, facts, insertText, launch, readResults, resultsShown } from "./pivekpage.mjs";
import { pivekCalc } from "./calc.mjs";

const site = env("PIVEK_SITE");
const separator = env("PIVEK_SEPARATOR");
const language = env("PIVEK_LANGUAGE");

// The fragment's keys and their boxes: the window's ten, the planner's two.
const inputs = [
  ["akku", "Edit_akku", "620"],
  ["pn", "Edit_pn", "300"],
  ["m", "Edit_m", "92"],
  ["wreib", "Edit_wreib", `0${separator}6`],
  ["h", "Edit_h", "450"],
  ["kmh", "Edit_kmh", `23${separator}5`],
  ["nstop", "Edit_nstop", "80"],
  ["cw", "Edit_cw", `0${separator}7`],
  ["awind", "Edit_awind", `0${separator}55`],
  ["vwind", "Edit_vwind", "-3"],
  ["tour", "tour", "85"],
  ["reserve", "reserve", "15"],
].map(([key, id, typed]) => ({ key, id, typed }));
const startOf = (id) => (id === "tour" ? "60" : id === "reserve" ? "20" : control(id).text);

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Serves `folder` (switchable with setFolder) on 127.0.0.1 as scripts/serve-web.py
// does, and counts the requests of each path.
function countingServer(folder) {
  const counts = new Map();
  let root = folder;
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    counts.set(url.pathname, (counts.get(url.pathname) ?? 0) + 1);
    const file = url.pathname === "/" ? "index.html" : url.pathname.slice(1);
    let body;
    try {
      if (file.includes("/") || file.startsWith(".")) throw new Error("not a file of the site");
      body = readFileSync(path.join(root, file));
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    });
    response.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        counts,
        setFolder: (f) => {
          root = f;
        },
        stop: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

let server;
let browser;
const contexts = [];

// A page of a fresh browser context (its own storage, cache and service
// worker), opened at `url` and showing its first results.
async function fresh(url) {
  const context = await browser.createBrowserContext();
  contexts.push(context);
  const page = await context.newPage();
  page.setDefaultTimeout(deadline);
  page.pivekErrors = [];
  page.on("pageerror", (e) => page.pivekErrors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error") page.pivekErrors.push(m.text());
  });
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url, { waitUntil: "load" });
  await resultsShown(page);
  return page;
}

// The inputs the page has (the planner's may be missing), with their texts.
function values(page) {
  return page.evaluate(
    (ids) => ids.map((id) => document.getElementById(id)?.value ?? null),
    inputs.map((i) => i.id),
  );
}

async function present(page) {
  const shown = await values(page);
  return inputs.filter((_, i) => shown[i] !== null);
}

async function typeInto(page, id, text) {
  await page.focus(`#${id}`);
  await page.evaluate((n) => document.getElementById(n).select(), id);
  await insertText(page, text);
}

// Waits until the address's fragment and the stored values hold the boxes'
// present texts.
async function saved(page) {
  await page.waitForFunction(
    (ids) => {
      const texts = ids.map(([key, id]) => [key, document.getElementById(id)?.value]);
      const hash = new URLSearchParams(location.hash.slice(1));
      let stored = {};
      try {
        stored = JSON.parse(localStorage.getItem("pivek-values")) ?? {};
      } catch {}
      return texts.every(([key, text]) => text === undefined || (hash.get(key) === text && stored[key] === text));
    },
    {},
    inputs.map((i) => [i.key, i.id]),
  );
}

// What the page shows: the inputs' texts and the results with their colours.
async function shown(page) {
  return { values: await values(page), results: await readResults(page) };
}

describe(`values that stay, and the web app, in ${browserName}`, () => {
  before(async () => {
    server = await countingServer(site);
    browser = await launch(language);
  });

  after(async () => {
    for (const c of contexts) await c.close().catch(() => {});
    await browser?.close();
    await server?.stop();
  });

  test("a link round trip: the typed values in the fragment, the same values and results from the link; the history unchanged", async () => {
    const page = await fresh(server.url);
    const start = await shown(page);
    const historyLength = await page.evaluate(() => history.length);
    const typed = await present(page);
    assert.ok(typed.length >= 10, "the ten boxes are there");
    for (const input of typed) await typeInto(page, input.id, input.typed);
    await saved(page);
    const link = await page.evaluate(() => location.href);
    assert.equal(await page.evaluate(() => history.length), historyLength, "typing adds no history entry");
    const here = await shown(page);
    assert.notDeepEqual(here.results, start.results, "the typed values change the results");
    assert.deepEqual(
      here.values.filter((v) => v !== null),
      typed.map((i) => i.typed),
    );
    for (const input of typed) {
      assert.ok(link.includes(`${input.key}=`), `${input.key} in ${link}`);
    }
    // Opened elsewhere: a browser context of its own, nothing stored there.
    const other = await fresh(link);
    await other.waitForFunction(
      (id, text) => document.getElementById(id).value === text,
      {},
      typed.at(-1).id,
      typed.at(-1).typed,
    );
    assert.deepEqual(await shown(other), here);
    assert.deepEqual([page.pivekErrors, other.pivekErrors], [[], []]);
  });

  test("the values restored after a reload; a link's values win over the stored; Startwerte resets", async () => {
    const page = await fresh(server.url);
    const start = await shown(page);
    const typed = await present(page);
    for (const input of typed) await typeInto(page, input.id, input.typed);
    await saved(page);
    const typedShown = await shown(page);

    // The next visit, without a fragment: the values stored on the device.
    await page.goto(server.url, { waitUntil: "load" });
    await resultsShown(page);
    await page.waitForFunction((id, text) => document.getElementById(id).value === text, {}, "Edit_akku", "620");
    assert.deepEqual(await shown(page), typedShown);

    // A link with one value: that value, the others the start texts.
    await page.goto(`${server.url}#kmh=17`, { waitUntil: "load" });
    await resultsShown(page);
    await page.waitForFunction((text) => document.getElementById("Edit_kmh").value === text, {}, "17");
    const linked = await values(page);
    typed.forEach((input, i) => {
      assert.equal(linked[i], input.key === "kmh" ? "17" : startOf(input.id), input.key);
    });

    // Startwerte: every box its start text, the start results.
    for (const input of typed) await typeInto(page, input.id, input.typed);
    await page.click("#pivek-start-values");
    await page.waitForFunction(
      (ids, texts) => ids.every((id, i) => document.getElementById(id).value === texts[i]),
      {},
      typed.map((i) => i.id),
      typed.map((i) => startOf(i.id)),
    );
    assert.deepEqual(await shown(page), start);
    await page.waitForFunction(() => document.getElementById("pivek-values-status").textContent !== "");
    await saved(page);
    assert.deepEqual(page.pivekErrors, []);
  });

  test("text from a link is shown as text, never run; unknown keys and a broken fragment are ignored", async () => {
    const markup = `<img src=x onerror="window.pivekRan=1"><script>window.pivekRan=2</script>`;
    const cases = [
      {
        what: "markup in a value",
        fragment: `#akku=${encodeURIComponent(markup)}&unknown=1&pn=300`,
        expect: { Edit_akku: markup, Edit_pn: "300" },
      },
      { what: "an unknown key only", fragment: "#speed=30&x", expect: {} },
      { what: "a broken escape", fragment: "#akku=%E0%A4%A&pn=300", expect: {} },
      { what: "no pairs at all", fragment: "#akku", expect: {} },
    ];
    for (const c of cases) {
      const page = await fresh(`${server.url}${c.fragment}`);
      // The values are applied right after the first results: the bar below
      // the window shows once that is done.
      await page.waitForSelector("#pivek-copy-link");
      const texts = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), facts.edits);
      facts.edits.forEach((id, i) => {
        assert.equal(texts[i], c.expect[id] ?? control(id).text, `${c.what}: ${id}`);
      });
      const ran = await page.evaluate(() => ({
        ran: window.pivekRan ?? null,
        images: document.images.length,
        scripts: [...document.scripts].filter((s) => !s.src).length,
      }));
      assert.deepEqual(ran, { ran: null, images: 0, scripts: 0 }, c.what);
    }
  });

  test("Link kopieren: the link with the values, confirmed on the page", async () => {
    const page = await fresh(server.url);
    if (browserName === "chromium") {
      await page
        .browserContext()
        .overridePermissions(new URL(server.url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    }
    await typeInto(page, "Edit_akku", "777");
    await page.click("#pivek-copy-link");
    await page.waitForFunction(() => document.getElementById("pivek-values-status").textContent !== "");
    const status = await page.$eval("#pivek-values-status", (e) => [e.textContent, e.getAttribute("role")]);
    assert.deepEqual(status, ["Link kopiert.", "status"]);
    const link = await page.evaluate(() => location.href);
    assert.match(link, /#akku=777&pn=250&/);
    if (browserName === "chromium") {
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
    }
    const privacy = await page.$eval(".pivek-values p", (e) => e.textContent);
    assert.match(privacy, /bleiben auf diesem Gerät/);
  });

  test("the first visit fetches each file of the site once, the service worker's copies included", async () => {
    server.counts.clear();
    const page = await fresh(server.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const cached = await page.evaluate(async () => {
      const files = [];
      for (const name of await caches.keys()) {
        for (const r of await (await caches.open(name)).keys()) files.push(new URL(r.url).pathname);
      }
      return files.sort();
    });
    const siteFiles = readdirSync(site).map((f) => (f === "index.html" ? "/" : `/${f}`));
    const counts = Object.fromEntries(server.counts);
    // The icon is fetched by the browser itself (the tab's, the app's), when it
    // chooses; on a busy machine that request can be on its way while the
    // worker asks for the same file, and neither then finds the other's copy
    // in the HTTP cache. Every file the page and the worker ask for comes once.
    const icon = "/pivek-192.png";
    for (const file of siteFiles) {
      const message = `${file} fetched ${counts[file] ?? 0} times: ${JSON.stringify(counts)}`;
      if (file === icon) assert.ok(counts[file] === 1 || counts[file] === 2, message);
      else assert.equal(counts[file], 1, message);
    }
    assert.deepEqual(Object.keys(counts).sort(), siteFiles.sort(), "nothing else fetched");
    assert.deepEqual(cached, siteFiles.filter((f) => f !== "/sw.js").sort(), "the service worker keeps every file");
  });

  test("a new version: offered at the next start, in place after one reload", async () => {
    // Version B: another index.html, so another cache name and checksum.
    const folder = mkdtempSync(path.join(tmpdir(), "pivek-site-b-"));
    try {
      cpSync(site, folder, { recursive: true });
      const html = readFileSync(path.join(site, "index.html"), "utf8").replace(
        "<head>",
        '<head>\n<meta name="pivek-test-version" content="B">',
      );
      writeFileSync(path.join(folder, "index.html"), html);
      const sum = `sha256-${createHash("sha256").update(html).digest("base64")}`;
      const sw = readFileSync(path.join(site, "sw.js"), "utf8")
        .replace(/const CACHE = "pivek-[^"]*"/, 'const CACHE = "pivek-version-b"')
        .replace(/"\.\/": "sha256-[^"]*"/, `"./": "${sum}"`);
      assert.ok(sw.includes("pivek-version-b") && sw.includes(sum), "version B's worker");
      writeFileSync(path.join(folder, "sw.js"), sw);

      server.setFolder(site);
      const page = await fresh(server.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      const version = () => page.evaluate(() => document.querySelector('meta[name="pivek-test-version"]')?.content ?? "A");

      server.setFolder(folder);
      // The next start: still version A, with the offer of B once B's worker waits.
      await page.reload({ waitUntil: "load" });
      await resultsShown(page);
      assert.equal(await version(), "A");
      const offer = await page.waitForSelector("#pivek-update button");
      assert.equal(await offer.evaluate((b) => b.textContent), "Neue Version verfügbar – neu laden");
      assert.equal(await page.$eval("#pivek-update", (e) => e.getAttribute("role")), "status");

      // One click, one reload: version B.
      let navigations = 0;
      page.on("framenavigated", (frame) => {
        if (frame === page.mainFrame()) navigations += 1;
      });
      await Promise.all([page.waitForNavigation({ waitUntil: "load" }), offer.click()]);
      await resultsShown(page);
      assert.equal(await version(), "B");
      assert.equal(navigations, 1);
      assert.equal(await page.$("#pivek-update"), null, "no offer in the new version");
      const names = await page.evaluate(() => caches.keys());
      assert.deepEqual(names, ["pivek-version-b"]);
      assert.deepEqual(page.pivekErrors, []);
    } finally {
      server.setFolder(site);
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test("the manifest, its maskable icon, the page's description and one heading", async () => {
    const page = await fresh(server.url);
    const manifest = JSON.parse(readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
    for (const field of ["id", "name", "start_url", "theme_color", "background_color", "description"]) {
      assert.ok(typeof manifest[field] === "string" && manifest[field] !== "", `the manifest's ${field}`);
    }
    const maskable = manifest.icons.find((i) => i.purpose.split(" ").includes("maskable"));
    assert.ok(maskable, "a maskable icon");
    // Everything outside the circle that every mask keeps (radius 40 % of
    // the size) is the background; the picture is inside it.
    const icon = await page.evaluate(async (src) => {
      const image = new Image();
      image.src = src;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      const g = canvas.getContext("2d");
      g.drawImage(image, 0, 0);
      const { data, width, height } = g.getImageData(0, 0, canvas.width, canvas.height);
      const at = (x, y) => data.slice(4 * (y * width + x), 4 * (y * width + x) + 4).join(",");
      const background = at(0, 0);
      let outside = 0;
      let inside = 0;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const r = Math.hypot(x + 0.5 - width / 2, y + 0.5 - height / 2);
          if (at(x, y) === background) continue;
          if (r > 0.4 * width) outside += 1;
          else inside += 1;
        }
      }
      return { width, height, background, outside, inside };
    }, maskable.src);
    assert.equal(`${icon.width}x${icon.height}`, maskable.sizes);
    assert.equal(icon.outside, 0, "nothing of the picture outside the safe zone");
    assert.ok(icon.inside > icon.width * icon.height * 0.1, "the picture inside it");
    assert.match(icon.background, /,255$/, "an opaque background");

    const head = await page.evaluate(() => ({
      description: document.querySelector('meta[name="description"]')?.content ?? "",
      manifest: document.querySelector('link[rel="manifest"]')?.getAttribute("href"),
      headings: [...document.querySelectorAll("h1")].map((h) => h.textContent),
    }));
    assert.ok(head.description.length > 50, head.description);
    assert.equal(head.manifest, "manifest.webmanifest");
    assert.equal(head.headings.length, 1, JSON.stringify(head.headings));
  });

  test("the decimal symbols the page knows without Intl are Intl's; other languages ask Intl", async () => {
    const program = readFileSync(path.join(site, "pivek.js"), "utf8");
    const table = JSON.parse(program.match(/pivekKnownDecimalSymbols\s*=\s*(\{[^}]*\})/)[1]);
    assert.ok(Object.keys(table).length > 0);
    const page = await fresh(server.url);
    const intlSymbol = (languages) =>
      page.evaluate(
        (ls) => ls.map((l) => new Intl.NumberFormat(l).formatToParts(1.5).find((p) => p.type === "decimal").value),
        languages,
      );
    const intl = await intlSymbol(Object.keys(table));
    assert.deepEqual(Object.fromEntries(Object.keys(table).map((l, i) => [l, intl[i]])), table);
    if (browserName !== "chromium") return;
    // Languages outside the table, announced as in page.test.mjs: the page
    // asks Intl and shows pivek-calc's results with that symbol.
    const cdp = await page.createCDPSession();
    const userAgent = await browser.userAgent();
    for (const other of ["de-CH", "pt-BR", "sv-SE", "en-ZA"]) {
      assert.ok(!(other in table), other);
      const [symbol] = await intlSymbol([other]);
      await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: other });
      await page.evaluate(() => window.dispatchEvent(new Event("languagechange")));
      await typeInto(page, "Edit_kmh", "21");
      const texts = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), facts.edits);
      const [expected] = pivekCalc([texts], symbol);
      assert.deepEqual(
        (await readResults(page)).map((r) => r.text),
        expected.texts,
        `${other}: the separator ${symbol}`,
      );
    }
    await cdp.detach();
  });
});
