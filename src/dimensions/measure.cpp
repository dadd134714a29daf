// Measuring: the length formatter as the shared settings choose it, Measure
// Distance's and Measure Angle's starters, and Total Length Selected.
#include "dimensions/measure.h"

#include "core/entry.h"
#include "core/status.h"
#include "dimensions/length_format.h"
#include "display/redraw.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// What one selected row adds to the total: a 32-bit term, as the total has
// always been summed, into the 64-bit sum.
float lengthTerm(const DrawingObject& o) {
    switch (o.kind) {
    case Kind::Line: {
        const PointF a = LineFields{o}.start(), b = LineFields{o}.end();
        const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }
    case Kind::Circle: return static_cast<float>(2 * Pi * CircleFields{o}.radius());
    case Kind::Arc: {
        // The eight-digit constants as written: the full turn is one unit in
        // the last digit below twice Pi, and totals have always used both.
        const ArcFields arc{o};
        double sweep = arc.endAngle() - arc.startAngle();
        if (sweep < 0) sweep += TwoPi;
        return static_cast<float>(2 * Pi * arc.radius() * sweep / TwoPi);
    }
    default: return 0;
    }
}

} // namespace

FormattedLength formatLength(const AppState& s, double length, LengthKind kind) {
    LengthRequest rq;
    rq.length = length;
    rq.unitsCode = s.settings.unitsCode;
    rq.tolerance = s.settings.dimTolerance;
    rq.commaMetric = s.settings.commaMetric;
    rq.kind = kind;
    rq.returnDiameter = s.settings.radialAsDiameter;
    return formatLength(rq);
}

void showFormattedLength(Controls& ui, const FormattedLength& f) {
    ui.text1 = f.text;
    ui.dime1 = f.dime1;
    ui.dime2 = f.dime2;
    ui.dime3 = f.dime3;
}

FormattedLength readOutMeasure(AppState& s, double measured) {
    const MeasureRules& measure = currentRecord(s).measure;
    FormattedLength out = formatLength(s, measured, measure.kind);
    Controls& ui = s.ui;
    ui.dime1 = out.dime1;
    ui.dime2 = out.dime2;
    ui.dime3 = out.dime3;
    if (measure.kept) {
        s.lastLengthText = out.text;
        putMeasurementsOnClipboard(s);
    }
    if (measure.shownBefore) ui.entry = measure.shownBefore + out.text + measure.shownAfter;
    if (measure.kept) ui.focus = Focus::Pic1;
    return out;
}

namespace {

void startMeasuring(AppState& s, const char* function) {
    startFunctionInstead(s, function, 0);
    // Erases a rubber band the interrupted function left showing.
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void startMeasureDistance(AppState& s) { startMeasuring(s, fn::MeasureDistance); }

void startMeasureAngle(AppState& s) { startMeasuring(s, fn::MeasureAngle); }

void totalLengthSelected(AppState& s) {
    ObjectTable& t = s.objects;
    bool any = false;
    double total = 0;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        const DrawingObject& o = t[i];
        if (o.status != Status::Sel) continue;
        any = true;
        total += lengthTerm(o);
    }
    if (!any) {
        s.ui.entry = "Nothing selected!";
        s.ui.focus = Focus::Pic1;
        return;
    }
    leaveCurrentFunction(s);
    CommandState& c = s.cmd;
    // Formatted as a measured distance, shown in the entry box.
    handOverTo(c, fn::MeasureDistance);
    s.ui.text1 = readOutMeasure(s, total).text;
    returnToBaseFunction(c);
    c.step = 0;
    stepDone(s);
    deselectAll(s); // no undo record: a selection is not part of the drawing
    redrawAll(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace pel
