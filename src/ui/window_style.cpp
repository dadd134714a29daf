// The colours, font and style sheets every window of the program shares.
#include "ui/window_style.h"

#include "model/records.h"
#include "qt/qt_surface.h"

namespace pel {

QFont windowFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    // The point size is set as a floating value because setPointSize takes whole points and could
    // not hold 8.25.
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

QColor windowBackground() { return {128, 128, 128}; }

QColor boxTextColour() { return QtSurface::toQColor(Colour::BoxText); }

// QColor::name() gives the #rrggbb form, which a style sheet accepts, and drops an alpha value.
// Pure red, for example, yields "color: #ff0000;".
QString boxStyle(const QColor& text) { return QStringLiteral("background-color: black; color: %1;").arg(text.name()); }

QString boxStyle() { return boxStyle(boxTextColour()); }

QString entryLineStyle() { return QStringLiteral("background-color: %1;").arg(boxTextColour().name()); }

QString labelStyle() { return QStringLiteral("color: black; background: transparent;"); }

QString helpTextStyle() { return QStringLiteral("background-color: rgb(224,224,224); color: black;"); }

QColor helpIconBackground() { return {0, 0, 128}; }

} // namespace pel
