// A running function in the real main window, by control names: a multiple
// line's path undone and left for a menu item, and what the picture shows
// under Intersection Trim and Measure Area before the pointer moves (after a
// first click, a restore, an Undo and a Redo); a circle's arc left in view
// when the window is made lower.
#include "model/kinds/line.h"
#include "support/main_window.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Window : test::MainWindow {
    // A style of two lines, 0 and 10 units off the path, picked from the
    // list Multiple Lines > Place shows.
    void pickStyle() {
        MultiLineLibrary& lib = s.multiLines;
        for (const float offset : {0.0f, 10.0f}) {
            MultiLineElement& e = lib.rows[static_cast<size_t>(lib.multiLineElementCount++)];
            e.offset = offset;
            e.colour = Colour::Green;
            e.styleName = "wall";
        }
        choose("mla1");
        auto* list = find<QListWidget>("List1");
        ASSERT_EQ(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        ASSERT_EQ(s.cmd.currentFunction, "Multiple Lines");
    }
    void pressAt(QPoint px) {
        move(px);
        press(px);
    }
    void line(QPoint a, QPoint b) {
        pressAt(a);
        pressAt(b);
        QTest::keyClick(pic1(), Qt::Key_Escape);
    }
    // The pixels of the drawing area's picture that are not its black, along
    // a row or a column from one pixel to another.
    int inked(QPoint from, QPoint to) {
        const QImage image = desktop.pic1.image().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (QPoint p = from;; p += QPoint(from.x() == to.x() ? 0 : 1, from.y() == to.y() ? 0 : 1)) {
            n += (image.pixel(p) & 0xffffff) != 0;
            if (p == to) return n;
        }
    }
};

} // namespace

// Undo takes back the last segment and the path goes on from a square end;
// Utilities > Measure Distance then keeps the segment still pending.
TEST(RunningFunctionWindow, AMultipleLinePathUndoneAndLeftForMeasureDistance) {
    Window w;
    AppState& s = w.s;
    w.pickStyle();
    w.pressAt({100, 100});
    w.pressAt({300, 100});
    w.pressAt({300, 250});
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    w.choose("undu");
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.cmd.currentFunction, "Multiple Lines");
    w.pressAt({450, 250});
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    const QPointF corner = w.units({300, 100});
    for (int i = 0; i < 2; ++i) {
        const LineFields l{s.objects[3 + i]};
        EXPECT_FLOAT_EQ(l.start().y, static_cast<float>(corner.y())) << "square at the corner undone, line " << i;
    }
    w.move({450, 400});
    w.choose("ut3");
    ASSERT_EQ(s.objects.nextObjectIndex, 7) << "the segment pending is kept";
    const QPointF from = w.units({300, 250}), to = w.units({450, 250});
    const LineFields kept{s.objects[5]};
    EXPECT_FLOAT_EQ(kept.start().x, static_cast<float>(from.x()));
    EXPECT_FLOAT_EQ(kept.end().x, static_cast<float>(to.x()));
    EXPECT_EQ(s.cmd.currentFunction, "Measure Distance");
}

// The first click of Intersection Trim takes the two double walls out of the
// picture and shows them, as they would be cut there, before any move.
TEST(RunningFunctionWindow, IntersectionTrimShowsTheWallsAtItsFirstClick) {
    Window w;
    w.click("funkli");
    w.line({50, 200}, {550, 200});
    w.line({50, 240}, {550, 240});
    w.line({280, 50}, {280, 400});
    w.line({320, 50}, {320, 400});
    ASSERT_EQ(w.s.objects.nextObjectIndex, 5);
    w.choose("editsintersectiontrim");
    w.pressAt({300, 220});
    ASSERT_EQ(w.s.cmd.step, 1);
    EXPECT_GT(w.inked({60, 200}, {260, 200}), 40) << "the upper wall's line left of the crossing";
    EXPECT_GT(w.inked({280, 60}, {280, 190}), 25) << "the left wall's line above it";
}

// A restore during Measure Area shows the boundary given so far at once.
TEST(RunningFunctionWindow, MeasureAreaKeepsItsBoundaryShownThroughARestore) {
    Window w;
    w.choose("ut4");
    w.pressAt({60, 60});
    w.pressAt({260, 60});
    w.pressAt({260, 200});
    w.move({60, 200});
    ASSERT_GT(w.inked({70, 60}, {250, 60}), 40);
    const QSize before = w.pic1()->size();
    w.window.showNormal();
    w.window.resize(700, 500);
    ASSERT_TRUE(test::waitUntil(
        &w.window, [&w, before] { return w.desktop.pic1.pixelWidth() != before.width(); }, "the drawing area resized"));
    EXPECT_GT(w.inked({70, 60}, {250, 60}), 40) << "the first edge";
    EXPECT_GT(w.inked({260, 70}, {260, 190}), 30) << "the second edge";
    EXPECT_GT(w.inked({70, 200}, {250, 200}), 40) << "the band to the pointer";
}

// Undo and Redo during Measure Area take a line out and put it back; the
// boundary given so far stays in sight through both.
TEST(RunningFunctionWindow, MeasureAreaKeepsItsBoundaryShownThroughUndoAndRedo) {
    Window w;
    w.click("funkli");
    w.line({400, 300}, {500, 300});
    w.choose("ut4");
    w.pressAt({60, 60});
    w.pressAt({260, 60});
    w.pressAt({260, 200});
    w.move({60, 200});
    for (const char* item : {"undu", "redu"}) {
        SCOPED_TRACE(item);
        w.choose(item);
        EXPECT_EQ(w.inked({410, 300}, {490, 300}) > 0, std::string(item) == "redu") << "the line";
        EXPECT_GT(w.inked({70, 60}, {250, 60}), 40) << "the first edge";
        EXPECT_GT(w.inked({70, 200}, {250, 200}), 40) << "the band to the pointer";
    }
}

// A circle whose centre the window, made lower, leaves below the drawing area
// while its top stays in it: the repaint draws the arc still in view.
TEST(RunningFunctionWindow, ACircleWhoseCentreFallsBelowTheViewStillShowsItsTop) {
    Window w;
    w.click("funkc2");
    w.pressAt({300, 400});
    w.pressAt({420, 400});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    w.window.showNormal();
    w.window.resize(w.window.width(), 450);
    ASSERT_TRUE(test::waitUntil(
        &w.window, [&w] { return w.desktop.pic1.pixelHeight() < 400; }, "the drawing area made lower"));
    ASSERT_GT(w.desktop.pic1.pixelHeight(), 300) << "the circle's top, at 280, stays in view";
    EXPECT_GT(w.inked({300, 270}, {300, 290}), 0) << "the top of the circle";
}
