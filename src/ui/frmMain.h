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
//
// The line edit lays out its whole text again at every change, so a key
// would cost the more the longer the text had grown. Of a long text the
// entry box's line edit holds only the part from a little before the caret
// on; the rest waits before it (`head_`) until a key or the program needs
// the whole. The window reads and writes the box through wholeText and
// wholeCursor.
class KeyBox : public QLineEdit {
    Q_OBJECT
public:
    KeyBox(FrmMain* window, const QString& name);

    QString wholeText() const { return head_ + text(); }
    int wholeSize() const { return static_cast<int>(head_.size() + text().size()); }
    int wholeCursor() const { return static_cast<int>(head_.size()) + cursorPosition(); }
    // Whether the box's whole text is `whole`.
    bool holds(const QString& whole) const;
    // The program's text, with the caret at its end as setText leaves it.
    void setWholeText(const QString& text);
    void setWholeCursor(int position);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Whether the key types at the caret or deletes just before it, within
    // the part the line edit holds.
    bool staysInPart(const QKeyEvent* e) const;
    // The whole text back into the line edit.
    void gather();
    // Of a long text typed on, the part well before the caret out of it.
    void shed();

    FrmMain* window_;
    bool sheds_ = false;
    QString head_;
};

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
    void fitAutoSizedLabel(QLabel* l);
    void fitAutoSizedLabels();
    void measureMinimumSize();
    void keepMinimumSize();
    QPointF toDrawing(QPointF pixel) const;
    void syncBoxesToState();
    std::string& boxText(const std::string& name);

    AppState& s_;
    QtSurface& surface_;
    WindowLayout layout_;
    QSize leastOuter_;    // the least outer size the layout needs
    int leastMenuBar_ = 0; // the least width the menu bar needs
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
