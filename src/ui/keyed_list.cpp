// The list boxes the keyboard can work: moves and choices made with keys,
// told to the window that holds the list.
#include "ui/keyed_list.h"

#include <QKeyEvent>

namespace pel {

void KeyedList::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (chosen && currentRow() >= 0) chosen(currentRow());
        e->accept();
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (moved && currentRow() != before && currentRow() >= 0) moved(currentRow());
}

// Taking the focus, a list would put its first row under the keyboard of
// itself; a list with no row chosen keeps none, so that the first Down comes
// to the first row and Enter chooses nothing the user has not come to.
void KeyedList::focusInEvent(QFocusEvent* e) {
    const bool none = !currentIndex().isValid();
    QListWidget::focusInEvent(e);
    if (none && currentIndex().isValid()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(QModelIndex());
    }
}

} // namespace pel
