// The text being typed or edited, drawn over the clean picture until it is stored.
#include "text/pending_text.h"

#include "display/primitives.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/object_table.h"
#include "model/state.h"
#include "text/text_layout.h"

namespace pel {

void drawPendingText(AppState& s) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    CommandState& c = s.cmd;
    pic.setFontUnderline(false);
    if (s.settings.textUnderline) pic.setFontUnderline(true);
    const float anchorX = c.anchorX, anchorY = c.anchorY;
    const PixelFrame f = enterPixelFrame(s, c.anchorX, c.anchorY);
    c.anchorX = f.x;
    c.anchorY = f.y;
    setTextHeight(s, f, s.settings.textSize);
    pic.setFontName(s.settings.fontName);
    computePendingTextOrigin(s);
    drawLineOfText(s, s.ui.text1, w.workX[1], w.workY[1], s.settings.textRotation, pic.foreColor());
    c.anchorX = anchorX;
    c.anchorY = anchorY;
    w.workX[1] = frameToUnitsX(f, w.workX[1]);
    w.workY[1] = frameToUnitsY(f, w.workY[1]);
    w.textWidth = frameWidthToUnits(f, lineWidth(s, s.ui.text1));
    leavePixelFrame(s, f);
}

PointF drawReplacingText(AppState& s) {
    const int32_t row = s.cmd.pickedIndex;
    if (row < 1 || row >= s.objects.nextObjectIndex || row >= static_cast<int32_t>(s.objects.rows.size())) return {};
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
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
        computeTextOrigin(s);
        drawLineOfText(s, s.ui.text1, w.workX[1], w.workY[1], t.angle(), Colour::White);
        c.anchorX = insertion.x;
        c.anchorY = insertion.y;
        w.workX[1] = frameToUnitsX(f, w.workX[1]);
        w.workY[1] = frameToUnitsY(f, w.workY[1]);
        leavePixelFrame(s, f);
        return {w.workX[1], w.workY[1]};
    }
    const DimensionTextFields t{o};
    const PixelFrame f = enterPixelFrame(s, t.point().x, t.point().y);
    setTextHeight(s, f, t.height());
    pic.setFontName(t.font());
    drawRotatedText(s, s.ui.text1, f.x, f.y, t.angle(), Colour::White);
    leavePixelFrame(s, f);
    return t.point();
}

void appendTypedLine(AppState& s) {
    drawPendingText(s);
    appendText(s, TextStand::AsSet);
}

void drawEditedText(AppState& s) { drawReplacingText(s); }

} // namespace pel
