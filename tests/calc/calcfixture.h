// A window as the program opens it, with the model it recalculates.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "calculate.h"
#include "memorywindow.h"
#include "model.h"

namespace pivek {

class CalcFixture : public ::testing::Test {
  protected:
    MemoryWindow window;
    ModelState state;

    // Replaces the texts of some edit boxes.
    void Type(std::initializer_list<std::pair<EditId, const char*>> edits)
    {
        for (const auto& [id, text] : edits) window.edit(id) = text;
    }

    // Runs one recalculation; returns the error message of a failed run.
    std::optional<std::string> Run()
    {
        try {
            Calculate(state, window);
        } catch (const FloatError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

    // The window's ten edit texts, as the model reads them.
    TripTexts Texts() const
    {
        TripTexts texts;
        for (EditId id : kAllEdits) texts[Index(id)] = window.edits[Index(id)];
        return texts;
    }

    const std::string& Text(ResultLabel id) const { return window.label(id); }
    std::optional<NamedColour> Colour(ResultLabel id) const { return window.colour(id); }
};

// The nine label texts of a run with the window's initial texts.
inline const std::string kWorkedExample[kResultLabelCount] = {
    "E= 1800 kJ  (100 %)",
    "F= 981 N",
    "mue= 0.00873,  Fr= 8.6 N  (41 %)  Pr= 48 W",
    "Wh= 294 kJ  (16 %)",
    "v= 5.6 m/s",
    "Wa= 154 kJ  (9 %)",
    "Fw= 6.9 N  (34 %)  Pw= 39 W",
    "Reichweite: 87.15 km",
    "Leistung (Reibung+Luftwiderstand) Prw: 86 W (34%)",
};

} // namespace pivek
