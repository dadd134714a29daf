// The list boxes the keyboard can work: a row moved to with the arrows is told
// of, and Enter or Space chooses the row the keyboard is on.
#pragma once

#include <QListWidget>

#include <functional>

namespace pel {

// A list whose keyboard moves and choices are told apart from the program's
// own changes of its row. The window that holds it says what a move and a
// choice mean there.
class KeyedList : public QListWidget {
public:
    explicit KeyedList(QWidget* parent) : QListWidget(parent) {}

    // The row the keyboard moved to (arrows, Home, End, pages, a typed letter).
    std::function<void(int row)> moved;
    // The row the keyboard is on, chosen with Enter or Space as a click would.
    std::function<void(int row)> chosen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
};

} // namespace pel
