#include "core/blank_line.h"

#include "core/dispatch.h"
#include "core/ortho.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/one_shot_snaps.h"
#include "model/routines.h"
#include "model/state.h"

namespace pel {

namespace {

void restorePicture(AppState& s) {
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
}

// The functions the re-entry hands its point to, in the order it tests them;
// how each takes the point is in its record.
constexpr const char* ReentryOrder[] = {
    fn::InsertText, fn::Line, fn::MeasureDistance, fn::TwoPointCircle, fn::ThreePointCircle, fn::TwoPointArc,
    fn::ThreePointArc, fn::Ellipse, fn::Curve, fn::Point, fn::OrthoAngleMatch, fn::TextRotationMatch, fn::Polygon,
    fn::MultipleLines, fn::CreateMultipleLines, fn::OrthoDimension, fn::PlaceText, fn::RadialDimension, fn::Leader,
    fn::AngularDimension, fn::TextEdit, fn::CreateHatch, fn::PlaceHatch, fn::PlaceAssociate, fn::CreateAssociate,
    fn::Copy, fn::Move, fn::Break, fn::Trim, fn::Stretch, fn::MirrorCopy, fn::RadialCopy, fn::Rotate, fn::Scale,
    fn::Fillet, fn::MeasureArea, fn::ThreePointRotate, fn::ThreePointRadialCopy, fn::MeasureAngle,
};

void turnOn(AppState& s) {
    s.blank.blankStep = 0;
    restorePicture(s);
    // A status refresh shows "Blank/Off" while the mode is still on; a click
    // then must not make Blank Line the function to return to.
    if (s.cmd.currentFunction != fn::BlankLine) s.blank.savedFunction = s.cmd.currentFunction;
    handOverTo(s.cmd, fn::BlankLine);
    s.ui.focus = Focus::Pic1;
}

// Hands the last reference point to the interrupted function as its next
// point.
void turnOff(AppState& s) {
    CommandState& c = s.cmd;
    BlankLineState& b = s.blank;
    restorePicture(s);
    if (c.currentFunction != fn::BlankLine) {
        // The mode was already ended by another starter: nothing to hand back.
        s.ui.focus = Focus::Pic1;
        return;
    }
    handOverTo(c, b.savedFunction);
    if (b.blankStep == 0) {
        // No reference point was given: the function carries on as it was,
        // rather than receiving a point the user never chose.
        s.ui.focus = Focus::Pic1;
        return;
    }
    c.step += 1;
    if (c.step == 1) {
        c.anchorX = b.fromX;
        c.anchorY = b.fromY;
    } else if (c.step > 1) {
        c.cursorX = b.fromX;
        c.cursorY = b.fromY;
    }
    c.clickX = b.fromX;
    c.clickY = b.fromY;
    for (const char* name : ReentryOrder) {
        if (c.currentFunction != name) continue;
        const FunctionRecord* f = functionRecord(s.routines, name);
        if (!f) continue;
        if (f->blankReentry == BlankReentry::SnappedPoint) c.pointSnapped = 1;
        if (f->blankReentry == BlankReentry::TextLine) {
            c.step = 4;
            call(f->click, s);
            return;
        }
        call(f->click, s);
    }
    s.ui.focus = Focus::Pic1;
}

// The parked snap of a blank click; those that work from a function's first
// point never apply.
void runBlankSnap(AppState& s) {
    const OneShotSnap* snap = snapOfCode(s.ui.parkedSnapCode);
    if (snap && snap->worksInBlankLine) call(s.routines.*(snap->routine), s);
}

} // namespace

std::vector<std::string> blankLineReentryOrder() { return {std::begin(ReentryOrder), std::end(ReentryOrder)}; }

void blankButtonClick(AppState& s) {
    s.ui.command9 = s.ui.command9 == "Blank/Off" ? "Blank/On" : "Blank/Off";
    if (s.ui.command9 == "Blank/On") turnOn(s);
    else turnOff(s);
}

void blankLineClick(AppState& s) {
    BlankLineState& b = s.blank;
    const bool move = b.blankStep == 2;
    if (move) {
        // Squared whatever the Ortho button shows.
        const PointF to = orthoSquare(s, {b.fromX, b.fromY}, {b.toX, b.toY});
        b.toX = to.x;
        b.toY = to.y;
    }
    runBlankSnap(s);
    s.ui.parkedSnapCode.clear();
    s.ui.parkedSnapCaption.clear();
    if (move) {
        b.fromX = b.toX;
        b.fromY = b.toY;
        b.blankStep = 1;
    }
}

void blankLinePreview(AppState& s) {
    BlankLineState& b = s.blank;
    if (b.blankStep == 0) return;
    directionAngle(s, {b.fromX, b.fromY}, {b.toX, b.toY});
    orthoClassify(s);
    const PointF to = orthoSquare(s, {b.fromX, b.fromY}, {b.toX, b.toY});
    b.toX = to.x;
    b.toY = to.y;
    s.platform.pic1->restoreFromBacking();
    s.platform.pic1->line(b.fromX, b.fromY, b.toX, b.toY);
}

void installBlankLine(Routines& r) {
    registerFunction(r, BlankLineFunction);
    r.blankLineClick = blankLineClick;
    r.blankLinePreview = blankLinePreview;
    r.commands["Command9"] = blankButtonClick;
}

// The record of the function this file runs.
const FunctionRecord BlankLineFunction{
    .name = fn::BlankLine,
    .orthoOnMove = false,
};

} // namespace pel
