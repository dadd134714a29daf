#include "snapselect/snapselect.h"

#include "core/buttons.h"
#include "model/routines.h"
#include "snapselect/filter_dialog.h"
#include "snapselect/pick.h"
#include "snapselect/snap_requests.h"
#include "snapselect/snaps.h"
#include "snapselect/window_corners.h"

namespace pel {

void installSnapSelect(Routines& r) {
    registerFunction(r, ObjectSelectFunction);
    registerFunction(r, WindowSelectFunction);
    registerFunction(r, WindowSelectFilteredFunction);
    r.windowCornerClick = windowCornerClick;
    r.windowCornerPreview = windowCornerPreview;

    r.snapPoint = snapPoint;
    r.snapObject = snapObject;
    r.snapIntersection = snapIntersection;
    r.snapPercentage = snapPercentage;
    r.snapPerpendicular = snapPerpendicular;
    r.snapTangent = snapTangent;
    r.snapMidpoint = snapMidpoint;
    r.pickObject = pickObject;

    r.commands["Command1"] = [](AppState& s) { snapButtonClick(s, "Command1"); };
    r.commands["Command2"] = [](AppState& s) { snapButtonClick(s, "Command2"); };
    r.commands["Command3"] = [](AppState& s) { snapButtonClick(s, "Command3"); };
    r.commands["Command4"] = [](AppState& s) { snapButtonClick(s, "Command4"); };
    r.commands["Command5"] = [](AppState& s) { snapButtonClick(s, "Command5"); };
    r.commands["Command6"] = [](AppState& s) { snapButtonClick(s, "Command6"); };
    r.commands["Command7"] = [](AppState& s) { snapButtonClick(s, "Command7"); };
    r.boxes["snapper"] = {snapperClick, snapperKeyPress, snapperLostFocus};

    // Select Last starts Object Select from a button of its own, which no
    // function's record carries.
    r.commands["funksl"] = functionButtonCommand("funksl");

    // Window Select, Window Select Filtered and the filter dialog.
    installFilterDialog(r);
}

} // namespace pel
