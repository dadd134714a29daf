// The main window: it forwards every event of its controls to the command
// core and then shows the state again. It decides nothing itself.
#pragma once

#include "core/layout.h"
#include "platform/services.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include <string>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace pel {

struct AppState;
class DrawingArea;
class FrmMain;
class FrmFilter;
class KeyBox;
class KeyedList;
class HelpWindowWidget;
class QtSurface;

class FrmMain : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    FrmMain(AppState& s, QtSurface& surface);
    ~FrmMain() override;

    AppState& state() { return s_; }

    // Shows the window as the program starts: maximised, with the design
    // size centred on the screen as the size a restore returns to.
    void showMaximizedAtStart();
    // Shows the state: captions, texts, list rows, marks, enabled controls
    // and the focus.
    void showState();
    // Runs a menu item's or control's command by name and shows the result.
    void runCommand(const QString& name);

    QMenu* editsMenu() const { return editsMenu_; }
    FrmFilter* filterWindow() const { return filter_; }
    HelpWindowWidget* helpWindow() const { return help_; }
    const WindowLayout& windowLayout() const { return layout_; }

    // WindowHost
    void popupEditsMenu() override;
    void showFilterDialog() override;
    void hideFilterDialog() override;
    void showHelpWindow() override;
    void closeAuxiliaryWindows() override;
    void endProgram() override;
    void setWaitCursor(bool on) override;

    // Used by the controls.
    void pic1MouseDown(int button, int shift, QPointF pixel);
    void pic1MouseMove(int button, int shift, QPointF pixel);
    void pic1KeyDown(QKeyEvent* e);
    void pic1KeyUp(QKeyEvent* e);
    bool boxKey(KeyBox* box, QKeyEvent* e); // true when the key was swallowed
    void boxClicked(KeyBox* box);
    // The user placed the entry box's caret (or selected in it).
    void entryCaretPlaced(const KeyBox* box);
    void boxFocusIn(KeyBox* box);
    void boxFocusOut(KeyBox* box);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Keys typed into the window while the filter dialog is open.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // frmMain_build.cpp: the controls and the menus, once.
    void buildControls();
    void buildMenus();
    // frmMain_show.cpp: each group of controls as the state has it.
    void showTexts();
    void showSelectionList();
    void showCommands();
    void showFocus();
    // frmMain_size.cpp: the layout and the least size.
    void applyLayout();
    void fitAutoSizedLabel(QLabel* l);
    void fitAutoSizedLabels();
    void measureMinimumSize();
    void keepMinimumSize();
    // frmMain.cpp: the events passed on.
    QPointF toDrawing(QPointF pixel) const;
    void syncBoxesToState();
    std::string& boxText(const std::string& name);

    AppState& s_;
    QtSurface& surface_;
    WindowLayout layout_;
    QSize leastOuter_;     // the least outer size the layout needs
    QSize laidOutAt_;      // the outer size the controls were last laid out at
    int leastMenuBar_ = 0; // the least width the menu bar needs
    QWidget* central_ = nullptr;
    DrawingArea* pic1_ = nullptr;
    QMap<QString, QWidget*> controls_;
    QMap<QString, QAction*> actions_;
    QMenu* editsMenu_ = nullptr;
    KeyedList* list1_ = nullptr;
    FrmFilter* filter_ = nullptr;
    HelpWindowWidget* help_ = nullptr;
    bool showingState_ = false;
    QStringList pendingLostFocus_; // boxes that lost the focus while the state was shown
    bool closingAllowed_ = false;
    bool tearingDown_ = false;
    WindowHost* previousHost_ = nullptr;
};

} // namespace pel
