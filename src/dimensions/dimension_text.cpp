#include "dimensions/dimension_text.h"

#include "model/state.h"
#include "display/primitives.h"

namespace pel {

void drawPendingDimensionText(AppState& s) {
    Surface& pic = *s.platform.pic1;
    WorkRegisters& w = s.work;
    pic.setFontUnderline(false);
    const PixelFrame f = enterPixelFrame(s, w.workX[1], w.workY[1]);
    w.workX[1] = f.x;
    w.workY[1] = f.y;
    setTextHeight(s, f, s.settings.arrowSize);
    pic.setFontName(s.settings.fontName);
    drawRotatedText(s, s.ui.text1, w.workX[1], w.workY[1], w.workAngle[1], pic.foreColor());
    w.workX[1] = frameToUnitsX(s, f, w.workX[1]);
    w.workY[1] = frameToUnitsY(s, f, w.workY[1]);
    w.textWidth = frameWidthToUnits(s, f, pic.textWidth(s.ui.text1));
    leavePixelFrame(s);
}

} // namespace pel
