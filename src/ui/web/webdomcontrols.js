// The controls of pivek's web page, an Emscripten JavaScript library beside
// webdom.js: the labels and edit boxes, their places, fonts, colours and
// texts, what a screen reader reads of them, and the texts' measure.

mergeInto(LibraryManager.library, {
    pivek_dom_new_label : function(form) {
        var D = Module.pivekDom;
        var label = document.createElement("span");
        label.className = "pivek-label";
        D.hintOnPointer(label);
        D.els[form].appendChild(label);
        return D.add(label);
    },

    pivek_dom_new_edit__deps : [ "$pivekTabAsksProgram", "$pivekTapSelects" ],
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
        pivekTabAsksProgram(edit, h);
        pivekTapSelects(edit);
        D.els[form].appendChild(edit);
        return h;
    },

    pivek_dom_set_id : function(h, id) { Module.pivekDom.els[h].id = UTF8ToString(id); },

    pivek_dom_set_background : function(h, colour) {
        var D = Module.pivekDom;
        D.els[h].style.backgroundColor = UTF8ToString(colour);
        // The page around the window, and the summary bar over it, in the
        // window's colour.
        if (D.els[h] === D.form) {
            document.documentElement.style.backgroundColor = UTF8ToString(colour);
            D.bar.style.backgroundColor = UTF8ToString(colour);
        }
    },

    pivek_dom_set_text_colour : function(
        h, colour) { Module.pivekDom.els[h].style.color = UTF8ToString(colour); },

    // A label's bounds are set again with each new text, mostly as they
    // were: only what changed is written (each write parses its length).
    pivek_dom_set_bounds : function(h, left, top, width, height) {
        var D = Module.pivekDom;
        var el = D.els[h];
        var s = el.style;
        var b = el.pivekBounds || (el.pivekBounds = {});
        if (b.left !== left) s.left = D.px(left);
        if (b.top !== top) s.top = D.px(top);
        if (b.width !== width) s.width = D.px(width);
        if (b.height !== height) {
            s.height = D.px(height);
            s.lineHeight = D.px(height);
        }
        b.left = left;
        b.top = top;
        b.width = width;
        b.height = height;
    },

    pivek_dom_set_grid_cell : function(h, line, column, span) {
        var s = Module.pivekDom.els[h].style;
        s.gridRow = String(line);
        s.gridColumn = column + " / span " + span;
    },

    pivek_dom_set_font : function(h, px, bold) {
        var D = Module.pivekDom;
        var el = D.els[h];
        if (el === D.form) {
            // The window font is the user's font size: the window's pixels
            // grow with it, its proportions kept.
            D.windowPx = px;
            el.style.setProperty("--pivek-unit", "calc(1rem / " + px + ")");
        }
        el.style.setProperty("--pivek-font-size", D.px(px));
        el.style.fontWeight = bold ? "bold" : "normal";
        el.pivekFont = D.fontOf(px, bold);
    },

    pivek_dom_set_label_text : function(h, text) {
        var D = Module.pivekDom;
        D.setText(D.els[h], UTF8ToString(text));
    },

    pivek_dom_text_width : function(h, text) {
        var D = Module.pivekDom;
        return D.textWidth(D.els[h].pivekFont, UTF8ToString(text));
    },

    pivek_dom_line_height : function(h, px, bold) {
        var D = Module.pivekDom;
        var font = h ? D.els[h].pivekFont : D.fontOf(px, bold);
        var height = D.lineHeights.get(font);
        if (height === undefined) {
            var m = D.measure(font, "Hg");
            height = m.fontBoundingBoxAscent !== undefined
                         ? Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent)
                         : Math.ceil(px * 1.2);
            D.lineHeights.set(font, height);
        }
        return height;
    },

    pivek_dom_set_edit_text : function(h,
                                       text) { Module.pivekDom.els[h].value = UTF8ToString(text); },

    pivek_dom_edit_text : function(h) {
        var D = Module.pivekDom;
        return D.newStr(D.els[h].value);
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
});
