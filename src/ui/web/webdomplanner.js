// The ride planner of pivek's web page, an Emscripten JavaScript library
// beside webdom.js: the section after the window's form with the tour
// check's two boxes and lines, the chart "Reichweite und Leistungsbedarf nach
// Geschwindigkeit" as inline SVG with its table, and the reports of changes
// back to the program (planner.cpp). The program hands over everything to
// show as JSON (plannerview.h): texts, places, colours. They are set on the
// elements as text and attributes, never read as markup; an element is made
// once and then only changed where its value has changed, so that a
// keystroke costs little.

mergeInto(LibraryManager.library, {
    $pivekPlannerDraw : function(P) {
        var svgNs = "http://www.w3.org/2000/svg";
        P.svgEl = function(tag, className) {
            var el = document.createElementNS(svgNs, tag);
            if (className) el.setAttribute("class", className);
            return el;
        };
        P.el = function(tag, className) {
            var el = document.createElement(tag);
            if (className) el.className = className;
            return el;
        };
        // An attribute, a style property or the text, set only when it changes.
        P.attr = function(el, name, value) {
            var cache = el.pivekAttrs || (el.pivekAttrs = {});
            value = String(value);
            if (cache[name] === value) return;
            cache[name] = value;
            if (value === "")
                el.removeAttribute(name);
            else
                el.setAttribute(name, value);
        };
        // (The value as given is kept: the browser's own form of a colour
        // differs from the program's.)
        P.style = function(el, name, value) {
            var cache = el.pivekStyles || (el.pivekStyles = {});
            if (cache[name] === value) return;
            cache[name] = value;
            el.style[name] = value;
        };
        P.text = function(el, value) {
            if (el.pivekText === value) return;
            el.pivekText = value;
            Module.pivekDom.setText(el, value);
        };
        P.hide = function(el, hidden) { P.attr(el, "hidden", hidden ? "hidden" : ""); };
        // The group's first n children made by `make`, surplus ones removed.
        P.pool = function(group, n, make) {
            var kids = group.pivekKids || (group.pivekKids = []);
            while (kids.length < n) {
                var el = make();
                group.appendChild(el);
                kids.push(el);
            }
            while (kids.length > n) group.removeChild(kids.pop());
            return kids;
        };
        P.kindClass = function(kind) {
            return kind.split(" ").map(function(k) { return "pivek-chart-" + k; }).join(" ");
        };

        // A result line: its text, and its colour also in words for those who
        // do not see it.
        P.newLine = function(id) {
            var line = P.el("p", "pivek-plan-line");
            line.id = id;
            line.pivekText = P.el("span");
            line.pivekText.id = id + "-text";
            line.pivekWords = P.el("span", "pivek-offscreen");
            line.append(line.pivekText, line.pivekWords);
            return line;
        };
        P.showLine = function(line, v) {
            P.text(line.pivekText, v.text);
            P.text(line.pivekWords, v.words ? " (" + v.words + ")" : "");
            P.style(line, "backgroundColor", v.background);
            P.style(line, "color", v.colour);
            line.classList.toggle("pivek-plan-coloured", v.background !== "");
            line.classList.toggle("pivek-plan-error", v.error);
        };

        // A line and a text of the chart at their places, with their kinds.
        P.drawLine = function(el, l) {
            P.attr(el, "x1", l.x1);
            P.attr(el, "y1", l.y1);
            P.attr(el, "x2", l.x2);
            P.attr(el, "y2", l.y2);
            P.attr(el, "class", P.kindClass(l.kind));
        };
        P.drawText = function(el, t) {
            P.attr(el, "x", t.x);
            P.attr(el, "y", t.y);
            P.attr(el, "text-anchor", t.anchor);
            P.attr(el, "transform",
                   t.rotate ? "rotate(" + t.rotate + " " + t.x + " " + t.y + ")" : "");
            P.attr(el, "class", P.kindClass(t.kind));
            P.text(el, t.text);
        };

        P.showChart = function(c) {
            P.chart = c;
            var drawn = c.message === "";
            P.hide(P.svg, !drawn);
            P.hide(P.legend, !drawn);
            P.hide(P.message, drawn);
            P.text(P.message, c.message);
            P.attr(P.svg, "viewBox", "0 0 " + c.width + " " + c.height);

            P.pool(P.lines, c.lines.length, function() { return P.svgEl("line"); })
                .forEach(function(el, i) { P.drawLine(el, c.lines[i]); });
            P.pool(P.paths, c.paths.length, function() { return P.svgEl("path"); })
                .forEach(function(el, i) {
                    P.attr(el, "d", c.paths[i].d);
                    P.attr(el, "class", P.kindClass("line " + c.paths[i].kind));
                });
            P.pool(P.texts, c.texts.length, function() { return P.svgEl("text"); })
                .forEach(function(el, i) { P.drawText(el, c.texts[i]); });
            P.pool(P.points, c.points.length, P.newPoint).forEach(function(g, i) {
                var p = c.points[i];
                P.attr(g, "data-kmh", p.kmh);
                P.showMark(g.pivekRange, p.range, "cx", "cy", p.x, 0);
                P.showMark(g.pivekPower, p.power, "x", "y", p.x, P.powerHalf);
            });
            P.pool(P.legend, c.legend.length, function() { return P.el("span"); })
                .forEach(function(el, i) {
                    P.attr(el, "class", "pivek-chart-key pivek-chart-key-" + c.legend[i].kind);
                    P.text(el, c.legend[i].text);
                });
            P.showTable(c.table);
            P.select(P.selected);
        };

        // The typed speed's mark, apart from the chart: a keystroke in the
        // speed's box changes it alone.
        P.showTyped = function(t) {
            P.hide(P.typedLine, !t);
            P.hide(P.typedText, !t);
            if (!t) return;
            P.drawLine(P.typedLine, t.line);
            P.drawText(P.typedText, t.text);
        };

        // A point: the range as a circle, the power as a square, each with
        // its values as a title that shows on hover.
        P.powerHalf = 3.5;
        P.newPoint = function() {
            var g = P.svgEl("g", "pivek-chart-point");
            g.pivekRange = P.svgEl("circle", "pivek-chart-range");
            g.pivekRange.setAttribute("r", "4");
            g.pivekPower = P.svgEl("rect", "pivek-chart-power");
            g.pivekPower.setAttribute("width", String(2 * P.powerHalf));
            g.pivekPower.setAttribute("height", String(2 * P.powerHalf));
            [g.pivekRange, g.pivekPower].forEach(function(mark) {
                mark.pivekTitle = P.svgEl("title");
                mark.appendChild(mark.pivekTitle);
                g.appendChild(mark);
            });
            return g;
        };
        P.showMark = function(el, mark, xName, yName, x, half) {
            P.hide(el, !mark);
            if (!mark) return;
            P.attr(el, xName, x - half);
            P.attr(el, yName, mark.y - half);
            // A colour of the thresholds, or none: the neutral one of the
            // style sheet.
            P.style(el, "fill", mark.fill);
            P.text(el.pivekTitle, mark.title);
        };

        P.showTable = function(t) {
            P.text(P.caption, t.caption);
            P.pool(P.headRow, t.header.length, function() {
                 var th = P.el("th");
                 th.scope = "col";
                 return th;
             }).forEach(function(th, i) { P.text(th, t.header[i]); });
            P.pool(P.body, t.rows.length, function() {
                 var tr = P.el("tr");
                 var th = P.el("th");
                 th.scope = "row";
                 tr.append(th, P.el("td"), P.el("td"));
                 return tr;
             }).forEach(function(tr, i) {
                var row = t.rows[i];
                for (var j = 0; j < 3; ++j) P.text(tr.children[j], row[j] || "");
            });
        };

        // The point whose values show below the chart (by its km/h), or none.
        P.select = function(kmh) {
            var c = P.chart;
            var index = -1;
            if (c && c.message === "") {
                for (var i = 0; i < c.points.length; ++i) {
                    if (c.points[i].kmh === kmh) index = i;
                }
            }
            P.selected = index >= 0 ? kmh : null;
            P.hide(P.cursor, index < 0);
            P.hide(P.readout, index < 0);
            if (index < 0) return;
            var p = c.points[index];
            P.attr(P.cursor, "x1", p.x);
            P.attr(P.cursor, "x2", p.x);
            P.attr(P.cursor, "y1", 0);
            P.attr(P.cursor, "y2", c.height);
            P.text(P.readout, p.readout);
        };
        // The point nearest to where the pointer is, along the speed.
        P.selectAt = function(clientX, clientY) {
            var c = P.chart;
            var m = P.svg.getScreenCTM();
            if (!c || !m || c.points.length === 0) return;
            var at = new DOMPoint(clientX, clientY).matrixTransform(m.inverse());
            var best = c.points[0];
            c.points.forEach(function(p) {
                if (Math.abs(p.x - at.x) < Math.abs(best.x - at.x)) best = p;
            });
            P.select(best.kmh);
        };
        P.step = function(key) {
            var c = P.chart;
            if (!c || c.points.length === 0) return false;
            var first = c.points[0].kmh, last = c.points[c.points.length - 1].kmh;
            var at = P.selected === null ? null : P.selected;
            var to = {
                ArrowLeft : at === null ? last : Math.max(first, at - 1),
                ArrowDown : at === null ? last : Math.max(first, at - 1),
                ArrowRight : at === null ? first : Math.min(last, at + 1),
                ArrowUp : at === null ? first : Math.min(last, at + 1),
                Home : first,
                End : last,
                Escape : null,
            };
            if (!(key in to)) return false;
            P.select(to[key]);
            return true;
        };
    },

    pivek_dom_planner_open__deps : [ "$pivekPlannerDraw", "$pivekTapSelects" ],
    pivek_dom_planner_open : function(texts) {
        var D = Module.pivekDom;
        var t = JSON.parse(UTF8ToString(texts));
        var P = (D.planner = {boxes : [], selected : null});
        pivekPlannerDraw(P);

        var section = P.el("section", "pivek-planner");
        section.id = "planner";
        section.setAttribute("aria-labelledby", "planner-heading");
        var heading = P.el("h2");
        heading.id = "planner-heading";
        heading.textContent = t.heading;

        var boxes = P.el("div", "pivek-planner-boxes");
        t.boxes.forEach(function(b) {
            var label = P.el("label");
            label.htmlFor = b.id;
            label.textContent = b.caption;
            var input = P.el("input", "pivek-planner-edit");
            input.id = b.id;
            input.type = "text";
            input.value = b.start;
            input.setAttribute("inputmode", "decimal");
            input.setAttribute("autocomplete", "off");
            input.setAttribute("autocorrect", "off");
            input.setAttribute("autocapitalize", "off");
            input.spellcheck = false;
            // As in the window's boxes: a tap selects the text to be replaced.
            pivekTapSelects(input);
            var unit = P.el("span", "pivek-planner-unit");
            unit.id = b.id + "-unit";
            unit.textContent = b.unit;
            input.setAttribute("aria-describedby", unit.id);
            boxes.append(label, input, unit);
            P.boxes.push(input);
        });
        P.arrival = P.newLine("planner-arrival");
        P.fastest = P.newLine("planner-fastest");

        // The chart, with its title, legend, the values of the point chosen,
        // the message in its place when there is none, and the table.
        var figure = P.el("figure", "pivek-chart");
        figure.setAttribute("aria-labelledby", "planner-chart-title");
        var title = P.el("h3");
        title.id = "planner-chart-title";
        title.textContent = t.chartTitle;
        var help = P.el("p", "pivek-offscreen");
        help.id = "planner-chart-help";
        help.textContent = t.chartHelp;
        P.svg = P.svgEl("svg", "pivek-chart-svg");
        P.svg.id = "planner-chart";
        P.svg.setAttribute("role", "img");
        P.svg.setAttribute("aria-labelledby", "planner-chart-title");
        P.svg.setAttribute("aria-describedby", "planner-chart-help planner-chart-readout");
        P.svg.setAttribute("tabindex", "0");
        P.lines = P.svgEl("g");
        P.paths = P.svgEl("g");
        P.texts = P.svgEl("g");
        P.cursor = P.svgEl("line", "pivek-chart-cursor");
        P.points = P.svgEl("g");
        P.typedLine = P.svgEl("line");
        P.typedText = P.svgEl("text");
        P.svg.append(P.lines, P.typedLine, P.paths, P.texts, P.typedText, P.cursor, P.points);
        P.legend = P.el("p", "pivek-chart-legend");
        P.readout = P.el("p", "pivek-chart-readout");
        P.readout.id = "planner-chart-readout";
        P.message = P.el("p", "pivek-chart-message");
        P.message.id = "planner-chart-message";
        var details = P.el("details", "pivek-chart-table");
        var summary = P.el("summary");
        summary.textContent = t.tableSummary;
        var table = P.el("table");
        table.id = "planner-table";
        P.caption = P.el("caption");
        var head = P.el("thead");
        P.headRow = P.el("tr");
        head.appendChild(P.headRow);
        P.body = P.el("tbody");
        table.append(P.caption, head, P.body);
        details.append(summary, table);
        figure.append(title, help, P.svg, P.legend, P.readout, P.message, details);

        section.append(heading, boxes, P.arrival, P.fastest, figure);
        D.form.after(section);
        if (D.placeFollower) D.placeFollower();

        // Hover and tap show a point's values; the arrow keys walk the points.
        P.svg.addEventListener("pointermove", function(e) {
            if (e.pointerType === "mouse") P.selectAt(e.clientX, e.clientY);
        });
        P.svg.addEventListener("pointerdown", function(e) { P.selectAt(e.clientX, e.clientY); });
        P.svg.addEventListener("keydown", function(e) {
            if (e.ctrlKey || e.altKey || e.metaKey) return;
            if (P.step(e.key)) e.preventDefault();
        });

        // Every change of any of the twelve boxes, by the user or by a script
        // that sends the (bubbling) input event, once the window has taken it
        // at the box; and another language, after the window has taken its
        // separator.
        var changed = function() { Module["_pivek_web_planner_changed"](); };
        document.addEventListener("input", function(e) {
            var box = e.target;
            if (P.boxes.indexOf(box) >= 0 || (box.tagName === "INPUT" && D.form.contains(box))) {
                changed();
            }
        });
        window.addEventListener("languagechange", changed);
    },

    pivek_dom_planner_text : function(box) {
        var D = Module.pivekDom;
        return D.newStr(D.planner.boxes[box].value);
    },

    pivek_dom_planner_show : function(view) {
        var P = Module.pivekDom.planner;
        var v = JSON.parse(UTF8ToString(view));
        P.showLine(P.arrival, v.arrival);
        P.showLine(P.fastest, v.fastest);
        // (None while the chart drawn last is still the one to show.)
        if (v.chart) P.showChart(v.chart);
        P.showTyped(v.typed);
        // The section is there with its first results (for values.js).
        if (!P.ready) {
            P.ready = true;
            document.dispatchEvent(new Event("pivek-planner"));
        }
    },
});
