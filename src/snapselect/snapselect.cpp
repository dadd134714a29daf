#include "snapselect/snapselect.h"

#include "core/buttons.h"
#include "model/routines.h"
#include "snapselect/pick.h"
#include "snapselect/snap_requests.h"
#include "snapselect/snaps.h"
#include "snapselect/window_corners.h"

namespace pel {

namespace {

template <const char* Control>
void snapButton(AppState& s) {
    snapButtonClick(s, Control);
}

constexpr char Command1[] = "Command1", Command2[] = "Command2", Command3[] = "Command3", Command4[] = "Command4",
               Command5[] = "Command5", Command6[] = "Command6", Command7[] = "Command7";

} // namespace

void installSnapSelect(Routines& r) {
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

    r.commands["Command1"] = snapButton<Command1>;
    r.commands["Command2"] = snapButton<Command2>;
    r.commands["Command3"] = snapButton<Command3>;
    r.commands["Command4"] = snapButton<Command4>;
    r.commands["Command5"] = snapButton<Command5>;
    r.commands["Command6"] = snapButton<Command6>;
    r.commands["Command7"] = snapButton<Command7>;
    r.boxes["snapper"] = {snapperClick, snapperKeyPress, snapperLostFocus};

    // Object Select picks; Select Last selects what the last operation made.
    r.commands["funkos"] = functionButtonCommand("funkos");
    r.commands["funksl"] = functionButtonCommand("funksl");
}

} // namespace pel
