// The DOM side of pivek's web backend, in Emscripten JavaScript libraries:
// the functions that webdom.cpp declares, each a small piece of work on the
// page. This library holds what the others share and the page as a whole:
// the elements by handle, the text measure, the form with its summary bar,
// the scale of the window's places, the one-column layout, the title and the
// program's file. The state they share is one object of
// the module, Module.pivekDom, made by pivek_dom_init; each library beside
// this one (webdom*.js) adds one job to it:
//   webdomcontrols.js  the labels and edit boxes: making, placing, texts
//   webdomhint.js      the hints: pop-up, and buttons that open them inline
//   webdomlive.js      the live region that reads the results out
//   webdomdialog.js    the error dialog
//   webdomtab.js       Tab and Shift+Tab, and the focus
//   webdomplanner.js   the ride planner's section after the form
// Class names refer to the rules of the page's style sheet (site/pivek.css),
// which holds no place, size, text or colour of the window.

mergeInto(LibraryManager.library, {
    pivek_dom_init__deps : [ "$pivekHintInit", "$pivekLiveInit" ],
    pivek_dom_init : function() {
        if (Module.pivekDom) return;
        var D = (Module.pivekDom = {
            els : [ null ],
            shown : false,
            // The box to enter once the start is done (webdomtab.js).
            startFocus : null,
        });
        D.add = function(el) {
            D.els.push(el);
            return D.els.length - 1;
        };
        // An element's text. Where the element holds one text node, only its
        // characters change: the browser then lays out the new text in place
        // of making a new node, taking the old one out and styling the new.
        D.setText = function(el, text) {
            var node = el.firstChild;
            if (node && node === el.lastChild && node.nodeType === Node.TEXT_NODE) {
                if (node.data !== text) node.data = text;
            } else {
                el.textContent = text;
            }
        };
        D.newStr = function(s) {
            var n = lengthBytesUTF8(s) + 1;
            var p = _malloc(n);
            stringToUTF8(s, p, n);
            return p;
        };
        // A length of the window's description: its pixels grow with the
        // user's font size (--pivek-unit, set with the window font).
        D.px = function(n) { return "calc(" + n + " * var(--pivek-unit))"; };
        D.fontOf = function(
            px, bold) { return (bold ? "bold " : "") + px + "px " + (D.family || "sans-serif"); };
        // The canvas parses a font each time one is set: only when it changes.
        D.measure = function(font, text) {
            if (D.canvasFont !== font) {
                D.canvas.font = font;
                D.canvasFont = font;
            }
            return D.canvas.measureText(text);
        };
        // Each text in each font measured once: building the window measures
        // the same captions, units and line heights again and again. (A
        // page that is typed in for long measures many results; the widths
        // are forgotten now and then.)
        D.widths = new Map();
        D.textWidth = function(font, text) {
            var key = font + "\n" + text;
            var width = D.widths.get(key);
            if (width === undefined) {
                if (D.widths.size >= 2000) D.widths.clear();
                width = Math.ceil(D.measure(font, text).width);
                D.widths.set(key, width);
            }
            return width;
        };
        D.lineHeights = new Map();
        D.canvas = document.createElement("canvas").getContext("2d");
        pivekHintInit(D);
        pivekLiveInit(D);
        window.addEventListener("languagechange",
                                function() { Module["_pivek_web_languages_changed"](); });
    },

    // The form is the page's main landmark; the live region and the hint
    // pop-up are in it. Its first child is the bar of the summary lines,
    // which in one column stays at the top while the page scrolls.
    pivek_dom_new_form : function() {
        var D = Module.pivekDom;
        var form = document.createElement("main");
        form.className = "pivek-form";
        form.hidden = true;
        D.bar = document.createElement("div");
        D.bar.className = "pivek-summary";
        form.append(D.bar, D.newLiveRegion(), D.tip);
        document.body.append(form);
        D.form = form;
        return D.add(form);
    },

    pivek_dom_put_in_summary_bar : function(h) {
        var D = Module.pivekDom;
        D.bar.appendChild(D.els[h]);
    },

    // One column below the window's width, which grows with the user's font
    // size (the window's pixels are 1em / the window font's pixel height),
    // and on touch screens (a coarse pointer), where the hints open inline.
    // The layout is set up when the form shows (pivek_dom_show), once the
    // window font is known.
    pivek_dom_set_narrow_below : function(h, width) { Module.pivekDom.narrowBelow = width; },

    pivek_dom_set_after_inputs_line : function(h, line) { Module.pivekDom.afterInputsLine = line; },

    $pivekOneColumn : function(D) {
        var form = D.form;
        var em = D.narrowBelow / D.windowPx - 0.001;
        var query = window.matchMedia("(max-width: " + em + "em), (pointer: coarse)");
        // Keeps a focused box clear of the bar: the page scrolls it into view
        // below the bar.
        var padBelowBar = function() {
            var sticks = form.classList.contains("pivek-narrow") &&
                         !D.bar.classList.contains("pivek-hint-open");
            document.documentElement.style.scrollPaddingTop =
                sticks ? D.bar.getBoundingClientRect().height + "px" : "";
        };
        if (window.ResizeObserver) new ResizeObserver(padBelowBar).observe(D.bar);
        // The section that follows the inputs (the planner) stands in the
        // column after them; beside or below the window otherwise.
        var placeFollower = function(narrow) {
            var follower = document.getElementById("planner");
            if (!follower || !D.afterInputsLine) return;
            if (narrow && follower.parentNode !== form) {
                var before = null;
                for (var el = form.firstElementChild; el && !before; el = el.nextElementSibling) {
                    if (Number(el.style.gridRowStart) > D.afterInputsLine) before = el;
                }
                form.insertBefore(follower, before);
                follower.style.gridRow = String(D.afterInputsLine);
                follower.style.gridColumn = "1 / -1";
            } else if (!narrow && follower.parentNode === form) {
                follower.style.gridRow = "";
                follower.style.gridColumn = "";
                form.after(follower);
            }
        };
        var apply = function() {
            form.classList.toggle("pivek-narrow", query.matches);
            D.hideTip();
            placeFollower(query.matches);
        };
        // A change of layout may leave the bar's size as it was, so the
        // observer would not call; at the start it does, once the form shows
        // (measuring the bar here would lay out the page before it is built).
        query.addEventListener("change", function() {
            apply();
            padBelowBar();
        });
        apply();
        // For the section that comes later.
        D.placeFollower = function() { placeFollower(query.matches); };
    },

    pivek_dom_set_document_title : function(title) { document.title = UTF8ToString(title); },

    pivek_dom_set_font_family : function(form, families) {
        var D = Module.pivekDom;
        D.family = UTF8ToString(families);
        document.body.style.fontFamily = D.family;
    },

    // The form is as large as the program says its controls need, so the page
    // scrolls to every one of them and no further.
    pivek_dom_set_area : function(h, width, height) {
        var D = Module.pivekDom;
        var s = D.els[h].style;
        s.setProperty("--pivek-width", D.px(width));
        s.setProperty("--pivek-height", D.px(height));
    },

    pivek_dom_show__deps : [ "$pivekOneColumn" ],
    pivek_dom_show : function(h) {
        var D = Module.pivekDom;
        pivekOneColumn(D);
        D.els[h].hidden = false;
        D.shown = true;
    },

    pivek_dom_program_file : function() {
        // The WebAssembly module is the program; its address names it.
        var file = typeof wasmBinaryFile === "string" ? wasmBinaryFile : "";
        try {
            file = new URL(file, document.baseURI).pathname;
        } catch (e) {
        }
        return Module.pivekDom.newStr(file);
    },

    pivek_dom_lower_case : function(
        text) { return Module.pivekDom.newStr(UTF8ToString(text).toLowerCase()); },
});
