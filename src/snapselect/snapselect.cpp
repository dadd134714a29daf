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
// place in the snap table.
constexpr std::array<Routine, OneShotSnapCount> SnapRoutines = [] {
    std::array<Routine, OneShotSnapCount> r{};
    r[snapIndexOf("sp")] = snapPoint;
    r[snapIndexOf("so")] = snapObject;
    r[snapIndexOf("sm")] = snapMidpoint;
    r[snapIndexOf("si")] = snapIntersection;
    r[snapIndexOf("sn")] = snapPerpendicular;
    r[snapIndexOf("st")] = snapTangent;
    r[snapIndexOf("sf")] = snapPercentage;
    return r;
}();
static_assert(std::ranges::none_of(SnapRoutines, [](Routine r) { return r == nullptr; }),
              "every snap of the table has its routine here");

} // namespace

void installSnapSelect(Routines& r) {
    registerFunction(r, ObjectSelectFunction);
    registerFunction(r, WindowSelectFunction);
    registerFunction(r, WindowSelectFilteredFunction);
    r.windowCornerClick = windowCornerClick;
    r.windowCornerPreview = windowCornerPreview;

    r.snaps.assign(SnapRoutines.begin(), SnapRoutines.end());
    r.pickObject = pickObject;

    for (size_t i = 0; i < OneShotSnapCount; ++i) r.commands[OneShotSnaps[i].button.control] = SnapButtonCommands[i];
    r.boxes["snapper"] = {snapperClick, snapperKeyPress, snapperLostFocus};

    // Select Last starts Object Select from a button of its own, which no
    // function's record carries.
    r.commands["funksl"] = functionButtonCommand("funksl");

    // Window Select, Window Select Filtered and the filter dialog.
    installFilterDialog(r);
}

} // namespace pel
