// The colours and style sheets the program's windows share, each written
// once: the grey behind the controls and the black boxes with cream text
// (the entry and setting boxes, the lists, the filter window's boxes, the
// help window's topic box).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace pel {

// The font of every window's controls.
QFont windowFont();
// The grey behind the controls of the main and the filter window.
QColor windowBackground();
// The cream of the boxes' text, and of the line under the entry box.
QColor boxTextColour();
// A black box whose text has the colour `text`.
QString boxStyle(const QColor& text);
// A black box with the cream text.
QString boxStyle();
// The cream line under the entry box.
QString entryLineStyle();
// The main window's labels: black text on the grey showing through.
QString labelStyle();
// The help window's text box: black on light grey.
QString helpTextStyle();
// The blue square behind the help window's icon.
QColor helpIconBackground();

} // namespace pel
