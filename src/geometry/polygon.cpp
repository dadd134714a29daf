// Polygon: a regular polygon from its centre and one corner, one line a side.
#include "geometry/polygon.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "geometry/arc_geometry.h"
#include "geometry/commit.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <vector>

namespace pel {

namespace {

// The vertices from the corner counter-clockwise around the centre, the
// corner first and again last, so the outline closes exactly. Empty when the
// corner is the centre.
std::vector<PointF> vertices(PointF centre, PointF corner, int sides) {
    const std::optional<double> a = angleAbout(centre, corner);
    if (!a || sides < 1) return {};
    const float r = static_cast<float>(distance(centre, corner));
    const double step = TwoPi / sides;
    std::vector<PointF> v{corner};
    for (int i = 1; i < sides; ++i) {
        double angle = *a + i * step;
        if (angle > TwoPi) angle -= TwoPi;
        v.push_back(pointAtAngle(centre, r, angle));
    }
    v.push_back(corner);
    return v;
}

bool withinBounds(const std::vector<PointF>& v) {
    for (const PointF& p : v)
        if (!withinBound(p.x) || !withinBound(p.y)) return false;
    return true;
}

// All sides, or none: room for every side is asked before the first, though
// each side is an undo step of its own.
void commitPolygon(AppState& s, const std::vector<PointF>& v) {
    Surface& pic = *s.platform.pic1;
    const int32_t sides = static_cast<int32_t>(v.size()) - 1;
    UndoGroup polygon(s);
    if (sides < 1 || !withinBounds(v) || !polygon.reserve(sides, sides)) {
        pic.restoreFromBacking();
        return;
    }
    const DrawingSettings& d = s.settings;
    objectPen(s);
    pic.restoreFromBacking();
    for (int32_t i = 1; i <= sides; ++i) {
        UndoGroup side(s); // every side is an undo step of its own
        const PointF from = v[static_cast<size_t>(i - 1)], to = v[static_cast<size_t>(i)];
        pic.line(from.x, from.y, to.x, to.y);
        appendLineWithAttributes(s, from.x, from.y, to.x, to.y, d.workingLayer, d.currentColour, d.currentLineStyle);
        commitNewRow(s);
    }
    pic.copyToBacking();
}

} // namespace

void polygonClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step == 1) {
        stepDone(s);
        return;
    }
    if (c.step != 2) return;
    if (typedOntoAnchor(s)) return;
    commitPolygon(s, vertices(anchorPoint(s), cursorPoint(s), s.settings.polygonSides));
    c.anchorX = c.cursorX;
    c.anchorY = c.cursorY;
    restartFunction(s);
}

void polygonPreview(AppState& s) {
    if (s.cmd.step == 0) return;
    const std::vector<PointF> v = vertices(anchorPoint(s), cursorPoint(s), s.settings.polygonSides);
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    for (size_t i = 1; i < v.size(); ++i) pic.line(v[i - 1].x, v[i - 1].y, v[i].x, v[i].y);
}

// The record of the function this file runs.
namespace {

// The number of sides is shown in the prompt of the first step.
void polygonPrompt(AppState& s) {
    s.ui.text1 = intText(s.settings.polygonSides);
    s.cmd.stepPrompt = "(Enter number of sides (" + s.ui.text1 + ") or enter center of polygon:";
}

constexpr StepPrompt PolygonPrompts[] = {
    {0, StepPrompt::Exact, nullptr},
    {1, StepPrompt::Exact, "(Enter (1) corner of polygon:)"},
};
constexpr ButtonFace PolygonButton{"funkpo", "PO", "Draw a polygon."};

// The button starts with no sides typed yet.
void clearTypedSides(AppState& s) { s.ui.calc.clear(); }

} // namespace

const FunctionRecord PolygonFunction{
    .name = fn::Polygon,
    .click = polygonClick,
    .preview = polygonPreview,
    .ortho = {.onPress = true},
    .prompts = PolygonPrompts,
    .computedPrompt = polygonPrompt,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &PolygonButton, .place = {PanelGroup::Drawing, 8}, .prepares = clearTypedSides},
    .keys = {.onlyDigitsStartTypingAt = atStep(0), .inEntryBox = polygonSidesKey, .inEntryBoxAt = atStep(0)},
    .typed = {.nextPoint = true},
};

} // namespace pel
