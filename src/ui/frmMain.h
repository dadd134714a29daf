// The main window: it forwards every event of its controls to the command
// core and then shows the state again. It decides nothing itself.
#pragma once

#include "core/layout.h"
#include "platform/services.h"
#include "ui/long_line_view.h"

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
class FrmMain;
class FrmFilter;
class FrmPmh;
class QtSurface;

// The drawing area `pic1`: shows the surface's picture and passes mouse and
// key events on in drawing units.
class DrawingArea : public QWidget {
    Q_OBJECT
public:
    DrawingArea(FrmMain* window, QtSurface& surface);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    FrmMain* window_;
    QtSurface& surface_;
};

// A one-line box whose keys go to the command core before the box itself
// sees them: the entry box, the setting boxes and the layer box.
class KeyBox : public QLineEdit {
    Q_OBJECT
public:
    KeyBox(FrmMain* window, const QString& name);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    FrmMain* window_;
    LongLineView long_;
    int pressedAt_ = 0; // where a press in a long text put the caret
};

class FrmMain : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    FrmMain(AppState& s, QtSurface& surface);
    ~FrmMain() override;

    AppState& state() { return s_; }

    // Shows the state: captions, texts, list rows, marks, enabled controls
    // and the focus.
    void mirror();
    // Runs a menu item's or control's command by name and shows the result.
    void runCommand(const QString& name);

    QMenu* editsMenu() const { return editsMenu_; }
    FrmFilter* filterWindow() const { return filter_; }
    FrmPmh* helpWindow() const { return help_; }
    const WindowLayout& windowLayout() const { return layout_; }

    // WindowHost
    void popupEditsMenu() override;
    void showFilterDialog() override;
    void hideFilterDialog() override;
    void showHelpWindow() override;
    void closeAuxiliaryWindows() override;
    void endProgram() override;
    void setWaitCursor(bool on) override;
    int screenWidthTwips() const override;

    // Used by the controls.
    void pic1MouseDown(int button, int shift, QPointF pixel);
    void pic1MouseMove(int button, int shift, QPointF pixel);
    void pic1KeyDown(QKeyEvent* e);
    void pic1KeyUp(QKeyEvent* e);
    bool boxKey(KeyBox* box, QKeyEvent* e); // true when the key was swallowed
    void boxClicked(KeyBox* box);
    void boxFocusIn(KeyBox* box);
    void boxFocusOut(KeyBox* box);

    // The key code a Qt key stands for in the key-down and key-up handlers
    // (`Key::`), NoKeyCode for a key they do not know by code.
    static int vbKeyCode(int qtKey);
    static constexpr int NoKeyCode = 0;
    // The character a key types, as the key-press handlers take it: 0 for
    // none, Untypable for one no box takes.
    static int keyAscii(QKeyEvent* e);
    static constexpr int Untypable = -1;
    static int shiftState(Qt::KeyboardModifiers m);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void applyLayout();
    void fitAutoSizedLabels();
    QPointF toDrawing(QPointF pixel) const;
    void syncBoxesToState();
    std::string& boxText(const std::string& name);

    AppState& s_;
    QtSurface& surface_;
    WindowLayout layout_;
    QWidget* central_ = nullptr;
    DrawingArea* pic1_ = nullptr;
    QMap<QString, QWidget*> controls_;
    QMap<QString, QAction*> actions_;
    QMenu* editsMenu_ = nullptr;
    QListWidget* list1_ = nullptr;
    FrmFilter* filter_ = nullptr;
    FrmPmh* help_ = nullptr;
    bool mirroring_ = false;
    QStringList pendingLostFocus_; // boxes that lost the focus while the mirror ran
    bool closingAllowed_ = false;
    bool tearingDown_ = false;
    WindowHost* previousHost_ = nullptr;
};

} // namespace pel
