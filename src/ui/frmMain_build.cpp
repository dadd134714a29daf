// The main window's controls and menus, built once as the window is made.
#include "ui/frmMain.h"

#include "core/buttons.h"
#include "core/entry.h"
#include "core/menus.h"
#include "core/window_controls.h"
#include "model/modes.h"
#include "model/one_shot_snaps.h"
#include "model/state.h"
#include "ui/caption_fit.h"
#include "ui/drawing_area.h"
#include "ui/frmMain_parts.h"
#include "ui/key_box.h"
#include "ui/keyed_list.h"
#include "ui/window_style.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace pel {

namespace {

// Items that carry a check mark in some state of the program.
const char* const CheckableItems[] = {"prtwt2", "prtwt3", "prtwt4", "num1",  "num2", "num3", "num4", "num4a",
                                      "num4b",  "num5",   "ang1",   "ang2",  "dim3", "dim4", "dim5", "dtol2",
                                      "dtol3",  "dtol4",  "dtol5",  "dtol6", "tk7",  "tk8",  "tk9",  "tk12"};

// The buttons of the top row left of the snap buttons.
const ButtonFace TopButtons[] = {
    {"Command22", "ZML", "Zoom last."},
    {"Command42", "ZMA", "Zoom all."},
    {"Command44", "ZMO", "Zoom out."},
    {"Command43", "ZMW", "Zoom window."},
    {"Command9", BlankLineCaptions.off, "Turn Blank Line On/Off."},
    {"Command8", OrthoCaptions.on, "Turn Cursor Free On/Off."},
};

} // namespace

void FrmMain::buildControls() {
    auto label = [this](const char* name, const char* caption, Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(QString::fromUtf8(caption), central_);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setStyleSheet(labelStyle());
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
    entryBox->setMaxLength(EntryMostCharacters);
    // A paste or a drop cut at that many characters is said once the box
    // has taken what fits, not inside the box's own edit.
    connect(entryBox, &QLineEdit::inputRejected, this, [this, entryBox] {
        if (entryBox->typingOneCharacter()) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                sayEntryCut(s_);
                showState();
            },
            Qt::QueuedConnection);
    });
    // The entry box's change handler, after every change of its text, typed
    // or assigned. An edit the state does not hold yet is the box's own, as
    // the user typed, pasted or cut, and is taken over first; otherwise the
    // program put its text there.
    connect(entryBox, &QLineEdit::textChanged, this, [this, entryBox] {
        const std::string now = entryBox->wholeText().toStdString();
        const EntryChange how = now != s_.ui.entry ? EntryChange::Typed : EntryChange::Assigned;
        if (how == EntryChange::Typed) {
            s_.ui.entry = now;
            s_.ui.entryCaretCharacters = entryBox->wholeCaretCharacters();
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
        // at once, so showing the state after the key keeps it.
        auto* b = static_cast<QLineEdit*>(controls_.value(QString::fromLatin1(c.name)));
        const std::string n = c.name;
        connect(b, &QLineEdit::textEdited, this, [this, n](const QString& text) { boxText(n) = text.toStdString(); });
    }

    auto button = [this](const ButtonFace& face) {
        auto* b = new QPushButton(QString::fromLatin1(face.caption), central_);
        b->setObjectName(QString::fromLatin1(face.control));
        b->setToolTip(QString::fromLatin1(face.toolTip));
        b->setFocusPolicy(Qt::NoFocus);
        const QString name = b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { runCommand(name); });
        controls_[name] = b;
    };
    for (const ButtonFace& face : TopButtons) button(face);
    for (const OneShotSnap& snap : OneShotSnaps) button(snap.button);
    for (const FunctionButton& d : functionButtons(s_.routines)) button(d.face);

    auto* line = new QFrame(central_);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::NoFrame);
    line->setStyleSheet(entryLineStyle());
    controls_[QStringLiteral("Line1")] = line;

    list1_ = new KeyedList(central_);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(boxStyle());
    auto chooseRow = [this](int row) {
        if (s_.routines.events.list1Click) s_.routines.events.list1Click(s_, row);
        showState();
    };
    connect(list1_, &QListWidget::itemClicked, this,
            [this, chooseRow](QListWidgetItem* item) { chooseRow(list1_->row(item)); });
    // A row moved to with the keyboard is only highlighted: a row of a
    // library list starts, saves or removes, so it is chosen with Enter or
    // Space as a click chooses it, never by passing over it.
    list1_->moved = [this](int row) { s_.ui.list1Index = row; };
    list1_->chosen = chooseRow;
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

    // The hidden work boxes: shown nowhere, kept in step so their contents can be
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

} // namespace pel
