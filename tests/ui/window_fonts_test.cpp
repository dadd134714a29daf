// The real main window, offscreen, by control names: what the user reads row
// by row or types keeps the window's font. A layer named at length leaves the
// other rows of both layer lists as they were and is shortened in its own row
// with its whole name in the row's tool tip; a long line typed into the entry
// box scrolls with the caret in view.
#include "support/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

const QString LongName = QStringLiteral("Ground floor walls and partitions - east");

// Every row in the list's font, which is the window's; no row reaches past
// the list; only rows wider than the list carry a tool tip, their whole text.
void expectRowsFitted(QListWidget* list, const QFont& windowFont, const std::string& where) {
    EXPECT_EQ(list->font().pointSizeF(), windowFont.pointSizeF()) << where;
    EXPECT_EQ(list->font().family(), windowFont.family()) << where;
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << where;
    const QFontMetrics fm(list->font());
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* row = list->item(i);
        const QRect r = list->visualItemRect(row);
        EXPECT_LE(r.right(), list->viewport()->rect().right()) << where << ": row " << i << " reaches past the list";
        EXPECT_FALSE(row->data(Qt::FontRole).isValid()) << where << ": row " << i << " has a font of its own";
        const bool wide = fm.horizontalAdvance(row->text()) > list->viewport()->width();
        EXPECT_EQ(row->toolTip(), wide ? row->text() : QString()) << where << ": row " << i;
    }
}

// Counts the font changes a widget goes through.
class FontChanges : public QObject {
public:
    explicit FontChanges(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FontChange) ++count;
        return false;
    }
};

} // namespace

TEST(WindowFonts, ALongLayerNameLeavesTheOtherRowsAtTheWindowsFont) {
    test::MainWindow w;
    const QFont windowFont = w.window.font();
    auto* list = w.find<QListWidget>("List1");
    auto* combo3 = w.find<QLineEdit>("Combo3");

    // Layers, Name, the row of layer 3, the name typed into the layer box.
    w.choose("ly9");
    ASSERT_EQ(w.find<QLabel>("Label3")->text(), "Name Layer");
    QListWidgetItem* third = list->item(3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(third).center());
    ASSERT_TRUE(combo3->hasFocus());
    QTest::keyClicks(combo3, LongName);
    QTest::keyClick(combo3, Qt::Key_Return);
    ASSERT_EQ(list->count(), 16);
    const QString longRow = QStringLiteral("No :On :") + LongName;
    ASSERT_EQ(list->item(3)->text(), longRow);

    ASSERT_GT(QFontMetrics(list->font()).horizontalAdvance(longRow), list->viewport()->width())
        << "the name must be wider than the list to show anything";
    expectRowsFitted(list, windowFont, "List1");
    EXPECT_EQ(list->item(3)->toolTip(), longRow);

    // The filter window's layer list shows the same rows the same way.
    w.click("funkwf");
    auto* filter = w.window.findChild<QMainWindow*>(QStringLiteral("frmfilter"));
    ASSERT_TRUE(filter && filter->isVisible());
    auto* filterList = filter->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_EQ(filterList->item(3)->text(), longRow);
    expectRowsFitted(filterList, filter->font(), "frmfilter List1");
}

TEST(WindowFonts, ALongLineTypedIntoTheEntryBoxScrollsAtTheWindowsFont) {
    test::MainWindow w;
    auto* entry = w.find<QLineEdit>("entry");
    const QFont before = entry->font();
    w.click("funktp");
    w.press(QPoint(200, 150));
    ASSERT_TRUE(entry->hasFocus());
    const QString line = QStringLiteral("THE NORTH ELEVATION OF THE GROUND FLOOR, WITH EVERY DOOR AND WINDOW NUMBERED");
    FontChanges changes(entry);
    QTest::keyClicks(entry, line);
    ASSERT_EQ(entry->text(), line);
    // Each change of its font lays the box's whole text out again: a key
    // that changed it would cost more the longer the line.
    EXPECT_EQ(changes.count, 0) << "the keys changed the box's font";
    ASSERT_GT(QFontMetrics(entry->font()).horizontalAdvance(line), entry->width()) << "the line must overflow the box";

    EXPECT_EQ(entry->font().pointSizeF(), before.pointSizeF());
    EXPECT_EQ(entry->font().pointSizeF(), w.window.font().pointSizeF());
    // The caret at the end of the line stays inside the box as it is drawn:
    // the text scrolled.
    EXPECT_EQ(entry->cursorPosition(), line.size());
    entry->grab();
    const QRect caret = entry->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    EXPECT_TRUE(entry->contentsRect().contains(caret.center()))
        << "the caret is out of view: " << caret.x() << "," << caret.y() << " " << caret.width() << "x"
        << caret.height() << " in " << entry->width() << "x" << entry->height();
}
