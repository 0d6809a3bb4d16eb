// Tab and the focus on pivek's web page, an Emscripten JavaScript library
// beside webdom.js: Tab and Shift+Tab in an edit box go where the program
// says, and a box entered has its text all selected.

mergeInto(LibraryManager.library, {
    // Tab and Shift+Tab in the edit box of handle h ask the program where to
    // go; where it takes them, the browser's own move is left out.
    $pivekTabAsksProgram : function(edit, h) {
        edit.addEventListener("keydown", function(e) {
            if (e.key !== "Tab" || e.ctrlKey || e.altKey || e.metaKey || e.isComposing) return;
            if (Module["_pivek_web_edit_tab"](h, e.shiftKey ? 1 : 0)) e.preventDefault();
        });
    },

    pivek_dom_focus : function(h) {
        var edit = Module.pivekDom.els[h];
        edit.focus();
        edit.select();
    },
});
