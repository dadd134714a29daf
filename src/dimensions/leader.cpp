// Leader: its text typed first, then the arrow tip, the elbow and the text's side,
// previewed and committed as one leader row.
#include "dimensions/dimension_functions.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "dimensions/function_memory.h"
#include "dimensions/placing.h"
#include "display/primitives.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <string>

namespace pel {

namespace {

float arrow(const AppState& s) { return s.settings.arrowSize; }

// The shoulder runs one arrow size right of the elbow, or left.
PointF shoulderEnd(PointF elbow, float a, bool left) { return {left ? elbow.x - a : elbow.x + a, elbow.y}; }

// The text starts 1.2 arrow sizes right of the elbow, or ends as far left.
PointF textPoint(PointF elbow, float a, bool left, float width) {
    const float y = elbow.y - a / 1.6f;
    return {left ? elbow.x - 1.2f * a - width : elbow.x + 1.2f * a, y};
}

bool leftOfElbow(const LeaderState& d) { return d.shoulderEnd.x < d.elbow.x; }

// An empty text has no width.
float textWidthNow(AppState& s) {
    if (s.ui.text1.empty()) return 0;
    return measureTextWidth(s, s.settings.fontName, arrow(s), s.ui.text1);
}

void drawLeaderAt(AppState& s, PointF tip, PointF elbow, PointF shoulder) {
    drawSegmentsInView(s, leaderSegments(figurePoint(tip), figurePoint(elbow), figurePoint(shoulder),
                                         static_cast<float>(s.settings.arrowStyle), arrow(s)));
}

void finish(AppState& s) {
    previewPen(s);
    stepDone(s);
    s.ui.text1.clear();
    s.ui.entry.clear();
    s.ui.entryCaretCharacters = 0;
    s.ui.focus = Focus::Entry;
}

void commit(AppState& s) {
    UndoGroup group(s);
    Surface& pic = *s.platform.pic1;
    s.cmd.step = 0;
    if (!group.reserve(1, 1)) {
        pic.restoreFromBacking();
        finish(s);
        return;
    }
    LeaderState& d = dimensionMemory(s).leader;
    const float a = arrow(s);
    const bool left = leftOfElbow(d);
    d.shoulderEnd = shoulderEnd(d.elbow, a, left);
    const LeaderRow row{.arrowTip = d.tip,
                        .elbow = d.elbow,
                        .shoulderEnd = d.shoulderEnd,
                        .text = textPoint(d.elbow, a, left, textWidthNow(s))};
    pic.setFontName(s.settings.fontName);
    // Refused, the tip, the elbow and the text stay: the next click picks the
    // shoulder's side again.
    if (!keepNewRow(
            s, group, [&row](AppState& app) { appendLeader(app, row); }, 3))
        return;
    dimensionPen(s);
    pic.restoreFromBacking();
    drawLeaderAt(s, d.tip, d.elbow, d.shoulderEnd);
    if (!s.ui.text1.empty()) drawDimensionTextAt(s, row.text, 0);
    pic.copyToBacking();
    finish(s);
}

} // namespace

void leaderClick(AppState& s) {
    CommandState& c = s.cmd;
    const PointF click{c.cursorX, c.cursorY};
    switch (c.step) {
    case 2:
        dimensionMemory(s).leader.tip = click;
        stepDone(s);
        return;
    case 3:
        dimensionMemory(s).leader.elbow = click;
        // Until the pointer shows a side, the text goes right.
        dimensionMemory(s).leader.shoulderEnd = shoulderEnd(click, arrow(s), false);
        stepDone(s);
        return;
    case 4: commit(s); return;
    default: return;
    }
}

void leaderPreview(AppState& s) {
    CommandState& c = s.cmd;
    LeaderState& d = dimensionMemory(s).leader;
    if (c.step != 2 && c.step != 3) return;
    const float a = arrow(s);
    s.platform.pic1->restoreFromBacking();
    if (c.step == 2) {
        const PointF elbow{c.cursorX, c.cursorY};
        drawLeaderAt(s, d.tip, elbow, shoulderEnd(elbow, a, false));
        if (!s.ui.text1.empty()) drawDimensionTextAt(s, textPoint(elbow, a, false, 0), 0);
        return;
    }
    const PointF elbow = d.elbow;
    const bool left = c.cursorX < elbow.x;
    d.shoulderEnd = shoulderEnd(elbow, a, left);
    drawLeaderAt(s, d.tip, elbow, d.shoulderEnd);
    if (!s.ui.text1.empty()) drawDimensionTextAt(s, textPoint(elbow, a, left, textWidthNow(s)), 0);
}

// A zoom draws the text again where the tip is, or was last: the text is typed
// before the tip is given. It stands level, as the leader places it, and the
// tip keeps its place to the last bit.
void drawPendingLeaderText(AppState& s) { drawDimensionTextAt(s, dimensionMemory(s).leader.tip, 0); }

// The record of the function this file runs.
namespace {

constexpr StepPrompt LeaderPrompts[] = {
    {0, StepPrompt::Exact, "(Enter leader text:)"},
    {1, StepPrompt::Exact, "(Enter beginning point of leader:)"},
    {2, StepPrompt::Exact, "(Enter shoulder point:)"},
    {3, StepPrompt::Exact, "(Enter text location(left or right):)"},
};
constexpr ButtonFace LeaderButton{"funkdl", "DL", "Place a leader(arrow)."};

// Enter takes the box's text as the leader's (an empty one is a leader
// without words) and asks for the tip, also in the middle of a leader.
void leaderKey(AppState& s, int& key) {
    if (!takeEnter(key)) return;
    s.ui.text1 = s.ui.entry;
    clearEntry(s);
    s.cmd.step = 1;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void clearLeaderText(AppState& s) { s.ui.text1.clear(); }
// Until Enter takes it, the text typed so far is the one a zoom draws again.
void keepTypedLeaderText(AppState& s, const std::string& typed) { s.ui.text1 = typed; }
// The leader text is typed first.
void typeLeaderText(AppState& s) {
    s.ui.entry.clear();
    s.ui.entryCaretCharacters = 0;
    s.ui.focus = Focus::Entry;
}

} // namespace

const FunctionRecord LeaderFunction{
    .name = fn::Leader,
    .click = leaderClick,
    .preview = leaderPreview,
    .ortho = {.onMove = false},
    .prompts = LeaderPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &LeaderButton,
               .place = {PanelGroup::Drawing, 15},
               .prepares = clearLeaderText,
               .finishes = typeLeaderText},
    .typing = {.keepsEntryText = true,
               .at = atStep(0),
               .afterCommandAt = atStep(0),
               .afterInputBoxAt = atStep(0),
               .typedKept = keepTypedLeaderText},
    .keys = {.inEntryBox = leaderKey},
    .zoomRedraw = {.pendingText = &Routines::drawPendingLeaderText, .afterLastOrOut = {}, .afterWindow = atStep(0)},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
