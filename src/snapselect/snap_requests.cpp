// Parking a one-shot snap from its button or key, and the snap percentage box.
#include "snapselect/snap_requests.h"

#include "core/boxes.h"
#include "model/current_function.h"
#include "model/numbers.h"
#include "model/one_shot_snaps.h"
#include "model/state.h"
#include "model/typed_number.h"

namespace pel {

namespace {

// A snap that works from the anchor needs a first point of a function in
// progress, and the tangent snap something round, even a deleted one.
bool parks(const AppState& s, const OneShotSnap& snap) {
    const bool firstPoint = s.cmd.step != 0 && currentRecord(s).snaps.anchorIsFirstPoint;
    if (snap.needsFirstPoint && !firstPoint) return false;
    if (!snap.needsRoundObject) return true;
    for (int32_t r = 1; r < s.objects.nextObjectIndex; ++r) {
        const int16_t k = s.objects[r].kind;
        if (k == Kind::Circle || k == Kind::Arc || k == Kind::Ellipse) return true;
    }
    return false;
}

// The percentage in force, as the box shows it at rest.
std::string percentageText(const AppState& s) {
    return shownWithSeparator(formatPattern(static_cast<double>(s.settings.snapFraction) * 100, "000.000"),
                              s.settings.commaMetric);
}

} // namespace

void snapButtonClick(AppState& s, const OneShotSnap& snap) {
    if (parks(s, snap)) parkSnap(s, snap);
    s.ui.focus = Focus::Pic1;
}

void snapperClick(AppState& s) { s.ui.snapper.clear(); }

void snapperKeyPress(AppState& s, int& keyAscii) {
    if (filterNumberKey(keyAscii)) return;
    keyAscii = 0;
    const std::optional<double> typed = readDecimal(s.ui.snapper);
    if (typed && *typed >= 0 && *typed <= 100) {
        // The fraction is what the box shows: the value rounded to three
        // decimals.
        s.ui.snapper = formatPattern(*typed + 0.0, "000.000");
        s.settings.snapFraction = static_cast<float>(readDecimal(s.ui.snapper).value_or(0) / 100);
    } else {
        s.ui.snapper = percentageText(s);
    }
    s.ui.focus = Focus::Pic1;
}

void snapperLostFocus(AppState& s) { s.ui.snapper = percentageText(s); }

} // namespace pel
