// pivek's page on a phone and on a desktop, in a real browser (headless
// Chromium or Firefox ESR, as PIVEK_BROWSER says): the summary bar that
// keeps the range in view while the user types, units on their values' lines,
// hints that cover no box and no result (inline on a touch screen and in one
// column, below the controls with a mouse), a tap that selects a box's text,
// the window's text at the user's font size, and axe-core's accessibility
// rules at three widths. Every wait is for a state of the page.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import {
  browserName,
  control,
  env,
  facts,
  insertText,
  launch,
  open,
  readResults,
  resultsShown,
  serve,
} from "./pivekpage.mjs";
import { pivekCalc } from "./calc.mjs";

const separator = env("PIVEK_SEPARATOR");
const language = env("PIVEK_LANGUAGE");
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

const phone = { width: 360, height: 740 };
const desktop = { width: 1280, height: 800 };
const summaryLines = ["Label_leistung", "Label_reichweite"];
const hinted = facts.controls.filter((c) => c.hint).map((c) => c.name);
// What a hint must never cover: the boxes and the result lines.
const keptClear = facts.controls.filter((c) => c.role === "edit" || c.role === "result").map((c) => c.name);

let server;
let browser;
let page;

// The rectangles of the named elements, in the viewport's coordinates.
function rects(names) {
  return page.evaluate(
    (ns) =>
      ns.map((n) => {
        const r = document.getElementById(n).getBoundingClientRect();
        return { name: n, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }),
    names,
  );
}

const overlap = (a, b) =>
  Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
  Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;

// Whether the element shows within the viewport, itself on top at its middle
// (nothing, such as the bar, stands over it).
function onScreen(name) {
  return page.evaluate((n) => {
    const el = document.getElementById(n);
    const r = el.getBoundingClientRect();
    const inside = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return inside && hit !== null && (hit === el || el.contains(hit));
  }, name);
}

const oneColumn = () => page.evaluate(() => document.querySelector("main").classList.contains("pivek-narrow"));

// A new viewport, once the page has been laid out for it: the browser reports
// changed media queries before it runs the next frame's callbacks.
async function setViewport(viewport) {
  await page.setViewport(viewport);
  await resultsShown(page);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// The texts of the ten boxes.
function editTexts() {
  return page.evaluate((names) => names.map((n) => document.getElementById(n).value), facts.edits);
}

async function assertRangeAsPivekCalc(what) {
  const [expected] = pivekCalc([await editTexts()], separator);
  const shown = await readResults(page);
  for (const name of summaryLines) {
    const i = facts.results.indexOf(name);
    assert.equal(shown[i].text, expected.texts[i], `${what}: ${name}`);
  }
}

async function restoreStartTexts() {
  await page.evaluate((boxes) => {
    for (const [name, text] of boxes) {
      const box = document.getElementById(name);
      if (box.value === text) continue;
      box.value = text;
      box.dispatchEvent(new Event("input", { bubbles: true }));
    }
    document.activeElement?.blur();
  }, facts.edits.map((n) => [n, control(n).text]));
}

describe(`pivek's layout in ${browserName}`, () => {
  before(async () => {
    server = await serve(env("PIVEK_SITE"));
    browser = await launch(language);
    // A phone's screen at first.
    page = await open(browser, server.url, phone);
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test("a phone: the range and power lines in view on load and while typing in the last box", async () => {
    assert.equal(await oneColumn(), true);
    for (const name of summaryLines) assert.ok(await onScreen(name), `${name} in the first screen`);
    // The keyboard's way to the last box, which the browser scrolls into view.
    const last = facts.edits.at(-1);
    while ((await page.evaluate(() => document.activeElement.id)) !== last) await page.keyboard.press("Tab");
    const scrolled = await page.evaluate(() => scrollY);
    assert.ok(scrolled > 0, "the last box lies below the first screen");
    for (const key of ["1", "2"]) {
      await page.keyboard.press(key);
      await assertRangeAsPivekCalc(`${key} typed`);
      for (const name of [...summaryLines, last]) assert.ok(await onScreen(name), `${name} in view while typing`);
    }
    // The bar holds the summary lines themselves: each text once on the page.
    const copies = await page.evaluate(
      (names) => names.map((n) => document.querySelectorAll(`[id="${n}"]`).length),
      summaryLines,
    );
    assert.deepEqual(copies, [1, 1]);
    await restoreStartTexts();
  });

  test("every unit stands on its value's line, in one column and in the window", async () => {
    const units = facts.controls.filter((c) => c.role === "fixed").map((c) => c.name);
    assert.ok(units.includes("Label_p"), "the rated power's further unit is among them");
    for (const viewport of [phone, desktop]) {
      await setViewport(viewport);
      const boxes = await rects(facts.edits);
      for (const unit of await rects(units)) {
        const middle = (unit.top + unit.bottom) / 2;
        const beside = boxes.find((b) => b.top <= middle && middle <= b.bottom && b.right <= unit.left);
        assert.ok(beside, `${unit.name} beside a box at ${viewport.width} px`);
      }
    }
  });

  test("with a mouse in the window's layout: a hint below the controls, covering none", async () => {
    await setViewport(desktop);
    assert.equal(await oneColumn(), false);
    const clear = await rects(facts.controls.map((c) => c.name));
    for (const name of hinted) {
      await page.mouse.move(0, 0);
      await page.waitForFunction(() => document.querySelector("[role=tooltip]").hidden);
      await page.hover(`#${name}`);
      await page.waitForFunction(
        (hint) => {
          const tip = document.querySelector("[role=tooltip]");
          return !tip.hidden && tip.textContent === hint;
        },
        {},
        control(name).hint,
      );
      const tip = await page.evaluate(() => {
        const e = document.querySelector("[role=tooltip]");
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, inMain: !!e.closest("main") };
      });
      assert.ok(tip.inMain, "the pop-up is inside the main landmark");
      for (const c of clear) assert.ok(!overlap(tip, c), `${name}'s hint covers ${c.name}`);
    }
    await page.mouse.move(0, 0);
  });

  test("in one column: a button beside each caption opens its hint below it and closes it", async () => {
    await setViewport(phone);
    const state = () =>
      page.evaluate((names) => {
        const tip = document.querySelector("[role=tooltip]");
        return {
          popUp: !tip.hidden,
          lines: names.map((n) => {
            const button = document.getElementById(n).nextElementSibling;
            const line = document.getElementById(button.getAttribute("aria-controls"));
            return { expanded: button.getAttribute("aria-expanded"), shown: !!line && !line.hidden };
          }),
        };
      }, hinted);
    for (const name of hinted) {
      const info = await page.evaluate((n) => {
        const button = document.getElementById(n).nextElementSibling;
        return button.tagName === "BUTTON" ? `#${button.id}` : null;
      }, name);
      assert.ok(info, `${name} has a button`);
      await page.click(info);
      const opened = await page.evaluate(
        (n, b) => {
          const button = document.querySelector(b);
          const line = document.getElementById(button.getAttribute("aria-controls"));
          const r = (e) => e.getBoundingClientRect();
          const name = [...button.getAttribute("aria-labelledby").split(" ")]
            .map((id) => {
              const e = document.getElementById(id);
              return e === button ? button.querySelector(".pivek-offscreen").textContent : e.textContent;
            })
            .join(" ");
          return {
            text: line.textContent,
            expanded: button.getAttribute("aria-expanded"),
            belowCaption: r(line).top >= r(document.getElementById(n)).bottom - 0.5,
            inMain: !!line.closest("main"),
            name,
            line: { left: r(line).left, top: r(line).top, right: r(line).right, bottom: r(line).bottom },
          };
        },
        name,
        info,
      );
      assert.equal(opened.text, control(name).hint, name);
      assert.equal(opened.expanded, "true");
      assert.ok(opened.belowCaption, `${name}'s hint below it`);
      assert.ok(opened.inMain, `${name}'s hint inside the main landmark`);
      assert.ok(opened.name.startsWith("Hinweis zu "), `the button's name: ${opened.name}`);
      for (const c of await rects(keptClear)) assert.ok(!overlap(opened.line, c), `${name}'s hint covers ${c.name}`);
      await page.click(info);
      assert.deepEqual((await state()).lines.find((_, i) => hinted[i] === name), { expanded: "false", shown: false });
    }
    // Entering a box shows nothing.
    await page.focus("#Edit_cw");
    assert.deepEqual(await state(), {
      popUp: false,
      lines: hinted.map(() => ({ expanded: "false", shown: false })),
    });
    // Hovering neither.
    await page.hover("#Label_kmh");
    await page.hover("#Label_reichweite");
    assert.equal((await state()).popUp, false);
    await restoreStartTexts();
  });

  test("a touch screen: one column, whose hints open with a tap", async (t) => {
    if (browserName !== "chromium") {
      t.skip("touch screens are emulated through Chromium's DevTools protocol only");
      return;
    }
    // A tablet's width, which would hold the window: a finger gets the column.
    await setViewport({ width: 1000, height: 740, hasTouch: true, isMobile: true });
    assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), true);
    assert.equal(await oneColumn(), true);
    await page.tap("#pivek-info-Label_kmh");
    await page.waitForFunction(() => !document.getElementById("pivek-hint-Label_kmh").hidden);
    const line = (await rects(["pivek-hint-Label_kmh"]))[0];
    for (const c of await rects(keptClear)) assert.ok(!overlap(line, c), `the hint covers ${c.name}`);
    await page.tap("#pivek-info-Label_kmh");
    await page.waitForFunction(() => document.getElementById("pivek-hint-Label_kmh").hidden);
    await page.setViewport(desktop);
    await resultsShown(page);
  });

  test("a tap into a box selects its text, so that typing replaces it; a second tap places the caret", async () => {
    await setViewport(phone);
    await restoreStartTexts();
    // "20", tapped and typed over with "25": the text is replaced, as after Tab.
    for (const [box, text] of [
      ["Edit_kmh", "25"],
      ["Edit_m", "80"],
      ["tour", "75"],
    ]) {
      await page.tap(`#${box}`);
      assert.equal(await page.evaluate(() => document.activeElement.id), box);
      const selection = await page.evaluate((n) => {
        const e = document.getElementById(n);
        return [e.selectionStart, e.selectionEnd, e.value.length];
      }, box);
      assert.deepEqual(selection, [0, selection[2], selection[2]], `${box}'s text selected by the tap`);
      assert.equal(await page.evaluate(() => document.querySelector("[role=tooltip]").hidden), true);
      await insertText(page, text);
      assert.equal(await page.evaluate((n) => document.getElementById(n).value, box), text);
      await assertRangeAsPivekCalc(`${text} typed into ${box}`);
    }
    await page.tap("#tour");
    const [start, end] = await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]);
    assert.equal(start, end);
    // A mouse click places the caret, as in the window.
    await page.click("#Edit_kmh");
    const [from, to] = await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]);
    assert.equal(from, to);
    await restoreStartTexts();
    await page.evaluate(() => {
      const tour = document.getElementById("tour");
      tour.value = "60";
      tour.dispatchEvent(new Event("input", { bubbles: true }));
    });
  });

  test("the planner: after the inputs in one column, beside the window or below it", async () => {
    await setViewport(desktop);
    // The page's own planner, or a stand-in of its width where this build has none.
    await page.evaluate(() => {
      if (document.getElementById("planner")) return;
      const section = document.createElement("section");
      section.id = "planner";
      section.setAttribute("aria-label", "Planer");
      section.style.minWidth = "20rem";
      section.textContent = "Planer";
      document.querySelector("main").after(section);
    });
    const where = () =>
      page.evaluate(() => {
        const r = (e) => {
          const b = e.getBoundingClientRect();
          return { left: b.left, top: b.top, right: b.right, bottom: b.bottom };
        };
        const planner = document.getElementById("planner");
        return {
          inMain: !!planner.closest("main"),
          planner: r(planner),
          main: r(document.querySelector("main")),
          lastBox: r(document.getElementById("Edit_vwind")),
          firstResult: r(document.getElementById("Label_eakku")),
        };
      });
    for (const [width, place] of [
      [360, "after the inputs"],
      [1000, "below"],
      [1280, "beside"],
      [605, "after the inputs"],
    ]) {
      await setViewport({ width, height: 800 });
      // The layout changes once the browser has seen the new width.
      const inColumn = place === "after the inputs";
      await page.waitForFunction(
        (column) =>
          document.querySelector("main").classList.contains("pivek-narrow") === column &&
          !!document.getElementById("planner").closest("main") === column,
        {},
        inColumn,
      );
      const w = await where();
      if (inColumn) {
        assert.ok(w.planner.top >= w.lastBox.bottom - 0.5, `at ${width} px after the last box`);
        assert.ok(w.planner.bottom <= w.firstResult.top + 0.5, `at ${width} px before the result lines`);
      } else {
        if (place === "beside") assert.ok(w.planner.left >= w.main.right - 0.5, `at ${width} px beside`);
        else assert.ok(w.planner.top >= w.main.bottom - 0.5, `at ${width} px below`);
      }
    }
    assert.ok(await page.evaluate(() => document.querySelectorAll("#planner").length === 1));
  });

  test("the desktop: the window's text at the user's font size, its proportions kept", async () => {
    await setViewport(desktop);
    const measure = () =>
      page.evaluate((names) => {
        const form = document.querySelector("main").getBoundingClientRect();
        const root = parseFloat(getComputedStyle(document.documentElement).fontSize);
        return {
          root,
          controls: names.map((n) => {
            const e = document.getElementById(n);
            const r = e.getBoundingClientRect();
            return { top: r.top - form.top, fontSize: parseFloat(getComputedStyle(e).fontSize) };
          }),
        };
      }, facts.controls.map((c) => c.name));
    const check = (shown, root, what) => {
      assert.equal(shown.root, root, `${what}: the root font size`);
      const scale = root / facts.controls.find((c) => c.role === "edit").fontPx;
      facts.controls.forEach((row, i) => {
        const c = shown.controls[i];
        assert.ok(c.fontSize >= root - 0.01, `${what}: ${row.name}'s ${c.fontSize} px text`);
        assert.ok(Math.abs(c.fontSize - row.fontPx * scale) < 0.05, `${what}: ${row.name}'s font size`);
        assert.ok(Math.abs(c.top - row.top * scale) < 0.5, `${what}: ${row.name}'s top ${c.top}`);
      });
    };
    check(await measure(), 16, "the browser's default");
    // A larger default font size, as the user sets it: the page's root.
    await page.evaluate(() => (document.documentElement.style.fontSize = "22px"));
    check(await measure(), 22, "22 px");
    await page.evaluate(() => (document.documentElement.style.fontSize = ""));
    if (browserName === "chromium") {
      // Chromium's own setting of the default font size.
      const cdp = await page.createCDPSession();
      await cdp.send("Page.setFontSizes", { fontSizes: { standard: 20, fixed: 13 } });
      await page.waitForFunction(() => getComputedStyle(document.documentElement).fontSize === "20px");
      check(await measure(), 20, "Chromium's setting 20 px");
      await cdp.send("Page.setFontSizes", { fontSizes: { standard: 16, fixed: 13 } });
      await page.waitForFunction(() => getComputedStyle(document.documentElement).fontSize === "16px");
      await cdp.detach();
    } else {
      // Firefox's own setting of the default font size, in a browser of its own.
      const other = await launch(language, { "font.size.variable.x-western": 20 });
      const saved = page;
      try {
        page = await open(other, server.url, desktop);
        check(await measure(), 20, "Firefox's setting 20 px");
      } finally {
        page = saved;
        await other.close();
      }
    }
  });

  test("one live region, outside the bar, reads out the range and power lines; the link's confirmation has its own", async () => {
    const regions = await page.evaluate(() =>
      [...document.querySelectorAll("[aria-live], [role=status], [role=alert], [role=log]")].map((e) => ({
        id: e.id,
        inBar: !!e.closest(".pivek-summary"),
        inMain: !!e.closest("main"),
      })),
    );
    assert.deepEqual(regions, [
      { id: "pivek-live", inBar: false, inMain: true },
      { id: "pivek-values-status", inBar: false, inMain: false },
    ]);
  });

  test("axe-core: no violation at 360, 605 and 1280 px", async () => {
    for (const width of [360, 605, 1280]) {
      await setViewport({ width, height: 800 });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => {
        const result = await window.axe.run(document);
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
      });
      assert.deepEqual(violations, [], `at ${width} px`);
    }
    assert.deepEqual(page.pivekErrors, []);
  });
});
