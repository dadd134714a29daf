// The dimension or leader text being typed or placed, drawn over the clean picture
// until it is stored.
#include "dimensions/dimension_text.h"

#include "display/primitives.h"
#include "model/state.h"

namespace pel {

void drawPendingDimensionText(AppState& s) {
    WorkRegisters& w = s.work;
    const DrawnText t = drawTextAt(s, s.ui.text1, s.settings.fontName, s.settings.arrowSize, w.workX[1], w.workY[1],
                                   w.workAngle[1], s.platform.pic1->foreColor());
    w.workX[1] = t.x;
    w.workY[1] = t.y;
    w.textWidth = t.width;
}

} // namespace pel
