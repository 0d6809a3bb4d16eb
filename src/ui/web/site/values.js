// The values that stay on pivek's page: the twelve inputs (the window's ten
// boxes and the planner's tour length and reserve) are kept in the address's
// fragment (#akku=500&pn=250&…), so that a link shows them again, and on
// this device (localStorage), so that the next visit starts with them. The
// buttons "Link kopieren" and "Startwerte". Nothing of it leaves the device
// but what the user shares.
//
// A value that arrives from a link or from storage is data: it only ever
// becomes a box's text (.value), never markup or code. It is set as typing
// would set it: the new text, then a bubbling input event, on which the
// window and the planner recalculate.
"use strict";

(function () {
  // The fragment's keys: the ten names of the window's inputs (as pivek-calc
  // names them) and the planner's two.
  var KEYS = ["akku", "pn", "m", "wreib", "h", "kmh", "nstop", "cw", "awind", "vwind", "tour", "reserve"];
  var PLANNER = { tour: "60", reserve: "20" };
  var STORE = "pivek-values";
  // The fragment and the stored values follow the typing after a short
  // pause: browsers refuse a burst of history changes.
  var SAVE_PAUSE = 150;

  // The start texts, as the page showed them before anything was restored.
  var startTexts = {};
  var saveTimer = 0;
  var status = null;

  function box(key) {
    return document.getElementById(PLANNER[key] !== undefined ? key : "Edit_" + key);
  }

  function isOurBox(el) {
    for (var i = 0; i < KEYS.length; ++i) {
      if (box(KEYS[i]) === el) return true;
    }
    return false;
  }

  // The values in a fragment ("#akku=500&kmh=20,5"); only the known keys,
  // each a text. Nothing (null) for a fragment that is not of this form.
  function fromFragment(fragment) {
    var text = fragment.replace(/^#/, "");
    if (text === "") return null;
    var values = {};
    var found = false;
    var pairs = text.split("&");
    for (var i = 0; i < pairs.length; ++i) {
      var at = pairs[i].indexOf("=");
      if (at < 0) continue;
      var key;
      var value;
      try {
        key = decodeURIComponent(pairs[i].slice(0, at));
        value = decodeURIComponent(pairs[i].slice(at + 1));
      } catch (e) {
        return null; // a broken escape: the whole fragment is not ours
      }
      if (KEYS.indexOf(key) < 0) continue;
      values[key] = value;
      found = true;
    }
    return found ? values : null;
  }

  function fromStorage() {
    try {
      var stored = JSON.parse(localStorage.getItem(STORE) || "null");
      if (!stored || typeof stored !== "object") return null;
      var values = {};
      var found = false;
      KEYS.forEach(function (key) {
        if (typeof stored[key] === "string") {
          values[key] = stored[key];
          found = true;
        }
      });
      return found ? values : null;
    } catch (e) {
      return null; // no storage (a private window) or not ours
    }
  }

  function currentValues() {
    var values = {};
    KEYS.forEach(function (key) {
      var el = box(key);
      if (el) values[key] = el.value;
    });
    return values;
  }

  function fragmentOf(values) {
    return (
      "#" +
      KEYS.filter(function (key) {
        return values[key] !== undefined;
      })
        .map(function (key) {
          // The decimal comma reads better unescaped; it is allowed there.
          return key + "=" + encodeURIComponent(values[key]).replace(/%2C/g, ",");
        })
        .join("&")
    );
  }

  function linkOf(values) {
    return location.href.replace(/#.*$/, "") + fragmentOf(values);
  }

  // The address and the stored values as the boxes now are; the address is
  // replaced, so that typing adds nothing to the history.
  function save() {
    clearTimeout(saveTimer);
    saveTimer = 0;
    var values = currentValues();
    var fragment = fragmentOf(values);
    if (location.hash !== fragment) {
      try {
        history.replaceState(history.state, "", fragment);
      } catch (e) {
        // A browser that refuses it now takes it with the next change.
      }
    }
    try {
      localStorage.setItem(STORE, JSON.stringify(values));
    } catch (e) {
      // Without storage the values are not kept; the page works as before.
    }
  }

  function saveSoon() {
    if (!saveTimer) saveTimer = setTimeout(save, SAVE_PAUSE);
  }

  // Sets a box's text as typing would, if it differs. The focused box keeps
  // its text selected, as it was at the start.
  function setText(el, text) {
    if (el.value === text) return;
    var selectedAll =
      document.activeElement === el && el.selectionStart === 0 && el.selectionEnd === el.value.length;
    el.value = text;
    el.dispatchEvent(new Event("input", { bubbles: true }));
    if (selectedAll) el.select();
  }

  function apply(values, keys) {
    keys.forEach(function (key) {
      var el = box(key);
      if (el && values && values[key] !== undefined) setText(el, values[key]);
    });
  }

  function rememberStart(keys) {
    keys.forEach(function (key) {
      var el = box(key);
      if (el && startTexts[key] === undefined) startTexts[key] = el.value;
    });
  }

  function say(text) {
    status.textContent = "";
    // A new text in the live region, also when it is the same as before.
    requestAnimationFrame(function () {
      status.textContent = text;
    });
  }

  function copyLink() {
    save();
    var link = linkOf(currentValues());
    if (navigator.share) {
      navigator.share({ title: document.title, url: link }).then(
        function () {
          say("Link geteilt.");
        },
        function (e) {
          if (e && e.name === "AbortError") return; // the user changed their mind
          copyToClipboard(link);
        },
      );
      return;
    }
    copyToClipboard(link);
  }

  function copyToClipboard(link) {
    var failed = function () {
      say("Kopieren ging nicht; der Link steht in der Adresszeile.");
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) return failed();
    navigator.clipboard.writeText(link).then(function () {
      say("Link kopiert.");
    }, failed);
  }

  // The start texts, with the given values in place of theirs.
  function startWith(values) {
    var texts = {};
    KEYS.forEach(function (key) {
      if (values && values[key] !== undefined) texts[key] = values[key];
      else texts[key] = startTexts[key] !== undefined ? startTexts[key] : PLANNER[key];
    });
    return texts;
  }

  function resetToStart() {
    apply(startWith(null), KEYS);
    save();
    say("Startwerte wiederhergestellt.");
  }

  // The buttons, the confirmation and the sentence on privacy, after the
  // window and the planner.
  function buildBar() {
    var bar = document.createElement("footer");
    bar.className = "pivek-values";
    var copy = document.createElement("button");
    copy.type = "button";
    copy.id = "pivek-copy-link";
    copy.textContent = "Link kopieren";
    copy.addEventListener("click", copyLink);
    var reset = document.createElement("button");
    reset.type = "button";
    reset.id = "pivek-start-values";
    reset.textContent = "Startwerte";
    reset.addEventListener("click", resetToStart);
    status = document.createElement("span");
    status.id = "pivek-values-status";
    status.setAttribute("role", "status");
    var privacy = document.createElement("p");
    privacy.textContent =
      "Ihre Eingaben bleiben auf diesem Gerät: Die Seite rechnet hier und sendet nichts davon ins Netz.";
    var buttons = document.createElement("div");
    buttons.className = "pivek-values-buttons";
    buttons.append(copy, reset, status);
    bar.append(buttons, privacy);
    document.body.append(bar);
  }

  // Once the program's main() has returned: the boxes are there with their
  // start texts and first results.
  function started() {
    rememberStart(KEYS);
    var values = fromFragment(location.hash) || stored;
    apply(values, KEYS);
    // The planner's boxes come after the first paint (its "pivek-planner"
    // event).
    var missing = KEYS.filter(function (key) {
      return !box(key);
    });
    if (missing.length) {
      document.addEventListener(
        "pivek-planner",
        function () {
          rememberStart(missing);
          apply(values, missing);
        },
        { once: true },
      );
    }
    document.addEventListener("input", function (e) {
      if (isOurBox(e.target)) saveSoon();
    });
    // What was typed last is kept also when the page is left within the pause.
    window.addEventListener("pagehide", function () {
      if (saveTimer) save();
    });
    // A link opened on this page later (another fragment) shows its values,
    // and the start texts for what it does not name, as a new page would.
    window.addEventListener("hashchange", function () {
      var values = fromFragment(location.hash);
      if (values) apply(startWith(values), KEYS);
    });
    buildBar();
  }

  // Read while the program is still loading: the first use of the storage
  // takes a while, which the start would otherwise wait for.
  var stored = fromStorage();
  var Module = (window.Module = window.Module || {});
  Module.postRun = [].concat(Module.postRun || [], started);
})();
