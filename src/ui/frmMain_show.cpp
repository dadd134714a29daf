// The main window shows the state, one group of controls after another.
#include "ui/frmMain.h"

#include "core/window_controls.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "ui/caption_fit.h"
#include "ui/drawing_area.h"
#include "ui/filter_window.h"
#include "ui/frmMain_parts.h"
#include "ui/help_window_widget.h"
#include "ui/key_box.h"
#include "ui/keyed_list.h"
#include "ui/window_style.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace pel {

void FrmMain::showState() {
    if (showingState_ || tearingDown_) return;
    showingState_ = true;
    showTexts();
    showSelectionList();
    fitCaptions(central_);
    fitAutoSizedLabels();
    showCommands();
    filter_->showState();
    help_->showState();
    showFocus();
    pic1_->update();
    showingState_ = false;

    // Each lost focus that showing the state caused, then the state it
    // leaves. A handler that moves the focus on queues the next box; the
    // boxes are few, so the queue empties.
    while (!pendingLostFocus_.isEmpty() && !tearingDown_) {
        const QString name = pendingLostFocus_.takeFirst();
        syncBoxesToState();
        if (s_.routines.events.boxLostFocus) s_.routines.events.boxLostFocus(s_, name.toStdString());
        showState();
    }
}

// The caption, and the texts of the boxes, labels and buttons.
void FrmMain::showTexts() {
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
    entry->setWholeCaretCharacters(ui.entryCaretCharacters);
    for (const WindowControl& c : mainWindowControls())
        if (c.text && c.kind != ControlKind::EntryBox) setText(c.name, ui.*(c.text));
    const QColor sc = QtSurface::toQColor(ui.settsColour);
    auto* setts = static_cast<QLineEdit*>(controls_.value(QStringLiteral("setts")));
    setts->setStyleSheet(boxStyle(sc));
    QFont sf(q(ui.settsFontName.empty() ? std::string("Times New Roman") : ui.settsFontName));
    sf.setPointSizeF(8.25);
    sf.setBold(true);
    fitCaption(setts, sf);
}

void FrmMain::showSelectionList() {
    const Controls& ui = s_.ui;
    bool rowsDiffer = list1_->count() != static_cast<int>(ui.list1.size());
    for (int i = 0; !rowsDiffer && i < list1_->count(); ++i)
        rowsDiffer = list1_->item(i)->text() != q(ui.list1[static_cast<size_t>(i)]);
    if (rowsDiffer) {
        list1_->clear();
        for (const std::string& row : ui.list1) list1_->addItem(q(row));
    }
    if (list1_->currentRow() != ui.list1Index) list1_->setCurrentRow(ui.list1Index);
}

// The menu items' marks and captions; a menu item or button is enabled
// exactly when its command is registered.
void FrmMain::showCommands() {
    const Controls& ui = s_.ui;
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
}

void FrmMain::showFocus() {
    const Controls& ui = s_.ui;
    auto* entry = static_cast<KeyBox*>(controls_.value(QStringLiteral("entry")));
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
        // A focus-in while the state is shown is not passed on (boxFocusIn),
        // but the entry box's got-focus handler runs every time it takes the
        // focus.
        if (target == entry && s_.routines.events.entryGotFocus) s_.routines.events.entryGotFocus(s_);
    }
}

} // namespace pel
