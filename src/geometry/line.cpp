// Line and Measure Distance: one click routine and one rubber band for both.
#include "geometry/line.h"

#include "core/status.h"
#include "display/primitives.h"
#include "geometry/commit.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

float& wx(AppState& s, int i) { return s.work.workX[static_cast<size_t>(i)]; }
float& wy(AppState& s, int i) { return s.work.workY[static_cast<size_t>(i)]; }

// Draws the line from pair 1 to pair 2, keeps it in the clean picture and
// appends it as one undo group. False when nothing was added.
bool commitLine(AppState& s) {
    const DrawingSettings& d = s.settings;
    return commitObject(
        s,
        [&d](AppState& st) {
            appendLineWithAttributes(st, wx(st, 1), wy(st, 1), wx(st, 2), wy(st, 2), d.workingLayer, d.currentColour,
                                     d.currentLineStyle);
        },
        [&s] { drawLineInView(s, wx(s, 1), wy(s, 1), wx(s, 2), wy(s, 2)); });
}

} // namespace

void lineClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step != 2) {
        takeFirstPoint(s);
        return;
    }
    objectPen(s);
    wx(s, 2) = c.cursorX;
    wy(s, 2) = c.cursorY;

    if (c.currentFunction == fn::Line) {
        // A row of no length would reopen as a point, so a saved drawing
        // would not come back as it was saved.
        if (wx(s, 2) == wx(s, 1) && wy(s, 2) == wy(s, 1)) {
            c.step = 1;
            s.ui.entry = LineOfNoLengthMessage;
            s.ui.entryCaretCharacters = characterCount(s.ui.entry);
            previewPen(s);
            return;
        }
        if (!commitLine(s)) {
            // Nothing was added: the chain waits at its point for the user.
            c.step = 1;
            previewPen(s);
            return;
        }
    } else if (c.currentFunction == fn::MeasureDistance) {
        const double dx = static_cast<double>(wx(s, 2)) - wx(s, 1);
        const double dy = static_cast<double>(wy(s, 1)) - wy(s, 2);
        // Shown as "Distance = " and the length, which is kept for the
        // clipboard; the measure goes on from this point, at step 1, as a
        // line does.
        if (s.routines.readOutMeasure) s.routines.readOutMeasure(s, std::sqrt(dx * dx + dy * dy));
    }

    wx(s, 1) = wx(s, 2);
    wy(s, 1) = wy(s, 2);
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
    wx(s, 2) = c.cursorX;
    wy(s, 2) = c.cursorY;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(wx(s, 1), wy(s, 1), wx(s, 2), wy(s, 2));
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
