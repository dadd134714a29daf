// Curve, Tangent Line and Multiple Lines in the real main window, by control
// names: a style made from three drawn lines, a mitred path drawn with it, a
// curve and a line tangent to two circles.
#include "support/main_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace pel;

using Window = test::MainWindow;

namespace {

// The closing Escape ends the chain at b, so each call adds exactly one row and the next call
// starts a separate line.
void line(Window& w, QPoint a, QPoint b) {
    w.press(a);
    w.move(b);
    w.press(b);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
}

// Unlike line(), this leaves the command running: successive calls feed points to one command, and
// the caller sends Escape when done.
void pressAfterMove(Window& w, QPoint p) {
    w.move(p);
    w.press(p);
}

} // namespace

// The steps share one drawing and depend on their order: rows 1-3 are the source lines, 4-9 the
// mitred path, 10 the curve, 11-12 the circles and 13 the tangent.
TEST(MultipleLinesWindow, AStyleFromDrawnLinesThenAMitredPathACurveAndATangent) {
    Window w;
    AppState& s = w.s;
    w.click("funkli");
    for (int y : {80, 100, 60}) line(w, {50, y}, {250, y});
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    w.click("funkos");
    for (int y : {80, 100, 60}) w.press({150, y});
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.objects[i].status, Status::Sel) << i;

    w.find<QAction>("ml3")->trigger();
    EXPECT_TRUE(w.caption().endsWith("(Enter Multiple Lines Name:)"));
    auto* entry = w.find<QLineEdit>("entry");
    entry->setFocus();
    // keyClicks types into whatever the box already holds, so it is emptied first to make the name
    // exactly "wall".
    entry->clear();
    QTest::keyClicks(entry, QStringLiteral("wall"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_TRUE(w.caption().endsWith("(Enter reference point:)"));
    // The reference point lies on the first line drawn, y 80, so that line has offset zero and the
    // line at y 100 is 20 pixels away.
    w.press({50, 80});
    EXPECT_EQ(w.find<QLabel>("Label3")->text(), QStringLiteral("Select Multiple Lines"));
    auto* list = w.find<QListWidget>("List1");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("wall"));
    const float gap = static_cast<float>(w.units({0, 100}).y() - w.units({0, 80}).y());
    ASSERT_EQ(s.multiLines.multiLineElementCount, 3);
    EXPECT_FLOAT_EQ(s.multiLines.rows[1].offset, gap) << "the line below lies to the right";

    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(s.cmd.currentFunction, "Multiple Lines");
    const QPoint path[] = {{50, 200}, {250, 200}, {250, 300}};
    for (QPoint p : path) pressAfterMove(w, p);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 10) << "two segments of three lines, the last kept by Esc";
    for (int i = 4; i <= 9; ++i) {
        EXPECT_EQ(s.objects[i].kind, Kind::Line);
        // Rows 4-6 share the first group and rows 7-9 the next, since (i - 4) / 3 gives 0 and then
        // 1: each segment is its own undo step.
        EXPECT_EQ(s.undo.records[static_cast<size_t>(i - 1)].group, s.undo.records[3].group + (i - 4) / 3) << i;
    }
    // Mitred at the right turn: the line to the right of the path is
    // shortened by its offset, the one to its left lengthened.
    const QPointF turn = w.units(path[1]);
    EXPECT_FLOAT_EQ(s.objects[4].x2, static_cast<float>(turn.x()));
    EXPECT_NEAR(s.objects[5].x2, turn.x() - gap, 1e-3);
    EXPECT_NEAR(s.objects[6].x2, turn.x() + gap, 1e-3);
    EXPECT_FLOAT_EQ(s.objects[7].x1, s.objects[4].x2) << "the second segment starts at the corner";

    w.click("funkcv");
    for (QPoint p : {QPoint(400, 100), QPoint(450, 60), QPoint(500, 100)}) pressAfterMove(w, p);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 11);
    EXPECT_EQ(s.objects[10].kind, Kind::Arc);

    w.click("funkc2");
    // Centre, then rim: radii of 30 and 20 pixels, which puts the tops of the circles at y 220 and
    // 230, where the tangent's two presses land.
    pressAfterMove(w, {450, 250});
    pressAfterMove(w, {480, 250});
    pressAfterMove(w, {600, 250});
    pressAfterMove(w, {620, 250});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 13);
    w.click("funkta");
    w.press({450, 220});
    w.press({600, 230});
    ASSERT_EQ(s.objects.nextObjectIndex, 14);
    const DrawingObject& t = s.objects[13];
    EXPECT_EQ(t.kind, Kind::Line);
    for (int c : {11, 12}) {
        const DrawingObject& circle = s.objects[c];
        // Tangent: the line passes at one radius from each centre.
        const double dx = t.x2 - t.x1, dy = t.y2 - t.y1;
        // The cross product of the line's direction with the vector from its start to the centre,
        // divided by the line's length, is the centre's perpendicular distance.
        const double dist = std::fabs(dx * (circle.y1 - t.y1) - dy * (circle.x1 - t.x1)) / std::hypot(dx, dy);
        EXPECT_NEAR(dist, circle.radius, 1e-2) << c;
        EXPECT_EQ(circle.status, Status::On);
    }
}
