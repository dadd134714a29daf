// Place Associate's click, which appends the placed copies as one undo group, and
// its live preview under the cursor.
#include "associates/place_associate.h"

#include "associates/member_geometry.h"
#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <optional>
#include <vector>

namespace pel {

namespace {

// A placed text's width and insertion point, measured at its placed height:
// the width at the template's height times the scale.
void measurePlacedText(AppState& s, const Placing& p, const DrawingObject& t, DrawingObject& c) {
    const TextFields from{t};
    const TextFields to{c};
    const float width = measureTextWidth(s, from.font(), from.height(), from.string()) * p.sx;
    to.width() = width;
    float offset = 0;
    if (from.justification() == 1) offset = width;
    else if (from.justification() == 2) offset = width / 2;
    to.insertionPoint() = templatePolarPoint(to.outputPoint(), offset, to.angle() * RadiansPerDegree);
}

} // namespace

void placeAssociateClick(AppState& s) {
    UndoGroup group(s);
    CommandState& c = s.cmd;
    if (s.currentAssociateName == NoName || c.step != 2) return;
    const Placing p = placingAtCursor(s);
    std::vector<DrawingObject> copies;
    bool leftOut = false;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
        const DrawingObject& t = s.objects[i];
        if (!isMemberOf(t, s.currentAssociateName)) continue;
        std::optional<DrawingObject> copy = placedCopy(p, t, s.settings.workingLayer);
        if (!copy) {
            leftOut = true;
            continue;
        }
        if (copy->kind == Kind::Text) measurePlacedText(s, p, t, *copy);
        copies.push_back(std::move(*copy));
    }
    // The whole placement or none of it; a refused click leaves the preview
    // running, so the next click tries again.
    const auto count = static_cast<int32_t>(copies.size());
    for (const DrawingObject& o : copies) {
        if (!rowWithinBound(o)) {
            s.platform.dialogs->messageBox(PlaceBeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
            c.step = 1;
            return;
        }
    }
    if (!group.reserve(count, count)) {
        c.step = 1;
        return;
    }
    c.step = 0;
    s.platform.pic1->restoreFromBacking();
    for (DrawingObject& o : copies) {
        newRow(s) = std::move(o);
        commitNewRow(s);
    }
    group.done();
    redrawAll(s);
    stepDone(s);
    if (leftOut && mirrorsCopies(p.sx, p.sy)) s.ui.entry = mirroredCopyMessage(s.currentAssociateName);
    s.ui.focus = Focus::Pic1;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt PlaceAssociatePrompts[] = {
    {0, StepPrompt::Exact, "(Select associate from list:)"},
    {1, StepPrompt::Exact, "(Enter location of associate:)"},
};

} // namespace

const FunctionRecord PlaceAssociateFunction{
    .name = fn::PlaceAssociate,
    .click = placeAssociateClick,
    .preview = placeAssociatePreview,
    .ortho = {.onMove = false},
    .prompts = PlaceAssociatePrompts,
    .blankReentry = BlankReentry::Point,
    .samePointFinishes = false,
    .snaps = {.objectNearestAt = EveryStep, .pointKeptAt = EveryStep, .midpointKeptAt = EveryStep},
};

} // namespace pel
