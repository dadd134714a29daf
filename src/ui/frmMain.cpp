#include "ui/frmMain.h"

#include "core/buttons.h"
#include "core/menus.h"
#include "core/startup.h"
#include "core/window_controls.h"
#include "display/zoom.h"
#include "files/record_codec.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "qt/window_manager.h"
#include "snapselect/snap_requests.h"
#include "ui/caption_fit.h"
#include "ui/frmfilter.h"
#include "ui/frmpmh.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QSignalBlocker>

namespace pel {

namespace {

QRect pixels(const TwipRect& r) {
    return {r.left / TwipsPerPixel, r.top / TwipsPerPixel, r.width / TwipsPerPixel, r.height / TwipsPerPixel};
}

QString q(const std::string& s) { return QString::fromStdString(s); }

const char* const BoxStyle = "background-color: black; color: rgb(255,255,192);";

// Items that carry a check mark in some state of the program.
const char* const CheckableItems[] = {"prtwt2", "prtwt3", "prtwt4", "num1", "num2", "num3", "num4", "num4a", "num4b",
                                      "num5",   "ang1",   "ang2",   "dim3", "dim4", "dim5", "dtol2", "dtol3", "dtol4",
                                      "dtol5",  "dtol6",  "tk7",    "tk8",  "tk9",  "tk12"};

struct ButtonDef {
    const char* name;
    const char* caption;
    const char* toolTip;
};

const ButtonDef TopButtons[] = {
    {"Command22", "ZML", "Zoom last."},
    {"Command42", "ZMA", "Zoom all."},
    {"Command44", "ZMO", "Zoom out."},
    {"Command43", "ZMW", "Zoom window."},
    {"Command9", "Blank/Off", "Turn Blank Line On/Off."},
    {"Command8", "Ortho/On", "Turn Cursor Free On/Off."},
    {"Command7", "SP", "Snap to a point."},
    {"Command6", "SO", "Snap to an object."},
    {"Command5", "SM", "Snap to the midpoint of an object."},
    {"Command4", "SI", "Snap to the intersection of (2) objects."},
    {"Command3", "SN", "Snap perpendicular to an object."},
    {"Command2", "ST", "Snap tangent to an arc, circle or ellipse."},
    {"Command1", "SF", "Snap to a percentage of an object."},
};

// The boxes hold texts in the drawing file's code page, which shaping leaves
// as they are. Laid out without it, a box's text costs little per character,
// so a key typed after a long text costs about what one after a short text
// does. Whatever font a box is given keeps the other attributes it has.
void layOutUnshaped(QWidget* w) {
    if (w->font().styleStrategy() & QFont::PreferNoShaping) return;
    QFont f = w->font();
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(f.styleStrategy() | QFont::PreferNoShaping));
    w->setFont(f);
}

} // namespace

// ---------------------------------------------------------------- DrawingArea

DrawingArea::DrawingArea(FrmMain* window, QtSurface& surface) : QWidget(window), window_(window), surface_(surface) {
    setObjectName(QStringLiteral("pic1"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void DrawingArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, surface_.image());
}

static int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return Button::Left;
    case Qt::RightButton: return Button::Right;
    case Qt::MiddleButton: return Button::Middle;
    default: return 0;
    }
}

void DrawingArea::mousePressEvent(QMouseEvent* e) {
    const int b = buttonCode(e->button());
    if (b) window_->pic1MouseDown(b, FrmMain::shiftState(e->modifiers()), e->position());
}

void DrawingArea::mouseMoveEvent(QMouseEvent* e) {
    int b = 0;
    if (e->buttons() & Qt::LeftButton) b |= Button::Left;
    if (e->buttons() & Qt::RightButton) b |= Button::Right;
    if (e->buttons() & Qt::MiddleButton) b |= Button::Middle;
    window_->pic1MouseMove(b, FrmMain::shiftState(e->modifiers()), e->position());
}

void DrawingArea::keyPressEvent(QKeyEvent* e) { window_->pic1KeyDown(e); }
void DrawingArea::keyReleaseEvent(QKeyEvent* e) { window_->pic1KeyUp(e); }

// ---------------------------------------------------------------- KeyBox

KeyBox::KeyBox(FrmMain* window, const QString& name)
    : QLineEdit(window), window_(window), sheds_(name == QLatin1String("entry")) {
    setObjectName(name);
    setStyleSheet(QString::fromLatin1(BoxStyle));
    layOutUnshaped(this);
}

void KeyBox::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) layOutUnshaped(this);
}

bool KeyBox::holds(const QString& whole) const {
    const qsizetype part = head_.size();
    return whole.size() == part + text().size() && QStringView(whole).left(part) == head_ &&
           QStringView(whole).mid(part) == text();
}

void KeyBox::setWholeText(const QString& text) {
    if (holds(text)) return;
    head_.clear();
    setText(text);
}

void KeyBox::setWholeCursor(int position) {
    if (position < head_.size()) gather();
    setCursorPosition(position - static_cast<int>(head_.size()));
}

namespace {

bool typesCharacter(const QKeyEvent* e) {
    const QString t = e->text();
    return !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) && t.size() == 1 && t.at(0).isPrint();
}

} // namespace

bool KeyBox::staysInPart(const QKeyEvent* e) const {
    if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true; // the command core takes the whole text
    case Qt::Key_Backspace: return hasSelectedText() ? selectionStart() > 0 : cursorPosition() > 0;
    default: return typesCharacter(e);
    }
}

void KeyBox::gather() {
    if (head_.isEmpty()) return;
    const QSignalBlocker quiet(this);
    const int shift = static_cast<int>(head_.size());
    const int caret = cursorPosition() + shift;
    const int start = hasSelectedText() ? selectionStart() + shift : -1;
    const int length = static_cast<int>(selectedText().size());
    setText(head_ + text());
    head_.clear();
    if (start < 0) setCursorPosition(caret);
    else if (caret == start) setSelection(start + length, -length);
    else setSelection(start, length);
}

void KeyBox::shed() {
    // Kept before the caret: more characters than any box shows.
    constexpr int LongText = 1000, Kept = 500;
    if (!sheds_ || hasSelectedText() || text().size() <= LongText) return;
    const int cut = cursorPosition() - Kept;
    if (cut <= 0) return;
    const QSignalBlocker quiet(this);
    const QString held = text();
    head_ += held.left(cut);
    setText(held.mid(cut));
    // The line edit scrolls its text only as it paints: painted once with the
    // caret at the start, it shows the caret where it was, at the right edge.
    setCursorPosition(0);
    repaint();
    setCursorPosition(Kept);
}

void KeyBox::keyPressEvent(QKeyEvent* e) {
    if (!head_.isEmpty() && !staysInPart(e)) gather();
    // A line edit takes no more than maxLength characters: nor does the
    // whole text.
    const bool full = !head_.isEmpty() && !hasSelectedText() && typesCharacter(e) &&
                      head_.size() + text().size() >= maxLength();
    if (!window_->boxKey(this, e) && !full) QLineEdit::keyPressEvent(e);
    window_->mirror();
    shed();
}

void KeyBox::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    window_->boxClicked(this);
}

void KeyBox::contextMenuEvent(QContextMenuEvent* e) {
    gather(); // its commands (Select All, Copy) act on the whole text
    QLineEdit::contextMenuEvent(e);
}

void KeyBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    window_->boxFocusIn(this);
}

void KeyBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    window_->boxFocusOut(this);
}

// ---------------------------------------------------------------- FrmMain

FrmMain::FrmMain(AppState& s, QtSurface& surface) : s_(s), surface_(surface), layout_(designLayout()) {
    setObjectName(QStringLiteral("frmMain"));
    previousHost_ = s_.platform.host;
    s_.platform.host = this;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    central_ = new QWidget(this);
    central_->setAutoFillBackground(true);
    QPalette pal = central_->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    central_->setPalette(pal);
    setCentralWidget(central_);
    resize(DesignWidth / TwipsPerPixel, DesignHeight / TwipsPerPixel);
    buildControls();
    buildMenus();
    filter_ = new FrmFilter(this);
    help_ = new FrmPmh(this);
    applyLayout();
    measureMinimumSize();
    keepMinimumSize();
}

FrmMain::~FrmMain() {
    // The controls go before the members they call back into; a box losing
    // the focus on the way must not reach a half-destroyed window.
    tearingDown_ = true;
    delete filter_;
    delete help_;
    delete central_;
    if (s_.platform.host == this) s_.platform.host = previousHost_;
}

void FrmMain::buildControls() {
    auto label = [this](const char* name, const char* caption, Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(QString::fromUtf8(caption), central_);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
        controls_[QString::fromLatin1(name)] = l;
        return l;
    };
    label("Label1", "Entry Display(Do not click on box)");
    label("Label4", "Ortho");
    label("Label17", "Text");
    label("Label6", "Associate");
    label("Label5", "Hatch");
    label("Label13", "Snap %");
    label("Label2", "Line Color and Style", Qt::AlignHCenter);
    label("snaplab", "")->setToolTip(QStringLiteral("Indicates which snap is on."));
    label("Label7", "Layer", Qt::AlignHCenter);
    label("Label3", "Selection List", Qt::AlignHCenter);
    label("Label8", "this is it")->hide();

    auto box = [this](const char* name, const char* tip) {
        auto* b = new KeyBox(this, QString::fromLatin1(name));
        b->setParent(central_);
        if (tip) b->setToolTip(QString::fromUtf8(tip));
        controls_[QString::fromLatin1(name)] = b;
        return b;
    };
    KeyBox* entryBox = box("entry", "Input is displayed here.");
    keepWindowFont(entryBox);
    // The entry box's change handler, after every change of its text, typed
    // or assigned. An edit the state does not hold yet is the box's own, as
    // the user typed, pasted or cut, and is taken over first; otherwise the
    // program put its text there.
    connect(entryBox, &QLineEdit::textChanged, this, [this, entryBox] {
        const std::string now = entryBox->wholeText().toStdString();
        const EntryChange how = now != s_.ui.entry ? EntryChange::Typed : EntryChange::Assigned;
        if (how == EntryChange::Typed) {
            s_.ui.entry = now;
            s_.ui.entryCaret = entryBox->wholeCursor();
        }
        if (s_.routines.events.entryChange) s_.routines.events.entryChange(s_, how);
        if (pic1_) pic1_->update();
    });
    box("angle", "Click to change ortho angle. Enter \"m\" to match an existing angle.");
    box("textrot", "Click to change text rotation.");
    box("assrot", "Click to change associate rotation.");
    box("hatrot", "Click to change hatch rotation.");
    box("snapper", "Click to change snap percentage.");
    box("Combo3", "Displays current working layer or layer naming and adding.");
    box("setts", "Displays current line color and style.")->setReadOnly(true);
    box("memy", "The drawing holds at most 79,900 objects.")->setReadOnly(true);
    for (const WindowControl& c : mainWindowControls()) {
        if (c.kind != ControlKind::SettingBox) continue;
        // What the user types into a setting box is its text in the state
        // at once, so the mirror after the key keeps it.
        auto* b = static_cast<QLineEdit*>(controls_.value(QString::fromLatin1(c.name)));
        const std::string n = c.name;
        connect(b, &QLineEdit::textEdited, this, [this, n](const QString& text) { boxText(n) = text.toStdString(); });
    }

    for (const ButtonDef& d : TopButtons) {
        auto* b = new QPushButton(QString::fromLatin1(d.caption), central_);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setToolTip(QString::fromLatin1(d.toolTip));
        b->setFocusPolicy(Qt::NoFocus);
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        controls_[name] = b;
    }
    for (const FunctionButton& d : functionButtons(s_.routines)) {
        auto* b = new QPushButton(QString::fromLatin1(d.caption), central_);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setToolTip(QString::fromLatin1(d.toolTip));
        b->setFocusPolicy(Qt::NoFocus);
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        controls_[name] = b;
    }

    auto* line = new QFrame(central_);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    line->setStyleSheet(QStringLiteral("background-color: rgb(255,255,192);"));
    controls_[QStringLiteral("Line1")] = line;

    list1_ = new QListWidget(central_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(QString::fromLatin1(BoxStyle));
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (s_.routines.events.list1Click) s_.routines.events.list1Click(s_, list1_->row(item));
        mirror();
    });
    controls_[QStringLiteral("List1")] = list1_;

    pic1_ = new DrawingArea(this, surface_);
    pic1_->setParent(central_);
    controls_[QStringLiteral("pic1")] = pic1_;
    auto* pic2 = new QLabel(central_);
    pic2->setObjectName(QStringLiteral("pic2"));
    pic2->hide();
    controls_[QStringLiteral("pic2")] = pic2;
    auto* pic3 = new QWidget(central_);
    pic3->setObjectName(QStringLiteral("pic3"));
    pic3->hide();

    // The hidden work boxes: shown nowhere, mirrored so their contents can be
    // read by name like any other control.
    for (const char* name : {"Text1", "Text2", "Text3", "dime1", "dime2", "dime3", "calc", "calc2", "snapbox"}) {
        auto* b = new QLineEdit(pic1_);
        b->setObjectName(QString::fromLatin1(name));
        b->hide();
        // Shown nowhere, so laid out as nothing: Text1 takes every key of a
        // text being placed, however long.
        b->setEchoMode(QLineEdit::NoEcho);
        controls_[QString::fromLatin1(name)] = b;
    }
}

void FrmMain::buildMenus() {
    QMap<QString, QMenu*> menus;
    for (int i = 0; i < MenuEntryCount; ++i) {
        const MenuEntry& m = MenuEntries[i];
        const QString name = QString::fromLatin1(m.name);
        const QString caption = QString::fromUtf8(m.caption);
        QMenu* parent = m.parent[0] ? menus.value(QString::fromLatin1(m.parent)) : nullptr;
        switch (m.kind) {
        case MenuKind::Menu: {
            QMenu* menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            // Opening a menu is its click: it runs before the items show.
            connect(menu, &QMenu::aboutToShow, this, [this, name] {
                if (s_.routines.commands.count(name.toStdString())) runCommand(name);
            });
            menus[name] = menu;
            if (name == QLatin1String("edits")) editsMenu_ = menu;
            break;
        }
        case MenuKind::Submenu: {
            QMenu* menu = parent->addMenu(caption);
            menu->setObjectName(name);
            menus[name] = menu;
            break;
        }
        case MenuKind::BarItem:
        case MenuKind::Item: {
            QAction* a = m.kind == MenuKind::BarItem ? menuBar()->addAction(caption) : parent->addAction(caption);
            a->setObjectName(name);
            for (const char* c : CheckableItems)
                if (name == QLatin1String(c)) a->setCheckable(true);
            connect(a, &QAction::triggered, this, [this, name] { runCommand(name); });
            actions_[name] = a;
            break;
        }
        case MenuKind::Separator: {
            QAction* a = parent->addSeparator();
            if (m.name[0]) a->setObjectName(name);
            break;
        }
        }
    }
}

void FrmMain::runCommand(const QString& name) {
    auto it = s_.routines.commands.find(name.toStdString());
    if (it != s_.routines.commands.end() && it->second) it->second(s_);
    mirror();
}

QPointF FrmMain::toDrawing(QPointF px) const {
    const ScaleRect r = surface_.scale();
    return {r.left + px.x() * r.width / surface_.pixelWidth(), r.top + px.y() * r.height / surface_.pixelHeight()};
}

int FrmMain::shiftState(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= 1;
    if (m & Qt::ControlModifier) s |= 2;
    if (m & Qt::AltModifier) s |= 4;
    return s;
}

int FrmMain::vbKeyCode(int k) {
    // Only the keys the handlers know by code are passed on by code. Every
    // other key reaches them as the character it types, if any: a Qt key
    // folded into 16 bits would collide with those codes (the apostrophe is
    // Right, Home is Shift, Num Lock is Left).
    switch (k) {
    case Qt::Key_Escape: return Key::Esc;
    case Qt::Key_F1: return Key::F1;
    case Qt::Key_Shift: return Key::Shift;
    case Qt::Key_Control: return Key::Ctrl;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Delete: return Key::Delete;
    default:
        // Letters and digits carry their own codes, as the keyboard's.
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
        return NoKeyCode;
    }
}

int FrmMain::keyAscii(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape: return Key::Esc;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Backspace: return Key::Backspace;
    default: break;
    }
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const char16_t c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0; // an editing shortcut of the box, not a character
    if (t.size() == 1 && (c < 128 || (c >= 160 && c < 256))) return c;
    // The texts are kept in the drawing file's code page: a character it
    // holds (the euro sign, the typographic quotes) types its code there;
    // anything else types nothing at all.
    const std::string bytes = utf8ToCp1252(t.toStdString());
    if (bytes.size() == 1 && bytes[0] != '?') return static_cast<unsigned char>(bytes[0]);
    return Untypable;
}

void FrmMain::pic1MouseDown(int button, int shift, QPointF pixel) {
    const QPointF p = toDrawing(pixel);
    if (s_.routines.events.pic1MouseDown)
        s_.routines.events.pic1MouseDown(s_, button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    mirror();
}

void FrmMain::pic1MouseMove(int button, int shift, QPointF pixel) {
    const QPointF p = toDrawing(pixel);
    if (s_.routines.events.pic1MouseMove)
        s_.routines.events.pic1MouseMove(s_, button, shift, static_cast<float>(p.x()), static_cast<float>(p.y()));
    pic1_->update();
}

void FrmMain::pic1KeyDown(QKeyEvent* e) {
    const EventHandlers& ev = s_.routines.events;
    if (ev.pic1KeyDown) ev.pic1KeyDown(s_, vbKeyCode(e->key()), shiftState(e->modifiers()));
    int ascii = keyAscii(e);
    if (ascii > 0 && ev.pic1KeyPress) ev.pic1KeyPress(s_, ascii);
    mirror();
}

void FrmMain::pic1KeyUp(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    if (s_.routines.events.pic1KeyUp) s_.routines.events.pic1KeyUp(s_, vbKeyCode(e->key()), shiftState(e->modifiers()));
    mirror();
}

void FrmMain::keyPressEvent(QKeyEvent* e) {
    int ascii = keyAscii(e);
    if (ascii > 0 && s_.routines.events.formKeyPress) s_.routines.events.formKeyPress(s_, ascii);
    mirror();
}

void FrmMain::syncBoxesToState() {
    auto* entry = static_cast<KeyBox*>(controls_.value(QStringLiteral("entry")));
    s_.ui.entry = entry->wholeText().toStdString();
    s_.ui.entryCaret = entry->wholeCursor();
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
    if (name == "entry" && ev.entryKeyDown) ev.entryKeyDown(s_, vbKeyCode(e->key()), shiftState(e->modifiers()));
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
        if (name == "entry") box->setWholeCursor(s_.ui.entryCaret);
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
        mirror();
    }
}

void FrmMain::boxFocusIn(KeyBox* box) {
    if (mirroring_ || tearingDown_) return;
    if (box->objectName() == QLatin1String("entry")) {
        s_.ui.focus = Focus::Entry;
        if (s_.routines.events.entryGotFocus) s_.routines.events.entryGotFocus(s_);
    } else if (box->objectName() == QLatin1String("Combo3")) {
        s_.ui.focus = Focus::Combo3;
    } else {
        // A setting box keeps the keyboard until its own handlers send it
        // back; the next mirror must not pull it away to an older target.
        s_.ui.focus = Focus::None;
    }
}

void FrmMain::boxFocusOut(KeyBox* box) {
    if (tearingDown_) return;
    // The mirror is where the program moves the focus (after Enter in a
    // setting box, for one), so a box that loses it there still runs its
    // lost-focus step: once the mirror is done, on the state it showed.
    if (mirroring_) {
        if (!pendingLostFocus_.contains(box->objectName())) pendingLostFocus_.append(box->objectName());
        return;
    }
    syncBoxesToState();
    if (s_.routines.events.boxLostFocus) s_.routines.events.boxLostFocus(s_, box->objectName().toStdString());
}

void FrmMain::mirror() {
    if (mirroring_ || tearingDown_) return;
    mirroring_ = true;
    const Controls& ui = s_.ui;
    setWindowTitle(q(ui.caption));
    auto setText = [this](const char* name, const std::string& text) {
        auto* w = controls_.value(QString::fromLatin1(name));
        if (auto* k = qobject_cast<KeyBox*>(w)) {
            k->setWholeText(q(text));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != q(text)) e->setText(q(text));
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(q(text));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setText(q(text));
        }
    };
    // The entry box first: its change handler may change what the others show.
    setText("entry", ui.entry);
    auto* entry = static_cast<KeyBox*>(controls_.value(QStringLiteral("entry")));
    entry->setWholeCursor(std::min(ui.entryCaret, entry->wholeSize()));
    for (const WindowControl& c : mainWindowControls())
        if (c.text && c.kind != ControlKind::EntryBox) setText(c.name, ui.*(c.text));
    const QColor sc = QtSurface::toQColor(ui.settsColour);
    auto* setts = static_cast<QLineEdit*>(controls_.value(QStringLiteral("setts")));
    setts->setStyleSheet(QStringLiteral("background-color: black; color: %1;").arg(sc.name()));
    QFont sf(q(ui.settsFontName.empty() ? std::string("Times New Roman") : ui.settsFontName));
    sf.setPointSizeF(8.25);
    sf.setBold(true);
    fitCaption(setts, sf);

    bool rowsDiffer = list1_->count() != static_cast<int>(ui.list1.size());
    for (int i = 0; !rowsDiffer && i < list1_->count(); ++i) rowsDiffer = list1_->item(i)->text() != q(ui.list1[static_cast<size_t>(i)]);
    if (rowsDiffer) {
        list1_->clear();
        for (const std::string& row : ui.list1) list1_->addItem(q(row));
    }
    if (list1_->currentRow() != ui.list1Index) list1_->setCurrentRow(ui.list1Index);
    fitCaptions(central_);
    fitAutoSizedLabels();

    const auto& commands = s_.routines.commands;
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const std::string name = it.key().toStdString();
        it.value()->setEnabled(commands.count(name) > 0);
        if (it.value()->isCheckable()) it.value()->setChecked(ui.checked(name));
        if (auto m = ui.menu.find(name); m != ui.menu.end() && !m->second.caption.empty())
            it.value()->setText(q(m->second.caption));
    }
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (auto* b = qobject_cast<QPushButton*>(it.value())) b->setEnabled(commands.count(it.key().toStdString()) > 0);
    }

    filter_->mirror();
    help_->mirror();

    QWidget* target = nullptr;
    switch (ui.focus) {
    case Focus::Pic1: target = pic1_; break;
    case Focus::Entry: target = entry; break;
    case Focus::List1: target = list1_; break;
    case Focus::Combo3: target = controls_.value(QStringLiteral("Combo3")); break;
    case Focus::FilterList: target = filter_->findChild<QWidget*>(QStringLiteral("List1")); break;
    case Focus::HelpTopics: target = help_->findChild<QWidget*>(QStringLiteral("Combo1")); break;
    case Focus::None: break;
    }
    if (target && !target->hasFocus() && target->isVisible()) {
        target->setFocus(Qt::OtherFocusReason);
        // The focus-in of a mirror is not passed on (boxFocusIn), but the
        // entry box's got-focus handler runs every time it takes the focus.
        if (target == entry && s_.routines.events.entryGotFocus) s_.routines.events.entryGotFocus(s_);
    }
    pic1_->update();
    mirroring_ = false;

    // Each lost focus the mirror caused, then the state it leaves. A handler
    // that moves the focus on queues the next box; the boxes are few, so the
    // queue empties.
    while (!pendingLostFocus_.isEmpty() && !tearingDown_) {
        const QString name = pendingLostFocus_.takeFirst();
        syncBoxesToState();
        if (s_.routines.events.boxLostFocus) s_.routines.events.boxLostFocus(s_, name.toStdString());
        mirror();
    }
}

void FrmMain::applyLayout() {
    const QSize outer = frameGeometry().size();
    layoutMainWindow(layout_, outer.width() * TwipsPerPixel, outer.height() * TwipsPerPixel);
    for (auto it = layout_.controls.begin(); it != layout_.controls.end(); ++it) {
        if (QWidget* w = controls_.value(q(it->first))) w->setGeometry(pixels(it->second));
    }
    if (QWidget* line = controls_.value(QStringLiteral("Line1")))
        line->setGeometry(layout_.line1X1 / TwipsPerPixel, layout_.line1Y / TwipsPerPixel,
                          (layout_.line1X2 - layout_.line1X1) / TwipsPerPixel, 1);
    fitCaptions(central_);
    fitAutoSizedLabels();
    fitMenuBar(menuBar(), font(), width());
    surface_.resizePixels(pic1_->width(), pic1_->height());
    recordViewEdges(s_);
}

void FrmMain::fitAutoSizedLabel(QLabel* l) {
    // As wide as its caption, whatever the font, within the room the layout
    // leaves it; a caption wider than that room is fitted to it.
    const QRect room = pixels(layout_.at(l->objectName().toStdString()));
    l->setGeometry(room);
    refitCaption(l);
    l->resize(std::max(std::min(l->sizeHint().width(), room.width()), 1), room.height());
}

void FrmMain::fitAutoSizedLabels() {
    for (const char* name : {"Label1", "snaplab"})
        fitAutoSizedLabel(static_cast<QLabel*>(controls_.value(QString::fromLatin1(name))));
}

void FrmMain::measureMinimumSize() {
    // At the design size, each label sized to its caption shows its widest
    // caption in the font fitted there; the menu bar shows every title in its
    // font fitted there. The window never gets narrower than they need.
    auto widest = [this](const char* name, const QStringList& captions) {
        auto* l = static_cast<QLabel*>(controls_.value(QString::fromLatin1(name)));
        const QString shown = l->text();
        int most = 0;
        for (const QString& caption : captions) {
            l->setText(caption);
            fitAutoSizedLabel(l);
            most = std::max(most, l->sizeHint().width());
        }
        l->setText(shown);
        fitAutoSizedLabel(l);
        return most;
    };
    QStringList snaps{QString::fromLatin1(ZoomWindowOn)};
    for (const std::string& c : parkedSnapCaptions()) snaps << q(c);
    const int label1 = widest("Label1", {static_cast<QLabel*>(controls_.value(QStringLiteral("Label1")))->text()});
    const int snaplab = widest("snaplab", snaps);
    const auto px = [](int twips) { return (twips + TwipsPerPixel - 1) / TwipsPerPixel; };
    leastOuter_ = QSize(px(minimumWindowWidth(label1 * TwipsPerPixel, snaplab * TwipsPerPixel)),
                        px(minimumWindowHeight()));
    leastMenuBar_ = menuBar()->sizeHint().width();
}

void FrmMain::keepMinimumSize() {
    // The least size is the window's outer one; the frame around the client
    // area is known once the window is framed, and changes when maximised.
    const QSize frame = frameGeometry().size() - size();
    const QSize least(std::max(leastOuter_.width() - frame.width(), leastMenuBar_),
                      leastOuter_.height() - frame.height());
    if (minimumSize() != least) setMinimumSize(least);
}

void FrmMain::showMaximizedAtStart() {
    // The size a restore returns to is the design size, centred on the
    // screen's available area: a window the user can move and size again.
    // Without a window manager nothing maximises the window, nor restores
    // it: it takes the available area itself.
    if (const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = sc->availableGeometry();
        QRect normal = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), area);
        normal.moveTopLeft(QPoint(std::max(normal.left(), area.left()), std::max(normal.top(), area.top())));
        setGeometry(windowManagerMaximises() ? normal : area);
    }
    showMaximized();
}

void FrmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    keepMinimumSize();
    applyLayout();
    mirror();
}

void FrmMain::closeEvent(QCloseEvent* e) {
    if (closingAllowed_ || formUnload(s_)) {
        closingAllowed_ = true;
        e->accept();
    } else {
        e->ignore();
    }
    mirror();
}

void FrmMain::popupEditsMenu() {
    const QPoint topRight = pic1_->mapToGlobal(QPoint(pic1_->width(), 0));
    editsMenu_->popup(QPoint(topRight.x() - editsMenu_->sizeHint().width(), topRight.y()));
}

void FrmMain::showFilterDialog() {
    s_.ui.filter.visible = true;
    filter_->mirror();
}

void FrmMain::hideFilterDialog() {
    s_.ui.filter.visible = false;
    filter_->mirror();
}

void FrmMain::showHelpWindow() {
    help_->mirror();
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
