// A dimension placed in the real main window by its controls' names: a line
// drawn with its button, both ends picked with the point snap, the offset
// point clicked above it, and Undo from the menu.
#include "display/view.h"
#include "support/main_window.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// Pixels of a colour along a row of the image, from x0 to x1, one pixel
// either side of it.
int pixelsOf(const QImage& image, int y, int x0, int x1, QRgb colour) {
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        for (int dy = -1; dy <= 1; ++dy) n += (image.pixel(x, y + dy) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

TEST(DimensionWindow, AnOrthoDimensionOfALineSnappedAtBothEnds) {
    test::MainWindow w;
    // One drawing unit to the pixel, so clicks land on whole units.
    assignScale(w.s, 0, 0, w.desktop.pic1.pixelWidth(), w.desktop.pic1.pixelHeight());
    w.window.showState();
    // The pointer moves to each point before it is pressed there.
    auto click = [&w](QPoint px) {
        w.move(px);
        w.press(px);
    };
    w.click("funkli");
    click({100, 300});
    click({250, 300});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);

    w.click("funkdo");
    w.click("Command7");
    click({102, 302});
    w.click("Command7");
    click({248, 298});
    EXPECT_TRUE(w.window.windowTitle().endsWith("(Enter off-set point:)"));
    click({250, 250});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const DrawingObject& o = w.s.objects[2];
    EXPECT_EQ(o.kind, Kind::OrthoDimension);
    EXPECT_EQ(o.text, "1'-0 1/2\"");
    EXPECT_EQ(o.y3, 250);

    const int32_t c = w.s.ui.settsColour;
    const QRgb colour = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    const int drawn = pixelsOf(w.desktop.pic1.backing(), 250, 150, 200, colour);
    EXPECT_GT(drawn, 45) << "a solid dimension line in the current colour";

    w.move({400, 150});
    EXPECT_EQ(pixelsOf(w.desktop.pic1.image(), 250, 150, 200, colour), drawn) << "a further move does not erase it";

    auto* undo = w.find<QAction>("undu");
    ASSERT_TRUE(undo && undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(w.s.objects[2].status, Status::Out);
    EXPECT_EQ(pixelsOf(w.desktop.pic1.backing(), 250, 150, 200, colour), 0);
}
