#include "text/pending_text.h"

#include "model/state.h"
#include "display/primitives.h"
#include "text/text_layout.h"

namespace pel {

void drawPendingText(AppState& s) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    CommandState& c = s.cmd;
    pic.setFontUnderline(false);
    if (s.ui.checked("tk12")) pic.setFontUnderline(true);
    w.workX[18] = c.anchorX;
    w.workY[18] = c.anchorY;
    const PixelFrame f = enterPixelFrame(s, c.anchorX, c.anchorY);
    c.anchorX = f.x;
    c.anchorY = f.y;
    setTextHeight(s, f, s.settings.textSize);
    pic.setFontName(s.settings.fontName);
    computePendingTextOrigin(s);
    drawRotatedText(s, s.ui.text1, w.workX[1], w.workY[1], s.settings.textRotation, pic.foreColor());
    c.anchorX = w.workX[18];
    c.anchorY = w.workY[18];
    w.workX[1] = frameToUnitsX(s, f, w.workX[1]);
    w.workY[1] = frameToUnitsY(s, f, w.workY[1]);
    w.textWidth = frameWidthToUnits(s, f, pic.textWidth(s.ui.text1));
    leavePixelFrame(s);
}

void drawEditedText(AppState& s) {
    const int32_t row = s.cmd.pickedIndex;
    if (row < 1 || row >= s.objects.nextObjectIndex || row >= static_cast<int32_t>(s.objects.rows.size())) return;
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    CommandState& c = s.cmd;
    const DrawingObject& o = s.objects[row];
    pic.setFontUnderline(false);
    if (o.kind < Kind::OrthoDimension) {
        if (o.x3 == 1) pic.setFontUnderline(true);
        const PixelFrame f = enterPixelFrame(s, o.x4, o.y4);
        c.anchorX = f.x;
        c.anchorY = f.y;
        setTextHeight(s, f, o.x2);
        pic.setFontName(o.fontName);
        computeTextOrigin(s);
        drawRotatedText(s, s.ui.text1, w.workX[1], w.workY[1], o.startAngle, Colour::White);
        c.anchorX = o.x4;
        c.anchorY = o.y4;
        w.workX[1] = frameToUnitsX(s, f, w.workX[1]);
        w.workY[1] = frameToUnitsY(s, f, w.workY[1]);
        w.textWidth = frameWidthToUnits(s, f, pic.textWidth(s.ui.text1));
    } else {
        const PixelFrame f = enterPixelFrame(s, o.x5, o.y5);
        setTextHeight(s, f, o.arrowSize);
        pic.setFontName(o.fontName);
        const double angle = o.kind == Kind::AngularDimension ? o.textAngle : o.startAngle;
        drawRotatedText(s, s.ui.text1, f.x, f.y, angle, Colour::White);
    }
    leavePixelFrame(s);
}

} // namespace pel
