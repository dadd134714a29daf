// The real main window, offscreen, driven by control names: a layer added
// through the layer box and made working from the selection list, a layer
// hidden and shown, its name kept through save, close and open, and the
// settings matched from a selected line.
#include "support/main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    void line(QPoint a, QPoint b) {
        click("funkli");
        press(a);
        press(b);
        QTest::keyClick(find("pic1"), Qt::Key_Escape);
    }
    QListWidget* list() { return find<QListWidget>("List1"); }
    void clickRow(int row) {
        QListWidget* l = list();
        QListWidgetItem* item = l->item(row);
        ASSERT_NE(item, nullptr) << row;
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    }
    // Whether anything but the black background is on the drawing area.
    bool anythingDrawn() {
        const QImage img = desktop.pic1.image().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0) return true;
        return false;
    }
};

} // namespace

TEST(FrmMainLayers, AddNameHideShowKeepAndMatchAsAUserWould) {
    Window w;
    QTemporaryDir dir;
    w.line(QPoint(60, 100), QPoint(260, 100));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    EXPECT_TRUE(w.anythingDrawn());
    // The layer drawn on reads used at once, in the list and in the box.
    EXPECT_EQ(w.list()->item(1)->text(), "Yes:Wk :1");
    EXPECT_EQ(w.find<QLineEdit>("Combo3")->text(), "Yes:Wk :1");

    // A new layer typed into the layer box.
    w.choose("ly11");
    auto* combo3 = w.find<QLineEdit>("Combo3");
    EXPECT_TRUE(combo3->hasFocus());
    EXPECT_EQ(combo3->text(), "");
    QTest::keyClicks(combo3, QStringLiteral("Roof"));
    QTest::keyClick(combo3, Qt::Key_Return);
    ASSERT_EQ(w.list()->count(), 17);
    EXPECT_EQ(w.list()->item(16)->text(), "No :On :Roof");
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Set Working Layer");
    EXPECT_TRUE(w.find("pic1")->hasFocus());
    EXPECT_EQ(combo3->text(), "Yes:Wk :1") << "the box shows the working layer once it loses the keyboard";
    // The mouse cannot enter the box.
    QTest::mouseClick(combo3, Qt::LeftButton);
    EXPECT_TRUE(w.find("pic1")->hasFocus());
    w.clickRow(16);
    EXPECT_EQ(combo3->text(), "No :Wk :Roof");
    EXPECT_EQ(w.s.settings.workingLayer, 16);

    // Layer 1 hidden and shown again.
    w.choose("ly7");
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Hide/Display Layer");
    w.clickRow(1);
    EXPECT_EQ(w.list()->item(1)->text(), "Yes:Off:1");
    EXPECT_FALSE(w.anythingDrawn()) << "the line went with its layer";
    w.clickRow(1);
    EXPECT_EQ(w.list()->item(1)->text(), "Yes:On :1");
    EXPECT_TRUE(w.anythingDrawn()) << "the line came back";

    // The name survives the drawing file.
    const QString path = dir.filePath(QStringLiteral("house.pmd"));
    test::answerNextFileDialog(path);
    w.choose("fil7");
    w.choose("fil5");
    EXPECT_EQ(w.list()->count(), 16);
    test::answerNextFileDialog(path);
    w.choose("fil4");
    ASSERT_EQ(w.list()->count(), 17);
    EXPECT_EQ(w.list()->item(16)->text(), "No :Wk :Roof");

    // A red dashed line on the new layer; then back to aqua, solid, layer 1.
    w.choose("lw6");
    w.choose("ls4");
    w.line(QPoint(60, 200), QPoint(260, 200));
    const int32_t red = w.s.objects.nextObjectIndex - 1;
    ASSERT_EQ(w.s.objects[red].colour, Colour::Red);
    w.choose("lw5");
    w.choose("ls3");
    w.choose("ly3");
    w.clickRow(1);
    EXPECT_EQ(combo3->text(), "Yes:Wk :1");
    auto* setts = w.find<QLineEdit>("setts");
    EXPECT_EQ(setts->text(), "Solid");

    // Picked with Object Select and matched.
    w.click("funkos");
    w.press(QPoint(160, 200));
    ASSERT_EQ(w.s.objects[red].status, Status::Sel);
    w.choose("speca12");
    EXPECT_EQ(setts->text(), "Dash");
    EXPECT_TRUE(setts->styleSheet().contains(QStringLiteral("color: #ff0000"))) << setts->styleSheet().toStdString();
    EXPECT_EQ(combo3->text(), "Yes:Wk :Roof");
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), "Set Working Layer");
    EXPECT_EQ(w.s.objects[red].status, Status::On);
}
