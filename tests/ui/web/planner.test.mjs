// The ride planner on pivek's web page in a real browser (headless Chromium
// or Firefox ESR, as PIVEK_BROWSER says): the two boxes of the tour check
// and its lines, and the chart "Reichweite und Leistungsbedarf nach
// Geschwindigkeit" with its table, against pivek-calc's --tour and --sweep
// lines for the same texts, typed key by key, set from a script, with
// absurd magnitudes, and read by hover, tap and keyboard. Every wait is for
// a state of the page; nothing waits for a fixed time.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { browserName, colourName, control, env, facts, insertText, launch, open, serve } from "./pivekpage.mjs";

const separator = env("PIVEK_SEPARATOR");
const language = env("PIVEK_LANGUAGE");
const startTexts = facts.edits.map((name) => control(name).text);
const boxes = [...facts.edits, "tour", "reserve"];
const rangeIndex = facts.results.indexOf("Label_reichweite");
const powerIndex = facts.results.indexOf("Label_leistung");
const rangePlaceholder = control("Label_reichweite").text;
const powerPlaceholder = control("Label_leistung").text;
const words = (colour) => facts.colours[colour].words;

let server;
let browser;
let page;

// pivek-calc with `args` for trips of ten texts: the fields of each line.
function calc(args, trips, sep = separator) {
  const input = trips.map((t) => t.join("\t") + "\n").join("");
  const run = spawnSync(env("PIVEK_CALC"), ["--separator", sep, ...args], {
    input,
    encoding: "utf8",
    maxBuffer: 1 << 28,
  });
  if (run.status !== 0) throw new Error(`pivek-calc ${args.join(" ")} failed: ${run.stderr}`);
  return run.stdout
    .split("\n")
    .filter((line) => line !== "")
    .map((line) => line.split("\t"));
}

// The tour lines pivek-calc --tour gives for a trip: [arrival, its colour
// or "-", fastest]. An empty box reads as 0, as an empty box of the window
// does; pivek-calc wants a number there.
function expectedTour(trip, km, reserve, sep = separator) {
  const number = (text) => (text === "" ? "0" : text);
  const [fields] = calc(["--tour", `${number(km)}:${number(reserve)}`], [trip], sep);
  return fields.slice(-3);
}

// What the chart shows of each speed by pivek-calc --sweep kmh=5:45:1: the
// range and the power with their colours (null: no such mark; for a power
// line left empty, without a rated power, the mark's text is not known
// here and its colour is the neutral one), and the table's cells.
function expectedChart(trip) {
  return calc(["--sweep", "kmh=5:45:1"], [trip]).map((f) => {
    const kmh = f[0];
    const texts = f.slice(1, 10);
    const [rangeColour, powerColour, error] = f.slice(10, 13);
    const point = { kmh: Number(kmh), range: null, power: null, error, cells: [`${kmh} km/h`, error, error] };
    if (texts[rangeIndex] !== rangePlaceholder) {
      const value = texts[rangeIndex].match(/^Reichweite: (.*) km$/)[1];
      const shown = `${value} km (${words(rangeColour)})`;
      point.range = { colour: rangeColour, title: `${kmh} km/h: Reichweite ${shown}` };
      point.cells[1] = shown;
    }
    if (texts[powerIndex] === "") {
      point.power = "neutral";
      point.cells[2] = undefined;
    } else if (texts[powerIndex] !== powerPlaceholder) {
      const value = texts[powerIndex].match(/^Leistung \(Reibung\+Luftwiderstand\) Prw: (.*) W \(/)[1];
      const shown = `${value} W (${words(powerColour)})`;
      point.power = { colour: powerColour, title: `${kmh} km/h: Leistungsbedarf ${shown}` };
      point.cells[2] = shown;
    }
    return point;
  });
}

// Everything the planner shows.
function readPlanner() {
  return page.evaluate(() => {
    const line = (id) => {
      const el = document.getElementById(id);
      const s = getComputedStyle(el);
      return {
        text: document.getElementById(`${id}-text`).textContent,
        background: s.backgroundColor,
        colour: s.color,
        error: el.classList.contains("pivek-plan-error"),
      };
    };
    const shown = (el) => getComputedStyle(el).display !== "none";
    const svg = document.getElementById("planner-chart");
    const message = document.getElementById("planner-chart-message");
    const mark = (el) =>
      shown(el) ? { fill: getComputedStyle(el).fill, title: el.querySelector("title").textContent } : null;
    return {
      arrival: line("planner-arrival"),
      fastest: line("planner-fastest"),
      chart: shown(svg),
      message: shown(message) ? message.textContent : null,
      points: [...svg.querySelectorAll(".pivek-chart-point")].map((g) => ({
        kmh: Number(g.getAttribute("data-kmh")),
        range: mark(g.querySelector("circle")),
        power: mark(g.querySelector("rect")),
      })),
      marks: [...svg.querySelectorAll("text.pivek-chart-rated, text.pivek-chart-typed")].map((t) => t.textContent),
      rows: [...document.querySelectorAll("#planner-table tbody tr")].map((tr) =>
        [...tr.children].map((c) => c.textContent),
      ),
    };
  });
}

// The twelve boxes' texts.
function boxTexts() {
  return page.evaluate((names) => names.map((n) => document.getElementById(n).value), boxes);
}

// The planner shows what pivek-calc gives for the boxes' present texts.
async function assertAsPivekCalc(what) {
  const texts = await boxTexts();
  const trip = texts.slice(0, 10);
  const where = `${what} ${JSON.stringify(texts)}`;
  const shown = await readPlanner();

  const [arrival, colour, fastest] = expectedTour(trip, texts[10], texts[11]);
  assert.equal(shown.arrival.text, arrival, `${where}: arrival`);
  if (colour === "-") {
    assert.equal(colourName(shown.arrival.background), "-", `${where}: a message has no colour`);
  } else {
    assert.equal(colourName(shown.arrival.background), colour, `${where}: arrival's colour`);
    assert.equal(shown.arrival.error, false, where);
  }
  assert.equal(shown.fastest.text, fastest, `${where}: fastest`);

  const expected = expectedChart(trip);
  assert.equal(shown.rows.length, expected.length, `${where}: the table's rows`);
  expected.forEach((want, i) => {
    const row = shown.rows[i];
    want.cells.forEach((cell, j) => {
      if (cell !== undefined) assert.equal(row[j], cell, `${where}: table, ${want.kmh} km/h, column ${j + 1}`);
    });
  });
  if (!shown.chart) {
    // Nothing to draw: the message in the chart's place.
    assert.ok(shown.message, `${where}: the chart or its message`);
    if (expected.every((p) => !p.range && !p.power)) assert.equal(shown.message, expected[0].error, where);
    return shown;
  }
  assert.equal(shown.message, null, `${where}: no message beside the chart`);
  assert.deepEqual(
    shown.points.map((p) => p.kmh),
    expected.map((p) => p.kmh),
    `${where}: one point per km/h`,
  );
  expected.forEach((want, i) => {
    const point = shown.points[i];
    const at = `${where}: ${want.kmh} km/h`;
    for (const series of ["range", "power"]) {
      const mark = point[series];
      const expect = want[series];
      if (expect === null) {
        assert.equal(mark, null, `${at}: no ${series} point`);
      } else if (expect === "neutral") {
        if (mark) assert.equal(colourName(mark.fill), "-", `${at}: ${series} without a colour`);
      } else {
        assert.ok(mark, `${at}: a ${series} point`);
        assert.equal(mark.title, expect.title, `${at}: ${series}'s values`);
        assert.equal(colourName(mark.fill), expect.colour, `${at}: ${series}'s colour`);
      }
    }
  });
  return shown;
}

// Replaces a box's text by typing: selected, deleted, typed (key by key in
// Firefox, in one piece in Chromium, as an input method does).
async function typeInto(name, text) {
  await page.focus(`#${name}`);
  await page.evaluate((n) => document.getElementById(n).select(), name);
  if (await page.evaluate((n) => document.getElementById(n).value !== "", name)) {
    await page.keyboard.press("Backspace");
  }
  await insertText(page, text);
}

// Sets a box's text from a script, as restoring values does.
function setByScript(name, text) {
  return page.evaluate(
    (n, t) => {
      const box = document.getElementById(n);
      box.value = t;
      box.dispatchEvent(new Event("input", { bubbles: true }));
    },
    name,
    text,
  );
}

async function dialogs() {
  return page.evaluate(() => [...document.querySelectorAll("dialog")].map((d) => d.textContent));
}

async function closeDialog() {
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.querySelector("dialog"));
}

async function backToStart() {
  for (const [i, name] of boxes.entries()) {
    const start = i < 10 ? startTexts[i] : name === "tour" ? "60" : "20";
    if ((await boxTexts())[i] !== start) await setByScript(name, start);
  }
  assert.deepEqual(await dialogs(), []);
}

describe(`the planner in ${browserName}`, () => {
  before(async () => {
    server = await serve(env("PIVEK_SITE"));
    browser = await launch(language);
    page = await open(browser, server.url, { width: 1000, height: 900 });
    await page.waitForSelector("#planner-arrival-text");
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test("the section after the window: heading, the two boxes with captions, units and start texts", async () => {
    const shown = await page.evaluate(() => {
      const section = document.getElementById("planner");
      const box = (id) => {
        const input = document.getElementById(id);
        const label = document.querySelector(`label[for="${id}"]`);
        const unit = document.getElementById(input.getAttribute("aria-describedby"));
        const visible = (el) => el.getBoundingClientRect().width > 0;
        return [
          label.textContent,
          input.value,
          unit.textContent,
          input.inputMode,
          visible(label) && visible(input) && visible(unit),
        ];
      };
      return {
        tag: section.tagName,
        afterForm: section.previousElementSibling === document.querySelector("main"),
        heading: document.getElementById(section.getAttribute("aria-labelledby")).textContent,
        inside: ["tour", "reserve", "planner-arrival", "planner-fastest", "planner-chart", "planner-table"].every(
          (id) => section.contains(document.getElementById(id)),
        ),
        tour: box("tour"),
        reserve: box("reserve"),
      };
    });
    assert.deepEqual(shown, {
      tag: "SECTION",
      afterForm: true,
      heading: "Tour planen",
      inside: true,
      tour: ["Tourlänge", "60", "km", "decimal", true],
      reserve: ["Reserve", "20", "%", "decimal", true],
    });
    if (browserName === "chromium") {
      // What Chromium's accessibility tree gives a screen reader: the boxes
      // named by their captions and described by their units, after the
      // window's ten; the chart an image named by its title.
      const cdp = await page.createCDPSession();
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      const boxes = nodes.filter((n) => n.role?.value === "textbox").map((n) => [n.name?.value, n.description?.value]);
      assert.deepEqual(boxes.slice(facts.edits.length), [
        ["Tourlänge", "km"],
        ["Reserve", "%"],
      ]);
      const chart = nodes.find(
        (n) => n.role?.value === "image" && n.name?.value === "Reichweite und Leistungsbedarf nach Geschwindigkeit",
      );
      assert.ok(chart, "the chart is an image named by its title");
      await cdp.detach();
    }
  });

  test("the start values: the tour lines, the chart and its marks", async () => {
    const shown = await assertAsPivekCalc("start");
    assert.equal(shown.arrival.text, "Akku bei Ankunft: 117 Wh (23 %)");
    assert.equal(colourName(shown.arrival.background), "clGreen");
    assert.equal(shown.arrival.colour, "rgb(255, 255, 255)", "white text on green, as on the window's lines");
    assert.equal(shown.fastest.text, `Mit 20 % Reserve höchstens 21${separator}0 km/h im Schnitt`);
    assert.equal(colourName(shown.fastest.background), "-");
    assert.ok(shown.chart);
    assert.equal(shown.points.length, 41);
    assert.deepEqual(shown.marks.sort(), ["Eingabe 20 km/h", "Nennleistung 250 W"]);
    // Every colour of the thresholds shows on some point at the start.
    const colours = new Set(shown.points.flatMap((p) => [colourName(p.range.fill), colourName(p.power.fill)]));
    assert.deepEqual([...colours].sort(), ["clGreen", "clRed", "clYellow"]);
  });

  test("every keystroke in a window box or a planner box redraws the lines and the chart", async () => {
    for (const [name, text] of [
      ["Edit_kmh", "33"],
      ["Edit_akku", "250"],
      ["Edit_pn", "0"],
      ["tour", "125"],
      ["reserve", "35"],
    ]) {
      await typeInto(name, "");
      await assertAsPivekCalc(`${name} emptied`);
      for (const key of text) {
        await page.keyboard.press(key);
        await assertAsPivekCalc(`${name} typed`);
      }
    }
    assert.deepEqual(await dialogs(), []);
    await backToStart();
    await assertAsPivekCalc("back at the start");
  });

  test("values set from a script with an input event, as restoring does", async () => {
    for (const [name, text] of [
      ["Edit_vwind", "15"],
      ["Edit_h", "1200"],
      ["tour", `80${separator}5`],
      ["reserve", "0"],
    ]) {
      await setByScript(name, text);
      await assertAsPivekCalc(`${name} set`);
    }
    await backToStart();
  });

  test("absurd magnitudes: the message in place of a line or the chart; no dialog from the planner", async () => {
    // The planner's own boxes: only messages in the lines, never a dialog.
    for (const [name, text] of [
      ["tour", "1e5000"],
      ["reserve", "1e5000"],
    ]) {
      await typeInto(name, text);
      const shown = await assertAsPivekCalc(`${name} absurd`);
      assert.equal(shown.arrival.text, "Gleitkommaüberlauf");
      assert.equal(shown.arrival.error, true);
      assert.deepEqual(await dialogs(), [], "the planner opens no dialog");
      await typeInto(name, name === "tour" ? "60" : "20");
    }
    // The window's boxes: the window's dialog, once; the planner shows the
    // messages in its lines and in place of the chart.
    for (const [name, text, message] of [
      ["Edit_akku", "1e5000", "Gleitkommaüberlauf"],
      ["Edit_wreib", "1e21", "Ungültige Gleitkommaoperation"],
      ["Edit_cw", "1e4931", null],
    ]) {
      await typeInto(name, text);
      await page.waitForSelector("dialog[open]");
      assert.equal((await dialogs()).length, 1, "only the window's own dialog");
      await closeDialog();
      const shown = await assertAsPivekCalc(`${name} absurd`);
      if (message) {
        assert.equal(shown.arrival.text, message);
        assert.equal(shown.fastest.text, message);
        assert.equal(shown.message, message);
      }
      await typeInto(name, control(name).text);
      assert.deepEqual(await dialogs(), []);
    }
    await assertAsPivekCalc("after the absurd values");
  });

  test("a point's values on hover, on tap and by the arrow keys; the table for screen readers", async () => {
    const readout = () =>
      page.evaluate(() => {
        const r = document.getElementById("planner-chart-readout");
        return getComputedStyle(r).display === "none" ? null : r.textContent;
      });
    const pointAt = (kmh) =>
      page.evaluate((k) => {
        const r = document.querySelector(`.pivek-chart-point[data-kmh="${k}"] circle`).getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      }, kmh);
    const rows = (await readPlanner()).rows;
    const cellsOf = (kmh) => rows.find((r) => r[0] === `${kmh} km/h`);
    const expectReadout = (kmh) => {
      const [speed, range, power] = cellsOf(kmh);
      return `${speed}: Reichweite ${range}, Leistungsbedarf ${power}`;
    };

    await page.evaluate(() => document.getElementById("planner-chart").scrollIntoView());
    const at = await pointAt(12);
    await page.mouse.move(at.x, at.y);
    const readoutIs = (text) =>
      page.waitForFunction((t) => document.getElementById("planner-chart-readout").textContent === t, {}, text);
    await readoutIs(expectReadout(12));
    assert.equal(await readout(), expectReadout(12));
    const title = await page.evaluate(
      () => document.querySelector('.pivek-chart-point[data-kmh="12"] circle title').textContent,
    );
    assert.equal(title, `12 km/h: Reichweite ${cellsOf(12)[1]}`);

    const tap = await pointAt(30);
    await page.mouse.click(tap.x, tap.y);
    await readoutIs(expectReadout(30));

    await page.evaluate(() => document.getElementById("planner-chart").focus());
    assert.equal(await page.evaluate(() => document.activeElement.id), "planner-chart");
    await page.keyboard.press("ArrowRight");
    assert.equal(await readout(), expectReadout(31));
    await page.keyboard.press("Home");
    assert.equal(await readout(), expectReadout(5));
    await page.keyboard.press("End");
    assert.equal(await readout(), expectReadout(45));
    // Typing keeps the point chosen and shows its new values.
    await setByScript("Edit_kmh", "25");
    const after = (await readPlanner()).rows.find((r) => r[0] === "45 km/h");
    assert.equal(await readout(), `${after[0]}: Reichweite ${after[1]}, Leistungsbedarf ${after[2]}`);
    await page.keyboard.press("Escape");
    assert.equal(await readout(), null);
    await backToStart();

    // The table: closed at first, then opened, with its caption and headers.
    const table = () =>
      page.evaluate(() => {
        const t = document.getElementById("planner-table");
        return {
          visible: t.checkVisibility(),
          caption: t.caption.textContent,
          header: [...t.tHead.rows[0].cells].map((c) => [c.tagName, c.scope, c.textContent]),
          rowHeaders: [...t.tBodies[0].rows].every((r) => r.cells[0].tagName === "TH" && r.cells[0].scope === "row"),
        };
      });
    assert.equal((await table()).visible, false);
    await page.click(".pivek-chart-table summary");
    assert.deepEqual(await table(), {
      visible: true,
      caption: "Reichweite und Leistungsbedarf nach Geschwindigkeit",
      header: [
        ["TH", "col", "Geschwindigkeit"],
        ["TH", "col", "Reichweite"],
        ["TH", "col", "Leistungsbedarf"],
      ],
      rowHeaders: true,
    });
    const named = await page.evaluate(() => {
      const svg = document.getElementById("planner-chart");
      return [svg.getAttribute("role"), document.getElementById(svg.getAttribute("aria-labelledby")).textContent];
    });
    assert.deepEqual(named, ["img", "Reichweite und Leistungsbedarf nach Geschwindigkeit"]);
  });

  if (browserName === "chromium") {
    test("another language while the page is open: the planner's texts take its separator", async () => {
      const other = separator === "." ? ["de-DE", ","] : ["en-US", "."];
      const cdp = await page.createCDPSession();
      const userAgent = await browser.userAgent();
      await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: other[0] });
      await page.evaluate(() => window.dispatchEvent(new Event("languagechange")));
      const [, , fastest] = expectedTour(startTexts, "60", "20", other[1]);
      assert.equal((await readPlanner()).fastest.text, fastest);
      assert.ok(fastest.includes(`21${other[1]}0`));
      await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: language });
      await page.evaluate(() => window.dispatchEvent(new Event("languagechange")));
      await assertAsPivekCalc("the first language again");
      await cdp.detach();
    });
  }

  test("generated trips typed into the page give pivek-calc's tour lines and chart", async (t) => {
    const trips = readFileSync(env("PIVEK_TRIPS"), "utf8")
      .split("\n")
      .filter((l) => l !== "")
      .map((l) => l.split("\t"))
      .filter((_, i) => i % 5 === 0);
    const tours = ["60", "25", `100${separator}5`, "150", `7${separator}5`, "0", "300"];
    const reserves = ["20", "0", "35", `12${separator}5`, "50", "100"];
    let points = 0;
    for (const [n, trip] of trips.entries()) {
      const texts = [...trip, tours[n % tours.length], reserves[n % reserves.length]];
      const present = await boxTexts();
      for (const [i, name] of boxes.entries()) {
        if (present[i] !== texts[i]) await typeInto(name, texts[i]);
      }
      assert.deepEqual(await boxTexts(), texts);
      assert.deepEqual(await dialogs(), [], `trip ${n + 1}`);
      const shown = await assertAsPivekCalc(`trip ${n + 1}`);
      points += shown.chart ? shown.points.length : 0;
    }
    t.diagnostic(`${trips.length} trips, ${points} points compared`);
    assert.ok(points >= trips.length * 41 * 0.8, `compared ${points} points`);
    await backToStart();
  });

  test("no errors on the page", () => {
    assert.deepEqual(page.pivekErrors, []);
  });
});
