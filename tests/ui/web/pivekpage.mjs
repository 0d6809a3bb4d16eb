// What the browser tests of pivek's web page share: the window's description
// (form-facts --json), the local server of dist/web, starting headless Chromium
// or Firefox ESR through puppeteer-core, and reading the page's controls.
//
// scripts/test-web.sh sets the environment: PIVEK_BROWSER (chromium or
// firefox), PIVEK_SITE (dist/web), PIVEK_FACTS (the description as JSON),
// PIVEK_TRIPS and PIVEK_EXPECTED (the generated trips and pivek-calc's lines
// for them), PIVEK_SEPARATOR (the separator the browser's language gives).
//
// Every wait is for what it needs (the page's results, a dialog, a hint) and
// fails only after `deadline`, which holds on a machine many times slower
// than an idle one.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import path from "node:path";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../../..");

export function env(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set: run the tests through scripts/test-web.sh`);
  return value;
}

export const facts = JSON.parse(readFileSync(env("PIVEK_FACTS"), "utf8"));
// The longest wait for the page or the browser (milliseconds).
export const deadline = 120000;
export const browserName = env("PIVEK_BROWSER");

export function control(name) {
  const row = facts.controls.find((c) => c.name === name);
  if (!row) throw new Error(`no control ${name} in the description`);
  return row;
}

// Serves the site on 127.0.0.1 at a free port; resolves to its address and
// a function that stops it.
export function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "scripts/serve-web.py"), folder, "0"], {
      stdio: ["ignore", "pipe", "inherit"],
    });
    server.on("error", reject);
    server.stdout.once("data", (data) => {
      const url = data.toString().trim().split("\n")[0];
      resolve({
        url,
        stop: () =>
          new Promise((done) => {
            if (server.exitCode !== null || server.signalCode !== null) return done();
            server.once("exit", done);
            server.kill();
          }),
      });
    });
  });
}

// Headless Chromium (with the language `lang`) or Firefox ESR (its preferred
// languages `lang`, and its further preferences `firefoxPrefs`).
export async function launch(lang, firefoxPrefs = {}) {
  if (browserName === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.PIVEK_FIREFOX || "/usr/bin/firefox-esr",
      headless: true,
      protocolTimeout: 5 * deadline,
      timeout: deadline,
      extraPrefsFirefox: { "intl.accept_languages": lang, "intl.locale.requested": lang, ...firefoxPrefs },
    });
  }
  return puppeteer.launch({
    executablePath: process.env.PIVEK_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    protocolTimeout: 5 * deadline,
    timeout: deadline,
    args: ["--no-sandbox", `--lang=${lang}`, `--accept-lang=${lang}`],
    env: { ...process.env, LANGUAGE: lang.replace("-", "_") },
  });
}

export async function open(browser, url, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  page.setDefaultTimeout(deadline);
  const errors = [];
  page.on("pageerror", (e) => errors.push(`${e.message} ${e.stack ?? ""}`.trim()));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.pivekErrors = errors;
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  await resultsShown(page);
  return page;
}

// Waits until the page shows its first results, and the planner, which
// comes after them, its own.
export async function resultsShown(page) {
  await page.waitForFunction(
    (name) => {
      const el = document.getElementById(name);
      return el && el.textContent.startsWith("Reichweite:");
    },
    {},
    "Label_reichweite",
  );
  await page.waitForFunction(() => document.getElementById("planner-arrival-text")?.textContent);
}

// The nine result texts, and the background colours of every result label.
export function readResults(page) {
  return page.evaluate(
    (names) =>
      names.map((name) => {
        const el = document.getElementById(name);
        return { text: el.textContent, background: getComputedStyle(el).backgroundColor };
      }),
    facts.results,
  );
}

export function rgbText([r, g, b]) {
  return `rgb(${r}, ${g}, ${b})`;
}

// The name of the colour (clGreen ...) that a computed background shows; "-"
// for none of them.
export function colourName(background) {
  for (const [name, info] of Object.entries(facts.colours)) {
    if (rgbText(info.rgb) === background) return name;
  }
  return "-";
}

// Types a text into the focused box: Chromium inserts it in one step, as an
// input method or a paste does; Firefox's WebDriver BiDi takes it key by key.
export async function insertText(page, text) {
  if (text === "") return;
  if (browserName === "firefox") {
    await page.keyboard.type(text);
  } else {
    await page.keyboard.sendCharacter(text);
  }
}

export function dialogOpen(page) {
  return page.evaluate(() => {
    const d = document.querySelector("dialog[open]");
    return d ? { title: d.querySelector("h2").textContent, message: d.querySelector("p").textContent } : null;
  });
}
