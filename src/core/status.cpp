#include "core/status.h"

#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"
#include "display/redraw.h"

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
    {"Insert Text", 1, PromptRow::Exact, "(Enter insertion point of text:)"},
    {"Intersection", 0, PromptRow::Exact, "(Click near intersection:)"},
    {"Intersection", 1, PromptRow::Exact, "(Move cursor and click to trim:)"},
    {"Line", 0, PromptRow::Exact, "(Enter beginning point of line:)"},
    {"Line", 1, PromptRow::Exact, "(Enter ending point of line:)"},
    {"Tangent Line", 0, PromptRow::Exact, "(Select first arc or circle:)"},
    {"Tangent Line", 1, PromptRow::Exact, "(Select second arc or circle:)"},
    {"Measure Distance", 0, PromptRow::Exact, "(Enter beginning point of line:)"},
    {"Measure Distance", 1, PromptRow::Exact, "(Enter ending point of line:)"},
    {"2pt. Circle", 0, PromptRow::Exact, "(Enter center of circle:)"},
    {"2pt. Circle", 1, PromptRow::Exact, "(Enter radius of circle:)"},
    {"3pt. Circle", 0, PromptRow::Exact, "(Enter first point on circle:)"},
    {"3pt. Circle", 1, PromptRow::Exact, "(Enter second point on circle:)"},
    {"3pt. Circle", 2, PromptRow::Exact, "(Enter last point on circle:)"},
    {"2pt. Arc", 0, PromptRow::Exact, "(Enter center of arc:)"},
    {"2pt. Arc", 1, PromptRow::Exact, "(Enter radius of arc:)"},
    {"2pt. Arc", 2, PromptRow::Exact, "(Enter end of arc:)"},
    {"3pt. Arc", 0, PromptRow::Exact, "(Enter first point on arc:)"},
    {"3pt. Arc", 1, PromptRow::Exact, "(Enter second point on arc:)"},
    {"3pt. Arc", 2, PromptRow::Exact, "(Enter last point on arc:)"},
    {"Ellipse", 0, PromptRow::Exact, "(Enter beginning point of first axis:)"},
    {"Ellipse", 1, PromptRow::Exact, "(Enter ending point of first axis:)"},
    {"Ellipse", 2, PromptRow::Exact, "(Enter ending point of second axis:)"},
    {"Curve", 0, PromptRow::Exact, "(Enter first point on curve:)"},
    {"Curve", 1, PromptRow::Exact, "(Enter next point on curve:)"},
    {"Point", 0, PromptRow::Any, "(Enter point:)"},
    {"Ortho Angle Match", 0, PromptRow::Exact, "(Enter beginning point of match line:)"},
    {"Ortho Angle Match", 1, PromptRow::Exact, "(Enter ending point of match line:)"},
    {"Text Rotation Match", 0, PromptRow::Exact, "(Enter beginning point of match line:)"},
    {"Text Rotation Match", 1, PromptRow::Exact, "(Enter ending point of match line:)"},
    {"Polygon", 0, PromptRow::Exact, Computed},
    {"Polygon", 1, PromptRow::Exact, "(Enter (1) corner of polygon:)"},
    {"Object Select", 0, PromptRow::Any, "(Click near object:)"},
    {"Multiple Lines", 0, PromptRow::Exact, "(Enter beginning point of reference line:)"},
    {"Multiple Lines", 0, PromptRow::Above, "(Enter ending point of reference line:)"},
    {"Create Multiple Lines", 0, PromptRow::Exact, "(Enter Multiple Lines Name:)"},
    {"Create Multiple Lines", 1, PromptRow::Exact, "(Enter reference point:)"},
    {"Ortho Dimension", 0, PromptRow::Exact, "(Enter first dimension point:)"},
    {"Ortho Dimension", 1, PromptRow::Exact, "(Enter next dimension point:)"},
    {"Ortho Dimension", 2, PromptRow::Exact, "(Enter off-set point:)"},
    {"Ortho Dimension", 2, PromptRow::Above, "(Enter next dimension point:)"},
    {"Window Select", 0, PromptRow::Exact, "(Place window around objects:)"},
    {"Window Select", 1, PromptRow::Exact, "(Enter opposite corner of window:)"},
    {"Window Select Filtered", 0, PromptRow::Exact, "(Place window around objects:)"},
    {"Window Select Filtered", 1, PromptRow::Exact, "(Enter opposite corner of window:)"},
    {"Place Text", 0, PromptRow::Exact, "(Enter location of text line:)"},
    {"Place Text", 1, PromptRow::Exact, "(Enter text:)"},
    {"Place Text", 2, PromptRow::Exact, "(Enter new location of text line:)"},
    {"Radial Dimension", 0, PromptRow::Exact, "(Click near circle or arc:)"},
    {"Radial Dimension", 1, PromptRow::Exact, "(Enter shoulder point:)"},
    {"Leader", 0, PromptRow::Exact, "(Enter leader text:)"},
    {"Leader", 1, PromptRow::Exact, "(Enter beginning point of leader:)"},
    {"Leader", 2, PromptRow::Exact, "(Enter shoulder point:)"},
    {"Leader", 3, PromptRow::Exact, "(Enter text location(left or right):)"},
    {"Angular Dimension", 0, PromptRow::Exact, "(Enter point of angle:)"},
    {"Angular Dimension", 1, PromptRow::Exact, "(Enter first vertex:)"},
    {"Angular Dimension", 2, PromptRow::Exact, "(Enter second vertex:)"},
    {"Angular Dimension", 3, PromptRow::Exact, "(Enter off-set point:)"},
    {"Move Dimension Text", 0, PromptRow::Exact, "(Click near text:)"},
    {"Move Dimension Text", 1, PromptRow::Exact, "(Enter new text location:)"},
    {"Text Edit", 0, PromptRow::Exact, "(Click near upper-left of text:)"},
    {"Text Edit", 0, PromptRow::Above, "(Edit text:)"},
    {"Create Hatch", 0, PromptRow::Exact, "(Enter new hatch name:)"},
    {"Create Hatch", 1, PromptRow::Exact, "(Enter upper-left corner of hatch:)"},
    {"Create Hatch", 2, PromptRow::Exact, "(Enter lower-right corner of hatch:)"},
    {"Place Hatch", 0, PromptRow::Exact, "(Enter the first point on the boundary:)"},
    {"Place Hatch", 0, PromptRow::Above, "(Enter the next point on the boundary:)"},
    {"Place Associate", 0, PromptRow::Exact, "(Select associate from list:)"},
    {"Place Associate", 1, PromptRow::Exact, "(Enter location of associate:)"},
    {"Create Associate", 0, PromptRow::Exact, "(Enter new associate name:)"},
    {"Create Associate", 1, PromptRow::Exact, "(Enter associate reference point:)"},
    {"Copy", 0, PromptRow::Exact, "(Enter reference point:)"},
    {"Copy", 1, PromptRow::Exact, "(Enter new reference point:)"},
    {"Copy", 1, PromptRow::Above, "(Left click for another copy:)"},
    {"Move", 0, PromptRow::Exact, "(Enter reference point:)"},
    {"Move", 1, PromptRow::Exact, "(Enter new reference point:)"},
    {"Break", 0, PromptRow::Exact, "(Enter first break point:)"},
    {"Break", 1, PromptRow::Exact, "(Enter second break point:)"},
    {"Stretch", 0, PromptRow::Exact, "(Place window around points to be moved:)"},
    {"Stretch", 2, PromptRow::Exact, "(Enter reference point:)"},
    {"Stretch", 3, PromptRow::Exact, "(Enter new reference point:)"},
    {"Mirror Copy", 0, PromptRow::Exact, "(Enter beginning of mirror line:)"},
    {"Mirror Copy", 1, PromptRow::Exact, "(Enter end of mirror line:)"},
    {"Radial Copy", 0, PromptRow::Exact, "(Enter center of rotation:)"},
    {"Radial Copy", 1, PromptRow::Exact, "(Enter total number of degrees:)"},
    {"Radial Copy", 2, PromptRow::Exact, "(Enter total number of copies:)"},
    {"Rotate", 0, PromptRow::Exact, "(Enter center of rotation:)"},
    {"Rotate", 1, PromptRow::Exact, "(Enter number of degrees:)"},
    {"Concentric Copy", 0, PromptRow::Any, "(Enter off-set distance:)"},
    {"Scale", 0, PromptRow::Exact, "(Enter reference point:)"},
    {"Scale", 1, PromptRow::Exact, "(Enter X scale:)"},
    {"Scale", 2, PromptRow::Exact, "(Enter Y scale:)"},
    {"Fillet", 0, PromptRow::Any, Computed},
    {"Measure Area", 0, PromptRow::Exact, "(Enter first point on boundary:)"},
    {"Measure Area", 1, PromptRow::Exact, "(Enter next point on boundary) Snap first point to finish:)"},
    {"Trim", 0, PromptRow::Any, "(Click near object to which to trim:)"},
    {"3pt. Radial Copy", 0, PromptRow::Exact, "(Enter the radius point:)"},
    {"3pt. Radial Copy", 1, PromptRow::Exact, "(Enter first reference point:)"},
    {"3pt. Radial Copy", 2, PromptRow::Exact, "(Enter second reference point:)"},
    {"3pt. Radial Copy", 3, PromptRow::Exact, "(Enter number of copies:)"},
    {"3pt. Rotate", 0, PromptRow::Exact, "(Enter the radius point:)"},
    {"3pt. Rotate", 1, PromptRow::Exact, "(Enter first reference point:)"},
    {"3pt. Rotate", 2, PromptRow::Exact, "(Enter second reference point:)"},
    {"Measure Angle", 0, PromptRow::Exact, "(Enter the radius point:)"},
    {"Measure Angle", 1, PromptRow::Exact, "(Enter first reference point:)"},
    {"Measure Angle", 2, PromptRow::Exact, "(Enter second reference point:)"},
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
        } else if (c.currentFunction == "Polygon") {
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
    if (c.currentFunction == "Object Select" || c.currentFunction == "Window Select" ||
        c.currentFunction == "Window Select Filtered")
        return;
    deselectAll(s);
    s.ui.entry.clear();
    redrawAll(s);
}

} // namespace pel
