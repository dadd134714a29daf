// The filter and change-properties dialog FrmFilter, which shows the state and
// forwards its controls' events.
#include "ui/filter_window.h"

#include "model/state.h"
#include "qt/qt_surface.h"
#include "ui/caption_fit.h"
#include "ui/frmMain.h"
#include "ui/keyed_list.h"
#include "ui/window_style.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace pel {

namespace {
QRect tw(int l, int t, int w, int h) { return {l / 15, t / 15, w / 15, h / 15}; }
} // namespace

FrmFilter::FrmFilter(FrmMain* main) : QMainWindow(main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("frmfilter"));
    setWindowTitle(QStringLiteral("Filter Settings"));
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, windowBackground());
    client->setPalette(pal);
    setCentralWidget(client);
    setFont(windowFont());
    // The design size is the client area: the menu bar stands above it.
    client->setMinimumSize(4350 / 15, 3675 / 15);

    auto label = [client](const char* name, const char* caption, QRect r) {
        auto* l = new QLabel(QString::fromLatin1(caption), client);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(r);
    };
    label("Label1", "Select Layer", tw(120, 120, 1215, 255));
    label("Label2", "Layer Setting", tw(2520, 120, 1695, 255));
    label("Label3", "Object Setting", tw(2520, 720, 1695, 255));
    label("Label4", "Color Setting", tw(2520, 1320, 1695, 255));
    label("Label5", "Style Setting", tw(2520, 1920, 1695, 255));

    list1_ = new KeyedList(client);
    list1_->setObjectName(QStringLiteral("List1"));
    list1_->setStyleSheet(boxStyle());
    list1_->setGeometry(tw(120, 360, 2295, 3180));

    const int tops[4] = {360, 960, 1560, 2160};
    for (int i = 0; i < 5; ++i) {
        text_[i] = new QLineEdit(client);
        text_[i]->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        text_[i]->setStyleSheet(boxStyle());
        text_[i]->setReadOnly(true);
        if (i < 4) text_[i]->setGeometry(tw(2520, tops[i], 1695, 285));
        else {
            text_[i]->setGeometry(tw(2640, 3240, 1215, 285));
            text_[i]->hide();
        }
    }
    auto* accept = new QPushButton(QStringLiteral("Accept"), client);
    accept->setObjectName(QStringLiteral("Command1"));
    accept->setGeometry(tw(2880, 2640, 975, 375));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), client);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(tw(2880, 3120, 975, 375));
    buttons_[0] = accept;
    buttons_[1] = cancel;
    for (QPushButton* b : buttons_) {
        const QString name = QStringLiteral("frmfilter.") + b->objectName();
        connect(b, &QPushButton::clicked, this, [this, name] { main_->runCommand(name); });
    }

    struct Item {
        const char* name;
        const char* caption;
    };
    auto addMenu = [this](const char* name, const char* caption, const char* sep, std::initializer_list<Item> items) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->addSeparator()->setObjectName(QString::fromLatin1(sep));
        for (const Item& it : items)
            m->addAction(QString::fromLatin1(it.caption))->setObjectName(QString::fromLatin1(it.name));
    };
    addMenu("ob1", "Object", "ob4",
            {{"ob5", "Line"},
             {"ob6", "Circle"},
             {"ob7", "Arc"},
             {"ob8", "Ellipse"},
             {"ob9", "Point"},
             {"ob10", "Text"},
             {"ob11", "Dimension"},
             {"ob12", "Hatch"}});
    addMenu("cu1", "Color", "cu2",
            {{"cu5", Colour::PenNames[0]},
             {"cu6", Colour::PenNames[1]},
             {"cu7", Colour::PenNames[2]},
             {"cu8", Colour::PenNames[3]},
             {"cu9", Colour::PenNames[4]},
             {"cu10", Colour::PenNames[5]},
             {"cu11", Colour::PenNames[6]},
             {"cu12", Colour::PenNames[7]}});
    addMenu("st1", "Style", "st4",
            {{"st5", LineStyleNames[0]},
             {"st6", LineStyleNames[1]},
             {"st7", LineStyleNames[2]},
             {"st8", LineStyleNames[3]},
             {"st9", LineStyleNames[4]}});
    menuBar()->addAction(QStringLiteral("Reset"))->setObjectName(QStringLiteral("rst1"));
    resize(4350 / 15, 3675 / 15 + std::max(menuBar()->sizeHint().height(), menuBar()->heightForWidth(4350 / 15)));

    // The dialog's controls are the main window's commands under the prefix
    // "frmfilter.", since the two windows share control names.
    for (QAction* a : findChildren<QAction*>()) {
        if (a->objectName().isEmpty() || a->isSeparator()) continue;
        const QString name = QStringLiteral("frmfilter.") + a->objectName();
        connect(a, &QAction::triggered, this, [this, name] { main_->runCommand(name); });
    }
    connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { pickLayer(list1_->row(item)); });
    // The row the keyboard moves to is the layer picked, as a click on it
    // is: what the list highlights is what Accept gives.
    list1_->moved = list1_->chosen = [this](int row) { pickLayer(row); };
    // Esc reaches the dialog from whichever of its controls has the focus,
    // before a control that would take it for itself.
    for (QWidget* w : client->findChildren<QWidget*>()) w->installEventFilter(this);
    showState();
}

void FrmFilter::cancel() { main_->runCommand(QStringLiteral("frmfilter.Command2")); }

void FrmFilter::pickLayer(int row) {
    AppState& s = main_->state();
    if (s.routines.events.filterList1Click) s.routines.events.filterList1Click(s, row);
    main_->showState();
}

QLineEdit* FrmFilter::settingBox(QObject* watched) const {
    for (int i = 0; i < 4; ++i)
        if (watched == text_[i]) return text_[i];
    return nullptr;
}

// The keys the dialog answers whichever of its controls has the focus: Esc is
// Cancel; Enter presses the button that has the focus and is Accept from any
// other control; Space, Delete or Backspace in a setting box is a click in it,
// which sets it back to All. False for a key the control keeps.
bool FrmFilter::dialogKey(QObject* watched, const QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        cancel();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (auto* b = qobject_cast<QPushButton*>(watched)) b->click();
        else main_->runCommand(QStringLiteral("frmfilter.Command1"));
        return true;
    }
    const bool clears = key == Qt::Key_Space || key == Qt::Key_Delete || key == Qt::Key_Backspace;
    if (QLineEdit* box = settingBox(watched); box && clears) {
        main_->runCommand(QStringLiteral("frmfilter.") + box->objectName());
        return true;
    }
    return false;
}

void FrmFilter::keyPressEvent(QKeyEvent* e) {
    if (dialogKey(this, e)) return;
    QMainWindow::keyPressEvent(e);
}

bool FrmFilter::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && dialogKey(watched, static_cast<QKeyEvent*>(e))) return true;
    if (e->type() == QEvent::MouseButtonPress) {
        if (QLineEdit* box = settingBox(watched)) {
            main_->runCommand(QStringLiteral("frmfilter.") + box->objectName());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

// Closed by its window's close button, the dialog is closed as a press in the
// drawing area closes it: Change Properties is cancelled, Filter Settings
// keeps its choices. The program's own closing at its end has hidden it first.
void FrmFilter::closeEvent(QCloseEvent* e) {
    AppState& s = main_->state();
    const bool byUser = s.ui.filter.visible;
    if (byUser && s.routines.events.filterDialogClosed) s.routines.events.filterDialogClosed(s);
    s.ui.filter.visible = false;
    QMainWindow::closeEvent(e);
    if (byUser) main_->showState();
}

// The list shows the layer the state holds picked, and nothing while the
// layer box shows All: an opening starts from the dialog's own state, not
// from the highlight the last one left.
void FrmFilter::showPickedLayer() {
    const FilterDialogControls& f = main_->state().ui.filter;
    const bool picked = f.text1 != "All" && !f.text5.empty();
    const int row = picked ? QString::fromStdString(f.text5).toInt() : -1;
    if (row >= 0 && row < list1_->count()) {
        if (list1_->currentRow() != row) list1_->setCurrentRow(row);
        return;
    }
    // Set, not merely cleared, so that the list's taking the focus puts no
    // row of its own under the keyboard either.
    list1_->setCurrentIndex(QModelIndex());
    list1_->clearSelection();
}

void FrmFilter::showState() {
    const FilterDialogControls& f = main_->state().ui.filter;
    if (!f.caption.empty()) setWindowTitle(QString::fromStdString(f.caption));
    const std::string* texts[4] = {&f.text1, &f.text2, &f.text3, &f.text4};
    for (int i = 0; i < 4; ++i) text_[i]->setText(QString::fromStdString(*texts[i]));
    text_[4]->setText(QString::fromStdString(f.text5));
    text_[2]->setStyleSheet(f.text3Colour ? boxStyle(QtSurface::toQColor(f.text3Colour)) : boxStyle());
    bool rowsDiffer = list1_->count() != static_cast<int>(f.list1.size());
    for (int i = 0; !rowsDiffer && i < list1_->count(); ++i)
        rowsDiffer = list1_->item(i)->text() != QString::fromStdString(f.list1[static_cast<size_t>(i)]);
    if (rowsDiffer) {
        list1_->clear();
        for (const std::string& r : f.list1) list1_->addItem(QString::fromStdString(r));
    }
    showPickedLayer();
    const auto& commands = main_->state().routines.commands;
    auto usable = [&commands](const QString& name) { return commands.count("frmfilter." + name.toStdString()) > 0; };
    for (QAction* a : findChildren<QAction*>())
        if (!a->objectName().isEmpty() && !a->isSeparator()) a->setEnabled(usable(a->objectName()));
    for (QPushButton* b : buttons_) b->setEnabled(usable(b->objectName()));
    fitCaptions(this);
    if (f.visible && !isVisible()) {
        // It opens centred on the main window.
        const QRect owner = main_->frameGeometry();
        move(owner.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    if (f.visible == isVisible()) return;
    setVisible(f.visible);
    // Opened, the dialog takes the keyboard: its keys, Esc among them, must
    // not reach the main window and the selection the dialog works on.
    if (f.visible) {
        raise();
        activateWindow();
    }
}

} // namespace pel
