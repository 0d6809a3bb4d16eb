// The DOM side of pivek's web backend, in Emscripten JavaScript libraries:
// the functions that webdom.cpp declares, each a small piece of work on the
// page. This library holds what the others share and the page as a whole:
// the elements by handle, the text measure, the form, the narrow layout,
// the title and the program's file. The state they share is one object of
// the module, Module.pivekDom, made by pivek_dom_init; each library beside
// this one (webdom*.js) adds one job to it:
//   webdomcontrols.js  the labels and edit boxes: making, placing, texts
//   webdomhint.js      the hint pop-up
//   webdomlive.js      the live region that reads the results out
//   webdomdialog.js    the error dialog
//   webdomtab.js       Tab and Shift+Tab, and the focus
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
        D.newStr = function(s) {
            var n = lengthBytesUTF8(s) + 1;
            var p = _malloc(n);
            stringToUTF8(s, p, n);
            return p;
        };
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

    pivek_dom_new_form : function() {
        var D = Module.pivekDom;
        var form = document.createElement("main");
        form.className = "pivek-form";
        form.hidden = true;
        document.body.append(form, D.newLiveRegion(), D.tip);
        D.form = form;
        return D.add(form);
    },

    pivek_dom_set_narrow_below : function(h, width) {
        var D = Module.pivekDom;
        var form = D.els[h];
        var query = window.matchMedia("(max-width: " + (width - 0.02) + "px)");
        var apply = function() {
            form.classList.toggle("pivek-narrow", query.matches);
            D.hideTip();
        };
        query.addEventListener("change", apply);
        apply();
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
        var s = Module.pivekDom.els[h].style;
        s.setProperty("--pivek-width", width + "px");
        s.setProperty("--pivek-height", height + "px");
    },

    pivek_dom_show : function(h) {
        var D = Module.pivekDom;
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
