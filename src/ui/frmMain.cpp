// The main window: its making, the events of its controls passed on to the
// command core, the commands run by name, and the services it gives the
// program.
#include "ui/frmMain.h"

#include "core/startup.h"
#include "core/window_controls.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "ui/drawing_area.h"
#include "ui/filter_window.h"
#include "ui/frmMain_parts.h"
#include "ui/help_window_widget.h"
#include "ui/key_box.h"
#include "ui/key_codes.h"
#include "ui/window_style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>

namespace pel {

FrmMain::FrmMain(AppState& s, QtSurface& surface) : s_(s), surface_(surface), layout_(designLayout(s.routines)) {
    setObjectName(QStringLiteral("frmMain"));
    previousHost_ = s_.platform.host;
    s_.platform.host = this;
    setFont(windowFont());
    central_ = new QWidget(this);
    central_->setAutoFillBackground(true);
    QPalette pal = central_->palette();
    pal.setColor(QPalette::Window, windowBackground());
    central_->setPalette(pal);
    setCentralWidget(central_);
    resize(DesignWidth / TwipsPerPixel, DesignHeight / TwipsPerPixel);
    buildControls();
    buildMenus();
    filter_ = new FrmFilter(this);
    help_ = new HelpWindowWidget(this);
    applyLayout();
    measureMinimumSize();
    keepMinimumSize();
    qApp->installEventFilter(this);
}

FrmMain::~FrmMain() {
    // The controls go before the members they call back into; a box losing
    // the focus on the way must not reach a half-destroyed window.
    tearingDown_ = true;
    qApp->removeEventFilter(this);
    delete filter_;
    delete help_;
    delete central_;
    if (s_.platform.host == this) s_.platform.host = previousHost_;
}

void FrmMain::runCommand(const QString& name) {
    auto it = s_.routines.commands.find(name.toStdString());
    if (it != s_.routines.commands.end() && it->second) it->second(s_);
    showState();
}

QPointF FrmMain::toDrawing(QPointF px) const {
    const ScaleRect r = surface_.scale();
    return {r.left + px.x() * r.width / surface_.pixelWidth(), r.top + px.y() * r.height / surface_.pixelHeight()};
}

void FrmMain::pic1MouseDown(int button, int shift, QPointF pixel) {
    const QPointF p = toDrawing(pixel);
    if (s_.routines.events.pic1MouseDown)
        s_.routines.events.pic1MouseDown(s_, button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    showState();
}

void FrmMain::pic1MouseMove(int button, int shift, QPointF pixel) {
    const QPointF p = toDrawing(pixel);
    if (s_.routines.events.pic1MouseMove)
        s_.routines.events.pic1MouseMove(s_, button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    pic1_->update();
}

void FrmMain::pic1KeyDown(QKeyEvent* e) {
    const EventHandlers& ev = s_.routines.events;
    if (ev.pic1KeyDown) ev.pic1KeyDown(s_, programKeyCode(e->key()), shiftState(e->modifiers()));
    int ascii = keyAscii(e);
    if (ascii > 0 && ev.pic1KeyPress) ev.pic1KeyPress(s_, ascii);
    showState();
}

void FrmMain::pic1KeyUp(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    if (s_.routines.events.pic1KeyUp)
        s_.routines.events.pic1KeyUp(s_, programKeyCode(e->key()), shiftState(e->modifiers()));
    showState();
}

void FrmMain::keyPressEvent(QKeyEvent* e) {
    int ascii = keyAscii(e);
    if (ascii > 0 && s_.routines.events.formKeyPress) s_.routines.events.formKeyPress(s_, ascii);
    showState();
}

// While the filter dialog is open the keyboard is its own. A key typed into
// this window, whichever control has the focus, would reach the running
// function (Esc ends it and drops the selection the dialog works on): it only
// gives the dialog the focus back.
bool FrmMain::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QMainWindow::eventFilter(watched, e);
    auto* w = qobject_cast<QWidget*>(watched);
    if (tearingDown_ || !s_.ui.filter.visible || !w || w->window() != this) return QMainWindow::eventFilter(watched, e);
    if (type == QEvent::KeyPress) {
        s_.ui.focus = Focus::FilterList;
        filter_->raise();
        filter_->activateWindow();
        showFocus();
    }
    // Taken, a key is no menu's shortcut either.
    e->accept();
    return true;
}

void FrmMain::syncBoxesToState() {
    auto* entry = static_cast<KeyBox*>(controls_.value(QStringLiteral("entry")));
    s_.ui.entry = entry->wholeText().toStdString();
    s_.ui.entryCaretCharacters = entry->wholeCaretCharacters();
    for (const WindowControl& c : mainWindowControls()) {
        if (c.kind != ControlKind::SettingBox) continue;
        s_.ui.*(c.text) = static_cast<QLineEdit*>(controls_.value(QString::fromLatin1(c.name)))->text().toStdString();
    }
}

bool FrmMain::boxKey(KeyBox* box, QKeyEvent* e) {
    // As a text box does it: key-down, then the character (which a handler may
    // replace or swallow), then the box edits itself with what is left.
    syncBoxesToState();
    const EventHandlers& ev = s_.routines.events;
    const std::string name = box->objectName().toStdString();
    const int typed = keyAscii(e);
    if (name == "entry" && ev.entryKeyDown) ev.entryKeyDown(s_, programKeyCode(e->key()), shiftState(e->modifiers()));
    // No box takes a character its texts cannot hold: every filter would
    // have to know it, and the free-text ones would write it as "?".
    if (typed == Untypable) return true;
    int ascii = typed;
    if (name == "entry") {
        if (ascii && ev.entryKeyPress) ev.entryKeyPress(s_, ascii);
    } else if (ascii && ev.boxKeyPress) {
        ev.boxKeyPress(s_, name, ascii);
    }
    // A handler may have rewritten the box (a typed value taken and cleared).
    const std::string& now = boxText(name);
    if (!box->holds(q(now))) {
        box->setWholeText(q(now));
        if (name == "entry") box->setWholeCaretCharacters(s_.ui.entryCaretCharacters);
    }
    if (typed == 0 || typed == Key::Backspace) return ascii == 0 && typed != 0;
    if (ascii == 0 || ascii == Key::Enter || ascii == Key::Esc) return true;
    if (ascii != typed) {
        box->insert(QString(QChar(ascii)));
        return true;
    }
    return false;
}

std::string& FrmMain::boxText(const std::string& name) {
    // Only the boxes that forward their keys ask; each is in the control map.
    return *controlText(s_.ui, name);
}

void FrmMain::boxClicked(KeyBox* box) {
    runCommand(box->objectName());
    if (s_.routines.events.boxClick) {
        s_.routines.events.boxClick(s_, box->objectName().toStdString());
        showState();
    }
}

void FrmMain::entryCaretPlaced(const KeyBox* box) {
    if (!tearingDown_) s_.ui.entryCaretCharacters = box->wholeCaretCharacters();
}

void FrmMain::boxFocusIn(KeyBox* box) {
    if (showingState_ || tearingDown_) return;
    if (box->objectName() == QLatin1String("entry")) {
        s_.ui.focus = Focus::Entry;
        if (s_.routines.events.entryGotFocus) s_.routines.events.entryGotFocus(s_);
    } else if (box->objectName() == QLatin1String("Combo3")) {
        s_.ui.focus = Focus::Combo3;
    } else {
        // A setting box keeps the keyboard until its own handlers send it
        // back; the next showing of the state must not pull it away to an older target.
        s_.ui.focus = Focus::None;
    }
}

void FrmMain::boxFocusOut(KeyBox* box) {
    if (tearingDown_) return;
    // Showing the state is where the program moves the focus (after Enter in a
    // setting box, for one), so a box that loses it there still runs its
    // lost-focus step: once the state is shown, on the state it showed.
    if (showingState_) {
        if (!pendingLostFocus_.contains(box->objectName())) pendingLostFocus_.append(box->objectName());
        return;
    }
    syncBoxesToState();
    if (s_.routines.events.boxLostFocus) s_.routines.events.boxLostFocus(s_, box->objectName().toStdString());
}

void FrmMain::closeEvent(QCloseEvent* e) {
    if (closingAllowed_ || formUnload(s_)) {
        closingAllowed_ = true;
        e->accept();
    } else {
        e->ignore();
    }
    showState();
}

void FrmMain::popupEditsMenu() {
    const QPoint topRight = pic1_->mapToGlobal(QPoint(pic1_->width(), 0));
    editsMenu_->popup(QPoint(topRight.x() - editsMenu_->sizeHint().width(), topRight.y()));
}

void FrmMain::showFilterDialog() {
    s_.ui.filter.visible = true;
    filter_->showState();
}

void FrmMain::hideFilterDialog() {
    s_.ui.filter.visible = false;
    filter_->showState();
}

void FrmMain::showHelpWindow() {
    help_->showState();
    help_->raise();
    help_->activateWindow();
}

void FrmMain::closeAuxiliaryWindows() {
    s_.ui.filter.visible = false;
    filter_->close();
    // A help window never opened is left alone; one shown or hidden unloads.
    if (s_.ui.help.loaded) help_->close();
}

void FrmMain::setWaitCursor(bool on) {
    // The whole application waits: the window and the drawing area alike.
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void FrmMain::endProgram() {
    closingAllowed_ = true;
    close();
}

} // namespace pel
