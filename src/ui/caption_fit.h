// Captions shown whole: the windows keep their layout in twips, but the fonts
// installed on a machine may be wider than the ones the layout was drawn for.
// A control whose caption does not fit its rectangle gets a smaller font of
// the same family, just small enough.
#pragma once

#include <QFont>

class QMenuBar;
class QWidget;

namespace pel {

// Gives `w` the font its caption (a label's, a button's or a box's text, a
// combo box's field, a list's widest row) fits in, starting each time from
// `base`, the font the window would give it; sets nothing when the font is
// already the right one.
void fitCaption(QWidget* w, const QFont& base);

// A menu bar with every title shown: its font shrunk, as for a caption,
// until the titles take no more than `width`, the window's.
void fitMenuBar(QMenuBar* bar, const QFont& base, int width);

// The same for every captioned child of `window` with its font as the window
// gives it.
void fitCaptions(QWidget* window);

} // namespace pel
