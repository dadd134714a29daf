// Create Hatch: the selected lines, circles, arcs and points stored as a new pattern
// of the hatch library, relative to a clicked base point.
#include "hatch/create_hatch.h"

#include "core/entry_values.h"
#include "core/plane.h"
#include "core/status.h"
#include "display/redraw.h"
#include "files/record_codec.h"
#include "hatch/function_memory.h"
#include "hatch/hatch_menu.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/point.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <optional>
#include <vector>

namespace pel {

namespace {

// The library row of one object relative to the base point; nothing for a
// kind no pattern holds.
std::optional<HatchElement> elementOf(const DrawingObject& o, PointF base, float repeatX, float repeatY) {
    HatchElement e;
    auto relative = [base](PointF p, float& x, float& y) {
        x = p.x - base.x;
        y = p.y - base.y;
    };
    switch (o.kind) {
    case Kind::Line: {
        const LineFields line{o};
        relative(line.start(), e.x1, e.y1);
        relative(line.end(), e.x2, e.y2);
        // Taken on the stored relative points; a line of no length points
        // nowhere and keeps 0.
        e.startAngle = angleAbout({e.x1, e.y1}, {e.x2, e.y2}).value_or(0.0);
        e.lineStyle = o.lineStyle;
        break;
    }
    case Kind::Circle: {
        const CircleFields circle{o};
        relative(circle.centre(), e.x1, e.y1);
        e.radius = circle.radius();
        e.lineStyle = o.lineStyle;
        break;
    }
    case Kind::Arc: {
        const ArcFields arc{o};
        relative(arc.centre(), e.x1, e.y1);
        relative(arc.start(), e.x2, e.y2);
        relative(arc.end(), e.x3, e.y3);
        relative(arc.middle(), e.x4, e.y4);
        e.radius = arc.radius();
        e.startAngle = arc.startAngle();
        e.endAngle = arc.endAngle();
        e.lineStyle = o.lineStyle;
        break;
    }
    case Kind::Point: relative(PointFields{o}.position(), e.x1, e.y1); break; // a point has no line style
    default: return std::nullopt;
    }
    e.repeatX = repeatX;
    e.repeatY = repeatY;
    e.colour = o.colour;
    e.kind = o.kind;
    return e;
}

// The pattern is not stored: the function ends with the selection as it was.
void refuse(AppState& s, const char* text) {
    s.platform.dialogs->messageBox(text, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
    s.hatch.currentHatchName = NoName;
    s.cmd.step = 0;
    returnToBaseFunction(s.cmd);
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void storePattern(AppState& s) {
    CommandState& c = s.cmd;
    const PointF base = hatchMemory(s).createHatch.base;
    const float dx = c.cursorX - base.x, dy = c.cursorY - base.y;
    // A tile with no width or height, or one running up or left, cannot be
    // laid out: the user clicks the corner again.
    if (!(dx > 0 && dy > 0)) {
        c.step = 2;
        s.ui.entry = CornerNotBelowRightMessage;
        s.ui.focus = Focus::Pic1;
        return;
    }

    // Every row is made and checked before the first is stored, so the
    // library takes the whole pattern or none of it.
    ObjectTable& t = s.objects;
    std::vector<HatchElement> rows;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        if (t[i].status != Status::Sel) continue;
        std::optional<HatchElement> e = elementOf(t[i], base, dx, dy);
        if (!e) continue;
        e->hatchName = s.hatch.currentHatchName;
        // What the pattern file's reader refuses is never stored.
        if (isDamagedHatchElement(*e)) return refuse(s, HatchBeyondBoundMessage);
        rows.push_back(std::move(*e));
    }
    HatchLibrary& lib = s.hatch;
    if (static_cast<int64_t>(rows.size()) > HatchLibrary::Rows - lib.hatchElementCount)
        return refuse(s, HatchLibraryFullMessage);
    for (HatchElement& e : rows) lib.rows[static_cast<size_t>(lib.hatchElementCount++)] = std::move(e);

    deselectAll(s);
    returnToBaseFunction(c);
    c.step = 0;
    redrawAll(s);
    stepDone(s);
    listHatches(s, SelectHatchMode);
    s.ui.focus = Focus::Pic1;
}

} // namespace

void createHatch(AppState& s) {
    if (!anySelected(s)) {
        s.ui.entry = HatchNothingSelectedMessage;
        return;
    }
    // The base function stays, so the status refresh keeps the selection.
    startFunctionInstead(s, fn::CreateHatch, 0);
    s.hatch.currentHatchName = NoName;
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void createHatchPoint(AppState& s) {
    CommandState& c = s.cmd;
    switch (c.step) {
    case 1:
        // A click before a name was accepted: a pattern with no name could
        // never be listed, placed or saved, so the name is asked for again.
        c.step = 0;
        stepDone(s);
        break;
    case 2:
        hatchMemory(s).createHatch.base = {c.cursorX, c.cursorY};
        stepDone(s);
        break;
    case 3: storePattern(s); break;
    default: break;
    }
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt CreateHatchPrompts[] = {
    {0, StepPrompt::Exact, "(Enter new hatch name:)"},
    {1, StepPrompt::Exact, "(Enter upper-left corner of hatch:)"},
    {2, StepPrompt::Exact, "(Enter lower-right corner of hatch:)"},
};

} // namespace

const FunctionRecord CreateHatchFunction{
    .name = fn::CreateHatch,
    .click = createHatchPoint,
    .prompts = CreateHatchPrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.anyStartsTyping = true, .inEntryBox = hatchNameKey},
    .snaps = {.pointKeptAt = EveryStep},
};

} // namespace pel
