// The snap and selection subsystem's entries in the routine table, the snaps'
// routines among them.
#include "snapselect/snapselect.h"

#include "core/buttons.h"
#include "model/one_shot_snaps.h"
#include "model/routines.h"
#include "snapselect/filter_dialog.h"
#include "snapselect/pick.h"
#include "snapselect/snap_requests.h"
#include "snapselect/snaps.h"
#include "snapselect/window_corners.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace pel {

namespace {

void clickSnapButton(AppState& s, size_t i) { snapButtonClick(s, OneShotSnaps[i]); }

// The command of each snap's button, in the table's order.
constexpr auto SnapButtonCommands = routinesByIndex<clickSnapButton, OneShotSnapCount>();

// The routine of each snap, by the code its record parks, at the record's
// place in the snap table. Whether each place is filled is kept beside the
// routines: a compiler building for the sanitizers does not fold a function's
// address compared with null.
struct SnapRoutineTable {
    std::array<Routine, OneShotSnapCount> routines{};
    std::array<bool, OneShotSnapCount> filled{};
    constexpr void file(size_t place, Routine routine) {
        routines[place] = routine;
        filled[place] = true;
    }
};
constexpr SnapRoutineTable SnapRoutines = [] {
    SnapRoutineTable t;
    t.file(snapIndexOf("sp"), snapPoint);
    t.file(snapIndexOf("so"), snapObject);
    t.file(snapIndexOf("sm"), snapMidpoint);
    t.file(snapIndexOf("si"), snapIntersection);
    t.file(snapIndexOf("sn"), snapPerpendicular);
    t.file(snapIndexOf("st"), snapTangent);
    t.file(snapIndexOf("sf"), snapPercentage);
    return t;
}();
static_assert(std::ranges::all_of(SnapRoutines.filled, [](bool filled) { return filled; }),
              "every snap of the table has its routine here");

} // namespace

void installSnapSelect(Routines& r) {
    registerFunction(r, ObjectSelectFunction);
    registerFunction(r, WindowSelectFunction);
    registerFunction(r, WindowSelectFilteredFunction);
    r.windowCornerClick = windowCornerClick;
    r.windowCornerPreview = windowCornerPreview;

    r.snaps.assign(SnapRoutines.routines.begin(), SnapRoutines.routines.end());
    r.pickObject = pickObject;

    for (size_t i = 0; i < OneShotSnapCount; ++i) r.commands[OneShotSnaps[i].button.control] = SnapButtonCommands[i];
    r.boxes["snapper"] = {snapperClick, snapperKeyPress, snapperLostFocus};

    // Select Last starts Object Select from a button of its own, which no
    // function's record carries.
    r.commands["funksl"] = clickSelectLast;

    // Window Select, Window Select Filtered and the filter dialog.
    installFilterDialog(r);
}

} // namespace pel
