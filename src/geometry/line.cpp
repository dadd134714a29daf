// Line and Measure Distance: one click routine and one rubber band for both.
#include "geometry/line.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/commit.h"
#include "geometry/function_memory.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// Line and Measure Distance run by this one routine, each from its own
// chain point.
LineState& chainOf(AppState& s) {
    return s.cmd.currentFunction == fn::MeasureDistance ? geometryMemory(s).measureDistance : geometryMemory(s).line;
}

// Draws the line, keeps it in the clean picture and appends it as one undo
// group. False when nothing was added.
bool commitLine(AppState& s, PointF from, PointF to) {
    const DrawingSettings& d = s.settings;
    return commitObject(
        s,
        [&d, from, to](AppState& st) {
            appendLineWithAttributes(st, from.x, from.y, to.x, to.y, d.workingLayer, d.currentColour,
                                     d.currentLineStyle);
        },
        [&s, from, to] { drawLineInView(s, from.x, from.y, to.x, to.y); });
}

} // namespace

void lineClick(AppState& s) {
    CommandState& c = s.cmd;
    LineState& line = chainOf(s);
    if (c.step != 2) {
        takeFirstPoint(s, line.chainPoint);
        return;
    }
    objectPen(s);
    const PointF from = line.chainPoint, to = cursorPoint(s);

    if (c.currentFunction == fn::Line) {
        // A row of no length would reopen as a point, so a saved drawing
        // would not come back as it was saved.
        if (to.x == from.x && to.y == from.y) {
            c.step = 1;
            s.ui.entry = LineOfNoLengthMessage;
            s.ui.entryCaretCharacters = characterCount(s.ui.entry);
            previewPen(s);
            return;
        }
        if (!commitLine(s, from, to)) {
            // Nothing was added: the chain waits at its point for the user.
            c.step = 1;
            previewPen(s);
            return;
        }
    } else if (c.currentFunction == fn::MeasureDistance) {
        const double dx = static_cast<double>(to.x) - from.x;
        const double dy = static_cast<double>(from.y) - to.y;
        // Shown as "Distance = " and the length, which is kept for the
        // clipboard; the measure goes on from this point, at step 1, as a
        // line does.
        if (s.routines.readOutMeasure) s.routines.readOutMeasure(s, std::sqrt(dx * dx + dy * dy));
    }

    line.chainPoint = to;
    c.anchorX = c.cursorX;
    c.anchorY = c.cursorY;
    c.step = 1;
    previewPen(s);
    // The prompt of step 1 stays as it is; the refresh keeps the memory
    // gauge true to the line just added.
    if (c.currentFunction == fn::Line) stepDone(s);
}

void linePreview(AppState& s) {
    const CommandState& c = s.cmd;
    if (c.step <= 0) return;
    const PointF from = chainOf(s).chainPoint;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(from.x, from.y, c.cursorX, c.cursorY);
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt LinePrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of line:)"},
    {1, StepPrompt::Exact, "(Enter ending point of line:)"},
};
constexpr ButtonFace LineButton{"funkli", "LI", "Draw a line."};
constexpr StepPrompt MeasureDistancePrompts[] = {
    {0, StepPrompt::Exact, "(Enter beginning point of line:)"},
    {1, StepPrompt::Exact, "(Enter ending point of line:)"},
};

} // namespace

const FunctionRecord LineFunction{
    .name = fn::Line,
    .click = lineClick,
    .preview = linePreview,
    .ortho = {.onPress = true},
    .prompts = LinePrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &LineButton, .place = {PanelGroup::Drawing, 0}},
    .typed = {.nextPoint = true, .zeroReaches = true},
    // A press at step 2 ends the line; the tangent snap is parked only once
    // the line has its first point.
    .snaps = {.perpendicularAt = atStep(2), .tangentAt = EveryStep},
};
const FunctionRecord MeasureDistanceFunction{
    .name = fn::MeasureDistance,
    .click = lineClick,
    .preview = linePreview,
    .ortho = {.onPress = true},
    .prompts = MeasureDistancePrompts,
    .blankReentry = BlankReentry::Point,
    .typed = {.nextPoint = true},
    .measure = {.shownBefore = "Distance = ", .kept = true},
};

} // namespace pel
