// Captions shown whole: fonts fitted to the room their controls' layout gives,
// whatever fonts the machine has.
#include "ui/caption_fit.h"

#include <QAbstractItemView>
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
#include <QStyledItemDelegate>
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
    return w->contentsRect().size();
}

const char* const BaseFontProperty = "pelmoraCaptionFont";

// The caption a control shows: a label's, a button's or a box's text, or a
// combo box's field.
QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QPushButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

const char* const KeepsFontProperty = "pelmoraKeepsWindowFont";

// A row no wider than its list: the view lays each row out at most as wide
// as what it shows, so the row's text is elided rather than cut or scrolled.
class FittedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            size.setWidth(std::min(size.width(), view->viewport()->width()));
        return size;
    }
};

// The room a row's text has: the list's width inside the margin the style
// leaves on either side of an item's text.
int rowTextRoom(const QListWidget* list) {
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return list->viewport()->width() - 2 * margin;
}

// Set outright: a control with a style sheet of its own does not take its
// window's font by itself. A box that lays its text out without shaping keeps
// doing so: set back to the shaping font at every showing of the state, it
// would lay out its whole text twice at every key.
void takeWindowFont(QWidget* w) {
    QFont f = w->window()->font();
    if (w->font().styleStrategy() & QFont::PreferNoShaping)
        f.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
    if (w->font() != f) w->setFont(f);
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
    const QFont f = fittedFont(base, captionOf(w), roomOf(w));
    if (w->font() != f) w->setFont(f);
}

void refitCaption(QWidget* w) {
    const QVariant kept = w->property(BaseFontProperty);
    fitCaption(w, kept.isValid() ? kept.value<QFont>() : w->font());
}

void keepWindowFont(QWidget* box) {
    box->setProperty(KeepsFontProperty, true);
    takeWindowFont(box);
}

void fitRows(QListWidget* list) {
    if (!dynamic_cast<FittedRows*>(list->itemDelegate())) {
        list->setItemDelegate(new FittedRows(list));
        list->setTextElideMode(Qt::ElideRight);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Rows are laid out again when the list's width changes.
        list->setResizeMode(QListView::Adjust);
    }
    takeWindowFont(list);
    const QFontMetrics fm(list->font());
    const int room = rowTextRoom(list);
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* row = list->item(i);
        const QString tip = fm.horizontalAdvance(row->text()) > room ? row->text() : QString();
        if (row->toolTip() != tip) row->setToolTip(tip);
    }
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
        if (auto* list = qobject_cast<QListWidget*>(w)) {
            fitRows(list);
            continue;
        }
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QPushButton*>(w) && !qobject_cast<QLineEdit*>(w) &&
            !qobject_cast<QComboBox*>(w))
            continue;
        // A combo box's own field goes with the combo box; a hidden work box
        // shows nothing; a box whose text scrolls keeps its font.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || w->isHidden()) continue;
        if (w->property(KeepsFontProperty).toBool()) {
            takeWindowFont(w);
            continue;
        }
        refitCaption(w);
    }
}

} // namespace pel
