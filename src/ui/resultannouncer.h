// What a screen reader hears of the results without leaving the box the user
// types in, and when: the range line and the power line, each with its colour
// in words, read out once the typing pauses. The same on every window system;
// the window system only reads the text out (TForm::Announce).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit.h"

namespace pivek {

// A summary line as the window shows it: its text, and its colour in words
// (empty while it has none).
struct SpokenLine {
    std::string_view text;
    std::string_view colourWords;
};

// The range line and then the power line, each followed by a comma, its
// colour and a full stop: "Reichweite: 34,63 km, gelb. Leistung
// (Reibung+Luftwiderstand) Prw: 290 W (116%), rot." A power line without
// text (no rated power) is left out, as the window shows no power then.
std::string ResultAnnouncement(SpokenLine range, SpokenLine power);

// How long the user's changes must pause before the results are read out.
inline constexpr int kAnnouncementPauseMs = 500;

// When the results are read out: kAnnouncementPauseMs after the last change
// by the user, and only when the announcement differs from the one read out
// last. The recalculation itself runs on every change; only reading out
// waits.
class ResultAnnouncer {
  public:
    // `current`: the announcement of the results on show. `announce`: reads
    // a text out.
    ResultAnnouncer(std::function<std::string()> current,
                    std::function<void(std::string_view)> announce);

    // The window calculated the results itself (when it was activated): they
    // are on show without being news. Nothing is read out for them, and a
    // pause that was pending is over.
    void Shown();
    // The user changed the results: they are read out after the pause,
    // which starts anew.
    void Changed();
    // A recalculation failed: its error box speaks for it. Nothing is read
    // out for it, and the next results are read out even where they equal
    // those read out before.
    void Failed();

    // The timer that measures the pause, for tests.
    const TTimer& PauseTimer() const { return pause_; }

  private:
    void PauseEnded();

    std::function<std::string()> current_;
    std::function<void(std::string_view)> announce_;
    TTimer pause_;
    // What was read out last, or shown as known; none after a failure.
    std::optional<std::string> heard_;
};

} // namespace pivek
