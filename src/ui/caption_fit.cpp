#include "ui/caption_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVariant>

#include <algorithm>

namespace pel {

namespace {

// Below this a caption is no longer read at a glance: a caption that needs
// less is left to overflow.
constexpr double SmallestPoints = 6.0;

// The room a line edit leaves its text: inside the frame and the edit's own
// margin of two pixels on each side.
QSize lineEditRoom(const QLineEdit* e) {
    const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QMargins m = e->textMargins();
    return {e->width() - 2 * frame - 4 - m.left() - m.right(), e->height() - 2 * frame - m.top() - m.bottom()};
}

QSize roomOf(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return lineEditRoom(e);
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->lineEdit()) return lineEditRoom(c->lineEdit());
        return c->size();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect text = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        return {text.width(), b->height()};
    }
    if (auto* l = qobject_cast<const QListWidget*>(w)) {
        // A row stands a few pixels in from the list's edges.
        return {l->viewport()->width() - 6, l->viewport()->height()};
    }
    return w->contentsRect().size();
}

const char* const BaseFontProperty = "pelmoraCaptionFont";

QString widestRow(const QListWidget* list, const QFont& font) {
    QString widest;
    const QFontMetrics fm(font);
    int most = -1;
    for (int i = 0; i < list->count(); ++i) {
        const QString row = list->item(i)->text();
        if (const int width = fm.horizontalAdvance(row); width > most) {
            most = width;
            widest = row;
        }
    }
    return widest;
}

// The caption a control shows: a label's, a button's or a box's text, a
// combo box's field, or a list's widest row.
QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QPushButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    // Every row of a list is shown in the same font, so the widest decides.
    if (auto* list = qobject_cast<const QListWidget*>(w)) return widestRow(list, list->font());
    return {};
}

// The largest font no larger than `base`, in quarter points, in which `text`
// fits `room`.
QFont fittedFont(const QFont& base, const QString& text, QSize room) {
    QFont f = base;
    if (text.isEmpty()) return f;
    auto fits = [&text, room](const QFont& font) {
        const QFontMetrics fm(font);
        return fm.horizontalAdvance(text) <= room.width() && fm.height() <= room.height();
    };
    double points = base.pointSizeF();
    if (points <= 0) return f; // a font sized in pixels is left as it is
    // No character is narrower than a pixel: a caption of more characters
    // than its room has pixels fits at no size and is not measured (the entry
    // box's would be measured at every key, however long it had grown).
    if (text.size() > room.width()) {
        while (points - 0.25 >= SmallestPoints) points -= 0.25;
        f.setPointSizeF(points);
        return f;
    }
    while (!fits(f) && points - 0.25 >= SmallestPoints) {
        points -= 0.25;
        f.setPointSizeF(points);
    }
    return f;
}

} // namespace

void fitCaption(QWidget* w, const QFont& base) {
    w->setProperty(BaseFontProperty, base);
    const auto* list = qobject_cast<const QListWidget*>(w);
    const QFont f = fittedFont(base, list ? widestRow(list, base) : captionOf(w), roomOf(w));
    if (w->font() != f) w->setFont(f);
}

void fitMenuBar(QMenuBar* bar, const QFont& base, int width) {
    // The menus that drop down keep the window's font: they have the room.
    for (QAction* a : bar->actions())
        if (QMenu* m = a->menu(); m && m->font() != base) m->setFont(base);
    QFont f = base;
    if (bar->font() != f) bar->setFont(f);
    while (bar->sizeHint().width() > width && f.pointSizeF() - 0.25 >= SmallestPoints) {
        f.setPointSizeF(f.pointSizeF() - 0.25);
        bar->setFont(f);
    }
}

void fitCaptions(QWidget* window) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QComboBox*>(w) && !qobject_cast<QListWidget*>(w))
            continue;
        // A combo box's own field goes with the combo box; a hidden work box
        // shows nothing.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || w->isHidden()) continue;
        const QVariant kept = w->property(BaseFontProperty);
        const QFont base = kept.isValid() ? kept.value<QFont>() : w->font();
        fitCaption(w, base);
    }
}

} // namespace pel
