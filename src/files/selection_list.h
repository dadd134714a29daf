// The selection list List1: the caption of Label3 is its mode, and a click on
// a row acts by that mode on the layer rows or the library names it lists.
#pragma once

#include "model/controls.h"
#include "model/records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pel {

struct AppState;
struct Routines;

inline constexpr const char* HatchFilter = "Pelmora Hatch (*.pmh)|*.pmh";
inline constexpr const char* AssociateFilter = "Pelmora Associate (*.pma)|*.pma";
inline constexpr const char* MultiLineFilter = "Multiple Lines (*.pmm)|*.pmm";

// A click on row `index`. The caption is compared exactly with the fifteen
// modes in a fixed order and the first that matches acts; under any other
// caption ("Add Layer", "Selection List") the click does nothing.
void list1Click(AppState& s, int index);

// Fills List1 under `mode` with the names of a library's rows 0..count-1: a
// name whenever it differs from the one listed just before, so each pattern
// or style, its rows appended together, is listed once in the order it came.
// Removed rows ("??????") and rows of no library (an empty name) are passed
// over. `current` ends holding the last
// name listed, "??????" when there was none.
template <typename Element>
void listLibraryNames(Controls& ui, const char* mode, const std::vector<Element>& rows, int32_t count,
                      std::string Element::*name, std::string& current) {
    ui.label3 = mode;
    ui.list1.clear();
    ui.list1Index = -1;
    current = NoName;
    const int32_t used = std::min(count, static_cast<int32_t>(rows.size()));
    for (int32_t i = 0; i < used; ++i) {
        const std::string& n = rows[static_cast<size_t>(i)].*name;
        if (n.empty() || n == NoName || n == current) continue;
        current = n;
        ui.list1.push_back(n);
    }
}

void installSelectionList(Routines& r);

} // namespace pel
