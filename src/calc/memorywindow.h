// A window held in memory: edit texts to read, result labels to write, each
// label with the colour it was last given, if any.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "windowport.h"

namespace pivek {

class MemoryWindow : public WindowPort {
  public:
    // Edit boxes and result labels as the window holds them at start-up.
    MemoryWindow();

    std::string EditText(EditId edit) override { return edits[Index(edit)]; }
    void SetLabelText(ResultLabel label, std::string_view text) override
    {
        labels[Index(label)].assign(text);
    }
    void SetLabelColour(ResultLabel label, NamedColour colour) override
    {
        colours[Index(label)] = colour;
    }

    // Back to the state at start-up, reusing the text buffers.
    void Reset();

    std::string& edit(EditId id) { return edits[Index(id)]; }
    const std::string& label(ResultLabel id) const { return labels[Index(id)]; }
    std::optional<NamedColour> colour(ResultLabel id) const { return colours[Index(id)]; }

    std::array<std::string, kEditCount> edits;
    std::array<std::string, kResultLabelCount> labels;
    std::array<std::optional<NamedColour>, kResultLabelCount> colours;
};

} // namespace pivek
