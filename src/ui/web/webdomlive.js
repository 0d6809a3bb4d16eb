// The live region of pivek's web page, an Emscripten JavaScript library
// beside webdom.js: an element off the screen whose new text a screen
// reader reads out, politely, once the page has shown.

mergeInto(LibraryManager.library, {
    // Adds the live region's handling to the shared state D.
    $pivekLiveInit : function(D) {
        D.sayTimer = 0;
        // The region itself, placed on the page with the form.
        D.newLiveRegion = function() {
            D.live = document.createElement("div");
            D.live.className = "pivek-offscreen";
            D.live.id = "pivek-live";
            D.live.setAttribute("aria-live", "polite");
            return D.live;
        };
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
    },

    pivek_dom_announce : function(text) { Module.pivekDom.announce(UTF8ToString(text)); },
});
