// The error dialog of pivek's web page, an Emscripten JavaScript library
// beside webdom.js: modal, with the title, the message and one button; Enter
// or Escape closes it, and the focus goes back where it was.

mergeInto(LibraryManager.library, {
    pivek_dom_show_error_dialog : function(title, message, button) {
        var D = Module.pivekDom;
        D.hideTip();
        var back = document.activeElement;
        var dialog = document.createElement("dialog");
        dialog.className = "pivek-dialog";
        dialog.setAttribute("role", "alertdialog");
        dialog.setAttribute("aria-labelledby", "pivek-dialog-title");
        dialog.setAttribute("aria-describedby", "pivek-dialog-message");
        var heading = document.createElement("h2");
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
});
