// How a one-line box shows a text too long to lay out whole at every key: the
// box's own painting lays out and draws all of it each time, so a key would
// cost the more the longer the text has grown. Here only the characters
// around the caret are laid out and painted, and a press in the box finds its
// place through the same part.
#pragma once

#include <QLineEdit>
#include <QPointF>
#include <QRect>
#include <QTextLayout>

class QPainter;
class QStyleOptionFrame;

namespace pel {

class LongLineView {
public:
    // Texts of more characters than this are shown here.
    static constexpr int LongText = 1000;
    static bool isLong(const QLineEdit* box) { return box->text().size() > LongText; }

    // The box's panel, the text about the caret (the caret at the right edge
    // once the text runs past it), its selection and, with the focus, the
    // caret.
    void paint(const QLineEdit* box, QPainter& p, const QStyleOptionFrame& panel);
    // Whether the box was last painted here; until then presses are the box's.
    bool painted(const QLineEdit* box) const { return painted_ && isLong(box); }
    // The caret position under a point of the box, as last painted.
    int positionAt(QPointF at) const;

private:
    QTextLayout layout_;
    int from_ = 0;     // the first character laid out
    qreal shift_ = 0;  // how far the text is moved left to keep the caret in view
    QRect text_;       // where the text is shown
    bool painted_ = false;
};

} // namespace pel
