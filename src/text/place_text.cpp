// Place Text and Text Edit: lines typed into the entry box and stored below a
// clicked point, or a picked text edited in the box.
#include "text/place_text.h"

#include "core/entry.h"
#include "core/entry_values.h"
#include "core/status.h"
#include "display/redraw.h"
#include "model/angles.h"
#include "model/function_names.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"
#include "text/pending_text.h"
#include "text/text_keys.h"

#include <cmath>

namespace pel {

namespace {

void caretToEnd(AppState& s) {
    s.ui.entryCaretCharacters = characterCount(s.ui.entry);
    s.ui.focus = Focus::Entry;
}

} // namespace

void placeTextClick(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step == 1) {
        stepDone(s);
        // A new line starts empty over the clean picture.
        clearEntry(s);
        s.ui.text1.clear();
        s.platform.pic1->restoreFromBacking();
        caretToEnd(s);
    } else if (c.step == 2) {
        stepDone(s);
        caretToEnd(s);
    } else if (c.step >= 3) {
        // The line goes down where the last move left it, not at this press.
        c.step = 1;
        stepDone(s);
        caretToEnd(s);
    }
}

void placeTextPreview(AppState& s) {
    CommandState& c = s.cmd;
    if (c.step != 2) return;
    c.anchorX = c.cursorX;
    c.anchorY = c.cursorY;
    s.platform.pic1->restoreFromBacking();
    drawPendingText(s);
    caretToEnd(s);
}

void advanceTextLine(AppState& s) {
    CommandState& c = s.cmd;
    const float size = s.settings.textSize;
    const float step = static_cast<float>(1.6 * size);
    const double rotation = s.settings.textRotation;
    // The axis angles move exactly along one coordinate.
    if (rotation == 0) {
        c.anchorY += step;
    } else if (rotation == 90) {
        c.anchorX += step;
    } else if (rotation == 180) {
        c.anchorY -= step;
    } else if (rotation == 270) {
        c.anchorX -= step;
    } else {
        const double a = rotation * RadiansPerDegree;
        c.anchorX = static_cast<float>(c.anchorX + step * std::sin(a));
        c.anchorY = static_cast<float>(c.anchorY + step * std::cos(a));
    }
}

void textEditClick(AppState& s) {
    CommandState& c = s.cmd;
    c.step = 0;
    stepDone(s);
    deselectAll(s);
    redrawAll(s);
    // Only this press names the object: an earlier pick is never edited.
    c.pickedIndex = -1;
    call(s.routines.pickObject, s);
    if (c.pickedIndex < 1 || c.pickedIndex >= s.objects.nextObjectIndex) {
        c.pickedIndex = -1;
        c.step = 0;
        stepDone(s);
        return;
    }
    const std::string& text = s.objects[c.pickedIndex].text;
    // The text as it was stays at hand to paste back or elsewhere.
    s.platform.clipboard->clear();
    s.platform.clipboard->setText(text);
    s.ui.text1 = text;
    drawEditedText(s);
    putTypedText(s, text);
    caretToEnd(s);
}

// The records of the functions this file runs.
namespace {

constexpr StepPrompt PlaceTextPrompts[] = {
    {0, StepPrompt::Exact, "(Enter location of text line:)"},
    {1, StepPrompt::Exact, "(Enter text:)"},
    {2, StepPrompt::Exact, "(Enter new location of text line:)"},
};
constexpr ButtonFace PlaceTextButton{"funktp", "TP", "Place a line of text."};
constexpr StepPrompt TextEditPrompts[] = {
    {0, StepPrompt::Exact, "(Click near upper-left of text:)"},
    {0, StepPrompt::Above, "(Edit text:)"},
};
constexpr ButtonFace TextEditButton{"funkte", "TE", "Edit a line of text."};

// Text1 holds the text being typed, for the drawing of it in place.
void keepTyped(AppState& s, const std::string& typed) { s.ui.text1 = typed; }
// The line typed so far, shown in place as it grows.
void showTypedLine(AppState& s, const std::string& typed) {
    keepTyped(s, typed);
    s.platform.pic1->restoreFromBacking();
    call(s.routines.drawPendingText, s);
}
// The picked text as edited so far, shown in place.
void showEditedText(AppState& s, const std::string& typed) {
    keepTyped(s, typed);
    s.platform.pic1->restoreFromBacking();
    if (textEditPickIsLive(s)) call(s.routines.drawEditedText, s);
}
// The button starts with no text picked.
void forgetPick(AppState& s) {
    s.cmd.pickedIndex = -1;
    redrawAll(s);
}

} // namespace

const FunctionRecord PlaceTextFunction{
    .name = fn::PlaceText,
    .click = placeTextClick,
    .preview = placeTextPreview,
    .ortho = {.onMove = false},
    .prompts = PlaceTextPrompts,
    .blankReentry = BlankReentry::TextLine,
    .samePointFinishes = false,
    .button = {.face = &PlaceTextButton, .place = {PanelGroup::Drawing, 10}},
    .typing = {.keepsEntryText = true,
               .at = atStep(1),
               .afterCommandAt = atStep(1),
               .afterInputBoxAt = stepsFrom(1),
               .entryChanged = showTypedLine,
               .typedKept = keepTyped},
    .keys = {.inEntryBox = placeTextKey},
    .zoomRedraw = {.pendingText = &Routines::drawPendingText},
    .snaps = {.objectNearestAt = EveryStep},
};
const FunctionRecord TextEditFunction{
    .name = fn::TextEdit,
    .click = textEditClick,
    .prompts = TextEditPrompts,
    .blankReentry = BlankReentry::Point,
    .button = {.face = &TextEditButton, .place = {PanelGroup::Drawing, 11}, .prepares = forgetPick},
    .typing = {.keepsEntryText = true,
               .at = atStep(0),
               .afterCommandAt = EveryStep,
               .afterInputBoxAt = EveryStep,
               .afterInputBoxNeedsText = true,
               .entryChanged = showEditedText,
               .typedKept = keepTyped,
               .editsPickedText = true},
    .keys = {.inEntryBox = textEditKey},
    .zoomRedraw = {.pendingText = &Routines::drawEditedText},
    .selection = {.own = OwnSelection::Held},
    .pick = {.kinds = PickedKinds::TextsDimensionsAndLeaders},
};

} // namespace pel
