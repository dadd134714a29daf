// What the parts of the main window's code share among its files.
#pragma once

#include "core/layout.h"

#include <QRect>
#include <QString>

#include <string>

namespace pel {

inline QRect pixels(const TwipRect& r) {
    return {r.left / TwipsPerPixel, r.top / TwipsPerPixel, r.width / TwipsPerPixel, r.height / TwipsPerPixel};
}

inline QString q(const std::string& s) { return QString::fromStdString(s); }

} // namespace pel
