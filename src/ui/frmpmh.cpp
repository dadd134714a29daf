/*
 * Builds a tool window with an editable list above a text box and keeps it shown or hidden as the
 * `helpVisible` flag in the main window's state says. The flag decides: mirror() brings the widget
 * into line with it, and Escape changes both.
 */
#include "ui/frmpmh.h"

#include "model/state.h"
#include "ui/frmMain.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace pel {

FrmPmh::FrmPmh(FrmMain* main) : QWidget(main, Qt::Tool), main_(main) {
    setObjectName(QStringLiteral("frmpmh"));
    setWindowTitle(QStringLiteral("Pelmora 5.1 Help"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // Measures are divided by 15 to give pixels: 9735 by 4140 becomes 649 by 276.
    resize(9735 / 15, 4140 / 15);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    // Must precede the use of lineEdit() below, which is null while the box is not editable.
    combo1_->setEditable(true);
    combo1_->setGeometry(120 / 15, 120 / 15, 9495 / 15, 315 / 15);
    combo1_->setStyleSheet(QStringLiteral("background-color: black; color: rgb(255,255,192);"));
    combo1_->lineEdit()->setText(QStringLiteral("Help Topics(Click down arrow at right to display topics.)"));
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(120 / 15, 600 / 15, 9495 / 15, 3405 / 15);
    text1_->setStyleSheet(QStringLiteral("background-color: rgb(224,224,224); color: black;"));
}

void FrmPmh::mirror() {
    const bool visible = main_->state().ui.helpVisible;
    if (visible != isVisible()) setVisible(visible);
}

void FrmPmh::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Were the flag left set, the next mirror() would show the window again.
        main_->state().ui.helpVisible = false;
        hide();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace pel
