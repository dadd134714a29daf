// The text being typed or edited, drawn over the clean picture until it is stored.
#include "text/pending_text.h"

#include "display/primitives.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"
#include "text/text_layout.h"

namespace pel {

namespace {

// Where the pending text was drawn, in drawing units: its output point and
// its width, which its row keeps.
struct PendingText {
    PointF at;
    float width = 0;
};

// Borrows the anchor as a pixel position while the frame is entered, draws Text1 with the current
// settings, and turns the result back into drawing units before the frame is left.
PendingText drawAndPlacePendingText(AppState& s) {
    Surface& pic = *s.platform.pic1;
    CommandState& c = s.cmd;
    pic.setFontUnderline(false);
    // The flag belongs to the surface and outlives a call, so it is cleared first; otherwise an
    // earlier underlined text would pass it on.
    if (s.settings.textUnderline) pic.setFontUnderline(true);
    const float anchorX = c.anchorX, anchorY = c.anchorY;
    const PixelFrame f = enterPixelFrame(s, c.anchorX, c.anchorY);
    c.anchorX = f.x;
    c.anchorY = f.y;
    setTextHeight(s, f, s.settings.textSize);
    pic.setFontName(s.settings.fontName);
    const PointF origin = pendingTextOrigin(s);
    drawLineOfText(s, s.ui.text1, origin.x, origin.y, s.settings.textRotation, pic.foreColor());
    c.anchorX = anchorX;
    c.anchorY = anchorY;
    // Measured while the font name and height used for the drawing are still set, so the width
    // matches what was drawn.
    const PendingText placed{{frameToUnitsX(f, origin.x), frameToUnitsY(f, origin.y)},
                             frameWidthToUnits(f, lineWidth(s, s.ui.text1))};
    leavePixelFrame(s, f);
    return placed;
}

} // namespace

void drawPendingText(AppState& s) { drawAndPlacePendingText(s); }

PointF drawReplacingText(AppState& s) {
    const int32_t row = s.cmd.pickedIndex;
    // With nextObjectIndex at 5, rows 1 to 4 pass; row 5 is the slot for a row not yet committed,
    // and -1 means no pick.
    if (row < 1 || row >= s.objects.nextObjectIndex || row >= static_cast<int32_t>(s.objects.rows.size())) return {};
    Surface& pic = *s.platform.pic1;
    CommandState& c = s.cmd;
    const DrawingObject& o = s.objects[row];
    pic.setFontUnderline(false);
    if (o.kind < Kind::OrthoDimension) {
        const TextFields t{o};
        const PointF insertion = t.insertionPoint();
        if (t.underline() == 1) pic.setFontUnderline(true);
        const PixelFrame f = enterPixelFrame(s, insertion.x, insertion.y);
        c.anchorX = f.x;
        c.anchorY = f.y;
        setTextHeight(s, f, t.height());
        pic.setFontName(t.font());
        const PointF origin = textOriginOfPicked(s);
        drawLineOfText(s, s.ui.text1, origin.x, origin.y, t.angle(), Colour::White);
        // Unlike drawAndPlacePendingText, this leaves the anchor at the row's insertion point, not
        // at its value before the call.
        c.anchorX = insertion.x;
        c.anchorY = insertion.y;
        // textEditKey stores this as the replacement's output point, so the new row lands where
        // the edited text was drawn.
        const PointF at{frameToUnitsX(f, origin.x), frameToUnitsY(f, origin.y)};
        leavePixelFrame(s, f);
        return at;
    }
    const DimensionTextFields t{o};
    const PixelFrame f = enterPixelFrame(s, t.point().x, t.point().y);
    setTextHeight(s, f, t.height());
    pic.setFontName(t.font());
    // A dimension's or leader's text is drawn straight at its text point, with no justification
    // step, and the anchor is not touched.
    drawRotatedText(s, s.ui.text1, f.x, f.y, t.angle(), Colour::White);
    leavePixelFrame(s, f);
    return t.point();
}

// The row waits at nextObjectIndex: placeTextKey checks its bounds, then commits it and copies the
// picture to the backing, or blanks the row and restores the picture.
void appendTypedLine(AppState& s) {
    const PendingText placed = drawAndPlacePendingText(s);
    appendText(s, TextStand::AsSet, placed.at, placed.width);
}

void drawEditedText(AppState& s) { drawReplacingText(s); }

} // namespace pel
