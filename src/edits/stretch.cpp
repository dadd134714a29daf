// Stretch: the defining points inside a window moved by one displacement and the
// others kept, arcs and dimensions fitted again.
#include "edits/stretch.h"

#include "core/dimension_reading.h"
#include "core/status.h"
#include "display/dimension_graphics.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "edits/cut_kernels.h"
#include "edits/edits_menu.h"
#include "edits/transform_pass.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <algorithm>

namespace pel {

namespace {

// A stretched ortho dimension's text stands this many arrow sizes off its
// line: a little nearer than where the dimension function first put it.
constexpr double StretchTextLift = 1.5;

bool insideWindow(const StretchState& w, PointF p) {
    return w.minX < p.x && p.x < w.maxX && w.minY < p.y && p.y < w.maxY;
}

PointF displaced(const Stretching& by, PointF p) { return {p.x + by.moveX, p.y + by.moveY}; }

// The window and the displacement from the base point to the cursor.
Stretching stretchingToCursor(const AppState& s) {
    const CommandState& c = s.cmd;
    return {.window = editMemory(s).stretch, .moveX = c.cursorX - c.anchorX, .moveY = c.cursorY - c.anchorY};
}

// The arc through its moved end, middle and start point, its three points
// put back on it at its end, start and middle angle, and drawn in the current
// pen. When the points define no arc it stays, and is drawn, as it was.
void refitArc(AppState& s, const Stretching& by, const DrawingObject& src, DrawingObject& dst) {
    const ArcFields from{src};
    const ArcFields to{dst};
    const std::optional<ThreePointArc> arc = cutArcThroughThreePoints(
        stretchPoint(by, from.end()), stretchPoint(by, from.middle()), stretchPoint(by, from.start()));
    if (arc) {
        const PointF centre = arc->centre;
        to.centre() = centre;
        to.radius() = arc->radius;
        to.startAngle() = arc->startAngle;
        to.endAngle() = arc->endAngle;
        to.start() = pointAtAngle(centre, to.radius(), to.startAngle());
        to.end() = pointAtAngle(centre, to.radius(), to.endAngle());
        to.middle() = pointAtAngle(centre, to.radius(), middleAngle(to.startAngle(), to.endAngle()));
    } else {
        to.centre() = from.centre(), to.start() = from.start(), to.end() = from.end(), to.middle() = from.middle();
        to.radius() = from.radius();
        to.startAngle() = from.startAngle();
        to.endAngle() = from.endAngle();
    }
    s.platform.pic1->arc(to.centre().x, to.centre().y, to.radius(), static_cast<float>(to.startAngle()),
                         static_cast<float>(to.endAngle()));
}

// The text of an ortho dimension centred again on its dimension line, from
// the end on the first extension line (A) to the end on the second (B),
// reading upright. Its width is that of the text it had. A line of no length
// gives no direction: the text keeps its angle and stands on that point.
void placeOrthoText(AppState& s, const DrawingObject& src, DrawingObject& dst, StretchUse use) {
    const OrthoDimensionFields dim{dst};
    const DimensionTextFields from{src};
    const DimensionTextFields to{dst};
    const PointF a = dim.lineEndOnFirst(), b = dim.lineEndOnSecond();
    const TextReading reading = readableTextAngle(a, b);
    const bool noLength = a.x == b.x && a.y == b.y;
    to.angle() = noLength ? from.angle() : reading.degrees;
    const float width = measureTextWidth(s, from.font(), from.height(), from.string());
    to.point() = centredTextPoint(a, b, reading.flip, width, StretchTextLift * from.height());
    if (use == StretchUse::Preview) {
        // The preview shows the old length; only the commit measures again.
        to.string() = from.string();
        return;
    }
    // Measured in single precision, as the dimension was when placed.
    const double length = static_cast<float>(distance(b, a));
    if (s.routines.formatLength) to.string() = s.routines.formatLength(s, length, LengthKind::Distance).text;
}

// Ellipses and angular dimensions move whole or not at all, by one point:
// their first `pairs` point pairs all displaced, or all as they were.
void moveWhole(const Stretching& by, bool whole, const DrawingObject& src, DrawingObject& dst, int pairs) {
    const float* from[] = {&src.x1, &src.y1, &src.x2, &src.y2, &src.x3, &src.y3, &src.x4, &src.y4, &src.x5, &src.y5};
    float* to[] = {&dst.x1, &dst.y1, &dst.x2, &dst.y2, &dst.x3, &dst.y3, &dst.x4, &dst.y4, &dst.x5, &dst.y5};
    for (int i = 0; i < pairs; ++i) {
        const PointF p{*from[2 * i], *from[2 * i + 1]};
        const PointF q = whole ? displaced(by, p) : p;
        *to[2 * i] = q.x;
        *to[2 * i + 1] = q.y;
    }
}

// The radial dimension keeps its radius: the arrow tip on it, toward the
// elbow from the centre (the centre itself when the two meet).
void placeArrowTip(const DrawingObject& src, DrawingObject& dst) {
    const RadialDimensionFields from{src};
    const RadialDimensionFields to{dst};
    const float r = static_cast<float>(distance(from.centre(), from.arrowTip()));
    const PointF c = to.centre();
    const Direction u = unitDirection(c, to.elbow());
    to.arrowTip() = PointF{static_cast<float>(c.x + static_cast<double>(r) * u.x),
                           static_cast<float>(c.y - static_cast<double>(r) * u.y)};
}

void commit(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    const PassOutcome outcome = stretchSelection(s, stretchingToCursor(s), group);
    if (outcome == PassOutcome::Declined) {
        // Nothing changed: the end point is asked again.
        c.step = 3;
        stepDone(s);
        return;
    }
    if (outcome != PassOutcome::Done) {
        endRefusedEdit(s);
        return;
    }
    finishEdit(s, group);
}

void drawRubberWindow(AppState& s) {
    const CommandState& c = s.cmd;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(c.anchorX, c.anchorY, c.anchorX, c.cursorY);
    pic.line(c.anchorX, c.cursorY, c.cursorX, c.cursorY);
    pic.line(c.cursorX, c.cursorY, c.cursorX, c.anchorY);
    pic.line(c.cursorX, c.anchorY, c.anchorX, c.anchorY);
}

// A leader without text is its lines alone.
void drawLeaderLines(AppState& s, const DrawingObject& row, const DrawingObject& image) {
    const LeaderFields leader{image};
    drawLeader(s, row, figurePoint(leader.arrowTip()), figurePoint(leader.elbow()), figurePoint(leader.shoulderEnd()));
}

void drawStretchedSelection(AppState& s) {
    const CommandState& c = s.cmd;
    Surface& pic = *s.platform.pic1;
    pic.restoreFromBacking();
    pic.line(c.anchorX, c.anchorY, c.cursorX, c.cursorY);
    const Stretching by = stretchingToCursor(s);
    DrawingObject image;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.status != Status::Sel) continue;
        stretchRow(s, by, o, image, StretchUse::Preview);
        // The arc was drawn as it was fitted.
        if (o.kind == Kind::Arc) continue;
        image.status = Status::Sel;                                  // the preview's pen
        if (o.kind == Kind::Text) TextFields{image}.underline() = 0; // previewed without underline
        if (o.kind == Kind::Leader && o.text.empty()) {
            drawLeaderLines(s, o, image);
            continue;
        }
        drawObject(s, image);
    }
}

} // namespace

PointF stretchPoint(const Stretching& by, PointF p) { return insideWindow(by.window, p) ? displaced(by, p) : p; }

PassOutcome stretchSelection(AppState& s, const Stretching& by, UndoGroup& group) {
    struct StretchCopy {
        AppState& s;
        const Stretching& by;
        void startPass(int32_t) {}
        void write(const DrawingObject& src, DrawingObject& dst) { stretchRow(s, by, src, dst, StretchUse::Commit); }
    } copy{s, by};
    return appendCopies(s, group, 1, true, copy);
}

void stretchRow(AppState& s, const Stretching& by, const DrawingObject& src, DrawingObject& dst, StretchUse use) {
    // Each point tested on its own and the kind's other fields carried, as
    // every transform edit copies; then what Stretch does its own way.
    struct EachPoint {
        const Stretching& by;
        PointF point(PointF p) const { return stretchPoint(by, p); }
    } const each{by};
    writeCopy(src, dst, PointsOnly{each});
    switch (src.kind) {
    case Kind::Arc: refitArc(s, by, src, dst); break;
    // An ellipse's first two pairs are its axis end and centre, an angular
    // dimension's five all its points.
    case Kind::Ellipse: moveWhole(by, insideWindow(by.window, EllipseFields{src}.centre()), src, dst, 2); break;
    case Kind::AngularDimension:
        moveWhole(by, insideWindow(by.window, AngularDimensionFields{src}.vertex()), src, dst, 5);
        break;
    case Kind::OrthoDimension: placeOrthoText(s, src, dst, use); break;
    case Kind::RadialDimension: placeArrowTip(src, dst); break;
    case Kind::Leader:
        // A leader's fourth pair is no point of it and is not carried.
        dst.x4 = dst.y4 = 0;
        break;
    default: break;
    }
    if (src.kind == Kind::Point || src.kind == Kind::Text || src.kind == Kind::OrthoDimension ||
        src.kind == Kind::RadialDimension)
        dst.lineStyle = 0;
}

void stretchClick(AppState& s) {
    CommandState& c = s.cmd;
    switch (c.step) {
    case 1:
        // The raw press: a snap does not move a window corner.
        c.anchorX = c.clickX;
        c.anchorY = c.clickY;
        return;
    case 2:
        stepDone(s);
        s.platform.pic1->restoreFromBacking();
        editMemory(s).stretch = {.minX = std::min(c.anchorX, c.clickX),
                                 .minY = std::min(c.anchorY, c.clickY),
                                 .maxX = std::max(c.anchorX, c.clickX),
                                 .maxY = std::max(c.anchorY, c.clickY)};
        return;
    case 3:
        stepDone(s);
        c.anchorX = c.cursorX;
        c.anchorY = c.cursorY;
        // From here on the view holds the drawing without the selection,
        // which the preview draws where it is going.
        redrawAll(s);
        stretchPreview(s);
        return;
    case 4: commit(s); return;
    default: return;
    }
}

void stretchPreview(AppState& s) {
    const CommandState& c = s.cmd;
    // Stretch from its base point on, and Move's first picture.
    if (selectionShownElsewhere(s)) {
        drawStretchedSelection(s);
    } else if (c.step == 1) {
        drawRubberWindow(s);
    }
}

void installStretch(Routines& r) {
    registerFunction(r, StretchFunction);
    r.commands["editsstretch"] = editStarter("editsstretch");
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt StretchPrompts[] = {
    {0, StepPrompt::Exact, "(Place window around points to be moved:)"},
    {2, StepPrompt::Exact, "(Enter reference point:)"},
    {3, StepPrompt::Exact, "(Enter new reference point:)"},
};

} // namespace

const FunctionRecord StretchFunction{
    .name = fn::Stretch,
    .click = stretchClick,
    .preview = stretchPreview,
    // Neither the window around the points (moves at steps 1 and 2) nor the
    // reference point (the press at step 3) is squared; the points' move is.
    .ortho = {.onPress = true, .pressNotSquaredAt = atStep(3), .moveNotSquaredAt = stepsFromTo(1, 2)},
    .prompts = StretchPrompts,
    .blankReentry = BlankReentry::Point,
    .typed = {.nextPoint = true},
    // From its base point on, the points in the window move with the pointer.
    .selection = {.shownElsewhereAt = atStep(3)},
    .snaps = {.objectNearestAt = stepsUpTo(3), .pointKeptAt = stepsUpTo(3), .midpointKeptAt = stepsUpTo(3)},
};

} // namespace pel
