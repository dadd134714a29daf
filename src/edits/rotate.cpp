// Rotate and Radial Copy: the selection turned about a centre, replaced or kept
// with turned copies spread over the angle.
#include "edits/rotate.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "edits/edit_geometry.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// One correction each way brings a turned angle back into one turn.
double intoTurn(double a) {
    if (a > TwoPi) a -= TwoPi;
    if (a < 0) a += TwoPi;
    return a;
}

PointF turned(PointF c, PointF p, double by) {
    // A point on the centre stays exactly there.
    if (p.x == c.x && p.y == c.y) return c;
    // The differences in single precision, as turned points always have been.
    const float dx = c.x - p.x, dy = c.y - p.y;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return polarPoint(c, d, intoTurn(*angleAbout(c, p) + by));
}

// Every point turned about the centre by the rotation of the pass; angle
// fields in radians or degrees turned with it.
struct Turn {
    PointF centre;
    double first, increment; // the rotation of the first pass and the step between passes
    double by = 0;
    // Each pass turns by one step more than the last, summed as it always
    // has been.
    void startPass(int32_t p) { by = p == 0 ? first : by + increment; }
    PointF point(PointF p) const { return turned(centre, p, by); }
    double radians(double a) const { return intoTurn(a + by); }
    double degrees(double a) const { return intoTurn(a * RadiansPerDegree + by) * DegreesPerRadian; }
};

} // namespace

PassOutcome turnedCopies(AppState& s, UndoGroup& group, float centreX, float centreY, double first, double increment,
                         int32_t passes, bool retire, double& last) {
    Turn t{{centreX, centreY}, first, increment};
    const PassOutcome outcome = appendCopies(s, group, passes, retire, t);
    last = t.by;
    return outcome;
}

void turnSelection(AppState& s, const ResumePoint& resume, double degrees, int32_t copies) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    const bool rotate = c.currentFunction == fn::Rotate;
    // The passes and their rotation, worked out before anything changes.
    int32_t passes = 1;
    double step = degrees * RadiansPerDegree;
    if (!rotate) {
        const bool fullTurn = degrees == 360 || degrees == -360;
        if (!fullTurn) copies -= 1;
        if (copies < 1) copies = 1; // the entry box never gives fewer than two
        passes = fullTurn ? copies - 1 : copies;
        step = degrees / copies * RadiansPerDegree;
    }
    double last = 0;
    const PassOutcome outcome = turnedCopies(s, group, c.anchorX, c.anchorY, step, step, passes, rotate, last);
    if (outcome == PassOutcome::Declined) {
        // The angle a radial copy keeps is still the one typed or measured:
        // the count spreads the copies over it afresh when typed again.
        startFunction(c, resume.function, resume.step);
        c.anchorGiven = true; // its centre, or its vertex, is still the one given
        c.editHoldsSelection = true;
        stepDone(s);
        s.ui.focus = c.currentFunction == fn::ThreePointRotate ? Focus::Pic1 : Focus::Entry;
        return;
    }
    if (outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return;
    }
    if (!rotate) deselectAll(s);
    finishEdit(s, group);
}

void rotateRadialCopy(AppState& s, double degrees, int32_t copies) {
    CommandState& c = s.cmd;
    if (c.step != 3) return;
    turnSelection(s, {c.currentFunction, static_cast<int16_t>(c.currentFunction == fn::Rotate ? 1 : 2)}, degrees,
                  copies);
}

void rotateRadialCopyClick(AppState& s) {
    if (s.cmd.step == 1) {
        // The centre: the angle is typed next.
        stepDone(s);
        clearEntry(s);
        s.ui.focus = Focus::Entry;
        return;
    }
    // A point is no angle or count: the click gives the step back.
    s.cmd.step -= 1;
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt RadialCopyPrompts[] = {
    {0, StepPrompt::Exact, "(Enter center of rotation:)"},
    {1, StepPrompt::Exact, "(Enter total number of degrees:)"},
    {2, StepPrompt::Exact, "(Enter total number of copies:)"},
};
constexpr StepPrompt RotatePrompts[] = {
    {0, StepPrompt::Exact, "(Enter center of rotation:)"},
    {1, StepPrompt::Exact, "(Enter number of degrees:)"},
};

} // namespace

const FunctionRecord RadialCopyFunction{
    .name = fn::RadialCopy,
    .click = rotateRadialCopyClick,
    .prompts = RadialCopyPrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.inEntryBox = radialCopyKey},
};
const FunctionRecord RotateFunction{
    .name = fn::Rotate,
    .click = rotateRadialCopyClick,
    .prompts = RotatePrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.inEntryBox = rotateKey},
};

} // namespace pel
