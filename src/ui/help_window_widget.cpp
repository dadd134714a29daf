// The help window's widget: a topic list over a text box, shown without blocking
// the main window.
#include "ui/help_window_widget.h"

#include "help/help_topics.h"
#include "help/help_window.h"
#include "model/state.h"
#include "ui/caption_fit.h"
#include "ui/frmMain.h"
#include "ui/window_style.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace pel {

namespace {

// The text box holds lines ending LF; the state keeps the program's CR LF.
// The paragraphs are joined for the box to wrap at its width.
QString shown(const std::string& text) {
    return QString::fromStdString(helpParagraphs(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
std::string kept(const QString& text) {
    return QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString();
}

// A question mark on a blue square: the help window's own icon.
QIcon helpIcon() {
    QPixmap pm(32, 32);
    pm.fill(helpIconBackground());
    QPainter p(&pm);
    QFont f(QStringLiteral("Serif"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(boxTextColour());
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pm);
}

} // namespace

HelpWindowWidget::HelpWindowWidget(FrmMain* main)
    : QWidget(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), main_(main) {
    setObjectName(QStringLiteral("frmpmh"));
    setWindowTitle(QStringLiteral("Pelmora 5.1 Help"));
    setWindowIcon(helpIcon());
    setFont(windowFont());
    // The application workspace's colour behind the controls.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
    resize(9735 / TwipsPerPixel, 4140 / TwipsPerPixel);

    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(120 / TwipsPerPixel, 600 / TwipsPerPixel, 9495 / TwipsPerPixel, 3405 / TwipsPerPixel);
    text1_->setStyleSheet(helpTextStyle());
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    // Entries come only from the program, in the order it adds them; nothing
    // typed in the field is added, completed or taken as a choice.
    combo1_->setInsertPolicy(QComboBox::NoInsert);
    combo1_->setCompleter(nullptr);
    combo1_->setGeometry(120 / TwipsPerPixel, 120 / TwipsPerPixel, 9495 / TwipsPerPixel, 315 / TwipsPerPixel);
    combo1_->setStyleSheet(boxStyle());
    setTabOrder(text1_, combo1_);

    for (QWidget* w :
         {static_cast<QWidget*>(combo1_), static_cast<QWidget*>(combo1_->lineEdit()), static_cast<QWidget*>(text1_)})
        w->installEventFilter(this);

    connect(text1_, &QPlainTextEdit::textChanged, this, [this] {
        if (showingState_) return;
        // What the user typed is the state's text as it stands in the box.
        shownText1_ = main_->state().ui.help.text1 = kept(text1_->toPlainText());
    });
    connect(combo1_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { main_->state().ui.help.combo1 = t.toStdString(); });
    connect(combo1_, &QComboBox::activated, this, [this](int index) {
        if (showingState_ || index < 0) return;
        AppState& s = main_->state();
        s.ui.help.combo1 = combo1_->itemText(index).toStdString();
        chooseHelpTopic(s);
        showState();
    });
}

void HelpWindowWidget::showState() {
    const HelpWindowControls& h = main_->state().ui.help;
    showingState_ = true;
    if (h.loaded && !shownLoaded_) {
        // A fresh load: the window stands centred on the main window.
        move(main_->geometry().center() - rect().center());
        shownLoaded_ = true;
    }
    if (!h.loaded) shownLoaded_ = false;

    QStringList items;
    for (const std::string& i : h.combo1Items) items << QString::fromStdString(i);
    QStringList now;
    for (int i = 0; i < combo1_->count(); ++i) now << combo1_->itemText(i);
    if (items != now) {
        combo1_->clear();
        combo1_->addItems(items);
        combo1_->setCurrentIndex(-1);
    }
    const QString field = QString::fromStdString(h.combo1);
    if (combo1_->lineEdit()->text() != field) combo1_->lineEdit()->setText(field);
    // Only a change the program made replaces the text, so the caret and the
    // scroll position of the user's reading stay.
    if (h.text1 != shownText1_) {
        shownText1_ = h.text1;
        text1_->setPlainText(shown(h.text1));
        text1_->verticalScrollBar()->setValue(0);
    }
    showingState_ = false;
    fitCaptions(this);

    if (h.visible != isVisible()) setVisible(h.visible);
}

void HelpWindowWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The list and the text box keep their margins, so the text wraps at the
    // window's width.
    const int margin = 120 / TwipsPerPixel;
    combo1_->resize(width() - 2 * margin, combo1_->height());
    text1_->resize(width() - 2 * margin, height() - text1_->y() - 135 / TwipsPerPixel);
}

void HelpWindowWidget::escape() {
    hideHelp(main_->state());
    main_->showState();
}

bool HelpWindowWidget::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Esc hides, whatever Shift, Ctrl or Alt; an open list closes first.
        if (k->key() == Qt::Key_Escape && !(combo1_->view() && combo1_->view()->isVisible())) {
            escape();
            return true;
        }
        // Enter in the list's field neither adds an entry nor chooses one.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && watched != text1_) return true;
    }
    return QWidget::eventFilter(watched, e);
}

void HelpWindowWidget::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HelpWindowWidget::closeEvent(QCloseEvent* e) {
    unloadHelp(main_->state());
    showState();
    e->accept();
}

} // namespace pel
