// The entry box's Enter for Place Text and Text Edit: the typed line stored
// below the insertion point, or the picked object replaced with the new text.
#include "text/text_keys.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"
#include "text/pending_text.h"
#include "text/place_text.h"

namespace pel {

namespace {

// The replacing copy of an edited text, dimension or leader: the fields its
// kind keeps, with the new text.
// A text's goes to `output`, the edited text justified as the old one.
void writeReplacement(AppState& s, const DrawingObject& old, PointF output, DrawingObject& o) {
    switch (old.kind) {
    case Kind::Text: {
        const TextFields from{old};
        const TextFields to{o};
        to.outputPoint() = output;
        to.height() = from.height();
        to.justification() = from.justification();
        to.underline() = from.underline();
        to.insertionPoint() = from.insertionPoint();
        to.angle() = from.angle();
        to.width() = measureTextWidth(s, from.font(), from.height(), s.ui.text1);
        break;
    }
    case Kind::Leader:
        o.x1 = old.x1, o.y1 = old.y1, o.x2 = old.x2, o.y2 = old.y2, o.x3 = old.x3, o.y3 = old.y3;
        o.x5 = old.x5, o.y5 = old.y5;
        break;
    default: // the dimensions
        o.x1 = old.x1, o.y1 = old.y1, o.x2 = old.x2, o.y2 = old.y2, o.x3 = old.x3, o.y3 = old.y3;
        o.x4 = old.x4, o.y4 = old.y4, o.x5 = old.x5, o.y5 = old.y5;
        break;
    }
    if (old.kind != Kind::Text) {
        o.arrowStyle = old.arrowStyle;
        o.arrowSize = old.arrowSize;
        o.startAngle = old.startAngle;
        o.endAngle = old.endAngle;
    }
    if (old.kind == Kind::AngularDimension) {
        o.textAngle = old.textAngle;
        o.radius = old.radius;
        o.lineStyle = old.lineStyle; // this kind keeps its arrow style there
    }
    o.text = s.ui.text1;
    o.fontName = old.fontName;
    o.layer = old.layer;
    o.colour = old.colour;
    o.status = Status::On;
    o.kind = old.kind;
}

} // namespace

void placeTextKey(AppState& s, int& key) {
    if (!takeEnter(key)) return;
    Surface& pic = *s.platform.pic1;
    s.ui.text1 = s.ui.entry; // Text1 mirrors the box
    // An empty line only moves the insertion point on: a blank line.
    if (!s.ui.text1.empty()) {
        UndoGroup line(s); // every line is an undo step of its own
        if (!line.reserve(1, 1)) return;
        pic.setForeColor(s.settings.currentColour);
        pic.setDrawStyle(PenStyle::Solid);
        appendTypedLine(s);
        // A line no drawing can hold (too wide for the bound) stays in the
        // box, and the picture shows the drawing as it is.
        if (!rowWithinBound(s.objects[s.objects.nextObjectIndex])) {
            s.objects[s.objects.nextObjectIndex] = DrawingObject{};
            pic.restoreFromBacking();
            previewPen(s);
            s.platform.dialogs->messageBox(TextBeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
            s.ui.focus = Focus::Entry;
            return;
        }
        commitNewRow(s);
        pic.copyToBacking();
        previewPen(s);
        s.ui.text1.clear();
        clearEntry(s);
    }
    advanceTextLine(s);
    s.ui.focus = Focus::Entry;
}

void textEditKey(AppState& s, int& key) {
    UndoGroup group(s);
    if (!takeEnter(key)) return;
    // Only a fresh pick of a live text, dimension or leader is replaced; a
    // row already replaced or undone is left alone. An emptied box replaces
    // nothing either: a text of no characters could never be picked again.
    if (s.ui.entry.empty() || !textEditPickIsLive(s)) return;
    const int32_t picked = s.cmd.pickedIndex;
    const DrawingObject old = s.objects[picked];
    if (!group.reserve(1, 2)) return;
    s.ui.text1 = s.ui.entry;
    const PointF output = old.kind == Kind::Text ? drawReplacingText(s) : PointF{};
    DrawingObject& replacement = newRow(s);
    writeReplacement(s, old, output, replacement);
    // A replacement no drawing can hold is refused aloud, as a placed line
    // is; the text stays in the box to be mended, drawn in place as before.
    if (!rowWithinBound(replacement)) {
        replacement = DrawingObject{};
        s.platform.pic1->restoreFromBacking();
        drawReplacingText(s);
        s.platform.dialogs->messageBox(TextBeyondBoundMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
        s.ui.focus = Focus::Entry;
        return;
    }
    commitNewRow(s);
    retireRow(s, picked);
    redrawAll(s);
    s.ui.text1.clear();
    clearEntry(s);
    s.cmd.step = 0;
    if (old.kind == Kind::Text) s.cmd.pickedIndex = -1;
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

} // namespace pel
