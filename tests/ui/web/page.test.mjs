// pivek's web page in a real browser (headless Chromium or Firefox ESR, as
// PIVEK_BROWSER says), driven like a person would: the controls built from
// the window's description, the results against pivek-calc's, typing, Tab,
// the error dialog, the decimal separator, the narrow layout, what a screen
// reader gets, and the page without a network. Every wait is for what it
// needs; nothing waits for a fixed time.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import {
  browserName,
  colourName,
  control,
  dialogOpen,
  env,
  facts,
  insertText,
  launch,
  open,
  readResults,
  resultsShown,
  rgbText,
  serve,
} from "./pivekpage.mjs";
import { pivekCalc } from "./calc.mjs";

const separator = env("PIVEK_SEPARATOR");
const language = env("PIVEK_LANGUAGE");
const startTexts = facts.edits.map((name) => control(name).text);
const resultIndex = (name) => facts.results.indexOf(name);

let server;
let browser;
let page;
const requests = [];

// The ten boxes' texts.
function editTexts() {
  return page.evaluate((names) => names.map((n) => document.getElementById(n).value), facts.edits);
}

const placeholders = facts.results.map((n) => control(n).text);
// A desktop's viewport, wide enough for the window at the browser's default
// font size (its pixels are 1rem / the window font's pixel height).
const wide = { width: 1280, height: 800 };
const windowScale = (root) => root / facts.controls.find((c) => c.role === "edit").fontPx;
const summaryLines = ["Label_reichweite", "Label_leistung"];

// The page shows what pivek-calc gives for the same texts. pivek-calc runs
// each trip on a window as it opens, so a label that a run leaves alone
// shows its placeholder there, and "-" for a colour not set; on the page
// such a label keeps what it showed before, which is not compared.
function assertAsPivekCalc(shown, expected, what) {
  expected.texts.forEach((text, i) => {
    if (text !== placeholders[i]) assert.equal(shown[i].text, text, `${what}: ${facts.results[i]}`);
  });
  const colours = summaryLines.map((n) => colourName(shown[resultIndex(n)].background));
  expected.colours.forEach((colour, i) => {
    if (colour !== "-") assert.equal(colours[i], colour, `${what}: ${summaryLines[i]}'s colour`);
  });
  return colours;
}

// The page's results equal pivek-calc's for the boxes' present texts.
async function assertResultsAsPivekCalc(what) {
  const texts = await editTexts();
  const [expected] = pivekCalc([texts], separator);
  const colours = assertAsPivekCalc(await readResults(page), expected, `${what} ${JSON.stringify(texts)}`);
  return { texts, colours };
}

// Replaces the focused box's selected text as typed, key by key.
async function typeOver(name, text) {
  await page.focus(`#${name}`);
  await page.evaluate((n) => document.getElementById(n).select(), name);
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
}

describe(`pivek in ${browserName}`, () => {
  before(async () => {
    server = await serve(env("PIVEK_SITE"));
    browser = await launch(language);
    page = await open(browser, server.url, wide);
    page.on("request", (r) => requests.push(r.url()));
  });

  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  test("the window's title, and all controls with their texts, places and fonts", async () => {
    assert.equal(await page.evaluate(() => document.querySelector("title").textContent), facts.title);
    assert.equal(facts.controls.length, 38);
    const root = await page.evaluate(() => parseFloat(getComputedStyle(document.documentElement).fontSize));
    const scale = windowScale(root);
    const px = (n) => n * scale;
    const near = (a, b, what) => assert.ok(Math.abs(a - b) < 0.05, `${what}: ${a}, not ${b}`);
    const shown = await page.evaluate((names) => {
      const form = document.querySelector("main");
      const f = form.getBoundingClientRect();
      return names.map((name) => {
        const el = document.getElementById(name);
        if (!el) return null;
        const r = el.getBoundingClientRect();
        const s = getComputedStyle(el);
        return {
          tag: el.tagName,
          text: el.tagName === "INPUT" ? el.value : el.textContent,
          left: r.left - f.left,
          top: r.top - f.top,
          width: r.width,
          height: r.height,
          fontSize: s.fontSize,
          bold: Number(s.fontWeight) >= 700,
        };
      });
    }, facts.controls.map((c) => c.name));
    facts.controls.forEach((row, i) => {
      const el = shown[i];
      assert.ok(el, `${row.name} is on the page`);
      assert.equal(el.tag, row.role === "edit" ? "INPUT" : "SPAN", row.name);
      if (row.role !== "result") assert.equal(el.text, row.text, `${row.name}'s text`);
      // The description's pixels, each the window font's pixel height in
      // the browser's font size.
      near(el.top, px(row.top), `${row.name}'s top`);
      near(parseFloat(el.fontSize), row.fontPx * scale, `${row.name}'s font size`);
      assert.equal(el.bold, row.bold, `${row.name}'s weight`);
      if (row.role === "edit") {
        near(el.left, px(row.left), `${row.name}'s left`);
        near(el.width, px(row.width), `${row.name}'s width`);
        near(el.height, px(row.height), `${row.name}'s height`);
      } else if (row.align === "right") {
        near(el.left + el.width, px(row.left), `${row.name} ends at its place`);
      } else {
        near(el.left, px(row.left), `${row.name}'s left`);
      }
    });
  });

  test("the worked example's results and colours as soon as the page shows", async () => {
    assert.deepEqual(await editTexts(), startTexts);
    const { colours } = await assertResultsAsPivekCalc("start");
    assert.deepEqual(colours, ["clGreen", "clGreen"]);
    // The colours are the description's, with text that reads on them.
    const looks = await page.evaluate(() =>
      ["Label_reichweite", "Label_leistung"].map((n) => {
        const s = getComputedStyle(document.getElementById(n));
        return [s.backgroundColor, s.color];
      }),
    );
    for (const [background, text] of looks) {
      assert.equal(background, rgbText(facts.colours.clGreen.rgb));
      assert.equal(text, "rgb(255, 255, 255)");
    }
  });

  test("the focus starts in the first box with its text selected; Tab and Shift+Tab go through the boxes and on to the page", async () => {
    const focus = () =>
      page.evaluate(() => {
        const e = document.activeElement;
        return [e.id, e.selectionStart, e.selectionEnd, e.value?.length ?? 0];
      });
    const order = facts.controls
      .filter((c) => c.role === "edit")
      .sort((a, b) => a.tab - b.tab)
      .map((c) => c.name);
    await page.focus(`#${order[0]}`);
    await page.evaluate((n) => document.getElementById(n).select(), order[0]);
    const before = (await readResults(page)).map((r) => r.text);
    for (let i = 1; i < order.length; ++i) {
      await page.keyboard.press("Tab");
      const [id, start, end, length] = await focus();
      assert.equal(id, order[i]);
      assert.deepEqual([start, end], [0, length], `${id}'s text is selected`);
    }
    // From the last box the page's own Tab goes on: out of the window's boxes.
    await page.keyboard.press("Tab");
    assert.ok(!order.includes((await focus())[0]), "Tab in the last box leaves the window's boxes");
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.equal((await focus())[0], order[order.length - 1], "Shift+Tab comes back to the last box");
    for (let i = order.length - 2; i >= 0; --i) {
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      const [id, start, end, length] = await focus();
      assert.equal(id, order[i]);
      assert.deepEqual([start, end], [0, length], `${id}'s text is selected`);
    }
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    assert.ok(!order.includes((await focus())[0]), "Shift+Tab in the first box leaves the window's boxes");
    assert.deepEqual((await readResults(page)).map((r) => r.text), before, "Tab recalculates nothing");
    // A click places the caret.
    await page.click("#Edit_kmh");
    const [, start, end] = await focus();
    assert.equal(start, end);
  });

  test("typing through the colour thresholds, every keystroke recalculated", async () => {
    const seen = { range: new Set(), power: new Set() };
    const steps = [
      ["Edit_akku", "1500"],
      ["Edit_kmh", "33"],
      ["Edit_kmh", "35"],
      ["Edit_kmh", "20"],
      ["Edit_akku", "500"],
    ];
    for (const [name, text] of steps) {
      await page.focus(`#${name}`);
      await page.evaluate((n) => document.getElementById(n).select(), name);
      await page.keyboard.press("Backspace");
      await assertResultsAsPivekCalc(`${name} emptied`);
      for (const key of text) {
        await page.keyboard.press(key);
        const { colours } = await assertResultsAsPivekCalc(`${name} typed`);
        seen.range.add(colours[0]);
        seen.power.add(colours[1]);
      }
    }
    assert.deepEqual([...seen.range].sort(), ["clGreen", "clRed", "clYellow"]);
    assert.deepEqual([...seen.power].sort(), ["clGreen", "clRed", "clYellow"]);
    assert.deepEqual(await editTexts(), startTexts);
  });

  test("cutting and undoing change the text and recalculate like typing", async () => {
    const box = "Edit_kmh";
    await typeOver(box, "25");
    const value = () => page.evaluate((n) => document.getElementById(n).value, box);
    await page.evaluate((n) => document.getElementById(n).select(), box);
    await page.keyboard.down("Control");
    await page.keyboard.press("x");
    await page.keyboard.up("Control");
    assert.equal(await value(), "");
    await assertResultsAsPivekCalc("cut");
    await page.keyboard.down("Control");
    await page.keyboard.press("z");
    await page.keyboard.up("Control");
    assert.notEqual(await value(), "", "undo brings text back");
    await assertResultsAsPivekCalc("undone");
    await typeOver(box, control(box).text);
    await assertResultsAsPivekCalc("restored");
  });

  test("an arithmetic error: the dialog, closed by Enter or Escape, and the page goes on", async () => {
    for (const [box, text, key] of [
      ["Edit_wreib", "1e21", "Enter"],
      ["Edit_kmh", "1e3000", "Escape"],
    ]) {
      await typeOver(box, text);
      const [expected] = pivekCalc([await editTexts()], separator);
      assert.ok(expected.error, `pivek-calc reports an error for ${text}`);
      const dialog = await dialogOpen(page);
      assert.deepEqual(dialog, { title: "pivek", message: `${expected.error}.` });
      const look = await page.evaluate(() => {
        const d = document.querySelector("dialog[open]");
        return {
          modal: d.matches(":modal"),
          icon: !!d.querySelector(".pivek-error-icon"),
          button: d.querySelector("button").textContent,
          focus: document.activeElement.tagName,
        };
      });
      assert.deepEqual(look, { modal: true, icon: true, button: "OK", focus: "BUTTON" });
      await page.keyboard.press(key);
      await page.waitForFunction(() => !document.querySelector("dialog"));
      const after = await page.evaluate(() => [document.activeElement.id, document.activeElement.value]);
      assert.deepEqual(after, [box, text], "the focus is back in the box with the user's text");
      // Fixing the text recalculates as usual.
      await typeOver(box, control(box).text);
      assert.equal(await dialogOpen(page), null);
      await assertResultsAsPivekCalc("after the error");
    }
  });

  test("the decimal separator of the browser's language; point and comma both read", async () => {
    const shown = await readResults(page);
    assert.ok(shown[resultIndex("Label_reichweite")].text.includes(separator));
    await typeOver("Edit_wreib", "0,6");
    await assertResultsAsPivekCalc("comma typed");
    await typeOver("Edit_wreib", "0.6");
    await assertResultsAsPivekCalc("point typed");
    await typeOver("Edit_wreib", control("Edit_wreib").text);
    if (browserName === "chromium") {
      // Another language while the page is open: Chromium takes it from the
      // DevTools protocol without announcing it, so the test announces it
      // as the browser does when its user changes the setting.
      const other = separator === "." ? ["de-DE", ","] : ["en-US", "."];
      const cdp = await page.createCDPSession();
      const userAgent = await browser.userAgent();
      await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: other[0] });
      await page.evaluate(() => window.dispatchEvent(new Event("languagechange")));
      await typeOver("Edit_kmh", "25");
      const [expected] = pivekCalc([await editTexts()], other[1]);
      assert.deepEqual((await readResults(page)).map((r) => r.text), expected.texts);
      await cdp.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: language });
      await page.evaluate(() => window.dispatchEvent(new Event("languagechange")));
      await typeOver("Edit_kmh", control("Edit_kmh").text);
      await assertResultsAsPivekCalc("the first language again");
      await cdp.detach();
    }
  });

  test("hints on hover: the captions and the summary lines, nothing elsewhere", async () => {
    // Wide enough for the longest hint on one line in the browser's font size.
    await page.setViewport({ width: 1900, height: 800 });
    const shownTip = () =>
      page.evaluate(() => {
        const tip = document.querySelector("[role=tooltip]");
        return tip && !tip.hidden ? { text: tip.textContent, height: tip.offsetHeight } : null;
      });
    // No box has the focus: where there is no mouse, the focused box shows
    // its hint.
    await page.evaluate(() => document.activeElement?.blur());
    const hover = async (name) => {
      await page.mouse.move(0, 0);
      await page.waitForFunction(() => document.querySelector("[role=tooltip]").hidden);
      await page.hover(`#${name}`);
    };
    // A hint shows once the mouse has rested on its control for a while.
    const hintAfterHover = async (name) => {
      await hover(name);
      await page.waitForFunction(
        (hint) => {
          const tip = document.querySelector("[role=tooltip]");
          return !tip.hidden && tip.textContent === hint;
        },
        {},
        control(name).hint,
      );
      return shownTip();
    };
    for (const name of ["Label_akku", "Label_reichweite"]) {
      const tip = await hintAfterHover(name);
      assert.equal(tip?.text, control(name).hint, name);
    }
    const oneLine = await hintAfterHover("Label_reichweite");
    const small = await hintAfterHover("Label_kmh");
    assert.equal(oneLine.height, small.height, "the long hint on one line");
    // Elsewhere none shows: not after the page's own wait for a resting
    // mouse, which a timer started after it (and lasting no shorter) follows.
    const restingTime = 1000;
    for (const name of ["Label_vwu", "Edit_akku", "Label_eakku"]) {
      await hover(name);
      await page.evaluate((ms) => new Promise((done) => setTimeout(done, ms)), restingTime);
      assert.equal(await shownTip(), null, `no hint on ${name}`);
    }
    await page.mouse.move(0, 0);
    await page.setViewport(wide);
  });

  test("hints without a mouse: a caption's button shows its hint inline; entering a box none", async (t) => {
    if (browserName !== "chromium") {
      t.skip("touch screens are emulated through Chromium's DevTools protocol only");
      return;
    }
    // A touch screen without a mouse (puppeteer loads the page again): the
    // one column, whose captions have buttons that show their hints inline.
    await page.setViewport({ width: 800, height: 600, hasTouch: true, isMobile: true });
    await resultsShown(page);
    const tip = () =>
      page.evaluate(() => {
        const e = document.querySelector("[role=tooltip]");
        return e && !e.hidden ? e.textContent : null;
      });
    assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), true);
    await page.tap("#pivek-info-Label_kmh");
    await page.waitForFunction(
      (hint) => {
        const e = document.getElementById("pivek-hint-Label_kmh");
        return !e.hidden && e.textContent === hint;
      },
      {},
      control("Label_kmh").hint,
    );
    assert.equal(await tip(), null, "the hint shows inline, not as a pop-up");
    await page.tap("#pivek-info-Label_kmh");
    await page.focus("#Edit_cw");
    assert.equal(await tip(), null, "entering a box");
    await page.setViewport(wide);
    await resultsShown(page);
  });

  test("a narrow screen: one column from the description, no sideways scrolling", async () => {
    // A phone's width.
    await page.setViewport({ width: 360, height: 740 });
    const isNarrow = () => document.querySelector("main").classList.contains("pivek-narrow");
    await page.waitForFunction(isNarrow);
    const layout = await page.evaluate((names) => {
      const doc = document.documentElement;
      return {
        overflow: doc.scrollWidth - doc.clientWidth,
        boxes: names.map((n) => {
          const r = document.getElementById(n).getBoundingClientRect();
          return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
        }),
        inputmode: names
          .map((n) => document.getElementById(n))
          .filter((e) => e.tagName === "INPUT")
          .map((e) => e.inputMode),
      };
    }, facts.controls.map((c) => c.name));
    assert.ok(layout.overflow <= 0, `scrolls sideways by ${layout.overflow} px`);
    assert.deepEqual(layout.inputmode, Array(10).fill("decimal"));
    const at = (name) => layout.boxes[facts.controls.findIndex((c) => c.name === name)];
    // Each control's line follows its cell: a later line stands lower.
    const cells = facts.controls.map((c, i) => ({ ...c, box: layout.boxes[i] }));
    for (const a of cells) {
      for (const b of cells) {
        if (a.narrow[0] < b.narrow[0]) {
          assert.ok(a.box.bottom <= b.box.top + 0.5, `${a.name} above ${b.name}`);
        }
      }
      assert.ok(a.box.right <= 360 + 0.5, `${a.name} within the screen`);
    }
    for (const name of facts.edits) {
      const box = at(name);
      assert.ok(box.bottom - box.top >= 44, `${name} is large enough to tap`);
    }
    await page.setViewport(wide);
    const isWide = () => !document.querySelector("main").classList.contains("pivek-narrow");
    await page.waitForFunction(isWide);
  });

  test("the page scrolls as far as the controls reach: an absurd battery, and back", async () => {
    const extent = () =>
      page.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.scrollHeight]);
    const ordinary = await extent();
    // A battery of 1e4000 Wh: a range line of thousands of characters.
    await typeOver("Edit_akku", "1e4000");
    await assertResultsAsPivekCalc("absurd battery");
    const wide = await extent();
    assert.ok(wide[0] > 10 * ordinary[0], `the page is ${wide[0]} px wide, ${ordinary[0]} before`);
    await typeOver("Edit_akku", control("Edit_akku").text);
    await assertResultsAsPivekCalc("ordinary battery");
    assert.deepEqual(await extent(), ordinary, "the page shrinks back to the controls");
  });

  test("what a screen reader gets: names, descriptions, colour words, live results", async () => {
    const dom = await page.evaluate((names) => {
      const described = (el) =>
        (el.getAttribute("aria-describedby") || "")
          .split(" ")
          .filter(Boolean)
          .map((id) => document.getElementById(id).textContent)
          .join(" ");
      return names.map((n) => {
        const el = document.getElementById(n);
        return { name: el.getAttribute("aria-label"), description: described(el) };
      });
    }, facts.controls.map((c) => c.name));
    facts.controls.forEach((row, i) => {
      if (row.role === "edit") {
        const caption = facts.controls.find((c) => c.role === "caption" && c.index === row.index);
        assert.deepEqual(dom[i], { name: row.accessibleName, description: caption.hint }, row.name);
      }
    });
    const words = facts.colours.clGreen.words;
    for (const name of ["Label_reichweite", "Label_leistung"]) {
      const i = facts.controls.findIndex((c) => c.name === name);
      assert.equal(dom[i].description, `${words}. ${control(name).hint}`, name);
    }
    if (browserName === "chromium") {
      // Chromium's own accessibility tree.
      const cdp = await page.createCDPSession();
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      // The window's boxes come first; the planner's follow (planner.test.mjs).
      const boxes = nodes.filter((n) => n.role?.value === "textbox").slice(0, facts.edits.length);
      // The tree gives names with runs of blanks made one.
      const oneBlank = (t) => t.replace(/\s+/g, " ");
      assert.deepEqual(
        boxes.map((n) => [n.name?.value, n.description?.value]),
        facts.edits.map((e) => {
          const row = control(e);
          const caption = facts.controls.find((c) => c.role === "caption" && c.index === row.index);
          return [oneBlank(row.accessibleName), caption.hint];
        }),
      );
      const texts = nodes.filter((n) => n.role?.value === "StaticText").map((n) => n.name?.value);
      const shown = await readResults(page);
      for (const r of shown) {
        const read = texts.some((t) => t === r.text || t === oneBlank(r.text).trim());
        assert.ok(read, `the tree reads "${r.text}"`);
      }
      await cdp.detach();
    }
    // Once the typing pauses, the range and power lines with their colours
    // in words are read out politely: one text, none while keys come.
    await page.evaluate(() => {
      const region = document.querySelector("[aria-live]");
      const heard = (window.pivekHeard = []);
      let lastInput = 0;
      document.addEventListener("input", () => (lastInput = performance.now()), true);
      new MutationObserver(() => {
        if (region.textContent) heard.push({ text: region.textContent, quiet: performance.now() - lastInput });
      }).observe(region, { childList: true, characterData: true, subtree: true });
    });
    await typeOver("Edit_kmh", "25");
    const [expected] = pivekCalc([await editTexts()], separator);
    const wordsOf = (colour) => facts.colours[colour].words;
    const announcement =
      `${expected.texts[resultIndex("Label_reichweite")]}, ${wordsOf(expected.colours[0])}. ` +
      `${expected.texts[resultIndex("Label_leistung")]}, ${wordsOf(expected.colours[1])}.`;
    await page.waitForFunction((text) => document.querySelector("[aria-live]").textContent === text, {}, announcement);
    const [politeness, heard] = await page.evaluate(() => [
      document.querySelector("[aria-live]").getAttribute("aria-live"),
      window.pivekHeard,
    ]);
    assert.equal(politeness, "polite");
    assert.equal(heard.at(-1).text, announcement);
    // Each text came after half a second without input: a pause in typing.
    for (const h of heard) assert.ok(h.quiet >= 490, `read out ${h.quiet} ms after a key: ${h.text}`);
    await typeOver("Edit_kmh", control("Edit_kmh").text);
  });

  test("200 generated trips typed into the page give pivek-calc's results", async (t) => {
    const trips = readFileSync(env("PIVEK_TRIPS"), "utf8")
      .split("\n")
      .filter((l) => l !== "")
      .map((l) => l.split("\t"));
    assert.equal(trips.length, 200);

    // Each change of a box's text as the typing makes it: Chromium inserts
    // a box's text in one step, Firefox key by key; an emptied box is one
    // Backspace on its selected text (none if it was empty already). Every
    // change recalculates, so pivek-calc is asked for the window after each.
    const plan = [];
    const states = [];
    let texts = await editTexts();
    for (const trip of trips) {
      const boxes = trip.map((text, box) => {
        const old = texts[box];
        let steps;
        if (text === "") steps = old === "" ? [] : [{ backspace: true, text: "" }];
        else if (browserName === "firefox") steps = [...text].map((_, i) => ({ type: text[i], text: text.slice(0, i + 1) }));
        else steps = [{ type: text, text }];
        for (const step of steps) {
          texts = texts.map((t, i) => (i === box ? step.text : t));
          step.state = states.length;
          states.push(texts);
        }
        return steps;
      });
      plan.push({ trip, boxes, last: states.length - 1 });
    }
    const expected = pivekCalc(states, separator);

    // The first box with its text selected, as Tab leaves it; Tab from the
    // last box goes on to the rest of the page.
    const toFirstBox = () =>
      page.evaluate((n) => {
        const first = document.getElementById(n);
        first.focus();
        first.select();
      }, facts.edits[0]);
    await toFirstBox();
    let compared = 0;
    let errors = 0;
    for (const [n, { trip, boxes, last }] of plan.entries()) {
      const where = `trip ${n + 1} (${trip.join(" | ")})`;
      for (const [box, steps] of boxes.entries()) {
        // Keys up to a change that ends in an error go in one piece.
        let pending = "";
        for (const step of steps) {
          if (step.backspace) await page.keyboard.press("Backspace");
          else pending += step.type;
          const error = expected[step.state].error;
          if (!error) continue;
          await insertText(page, pending);
          pending = "";
          assert.deepEqual(await dialogOpen(page), { title: "pivek", message: `${error}.` }, where);
          await page.keyboard.press("Enter");
          await page.waitForFunction(() => !document.querySelector("dialog"));
          errors++;
        }
        await insertText(page, pending);
        if (box + 1 < boxes.length) await page.keyboard.press("Tab");
      }
      await toFirstBox();
      const want = expected[last];
      assertAsPivekCalc(await readResults(page), want, where);
      compared += want.texts.filter((text, i) => text !== placeholders[i]).length;
    }
    assert.equal(await dialogOpen(page), null);
    assert.ok(compared >= 200 * 9 * 0.8, `compared ${compared} texts`);
    t.diagnostic(`${states.length} changes, ${compared} texts compared, ${errors} error dialogs`);
    // Back to the window's start.
    for (const text of startTexts) {
      await insertText(page, text);
      await page.keyboard.press("Tab");
    }
    assert.equal(await dialogOpen(page), null);
    assert.deepEqual(await editTexts(), startTexts);
  });

  test("nothing kept but the page's files and the last values; no other host; no errors", async () => {
    const origin = new URL(server.url).origin;
    for (const url of requests) assert.equal(new URL(url).origin, origin, url);
    const stored = await page.evaluate(async () => {
      const names = await caches.keys();
      const files = [];
      for (const name of names) {
        for (const r of await (await caches.open(name)).keys()) files.push(new URL(r.url).pathname);
      }
      const local = Object.keys(localStorage);
      return { cookie: document.cookie, local, session: sessionStorage.length, files };
    });
    const listed = readFileSync(`${env("PIVEK_SITE")}/sw.js`, "utf8")
      .split("\n")
      .map((l) => l.match(/^ {2}"(.*)",$/)?.[1])
      .filter(Boolean)
      .map((f) => (f === "./" ? "/" : `/${f}`));
    assert.deepEqual(stored.files.sort(), listed.sort());
    // On the device only the boxes' last texts (values.test.mjs checks them).
    assert.deepEqual([stored.cookie, stored.local, stored.session], ["", ["pivek-values"], 0]);
    assert.deepEqual(page.pivekErrors, []);
  });

  test("offline: the page opens again with the server gone", async () => {
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
    });
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.stop();
    await page.reload({ waitUntil: "load" });
    await page.waitForFunction(() =>
      document.getElementById("Label_reichweite")?.textContent.startsWith("Reichweite:"),
    );
    await assertResultsAsPivekCalc("offline");
  });
});
