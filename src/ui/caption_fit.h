// Captions shown whole: the windows keep their layout in twips, but the fonts
// installed on a machine may be wider than the ones the layout was drawn for.
// A control whose static caption (a label, a button, a display box, a menu
// title) does not fit its rectangle gets a smaller font of the same family,
// just small enough. What the user reads row by row or types keeps the
// window's font: a list shortens a row wider than itself with "…" and gives
// it its whole text as its tool tip, and a box marked with keepWindowFont
// scrolls its text.
#pragma once

#include <QFont>

class QListWidget;
class QMenuBar;
class QWidget;

namespace pel {

// Gives `w` the font its caption (a label's, a button's or a box's text, a
// combo box's field) fits in, starting each time from `base`, the font the
// window would give it; sets nothing when the font is already the right one.
void fitCaption(QWidget* w, const QFont& base);

// fitCaption again from the font the window first gave `w`.
void refitCaption(QWidget* w);

// Leaves `box` at the window's font whatever its text: the text scrolls.
void keepWindowFont(QWidget* box);

// A list's rows in the list's own font, each no wider than the list: a longer
// row is shortened with "…" and carries its whole text as its tool tip.
void fitRows(QListWidget* list);

// A menu bar with every title shown: its font shrunk, as for a caption,
// until the titles take no more than `width`, the window's.
void fitMenuBar(QMenuBar* bar, const QFont& base, int width);

// The same for every captioned child of `window` with its font as the window
// gives it, and fitRows for every list.
void fitCaptions(QWidget* window);

} // namespace pel
