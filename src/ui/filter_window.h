// The filter and change-properties dialog: a modeless window that shows the
// filter choices; what its controls do belongs to the selection code.
#pragma once

#include <QMainWindow>

class QListWidget;
class QLineEdit;
class QPushButton;

namespace pel {

class FrmMain;

class FrmFilter : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmFilter(FrmMain* main);
    void showState();

protected:
    // A click in a setting box is that box's command; Esc anywhere in the
    // dialog is its Cancel.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Closing the dialog hides it, as a click in the drawing area does.
    void closeEvent(QCloseEvent* e) override;

private:
    void cancel();

    FrmMain* main_;
    QListWidget* list1_;
    QLineEdit* text_[5];
    QPushButton* buttons_[2];
};

} // namespace pel
