// Ortho: a point's direction and sector about the ortho angle, the squared point,
// the Ortho button, the angle box and the match functions' start.
#include "core/ortho.h"

#include "core/boxes.h"
#include "core/status.h"
#include "model/angles.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/modes.h"
#include "model/numbers.h"
#include "model/state.h"
#include "model/typed_number.h"

#include <cmath>

namespace pel {

// Which sector a border direction falls in depends on these borders and on
// the angle constants beside them.
namespace {
constexpr double SectorBorder1 = 0.7853982;
constexpr double SectorBorder2 = 2.3561945;
constexpr double SectorBorder3 = 3.9269908;
constexpr double SectorBorder4 = 5.4977872;
} // namespace

void directionAngle(AppState& s, PointF a, PointF b) {
    // Equal points: the direction stays what it was.
    if (const std::optional<double> angle = angleAbout(a, b)) s.cmd.cursorAngle = *angle;
}

void orthoClassify(AppState& s) {
    double r = s.cmd.cursorAngle - s.settings.orthoAngle;
    if (r < 0) r += TwoPi;
    // A border value belongs to the lower sector; a value still negative
    // after the one added turn leaves the sector as it was.
    // NOLINTNEXTLINE(bugprone-branch-clone): above the last border the angle wraps round to the first sector
    if (r >= 0 && r <= SectorBorder1) s.cmd.orthoSector = 1;
    else if (r > SectorBorder1 && r <= SectorBorder2) s.cmd.orthoSector = 2;
    else if (r > SectorBorder2 && r <= SectorBorder3) s.cmd.orthoSector = 3;
    else if (r > SectorBorder3 && r <= SectorBorder4) s.cmd.orthoSector = 4;
    else if (r > SectorBorder4) s.cmd.orthoSector = 1;
}

PointF orthoProject(const AppState& s, PointF f, double d) {
    const double a = s.settings.orthoAngle;
    const double fx = f.x, fy = f.y;
    double x, y;
    switch (s.cmd.orthoSector) {
    case 2:
        x = fx - d * std::sin(a);
        y = fy - d * std::cos(a);
        break;
    case 3:
        x = fx - d * std::cos(a);
        y = fy + d * std::sin(a);
        break;
    case 4:
        x = fx + d * std::sin(a);
        y = fy + d * std::cos(a);
        break;
    default:
        x = fx + d * std::cos(a);
        y = fy - d * std::sin(a);
        break;
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

PointF orthoSquare(const AppState& s, PointF f, PointF p) {
    const double dx = static_cast<double>(p.x) - f.x, dy = static_cast<double>(p.y) - f.y;
    return orthoProject(s, f, std::sqrt(dx * dx + dy * dy));
}

void orthoButtonClick(AppState& s) {
    setOrtho(s, !s.cmd.ortho);
    s.settings.orthoChosen = s.cmd.ortho;
    s.ui.focus = Focus::Pic1;
}

void startMatchFunction(AppState& s, const char* function) {
    startFunctionInstead(s, function, 0);
    s.platform.pic1->cls();
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void angleBoxClick(AppState& s) { s.ui.angle.clear(); }

std::optional<double> readDegreesMinutesSeconds(const std::string& text) {
    std::string parts[3];
    int target = 0;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        else if (c == '\'') target = 1;
        else if (c == '"') target = 2;
        else parts[target] += c;
    }
    double read[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // Empty or not a decimal number reads as 0; a number too large to
        // hold is no angle at all.
        if (decimalOutOfRange(parts[i])) return std::nullopt;
        read[i] = readDecimal(parts[i]).value_or(0.0);
    }
    const double value = read[0] + read[1] / 60 + read[2] / 3600;
    if (!std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

void angleBoxKeyPress(AppState& s, int& keyAscii) {
    if (keyAscii == '"' || keyAscii == '\'') return;
    if (keyAscii == 'm' || keyAscii == 'M') {
        startMatchFunction(s, fn::OrthoAngleMatch);
        return;
    }
    if (filterNumberKey(keyAscii)) return;
    keyAscii = 0;
    s.ui.focus = Focus::Pic1;
    if (s.ui.angle.empty()) return;
    // An angle too large to read is out of range like 400.
    const std::optional<double> typed = readDegreesMinutesSeconds(s.ui.angle);
    if (!typed) return;
    if (const std::optional<double> degrees = boxTurnDegrees(*typed)) {
        s.settings.orthoAngle = *degrees / DegreesPerRadian;
        s.settings.defaultOrthoAngle = s.settings.orthoAngle;
        s.ui.angle = boxAngleText(*degrees);
    }
}

void angleBoxLostFocus(AppState& s) {
    s.ui.angle = shownWithSeparator(boxAngleText(s.settings.orthoAngle * DegreesPerRadian), s.settings.commaMetric);
}

} // namespace pel
