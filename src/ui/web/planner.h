// The ride planner on the web page, beside the window: the two boxes of the
// tour check ("Tourlänge", "Reserve") with its two lines, and the chart
// "Reichweite und Leistungsbedarf nach Geschwindigkeit" with its table. It
// computes from the window's ten edit texts and the window's decimal
// separator, with the tour check and the chart of src/plan, and shows what
// plannerview.h makes of them through webdomplanner.js. It recomputes on
// every change of any of the twelve boxes' texts and when the browser's
// languages change. A computation that fails shows its message in place of
// its line or chart; the planner never opens the error dialog.
#pragma once

namespace pivek {
class TForm_pivek;
}

namespace pivek::webplanner {

// Puts the planner's section on the page after the window's form and shows
// its first results; called once, after the window has been shown. The
// section comes once the window with its first results has been painted;
// the page's "pivek-planner" event on the document tells that it is there.
void Open(const TForm_pivek& window);

// Recomputes from the twelve texts and shows the results (nothing before
// the section is there).
void Update();

} // namespace pivek::webplanner

// Called by the page.
extern "C" {
// A box's text changed, or the browser's languages did.
void pivek_web_planner_changed();
}
