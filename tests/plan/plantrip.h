// Trips for the planner's tests: the window's start texts with some boxes
// changed, held as texts that the planner reads through views.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "formcontent.h"
#include "model.h"

namespace pivek::plan {

struct Trip {
    std::array<std::string, kEditCount> texts;

    // The start texts with the given boxes changed.
    Trip(std::initializer_list<std::pair<EditId, const char*>> changes = {})
    {
        for (EditId id : kAllEdits) texts[Index(id)] = InitialEditText(id);
        for (const auto& [id, text] : changes) texts[Index(id)] = text;
    }

    TripTexts View() const
    {
        TripTexts view;
        for (EditId id : kAllEdits) view[Index(id)] = texts[Index(id)];
        return view;
    }
};

} // namespace pivek::plan
