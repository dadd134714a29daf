// The selection list List1: the caption of Label3 is its mode, and a click on
// a row acts by that mode on the layer rows or the library names it lists.
#pragma once

#include <string>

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

void installSelectionList(Routines& r);

} // namespace pel
