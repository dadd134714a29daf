// The three-point angle functions: 3pt. Rotate, 3pt. Radial Copy and Measure
// Angle, each taking an angle from a vertex and two rays.
#include "edits/three_point.h"

#include "core/entry_values.h"
#include "core/plane.h"
#include "core/status.h"
#include "edits/function_memory.h"
#include "edits/rotate.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/routines.h"
#include "model/state.h"
#include "model/typed_number.h"

namespace pel {

namespace {

// `swept` is the second ray's angle less the first's, in radians.
void measureAngle(AppState& s, double swept) {
    s.cmd.step = 0;
    stepDone(s);
    if (swept < 0) swept += TwoPi;
    const std::string text = measuredAngleText(s, swept * DegreesPerRadian);
    s.lastAngleText = text;
    s.ui.entry = "Angle = " + text;
    s.ui.entryCaretCharacters = characterCount(s.ui.entry);
}

void turnByMeasuredAngle(AppState& s, double swept) {
    CommandState& c = s.cmd;
    // The shorter way round: above -180 up to 180 degrees.
    double a = swept;
    if (a < 0) a += TwoPi;
    if (a > Pi) a -= TwoPi;
    const double degrees = a * DegreesPerRadian;
    c.anchorX = editMemory(s).threePointAngle.vertex.x;
    c.anchorY = editMemory(s).threePointAngle.vertex.y;
    if (c.currentFunction == fn::ThreePointRotate) {
        handOverTo(c, fn::Rotate);
        turnSelection(s, {fn::ThreePointRotate, 2}, degrees, 1);
        return;
    }
    // The count typed next spreads the copies over this angle.
    holdRadialCopyAngle(s, degrees);
    stepDone(s); // asks for the count
    c.step = 2;
    c.countAwaited = 1;
    clearEntry(s);
    s.ui.focus = Focus::Entry;
}

} // namespace

std::string measuredAngleText(AppState& s, double degrees) {
    std::string& text = s.ui.text1;
    text = formatPattern(degrees, "#.000");
    switch (s.settings.angularDisplay) {
    case 0: text += DegreeSign; break;
    case 1: {
        // The same split as the angular dimension's, so that one angle
        // reads alike in both.
        const DegreesMinutesSeconds dms = splitThreePlaceDegrees(text);
        s.ui.dime1 = intText(dms.degrees);
        s.ui.dime2 = intText(dms.minutes);
        s.ui.dime3 = intText(dms.seconds);
        text = s.ui.dime1 + DegreeSign + " " + s.ui.dime2 + "' " + s.ui.dime3 + "\"";
        return text;
    }
    default: break;
    }
    const std::string& sep = s.platform.decimalSeparator;
    if (const size_t dot = text.find('.'); dot != std::string::npos && sep != ".") text.replace(dot, 1, sep);
    return text;
}

void threePointAngle(AppState& s) {
    CommandState& c = s.cmd;
    ThreePointAngleState& angle = editMemory(s).threePointAngle;
    const PointF vertex = angle.vertex;
    const PointF point{c.cursorX, c.cursorY};
    switch (c.step) {
    case 1:
        angle.vertex = {c.anchorX, c.anchorY};
        c.countAwaited = 0;
        stepDone(s);
        return;
    case 2:
    case 3: break;
    default: return;
    }
    // A point while the count is awaited is no count; a ray point on the
    // vertex (a press there cancels, but Blank Line can hand one over) has
    // no angle. Either leaves the step where it was.
    if (c.countAwaited == 1 || (point.x == vertex.x && point.y == vertex.y)) {
        c.step -= 1;
        return;
    }
    if (c.step == 2) {
        angle.firstRay = point;
        stepDone(s);
        return;
    }
    const double a1 = *angleAbout(vertex, angle.firstRay);
    const double a2 = *angleAbout(vertex, point);
    if (c.currentFunction == fn::MeasureAngle) measureAngle(s, a2 - a1);
    else turnByMeasuredAngle(s, a2 - a1);
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt ThreePointRotatePrompts[] = {
    {0, StepPrompt::Exact, "(Enter the radius point:)"},
    {1, StepPrompt::Exact, "(Enter first reference point:)"},
    {2, StepPrompt::Exact, "(Enter second reference point:)"},
};
constexpr StepPrompt ThreePointRadialCopyPrompts[] = {
    {0, StepPrompt::Exact, "(Enter the radius point:)"},
    {1, StepPrompt::Exact, "(Enter first reference point:)"},
    {2, StepPrompt::Exact, "(Enter second reference point:)"},
    {3, StepPrompt::Exact, "(Enter number of copies:)"},
};
constexpr StepPrompt MeasureAnglePrompts[] = {
    {0, StepPrompt::Exact, "(Enter the radius point:)"},
    {1, StepPrompt::Exact, "(Enter first reference point:)"},
    {2, StepPrompt::Exact, "(Enter second reference point:)"},
};

} // namespace

const FunctionRecord ThreePointRotateFunction{
    .name = fn::ThreePointRotate,
    .click = threePointAngle,
    .prompts = ThreePointRotatePrompts,
    .blankReentry = BlankReentry::Point,
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};
const FunctionRecord ThreePointRadialCopyFunction{
    .name = fn::ThreePointRadialCopy,
    .click = threePointAngle,
    .prompts = ThreePointRadialCopyPrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.inEntryBox = threePointRadialCopyKey},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};
const FunctionRecord MeasureAngleFunction{
    .name = fn::MeasureAngle,
    .click = threePointAngle,
    .prompts = MeasureAnglePrompts,
    .blankReentry = BlankReentry::Point,
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
