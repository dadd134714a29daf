// The associate names listed in the selection list, and Create Associate's clicks,
// which turn the selection into the template rows of a new associate.
#include "associates/associate_list.h"

#include "associates/member_geometry.h"
#include "core/entry_values.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/associate_template.h"
#include "model/routines.h"

#include "core/status.h"
#include "display/redraw.h"
#include "files/selection_list.h"
#include "model/object_table.h"
#include "model/state.h"

#include <vector>

namespace pel {

namespace {

// Both an empty string and the NoName marker count as having no name.
bool named(const std::string& name) { return !name.empty() && name != NoName; }

// Sets lineStyle to 0, so a kind that keeps its own must copy it after this call.
void dimensionFields(const DrawingObject& m, DrawingObject& t) {
    t.arrowStyle = m.arrowStyle;
    t.arrowSize = m.arrowSize;
    t.startAngle = m.startAngle;
    t.endAngle = m.endAngle;
    t.text = m.text;
    t.fontName = m.fontName;
    t.lineStyle = 0;
}

} // namespace

// Stops at the first template row with a real name. Rows start at 1 and nextObjectIndex is one
// past the last. Template rows without a name don't count here, though they do in
// listAssociateNames.
bool associatesLoaded(const AppState& s) {
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        if (o.kind >= Kind::AssociateTemplateFirst && o.kind <= Kind::AssociateTemplateLast && named(o.associateName))
            return true;
    }
    return false;
}

// The current name is cleared only after the list call has been given it. A caller that wants an
// associate current must set it afterwards, as openAssociate does.
void fillAssociateNames(AppState& s, const char* mode) {
    listLibraryNames(s.ui, mode, s.objects.rows, s.objects.nextObjectIndex, &DrawingObject::associateName,
                     s.currentAssociateName);
    s.currentAssociateName = NoName;
}

void listAssociateNames(AppState& s) {
    bool any = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex && !any; ++i)
        any = s.objects[i].kind >= Kind::AssociateTemplateFirst && s.objects[i].kind <= Kind::AssociateTemplateLast;
    // Returning before leaveCurrentFunction leaves the running function and its step alone when
    // there is nothing to list.
    if (!any) return;
    leaveCurrentFunction(s);
    s.cmd.step = 0;
    fillAssociateNames(s, "Select Associate");
}

// Fields that the member's kind doesn't copy below keep the values of a fresh DrawingObject.
DrawingObject templateRowOf(const DrawingObject& m, PointF ref, int16_t layer, const std::string& name) {
    DrawingObject t;
    t.kind = templateKindOf(m.kind);
    t.status = Status::Out;
    t.layer = layer;
    t.associateName = name;
    t.colour = m.colour;
    // Positions relative to the reference point, in single precision.
    const PointMap relative = [ref](float x, float y) { return PointF{x - ref.x, y - ref.y}; };
    // The numbers pick point pairs, 1 for x1,y1 up to 5 for x5,y5. With ref at (10, 5), a point at
    // (12, 9) is stored as (2, 4).
    auto at = [&](std::initializer_list<int> points) { mapPointFields(t, m, points, relative); };
    switch (m.kind) {
    case Kind::Line:
        at({1, 2});
        t.lineStyle = m.lineStyle;
        break;
    case Kind::Circle:
        at({1});
        t.radius = m.radius;
        t.lineStyle = m.lineStyle;
        break;
    case Kind::Arc:
        at({1, 2, 3, 4});
        t.radius = m.radius;
        t.startAngle = m.startAngle;
        t.endAngle = m.endAngle;
        t.lineStyle = m.lineStyle;
        break;
    case Kind::Ellipse:
        at({1, 2});
        // Copied as it stands, since x3 is no position here and subtracting ref would spoil it.
        t.x3 = m.x3;
        t.lineStyle = m.lineStyle;
        break;
    case Kind::Point: at({1}); break;
    case Kind::Text:
        at({1});
        // Of a text's coordinates only point 1 moves with ref; x2, y2 and x3 are carried over
        // unshifted.
        t.x2 = m.x2;
        t.y2 = m.y2;
        t.x3 = m.x3;
        t.startAngle = m.startAngle;
        t.text = m.text;
        t.fontName = m.fontName;
        break;
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
        at({1, 2, 3, 4, 5});
        dimensionFields(m, t);
        break;
    case Kind::Leader:
        // Point 4 is left out, so x4 and y4 stay as a new row has them.
        at({1, 2, 3, 5});
        dimensionFields(m, t);
        break;
    case Kind::AngularDimension:
        at({1, 2, 3, 4, 5});
        // Has to run before the lineStyle copy below, which it would otherwise reset to 0.
        dimensionFields(m, t);
        t.textAngle = m.textAngle;
        t.radius = m.radius;
        t.lineStyle = m.lineStyle; // the arrow style of this kind
        break;
    default: break;
    }
    return t;
}

void startCreateAssociate(AppState& s) {
    // Checked first, so that an empty selection doesn't interrupt the function in progress.
    if (!anySelected(s)) {
        s.ui.entry = "Nothing Selected!";
        return;
    }
    startFunctionInstead(s, fn::CreateAssociate, 0);
    // Forgets any associate picked earlier; otherwise the first click would reuse its name instead
    // of waiting for a new one.
    s.currentAssociateName = NoName;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

// Builds every template row in a local list, checks bounds and room, and only then appends to the
// table, so a refusal at either check leaves the drawing, selection and name untouched.
void createAssociateClick(AppState& s) {
    CommandState& c = s.cmd;
    if (s.currentAssociateName == NoName) {
        // The name comes first; this click only counts as the first one.
        c.step = 1;
        return;
    }
    const PointF ref{c.cursorX, c.cursorY};
    const int16_t layer = s.settings.workingLayer;
    std::vector<DrawingObject> templates;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& o = s.objects[i];
        // The originals stay in the drawing; the associate is made from copies of them.
        if (o.status == Status::Sel && Kind::isDrawable(o.kind))
            templates.push_back(templateRowOf(o, ref, layer, s.currentAssociateName));
    }
    // All of the definition or nothing: the same click may be tried again.
    bool within = true;
    for (const DrawingObject& t : templates) within = within && rowWithinBound(t);
    if (!within) {
        s.platform.dialogs->messageBox(CreateBeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        // Step 1 is the reference point prompt, so another click can try a different point under
        // the same name.
        c.step = 1;
        return;
    }
    // Template rows are outside undo: they take room but write no record.
    UndoGroup group(s);
    // Room must be secured before the loop below, which writes at nextObjectIndex without checking
    // the table's end itself.
    if (!group.reserve(static_cast<int64_t>(templates.size()), 0)) {
        c.step = 1;
        return;
    }
    for (DrawingObject& t : templates) {
        // Appending in table order puts the new rows in one unbroken run, which previewMembers
        // relies on.
        s.objects[s.objects.nextObjectIndex++] = std::move(t);
        markLayerUsed(s, layer);
    }
    deselectAll(s);
    returnToBaseFunction(c);
    // Set after the return to the base function, so that function begins at its first step.
    c.step = 0;
    redrawAll(s);
    stepDone(s);
    // Also clears the current name, so the new associate is listed but not yet chosen.
    fillAssociateNames(s, "Select Associate");
    s.ui.focus = Focus::Pic1;
}

// The record of the function this file runs.
namespace {

// Step 0 lasts until a name is given; step 1 is also where createAssociateClick returns after a
// refusal.
constexpr StepPrompt CreateAssociatePrompts[] = {
    {0, StepPrompt::Exact, "(Enter new associate name:)"},
    {1, StepPrompt::Exact, "(Enter associate reference point:)"},
};

} // namespace

// The extern declaration in the header gives this const object external linkage; without it, other
// source files could not link to it. Names are typed through associateNameKey, while clicks go to
// createAssociateClick.
const FunctionRecord CreateAssociateFunction{
    .name = fn::CreateAssociate,
    .click = createAssociateClick,
    .prompts = CreateAssociatePrompts,
    .blankReentry = BlankReentry::Point,
    // Its anchor is whatever an earlier function left there: a reference
    // point on it is a point like any other.
    .samePointFinishes = false,
    .keys = {.anyStartsTyping = true, .inEntryBox = associateNameKey},
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
