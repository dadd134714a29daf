// Captions shown whole: the windows keep their layout in twips, but the fonts
// installed on a machine may be wider than the ones the layout was drawn for.
// A control whose caption does not fit its rectangle gets a smaller font of
// the same family, just small enough.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QMenuBar;
class QWidget;

namespace pel {

// The caption a control shows: a label's, a button's or a box's text, a
// combo box's field, or a list's widest row. Empty for a control without one.
QString captionOf(const QWidget* w);

// The largest font no larger than `base` (in quarter points, down to a
// floor that stays legible) in which `text` fits `room`.
QFont fittedFont(const QFont& base, const QString& text, QSize room);

// Gives `w` the font its caption fits in, starting each time from `base`,
// the font the window would give it; sets nothing when the font is already
// the right one.
void fitCaption(QWidget* w, const QFont& base);

// A menu bar with every title shown: its font shrunk, as for a caption,
// until the titles take no more than `width`, the window's.
void fitMenuBar(QMenuBar* bar, const QFont& base, int width);

// The same for every captioned child of `window` with its font as the window
// gives it.
void fitCaptions(QWidget* window);

} // namespace pel
