// The hint pop-up of pivek's web page, an Emscripten JavaScript library
// beside webdom.js: one pop-up for the page, shown beside the mouse pointer
// after a rest, below a label after a long press of a finger or a pen, and
// below an edit box entered where there is no mouse. Escape, scrolling and
// leaving hide it.

mergeInto(LibraryManager.library, {
    // Adds the pop-up and its handling to the shared state D.
    $pivekHintInit : function(D) {
        D.hoverTimer = 0;
        D.pressTimer = 0;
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

        // A label's hint: beside the pointer resting on it, or below it after
        // a long press of a finger or a pen.
        D.hintOnPointer = function(label) {
            label.addEventListener("mouseenter", function(e) {
                if (!label.pivekHint) return;
                clearTimeout(D.hoverTimer);
                var x = e.clientX;
                var y = e.clientY + 20;
                D.hoverTimer = setTimeout(function() { D.showTip(label.pivekHint, x, y); }, 500);
            });
            label.addEventListener("mouseleave", D.hideTip);
            label.addEventListener("pointerdown", function(e) {
                if (e.pointerType === "mouse" || !label.pivekHint) return;
                clearTimeout(D.pressTimer);
                var r = label.getBoundingClientRect();
                D.pressTimer =
                    setTimeout(function() { D.showTip(label.pivekHint, r.left, r.bottom + 4); },
                               500);
            });
            label.addEventListener("pointerup", function() { clearTimeout(D.pressTimer); });
            label.addEventListener("pointercancel", function() { clearTimeout(D.pressTimer); });
            label.addEventListener("contextmenu", function(e) {
                if (label.pivekHint && D.noMouse.matches) e.preventDefault();
            });
        };

        // An edit box's hint: where there is no mouse, entering the box shows
        // it below the box.
        D.hintOnFocus = function(edit) {
            edit.addEventListener("focus", function() {
                if (!D.noMouse.matches || !edit.pivekHint) return;
                var r = edit.getBoundingClientRect();
                D.showTip(edit.pivekHint, r.left, r.bottom + 4);
            });
            edit.addEventListener("blur", D.hideTip);
        };
    },

    pivek_dom_set_hint : function(h,
                                  hint) { Module.pivekDom.els[h].pivekHint = UTF8ToString(hint); },
});
