// The DOM side of pivek's web backend, an Emscripten JavaScript library: the
// functions that webdom.cpp declares, each a small piece of work on the page.
// The state they share (the elements by handle, the hint pop-up, the live
// region) is one object of the module, Module.pivekDom.
// Class names refer to the rules of the page's style sheet (site/pivek.css),
// which holds no place, size, text or colour of the window.

mergeInto(LibraryManager.library, {
    pivek_dom_init : function() {
        if (Module.pivekDom) return;
        var D = (Module.pivekDom = {
            els : [ null ],
            shown : false,
            sayTimer : 0,
            hoverTimer : 0,
            pressTimer : 0,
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
        D.canvas = document.createElement("canvas").getContext("2d");

        // The hint pop-up: one for the page, shown beside the pointer or below
        // the element it belongs to.
        D.tip = document.createElement("div");
        D.tip.className = "pivek-hint";
        D.tip.setAttribute("role", "tooltip");
        D.tip.id = "pivek-hint";
        D.tip.hidden = true;
        D.showTip = function(text, x, y) {
            if (!text) return;
            D.tip.textContent = text;
            D.tip.hidden = false;
            var w = D.tip.offsetWidth;
            var h = D.tip.offsetHeight;
            var vw = document.documentElement.clientWidth;
            var vh = document.documentElement.clientHeight;
            var left = Math.max(0, Math.min(x, vw - w));
            var top = y + h > vh ? Math.max(0, y - h - 24) : y;
            D.tip.style.left = left + window.scrollX + "px";
            D.tip.style.top = top + window.scrollY + "px";
        };
        D.hideTip = function() {
            clearTimeout(D.hoverTimer);
            clearTimeout(D.pressTimer);
            D.tip.hidden = true;
        };
        D.noMouse = window.matchMedia("(hover: none)");
        document.addEventListener("keydown", function(e) {
            if (e.key === "Escape") D.hideTip();
        });
        document.addEventListener("scroll", D.hideTip, {passive : true});

        // What the window has read out: the live region's new text. The same
        // text again (after an error dialog) is emptied first, so that it
        // counts as new.
        D.announce = function(text) {
            if (!D.shown || !D.live) return;
            clearTimeout(D.sayTimer);
            if (D.live.textContent !== text) {
                D.live.textContent = text;
                return;
            }
            D.live.textContent = "";
            D.sayTimer = setTimeout(function() { D.live.textContent = text; }, 100);
        };
        window.addEventListener("languagechange",
                                function() { Module["_pivek_web_languages_changed"](); });
    },

    pivek_dom_new_form : function() {
        var D = Module.pivekDom;
        var form = document.createElement("main");
        form.className = "pivek-form";
        form.hidden = true;
        D.live = document.createElement("div");
        D.live.className = "pivek-offscreen";
        D.live.id = "pivek-live";
        D.live.setAttribute("aria-live", "polite");
        document.body.append(form, D.live, D.tip);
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

    pivek_dom_new_label : function(form) {
        var D = Module.pivekDom;
        var label = document.createElement("span");
        label.className = "pivek-label";
        label.addEventListener("mouseenter", function(e) {
            if (!label.pivekHint) return;
            clearTimeout(D.hoverTimer);
            var x = e.clientX;
            var y = e.clientY + 20;
            D.hoverTimer = setTimeout(function() { D.showTip(label.pivekHint, x, y); }, 500);
        });
        label.addEventListener("mouseleave", D.hideTip);
        // A long press of a finger or a pen shows the hint too.
        label.addEventListener("pointerdown", function(e) {
            if (e.pointerType === "mouse" || !label.pivekHint) return;
            clearTimeout(D.pressTimer);
            var r = label.getBoundingClientRect();
            D.pressTimer =
                setTimeout(function() { D.showTip(label.pivekHint, r.left, r.bottom + 4); }, 500);
        });
        label.addEventListener("pointerup", function() { clearTimeout(D.pressTimer); });
        label.addEventListener("pointercancel", function() { clearTimeout(D.pressTimer); });
        label.addEventListener("contextmenu", function(e) {
            if (label.pivekHint && D.noMouse.matches) e.preventDefault();
        });
        D.els[form].appendChild(label);
        return D.add(label);
    },

    pivek_dom_new_edit : function(form) {
        var D = Module.pivekDom;
        var edit = document.createElement("input");
        edit.type = "text";
        edit.className = "pivek-edit";
        edit.setAttribute("inputmode", "decimal");
        edit.setAttribute("autocomplete", "off");
        edit.setAttribute("autocorrect", "off");
        edit.setAttribute("autocapitalize", "off");
        edit.spellcheck = false;
        var h = D.add(edit);
        // Every change of the text by the user, however made: typing, pasting,
        // cutting, undoing, composing with an input method.
        edit.addEventListener("input", function() { Module["_pivek_web_edit_changed"](h); });
        // Tab and Shift+Tab go where the program says.
        edit.addEventListener("keydown", function(e) {
            if (e.key !== "Tab" || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
            if (Module["_pivek_web_edit_tab"](h, e.shiftKey ? 1 : 0)) e.preventDefault();
        });
        // Where there is no mouse, entering a box shows its hint below it.
        edit.addEventListener("focus", function() {
            if (!D.noMouse.matches || !edit.pivekHint) return;
            var r = edit.getBoundingClientRect();
            D.showTip(edit.pivekHint, r.left, r.bottom + 4);
        });
        edit.addEventListener("blur", D.hideTip);
        D.els[form].appendChild(edit);
        return h;
    },

    pivek_dom_set_id : function(h, id) { Module.pivekDom.els[h].id = UTF8ToString(id); },

    pivek_dom_set_document_title : function(title) { document.title = UTF8ToString(title); },

    pivek_dom_set_font_family : function(form, families) {
        var D = Module.pivekDom;
        D.family = UTF8ToString(families);
        document.body.style.fontFamily = D.family;
    },

    pivek_dom_set_background : function(
        h, colour) { Module.pivekDom.els[h].style.backgroundColor = UTF8ToString(colour); },

    pivek_dom_set_text_colour : function(
        h, colour) { Module.pivekDom.els[h].style.color = UTF8ToString(colour); },

    pivek_dom_set_bounds : function(h, left, top, width, height) {
        var D = Module.pivekDom;
        var s = D.els[h].style;
        s.left = left + "px";
        s.top = top + "px";
        s.width = width + "px";
        s.height = height + "px";
        s.lineHeight = height + "px";
    },

    // The form is as large as the program says its controls need, so the page
    // scrolls to every one of them and no further.
    pivek_dom_set_area : function(h, width, height) {
        var s = Module.pivekDom.els[h].style;
        s.setProperty("--pivek-width", width + "px");
        s.setProperty("--pivek-height", height + "px");
    },

    pivek_dom_set_grid_cell : function(h, line, column, span) {
        var s = Module.pivekDom.els[h].style;
        s.gridRow = String(line);
        s.gridColumn = column + " / span " + span;
    },

    pivek_dom_set_font : function(h, px, bold) {
        var D = Module.pivekDom;
        var el = D.els[h];
        el.style.setProperty("--pivek-font-size", px + "px");
        el.style.fontWeight = bold ? "bold" : "normal";
        el.pivekFont = D.fontOf(px, bold);
    },

    pivek_dom_set_label_text : function(h, text) {
        var D = Module.pivekDom;
        var t = UTF8ToString(text);
        D.els[h].textContent = t;
    },

    pivek_dom_announce : function(text) { Module.pivekDom.announce(UTF8ToString(text)); },

    pivek_dom_set_hint : function(h,
                                  hint) { Module.pivekDom.els[h].pivekHint = UTF8ToString(hint); },

    pivek_dom_text_width : function(h, text) {
        var D = Module.pivekDom;
        return Math.ceil(D.measure(D.els[h].pivekFont, UTF8ToString(text)).width);
    },

    pivek_dom_line_height : function(h, px, bold) {
        var D = Module.pivekDom;
        var m = D.measure(h ? D.els[h].pivekFont : D.fontOf(px, bold), "Hg");
        if (m.fontBoundingBoxAscent !== undefined) {
            return Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent);
        }
        return Math.ceil(px * 1.2);
    },

    pivek_dom_set_edit_text : function(h,
                                       text) { Module.pivekDom.els[h].value = UTF8ToString(text); },

    pivek_dom_edit_text : function(h) {
        var D = Module.pivekDom;
        return D.newStr(D.els[h].value);
    },

    pivek_dom_focus : function(h) {
        var edit = Module.pivekDom.els[h];
        edit.focus();
        edit.select();
    },

    pivek_dom_set_accessible_name : function(
        h, name) { Module.pivekDom.els[h].setAttribute("aria-label", UTF8ToString(name)); },

    pivek_dom_set_description : function(h, description) {
        var D = Module.pivekDom;
        var el = D.els[h];
        var text = UTF8ToString(description);
        if (el.tagName === "INPUT") el.pivekHint = text;
        if (!el.pivekDescription) {
            el.pivekDescription = document.createElement("span");
            el.pivekDescription.id = "pivek-description-" + h;
            el.pivekDescription.hidden = true;
            D.form.appendChild(el.pivekDescription);
        }
        el.pivekDescription.textContent = text;
        if (text) {
            el.setAttribute("aria-describedby", el.pivekDescription.id);
        } else {
            el.removeAttribute("aria-describedby");
        }
    },

    pivek_dom_show : function(h) {
        var D = Module.pivekDom;
        D.els[h].hidden = false;
        D.shown = true;
    },

    pivek_dom_show_error_dialog : function(title, message, button) {
        var D = Module.pivekDom;
        D.hideTip();
        var back = document.activeElement;
        var dialog = document.createElement("dialog");
        dialog.className = "pivek-dialog";
        dialog.setAttribute("role", "alertdialog");
        dialog.setAttribute("aria-labelledby", "pivek-dialog-title");
        dialog.setAttribute("aria-describedby", "pivek-dialog-message");
        var heading = document.createElement("h1");
        heading.id = "pivek-dialog-title";
        heading.textContent = UTF8ToString(title);
        var body = document.createElement("div");
        body.className = "pivek-dialog-body";
        var icon = document.createElement("span");
        icon.className = "pivek-error-icon";
        icon.setAttribute("aria-hidden", "true");
        var text = document.createElement("p");
        text.id = "pivek-dialog-message";
        text.textContent = UTF8ToString(message);
        body.append(icon, text);
        var ok = document.createElement("button");
        ok.type = "button";
        ok.textContent = UTF8ToString(button);
        var close = function() {
            if (dialog.open) dialog.close();
        };
        ok.addEventListener("click", close);
        // Enter closes the dialog wherever its focus is; Escape closes a modal
        // dialog by itself.
        dialog.addEventListener("keydown", function(e) {
            if (e.key === "Enter") {
                e.preventDefault();
                close();
            }
        });
        dialog.addEventListener("close", function() {
            dialog.remove();
            if (back && back.focus) back.focus();
        });
        var buttons = document.createElement("div");
        buttons.className = "pivek-dialog-buttons";
        buttons.append(ok);
        dialog.append(heading, body, buttons);
        document.body.appendChild(dialog);
        dialog.showModal();
        ok.focus();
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
