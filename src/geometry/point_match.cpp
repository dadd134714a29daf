// Point, the point marker other previews share, and the two match functions that
// take the ortho angle or the text rotation from a picked object.
#include "geometry/point_match.h"

#include "core/ortho.h"
#include "core/status.h"
#include "display/primitives.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

void pointClick(AppState& s) {
    const PointF at = anchorPoint(s);
    s.platform.pic1->setForeColor(s.ui.settsColour);
    commitObject(
        s, [at](AppState& app) { appendPoint(app, at); }, [&s, at] { drawPoint(s, at.x, at.y); });
    s.cmd.step = 0;
    previewPen(s);
    // The prompt is the same at every step; the refresh keeps the memory
    // gauge true to the point just added.
    stepDone(s);
}

double foldToOrthoQuarter(double d) {
    if ((d > 45 && d < 135) || d == 135) return d - 90;
    if ((d > 135 && d < 225) || d == 225) return d - 180;
    if (d > 225) return d - 270;
    return d;
}

namespace {

// Both match functions run by the same routines, each with its own line.
MatchLineState& matchLineOf(AppState& s) {
    return s.cmd.currentFunction == fn::OrthoAngleMatch ? geometryMemory(s).orthoAngleMatch
                                                        : geometryMemory(s).textRotationMatch;
}

} // namespace

void angleMatchClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step == 1) {
        takeFirstPoint(s, matchLineOf(s).start);
        return;
    }
    if (c.step != 2) return;
    // Two equal ends never get here (the click would have ended the match),
    // but a point handed over without that test has no direction either.
    const std::optional<double> a = angleAbout(anchorPoint(s), cursorPoint(s));
    if (a) {
        const double degrees = *a * DegreesPerRadian;
        if (c.currentFunction == fn::OrthoAngleMatch) {
            const double folded = foldToOrthoQuarter(degrees);
            s.ui.angle = formatPattern(folded, "000.000");
            s.settings.orthoAngle = folded / DegreesPerRadian;
            // The match is the user's angle now: later cancels keep it.
            s.settings.defaultOrthoAngle = s.settings.orthoAngle;
        } else {
            s.settings.textRotation = degrees;
            s.ui.textrot = formatPattern(degrees, "000.000");
        }
    }
    returnToBaseFunction(c);
    c.step = 0;
    stepDone(s);
    s.platform.pic1->restoreFromBacking();
    s.ui.focus = Focus::Pic1;
}

void angleMatchPreview(AppState& s) {
    if (s.cmd.step <= 0) return;
    const PointF from = matchLineOf(s).start;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(from.x, from.y, s.cmd.cursorX, s.cmd.cursorY);
}

void startTextRotationMatch(AppState& s) { startMatchFunction(s, fn::TextRotationMatch); }

// The records of the functions this file runs.
namespace {

constexpr StepPrompt PointPrompts[] = {
    {0, StepPrompt::Any, "(Enter point:)"},
};
constexpr ButtonFace PointButton{"funkpt", "PT", "Draw a point."};
constexpr StepPrompt OrthoAngleMatchPrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of match line:)"},
    {1, StepPrompt::Exact, "(Enter ending point of match line:)"},
};
constexpr StepPrompt TextRotationMatchPrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of match line:)"},
    {1, StepPrompt::Exact, "(Enter ending point of match line:)"},
};

} // namespace

const FunctionRecord PointFunction{
    .name = fn::Point,
    .click = pointClick,
    .prompts = PointPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &PointButton, .place = {PanelGroup::Drawing, 7}},
    .snaps = {.objectNearestAt = EveryStep},
};
const FunctionRecord OrthoAngleMatchFunction{
    .name = fn::OrthoAngleMatch,
    .click = angleMatchClick,
    .preview = angleMatchPreview,
    .ortho = {.onMove = false},
    .prompts = OrthoAngleMatchPrompts,
    .blankReentry = BlankReentry::Point,
    .snaps = {.pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};
const FunctionRecord TextRotationMatchFunction{
    .name = fn::TextRotationMatch,
    .click = angleMatchClick,
    .preview = angleMatchPreview,
    .ortho = {.onMove = false},
    .prompts = TextRotationMatchPrompts,
    .blankReentry = BlankReentry::Point,
};

} // namespace pel
