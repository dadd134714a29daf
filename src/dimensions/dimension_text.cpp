#include "dimensions/dimension_text.h"

#include "display/primitives.h"
#include "model/state.h"

namespace pel {

void drawPendingDimensionText(AppState& s) {
    s.work.textWidth =
        drawTextAtWorkPair1(s, s.ui.text1, s.settings.fontName, s.settings.arrowSize, s.platform.pic1->foreColor());
}

} // namespace pel
