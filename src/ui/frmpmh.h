// The help window: a topic list over a text box, shown without blocking the
// main window.
#pragma once

#include <QWidget>

class QComboBox;
class QPlainTextEdit;

namespace pel {

class FrmMain;

class FrmPmh : public QWidget {
    Q_OBJECT
public:
    explicit FrmPmh(FrmMain* main);
    void mirror();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    FrmMain* main_;
    QComboBox* combo1_;
    QPlainTextEdit* text1_;
};

} // namespace pel
