#include "text/text_layout.h"

#include "model/angles.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/state.h"

#include <cmath>

namespace pel {

void textOriginFromInsertion(AppState& s, float px, float py, float width, double justification, double rotation,
                             float& ox, float& oy) {
    if (justification == 0) {
        ox = px;
        oy = py;
        return;
    }
    const double w = justification == 2 ? width / 2.0 : width;
    // The four axis angles are taken exactly, without trigonometry.
    if (rotation == 0) {
        ox = static_cast<float>(px - w);
        oy = py;
    } else if (rotation == 90) {
        ox = px;
        oy = static_cast<float>(py + w);
    } else if (rotation == 180) {
        ox = static_cast<float>(px + w);
        oy = py;
    } else if (rotation == 270) {
        ox = px;
        oy = static_cast<float>(py - w);
    } else {
        s.work.workAngle[1] = rotation * RadiansPerDegree;
        ox = static_cast<float>(px - w * std::cos(s.work.workAngle[1]));
        oy = static_cast<float>(py + w * std::sin(s.work.workAngle[1]));
    }
}

void computePendingTextOrigin(AppState& s) {
    WorkRegisters& w = s.work;
    w.workX[14] = s.platform.pic1->textWidth(s.ui.text1);
    textOriginFromInsertion(s, s.cmd.anchorX, s.cmd.anchorY, w.workX[14], s.settings.textJustification,
                            s.settings.textRotation, w.workX[1], w.workY[1]);
}

void computeTextOrigin(AppState& s) {
    WorkRegisters& w = s.work;
    const DrawingObject& o = s.objects[s.cmd.pickedIndex];
    if (o.kind >= Kind::OrthoDimension) {
        const PointF p = DimensionTextFields{o}.point();
        w.workX[1] = p.x;
        w.workY[1] = p.y;
        return;
    }
    const TextFields t{o};
    w.workX[2] = s.platform.pic1->textWidth(s.ui.text1);
    textOriginFromInsertion(s, s.cmd.anchorX, s.cmd.anchorY, w.workX[2], t.justification(), t.angle(), w.workX[1],
                            w.workY[1]);
}

} // namespace pel
