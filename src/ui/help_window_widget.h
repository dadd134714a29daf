// The help window: a topic list over a text box, shown without blocking the
// main window. It shows the state's help controls and hands the user's
// typing, choices, Esc and close box to the help routines.
#pragma once

#include <QWidget>

#include <string>

class QComboBox;
class QPlainTextEdit;

namespace pel {

class FrmMain;

class HelpWindowWidget : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindowWidget(FrmMain* main);
    void showState();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void escape();

    FrmMain* main_;
    QComboBox* combo1_;
    QPlainTextEdit* text1_;
    bool shownLoaded_ = false; // the widgets hold a loaded window's contents
    bool showingState_ = false;
    std::string shownText1_; // the state's text that the box shows
};

} // namespace pel
