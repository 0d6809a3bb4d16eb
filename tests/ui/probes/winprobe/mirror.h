// The calculation on an in-memory window that is fed every change the probe
// makes to pivek's window: what each label must show after each keystroke,
// what an interrupted run leaves and which error follows.
#pragma once

#include <optional>
#include <string>

#include "calculate.h"
#include "extended.h"
#include "memorywindow.h"

namespace pivek::winprobe {

class Mirror {
  public:
    void Reset()
    {
        window_.Reset();
        state_ = ModelState{};
        error_.clear();
    }
    // The box's new text after a change by the user: one recalculation.
    void Change(EditId id, const std::string& text)
    {
        window_.edit(id) = text;
        Run();
    }
    void Run()
    {
        error_.clear();
        try {
            Calculate(state_, window_);
        } catch (const FloatError& error) {
            error_ = error.what();
        }
    }
    const std::string& Edit(EditId id) { return window_.edit(id); }
    const std::string& Label(ResultLabel id) const { return window_.label(id); }
    std::optional<NamedColour> Colour(ResultLabel id) const { return window_.colour(id); }
    const std::string& Error() const { return error_; }

  private:
    MemoryWindow window_;
    ModelState state_;
    std::string error_;
};

} // namespace pivek::winprobe
