/*
 * Paints a line edit's panel, text, selection and caret from a layout of just the characters near
 * the caret, so layout work stays bounded however long the text is. paint() leaves behind the
 * part's start, its scroll shift, the text rectangle and the layout; positionAt() reads these to
 * map a point back to a position in the whole text, so its answers match the last painting.
 */
#include "ui/long_line_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLine>

#include <algorithm>

namespace pel {

namespace {

// Characters laid out on each side of the caret: more than any box shows.
constexpr int Around = 400;
// The margins a line edit leaves around its text, inside its contents.
constexpr int HorizontalMargin = 2, VerticalMargin = 1;

} // namespace

void LongLineView::paint(const QLineEdit* box, QPainter& p, const QStyleOptionFrame& panel) {
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, box);
    text_ = box->style()
                ->subElementRect(QStyle::SE_LineEditContents, &panel, box)
                .marginsRemoved(box->textMargins())
                .adjusted(HorizontalMargin, VerticalMargin, -HorizontalMargin, -VerticalMargin);

    const QString all = box->text();
    const int caret = box->cursorPosition();
    // With the caret at 1000 of 5000 characters the part is 600 to 1400, and the caret is 400
    // within it.
    from_ = std::max(0, caret - Around);
    const int to = std::min(static_cast<int>(all.size()), caret + Around);
    layout_.setText(all.mid(from_, to - from_));
    layout_.setFont(box->font());
    layout_.beginLayout();
    // No width is set, so the part stays on one unwrapped line.
    const QTextLine line = layout_.createLine();
    layout_.endLayout();
    // Scrolls just enough to keep the caret inside: at x 500 in a width of 300 the shift is 201,
    // which puts it at 299.
    shift_ = std::max<qreal>(0, line.cursorToX(caret - from_) - text_.width() + 1);
    painted_ = true;

    QList<QTextLayout::FormatRange> selection;
    if (box->hasSelectedText()) {
        // Clamped to the part: a selection of 100 to 700 in a part from 600 becomes 0 to 100.
        const int start = std::max(box->selectionStart() - from_, 0);
        const int end = std::min(box->selectionEnd() - from_, to - from_);
        if (start < end) {
            QTextLayout::FormatRange r;
            r.start = start;
            r.length = end - start;
            r.format.setBackground(box->palette().brush(QPalette::Highlight));
            r.format.setForeground(box->palette().brush(QPalette::HighlightedText));
            selection.append(r);
        }
    }
    const QFontMetrics fm(box->font());
    const QPointF at(text_.x() - shift_, text_.y() + (text_.height() - fm.height() + 1) / 2);
    p.save();
    p.setClipRect(text_);
    p.setPen(box->palette().color(QPalette::Text));
    layout_.draw(&p, at, selection);
    if (box->hasFocus() && !box->isReadOnly())
        layout_.drawCursor(&p, at, caret - from_, box->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box));
    p.restore();
}

int LongLineView::positionAt(QPointF at) const {
    const QTextLine line = layout_.lineAt(0);
    if (!line.isValid()) return from_;
    // Undoes the painting offset: 10 pixels into the text with a shift of 201 looks up x 211.
    return from_ + line.xToCursor(at.x() - text_.x() + shift_);
}

} // namespace pel
