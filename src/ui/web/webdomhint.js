// The hints of pivek's web page, an Emscripten JavaScript library beside
// webdom.js. In the window's layout, one pop-up for the page shows a label's
// hint after the mouse has rested on the label, below all controls, where it
// covers none of them; Escape, scrolling and leaving hide it. In one column
// (a narrow or a touch screen) a button beside each label with a hint opens
// the hint on the line below the label and closes it again; nothing pops up
// there, entering a box neither.

mergeInto(LibraryManager.library, {
    // Adds the hints' handling to the shared state D.
    $pivekHintInit : function(D) {
        D.hoverTimer = 0;
        D.tip = document.createElement("div");
        D.tip.className = "pivek-hint";
        D.tip.setAttribute("role", "tooltip");
        D.tip.id = "pivek-hint";
        D.tip.hidden = true;
        D.oneColumn = function() { return D.form && D.form.classList.contains("pivek-narrow"); };
        // The pop-up below the controls of the form, as near the label as the
        // viewport lets it be.
        D.showTip = function(label) {
            var text = label.pivekHint;
            if (!text || D.oneColumn()) return;
            D.tip.textContent = text;
            D.tip.hidden = false;
            var form = D.form.getBoundingClientRect();
            var bottom = form.top;
            var controls = D.form.querySelectorAll(".pivek-label, .pivek-edit");
            for (var i = 0; i < controls.length; ++i) {
                bottom = Math.max(bottom, controls[i].getBoundingClientRect().bottom);
            }
            var w = D.tip.offsetWidth;
            var vw = document.documentElement.clientWidth;
            var r = label.getBoundingClientRect();
            var left = Math.max(0, Math.min(r.left, vw - w));
            D.tip.style.left = left - form.left + "px";
            D.tip.style.top = bottom - form.top + D.tip.offsetHeight / 2 + "px";
        };
        D.hideTip = function() {
            clearTimeout(D.hoverTimer);
            D.tip.hidden = true;
        };
        document.addEventListener("keydown", function(e) {
            if (e.key === "Escape") D.hideTip();
        });
        document.addEventListener("scroll", D.hideTip, {passive : true});

        // A label's hint once the mouse has rested on it.
        D.hintOnPointer = function(label) {
            label.addEventListener("mouseenter", function() {
                if (!label.pivekHint || D.oneColumn()) return;
                clearTimeout(D.hoverTimer);
                D.hoverTimer = setTimeout(function() { D.showTip(label); }, 500);
            });
            label.addEventListener("mouseleave", D.hideTip);
        };

        // The button beside a label that opens and closes its hint inline,
        // and the hint's line, below the label in the column.
        D.inlineHint = function(label) {
            if (label.pivekHintButton) return label.pivekHintLine;
            var line = document.createElement("p");
            line.className = "pivek-inline-hint";
            line.id = "pivek-hint-" + label.id;
            line.hidden = true;
            var button = document.createElement("button");
            button.type = "button";
            button.className = "pivek-info";
            button.id = "pivek-info-" + label.id;
            button.setAttribute("aria-expanded", "false");
            button.setAttribute("aria-controls", line.id);
            // Read as "Hinweis zu" and the label's text.
            var name = document.createElement("span");
            name.className = "pivek-offscreen";
            name.textContent = "Hinweis zu";
            var mark = document.createElement("span");
            mark.setAttribute("aria-hidden", "true");
            mark.textContent = "i";
            button.append(name, mark);
            button.setAttribute("aria-labelledby", button.id + " " + label.id);
            button.addEventListener("click", function() {
                var open = line.hidden;
                line.hidden = !open;
                button.setAttribute("aria-expanded", String(open));
                // A hint in the summary bar: the bar stays at the top of the
                // page while one is open, and the page goes there.
                if (line.parentNode === D.bar) {
                    var anyOpen = D.bar.querySelector(".pivek-inline-hint:not([hidden])") !== null;
                    D.bar.classList.toggle("pivek-hint-open", anyOpen);
                    if (open) D.bar.scrollIntoView({block : "nearest"});
                }
            });
            // In the column's grid: the button in the last column of the
            // label's line, the hint on the line below it (in the summary
            // bar they follow the label as they come).
            var row = Number(label.style.gridRowStart);
            if (row > 0 && label.parentNode === D.form) {
                button.style.gridRow = String(row);
                line.style.gridRow = String(row + 1);
            }
            label.after(button, line);
            label.pivekHintButton = button;
            label.pivekHintLine = line;
            return line;
        };
    },

    pivek_dom_set_hint : function(h, hint) {
        var D = Module.pivekDom;
        var label = D.els[h];
        var text = UTF8ToString(hint);
        label.pivekHint = text;
        if (text) {
            D.inlineHint(label).textContent = text;
        } else if (label.pivekHintButton) {
            label.pivekHintButton.remove();
            label.pivekHintLine.remove();
            label.pivekHintButton = label.pivekHintLine = null;
        }
    },
});
