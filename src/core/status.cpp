#include "core/status.h"

#include "display/redraw.h"
#include "model/function_names.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cstdio>

namespace pel {

std::string memoryGaugeText(int next) {
    // next / 800 with three decimals is next * 5 / 4 thousandths; count it in
    // integers so every tie (next = 2 mod 4) rounds up alike.
    const long long thousandths = (static_cast<long long>(next) * 5 + 2) / 4;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%03lld.%03lld", thousandths / 1000, thousandths % 1000);
    return std::string("% Memory Used:") + buf;
}

namespace {

struct PromptRow {
    const char* function;
    int step;          // the step it applies to
    enum Range { Exact, Any, Above } range;
    const char* prompt; // nullptr: computed (Polygon sides, Fillet radius)
};

// Polygon at step 0 and Fillet compute their prompts from a setting.
constexpr const char* Computed = nullptr;

const PromptRow PromptTable[] = {
    {fn::InsertText, 1, PromptRow::Exact, "(Enter insertion point of text:)"},
    {fn::Intersection, 0, PromptRow::Exact, "(Click near intersection:)"},
    {fn::Intersection, 1, PromptRow::Exact, "(Move cursor and click to trim:)"},
    {fn::Line, 0, PromptRow::Exact, "(Enter beginning point of line:)"},
    {fn::Line, 1, PromptRow::Exact, "(Enter ending point of line:)"},
    {fn::TangentLine, 0, PromptRow::Exact, "(Select first arc or circle:)"},
    {fn::TangentLine, 1, PromptRow::Exact, "(Select second arc or circle:)"},
    {fn::MeasureDistance, 0, PromptRow::Exact, "(Enter beginning point of line:)"},
    {fn::MeasureDistance, 1, PromptRow::Exact, "(Enter ending point of line:)"},
    {fn::TwoPointCircle, 0, PromptRow::Exact, "(Enter center of circle:)"},
    {fn::TwoPointCircle, 1, PromptRow::Exact, "(Enter radius of circle:)"},
    {fn::ThreePointCircle, 0, PromptRow::Exact, "(Enter first point on circle:)"},
    {fn::ThreePointCircle, 1, PromptRow::Exact, "(Enter second point on circle:)"},
    {fn::ThreePointCircle, 2, PromptRow::Exact, "(Enter last point on circle:)"},
    {fn::TwoPointArc, 0, PromptRow::Exact, "(Enter center of arc:)"},
    {fn::TwoPointArc, 1, PromptRow::Exact, "(Enter radius of arc:)"},
    {fn::TwoPointArc, 2, PromptRow::Exact, "(Enter end of arc:)"},
    {fn::ThreePointArc, 0, PromptRow::Exact, "(Enter first point on arc:)"},
    {fn::ThreePointArc, 1, PromptRow::Exact, "(Enter second point on arc:)"},
    {fn::ThreePointArc, 2, PromptRow::Exact, "(Enter last point on arc:)"},
    {fn::Ellipse, 0, PromptRow::Exact, "(Enter beginning point of first axis:)"},
    {fn::Ellipse, 1, PromptRow::Exact, "(Enter ending point of first axis:)"},
    {fn::Ellipse, 2, PromptRow::Exact, "(Enter ending point of second axis:)"},
    {fn::Curve, 0, PromptRow::Exact, "(Enter first point on curve:)"},
    {fn::Curve, 1, PromptRow::Exact, "(Enter next point on curve:)"},
    {fn::Point, 0, PromptRow::Any, "(Enter point:)"},
    {fn::OrthoAngleMatch, 0, PromptRow::Exact, "(Enter beginning point of match line:)"},
    {fn::OrthoAngleMatch, 1, PromptRow::Exact, "(Enter ending point of match line:)"},
    {fn::TextRotationMatch, 0, PromptRow::Exact, "(Enter beginning point of match line:)"},
    {fn::TextRotationMatch, 1, PromptRow::Exact, "(Enter ending point of match line:)"},
    {fn::Polygon, 0, PromptRow::Exact, Computed},
    {fn::Polygon, 1, PromptRow::Exact, "(Enter (1) corner of polygon:)"},
    {fn::ObjectSelect, 0, PromptRow::Any, "(Click near object:)"},
    {fn::MultipleLines, 0, PromptRow::Exact, "(Enter beginning point of reference line:)"},
    {fn::MultipleLines, 0, PromptRow::Above, "(Enter ending point of reference line:)"},
    {fn::CreateMultipleLines, 0, PromptRow::Exact, "(Enter Multiple Lines Name:)"},
    {fn::CreateMultipleLines, 1, PromptRow::Exact, "(Enter reference point:)"},
    {fn::OrthoDimension, 0, PromptRow::Exact, "(Enter first dimension point:)"},
    {fn::OrthoDimension, 1, PromptRow::Exact, "(Enter next dimension point:)"},
    {fn::OrthoDimension, 2, PromptRow::Exact, "(Enter off-set point:)"},
    {fn::OrthoDimension, 2, PromptRow::Above, "(Enter next dimension point:)"},
    {fn::WindowSelect, 0, PromptRow::Exact, "(Place window around objects:)"},
    {fn::WindowSelect, 1, PromptRow::Exact, "(Enter opposite corner of window:)"},
    {fn::WindowSelectFiltered, 0, PromptRow::Exact, "(Place window around objects:)"},
    {fn::WindowSelectFiltered, 1, PromptRow::Exact, "(Enter opposite corner of window:)"},
    {fn::PlaceText, 0, PromptRow::Exact, "(Enter location of text line:)"},
    {fn::PlaceText, 1, PromptRow::Exact, "(Enter text:)"},
    {fn::PlaceText, 2, PromptRow::Exact, "(Enter new location of text line:)"},
    {fn::RadialDimension, 0, PromptRow::Exact, "(Click near circle or arc:)"},
    {fn::RadialDimension, 1, PromptRow::Exact, "(Enter shoulder point:)"},
    {fn::Leader, 0, PromptRow::Exact, "(Enter leader text:)"},
    {fn::Leader, 1, PromptRow::Exact, "(Enter beginning point of leader:)"},
    {fn::Leader, 2, PromptRow::Exact, "(Enter shoulder point:)"},
    {fn::Leader, 3, PromptRow::Exact, "(Enter text location(left or right):)"},
    {fn::AngularDimension, 0, PromptRow::Exact, "(Enter point of angle:)"},
    {fn::AngularDimension, 1, PromptRow::Exact, "(Enter first vertex:)"},
    {fn::AngularDimension, 2, PromptRow::Exact, "(Enter second vertex:)"},
    {fn::AngularDimension, 3, PromptRow::Exact, "(Enter off-set point:)"},
    {fn::MoveDimensionText, 0, PromptRow::Exact, "(Click near text:)"},
    {fn::MoveDimensionText, 1, PromptRow::Exact, "(Enter new text location:)"},
    {fn::TextEdit, 0, PromptRow::Exact, "(Click near upper-left of text:)"},
    {fn::TextEdit, 0, PromptRow::Above, "(Edit text:)"},
    {fn::CreateHatch, 0, PromptRow::Exact, "(Enter new hatch name:)"},
    {fn::CreateHatch, 1, PromptRow::Exact, "(Enter upper-left corner of hatch:)"},
    {fn::CreateHatch, 2, PromptRow::Exact, "(Enter lower-right corner of hatch:)"},
    {fn::PlaceHatch, 0, PromptRow::Exact, "(Enter the first point on the boundary:)"},
    {fn::PlaceHatch, 0, PromptRow::Above, "(Enter the next point on the boundary:)"},
    {fn::PlaceAssociate, 0, PromptRow::Exact, "(Select associate from list:)"},
    {fn::PlaceAssociate, 1, PromptRow::Exact, "(Enter location of associate:)"},
    {fn::CreateAssociate, 0, PromptRow::Exact, "(Enter new associate name:)"},
    {fn::CreateAssociate, 1, PromptRow::Exact, "(Enter associate reference point:)"},
    {fn::Copy, 0, PromptRow::Exact, "(Enter reference point:)"},
    {fn::Copy, 1, PromptRow::Exact, "(Enter new reference point:)"},
    {fn::Copy, 1, PromptRow::Above, "(Left click for another copy:)"},
    {fn::Move, 0, PromptRow::Exact, "(Enter reference point:)"},
    {fn::Move, 1, PromptRow::Exact, "(Enter new reference point:)"},
    {fn::Break, 0, PromptRow::Exact, "(Enter first break point:)"},
    {fn::Break, 1, PromptRow::Exact, "(Enter second break point:)"},
    {fn::Stretch, 0, PromptRow::Exact, "(Place window around points to be moved:)"},
    {fn::Stretch, 2, PromptRow::Exact, "(Enter reference point:)"},
    {fn::Stretch, 3, PromptRow::Exact, "(Enter new reference point:)"},
    {fn::MirrorCopy, 0, PromptRow::Exact, "(Enter beginning of mirror line:)"},
    {fn::MirrorCopy, 1, PromptRow::Exact, "(Enter end of mirror line:)"},
    {fn::RadialCopy, 0, PromptRow::Exact, "(Enter center of rotation:)"},
    {fn::RadialCopy, 1, PromptRow::Exact, "(Enter total number of degrees:)"},
    {fn::RadialCopy, 2, PromptRow::Exact, "(Enter total number of copies:)"},
    {fn::Rotate, 0, PromptRow::Exact, "(Enter center of rotation:)"},
    {fn::Rotate, 1, PromptRow::Exact, "(Enter number of degrees:)"},
    {fn::ConcentricCopy, 0, PromptRow::Any, "(Enter off-set distance:)"},
    {fn::Scale, 0, PromptRow::Exact, "(Enter reference point:)"},
    {fn::Scale, 1, PromptRow::Exact, "(Enter X scale:)"},
    {fn::Scale, 2, PromptRow::Exact, "(Enter Y scale:)"},
    {fn::Fillet, 0, PromptRow::Any, Computed},
    {fn::MeasureArea, 0, PromptRow::Exact, "(Enter first point on boundary:)"},
    {fn::MeasureArea, 1, PromptRow::Exact, "(Enter next point on boundary) Snap first point to finish:)"},
    {fn::Trim, 0, PromptRow::Any, "(Click near object to which to trim:)"},
    {fn::ThreePointRadialCopy, 0, PromptRow::Exact, "(Enter the radius point:)"},
    {fn::ThreePointRadialCopy, 1, PromptRow::Exact, "(Enter first reference point:)"},
    {fn::ThreePointRadialCopy, 2, PromptRow::Exact, "(Enter second reference point:)"},
    {fn::ThreePointRadialCopy, 3, PromptRow::Exact, "(Enter number of copies:)"},
    {fn::ThreePointRotate, 0, PromptRow::Exact, "(Enter the radius point:)"},
    {fn::ThreePointRotate, 1, PromptRow::Exact, "(Enter first reference point:)"},
    {fn::ThreePointRotate, 2, PromptRow::Exact, "(Enter second reference point:)"},
    {fn::MeasureAngle, 0, PromptRow::Exact, "(Enter the radius point:)"},
    {fn::MeasureAngle, 1, PromptRow::Exact, "(Enter first reference point:)"},
    {fn::MeasureAngle, 2, PromptRow::Exact, "(Enter second reference point:)"},
};

const PromptRow* findPrompt(const std::string& function, int step) {
    for (const PromptRow& r : PromptTable) {
        if (function != r.function) continue;
        const bool match = r.range == PromptRow::Any || (r.range == PromptRow::Exact && step == r.step) ||
                           (r.range == PromptRow::Above && step > r.step);
        if (match) return &r;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> promptTableNames() {
    std::vector<std::string> names;
    for (const PromptRow& r : PromptTable) names.emplace_back(r.function);
    return names;
}

bool promptFor(const std::string& function, int step, std::string& prompt) {
    const PromptRow* r = findPrompt(function, step);
    if (!r) return false;
    if (r->prompt) prompt = r->prompt;
    return true;
}

void refreshStatus(AppState& s) {
    CommandState& c = s.cmd;
    s.ui.memy = memoryGaugeText(s.objects.nextObjectIndex);

    if (const PromptRow* r = findPrompt(c.currentFunction, c.step)) {
        if (r->prompt) {
            c.stepPrompt = r->prompt;
        } else if (c.currentFunction == fn::Polygon) {
            s.ui.text1 = intText(s.settings.polygonSides);
            c.stepPrompt = "(Enter number of sides (" + s.ui.text1 + ") or enter center of polygon:";
        } else { // Fillet
            s.ui.text1 = shortestFloat(s.settings.filletRadius / 12.0f);
            c.stepPrompt = "(Enter new radius (" + s.ui.text1 + ") or click near inside of radius:";
        }
    }

    s.ui.caption = std::string(AppTitle) + "    Drawing Name: " + s.file.drawingName + "    Current Function: " +
                   c.currentFunction + c.stepPrompt;

    c.cursorAngle = 0;
    s.ui.command9 = "Blank/Off";

    if (c.baseFunction == c.lastBaseFunction) return;
    c.lastBaseFunction = c.baseFunction;
    if (c.currentFunction == fn::ObjectSelect || c.currentFunction == fn::WindowSelect ||
        c.currentFunction == fn::WindowSelectFiltered)
        return;
    deselectAll(s);
    s.ui.entry.clear();
    redrawAll(s);
}

} // namespace pel
