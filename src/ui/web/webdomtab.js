// Tab and the focus on pivek's web page, an Emscripten JavaScript library
// beside webdom.js: Tab and Shift+Tab in an edit box go where the program
// says, and a box entered has its text all selected: by the keyboard, and
// by a finger or a pen (a mouse click places the caret, as in the window).

mergeInto(LibraryManager.library, {
    // Tab and Shift+Tab in the edit box of handle h ask the program where to
    // go; where it takes them, the browser's own move is left out.
    $pivekTabAsksProgram : function(edit, h) {
        edit.addEventListener("keydown", function(e) {
            if (e.key !== "Tab" || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
            if (Module["_pivek_web_edit_tab"](h, e.shiftKey ? 1 : 0)) e.preventDefault();
        });
    },

    // A tap into a box that had not the focus selects its whole text, so that
    // what is typed replaces it; a tap into the focused box places the caret.
    $pivekTapSelects : function(edit) {
        var tapped = false;
        edit.addEventListener(
            "pointerdown",
            function(e) { tapped = e.pointerType !== "mouse" && document.activeElement !== edit; });
        // The browser places the caret after the focus; the click comes last.
        edit.addEventListener("click", function() {
            if (!tapped) return;
            tapped = false;
            edit.select();
        });
    },

    // At the start the focus waits until the program has built the window
    // and shown its first results (a moment later, in the same task):
    // entering a box lays the page out, which would then be done twice.
    pivek_dom_focus : function(h) {
        var D = Module.pivekDom;
        var edit = D.els[h];
        if (D.startFocus !== undefined) {
            if (D.startFocus === null) {
                queueMicrotask(function() {
                    var first = D.startFocus;
                    D.startFocus = undefined;
                    first.focus();
                    first.select();
                });
            }
            D.startFocus = edit;
            return;
        }
        edit.focus();
        edit.select();
    },
});
