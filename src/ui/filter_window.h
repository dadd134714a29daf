// The filter and change-properties dialog: a modeless window that shows the
// filter choices; what its controls do belongs to the selection code.
#pragma once

#include <QMainWindow>

class QKeyEvent;
class QLineEdit;
class QPushButton;

namespace pel {

class FrmMain;
class KeyedList;

class FrmFilter : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmFilter(FrmMain* main);
    void showState();

protected:
    // A click in a setting box is that box's command; Esc anywhere in the
    // dialog is its Cancel, Enter its Accept.
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Closing the dialog is what a press in the drawing area does to it.
    void closeEvent(QCloseEvent* e) override;

private:
    void cancel();
    void pickLayer(int row);
    QLineEdit* settingBox(QObject* watched) const;
    bool dialogKey(QObject* watched, const QKeyEvent* e);
    void showPickedLayer();

    FrmMain* main_;
    KeyedList* list1_;
    QLineEdit* text_[5];
    QPushButton* buttons_[2];
};

} // namespace pel
