// Fillet and Intersection Trim in the real main window, by control names: an
// L drawn with LI, both lines picked with OS, Fillet from the right-click
// Edits menu with a typed radius, the fillet undone; then two double lines
// crossed, Intersection Trim from the menu, the preview and the open cross.
#include "edits/intersection_trim.h"
#include "support/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// Line must already be running; Esc ends the chain at b but leaves the function on, so one click
// of its button serves several calls.
void drawLine(test::MainWindow& w, QPoint a, QPoint b) {
    w.press(a), w.move(b), w.press(b);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
}

// Gives a pixel in drawing units as a float point, so the junction can be worked out for the very
// spot the mouse is on.
PointF unitsOf(test::MainWindow& w, QPoint px) {
    const QPointF p = w.units(px);
    return {static_cast<float>(p.x()), static_cast<float>(p.y())};
}

} // namespace

TEST(FilletWindow, RoundAnLThenTrimTwoCrossingDoubleLines) {
    test::MainWindow w;
    AppState& s = w.s;
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    w.click("funkli");
    // Both lines start at the shared corner, so x1 and y1 of each row are the corner and x2 and y2
    // the far end; the sums further down rely on that.
    drawLine(w, {100, 100}, {400, 100});
    drawLine(w, {100, 100}, {100, 400});
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject first = s.objects[1], second = s.objects[2];

    w.click("funkos");
    // Picked near the far ends, where only one of the two lines is close; at the corner both would
    // be within reach.
    w.press({380, 101});
    w.press({101, 380});
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    ASSERT_EQ(s.objects[2].status, Status::Sel);

    w.press({400, 400}, Qt::RightButton);
    QMenu* edits = w.window.editsMenu();
    ASSERT_TRUE(edits->isVisible());
    auto* fillet = w.find<QAction>("editsfillet");
    ASSERT_TRUE(fillet->isEnabled());
    fillet->trigger();
    edits->hide();
    EXPECT_TRUE(w.caption().endsWith("(Enter new radius (6) or click near inside of radius:"))
        << w.caption().toStdString();

    auto* entry = w.find<QLineEdit>("entry");
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("60"));
    QTest::keyClick(entry, Qt::Key_Return);
    // The typed 60 is stored as 720, twelve times as much, while the prompt still shows 60; the
    // coordinates below are compared in the stored unit.
    EXPECT_EQ(s.settings.filletRadius, 720);
    EXPECT_TRUE(w.caption().endsWith("(Enter new radius (60) or click near inside of radius:"))
        << w.caption().toStdString();

    // The click lies inside the L. It adds three rows, the arc as 3 and the shortened lines as 4
    // and 5, so the next free row is 6.
    w.press({150, 150});
    ASSERT_EQ(s.objects.nextObjectIndex, 6);
    const DrawingObject& arc = s.objects[3];
    EXPECT_EQ(arc.kind, Kind::Arc);
    EXPECT_EQ(arc.radius, 720);
    EXPECT_EQ(arc.x1, first.x1 + 720) << "720 from the vertical line";
    EXPECT_EQ(arc.y1, first.y1 + 720) << "720 from the horizontal line";
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[2].status, Status::Out);
    // Each line now runs from its tangent point to its far end.
    EXPECT_EQ(s.objects[4].x1, first.x1 + 720);
    EXPECT_EQ(s.objects[4].x2, first.x2);
    EXPECT_EQ(s.objects[5].y1, second.y1 + 720);
    EXPECT_EQ(s.objects[5].y2, second.y2);
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::On);
    // Undone rows stay in the table as Out, which is why the lines drawn next start at row 6.
    for (int32_t i = 3; i <= 5; ++i) EXPECT_EQ(s.objects[i].status, Status::Out) << i;

    w.click("funkli");
    // The lines of each pair are 40 px apart, and the pairs cross in the square from (530, 300) to
    // (570, 340).
    drawLine(w, {400, 300}, {700, 300});
    drawLine(w, {400, 340}, {700, 340});
    drawLine(w, {530, 170}, {530, 470});
    drawLine(w, {570, 170}, {570, 470});
    ASSERT_EQ(s.objects.nextObjectIndex, 10);

    auto* trim = w.find<QAction>("editsintersectiontrim");
    ASSERT_TRUE(trim->isEnabled());
    trim->trigger();
    EXPECT_TRUE(w.caption().endsWith("Current Function: Intersection(Click near intersection:)"))
        << w.caption().toStdString();
    w.press({520, 310});
    for (int32_t i = 6; i <= 9; ++i) EXPECT_EQ(s.objects[i].status, Status::Sel) << "hidden: " << i;
    EXPECT_NE(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "left out of the picture, shown as cut there";
    EXPECT_TRUE(w.caption().endsWith("(Move cursor and click to trim:)")) << w.caption().toStdString();

    w.move({550, 320});
    EXPECT_NE(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "the preview shows";
    // Worked out before the press, while the four lines are still there to be cut, and for the
    // same pixel, so its pieces can be compared exactly with the stored rows.
    const TrimJunction shown = trimJunction(s, unitsOf(w, {550, 320}));
    EXPECT_EQ(shown.mode, 4) << "an open cross";
    // Each of the four lines leaves a piece on either side of the crossing: 4 times 2.
    EXPECT_EQ(shown.count, 8);

    w.press({550, 320});
    ASSERT_EQ(s.objects.nextObjectIndex, 18);
    for (int32_t i = 6; i <= 9; ++i) EXPECT_EQ(s.objects[i].status, Status::Out) << i;
    for (int32_t i = 0; i < 8; ++i) {
        const TrimPiece& p = shown.pieces[static_cast<size_t>(i)];
        const DrawingObject& o = s.objects[10 + i];
        EXPECT_EQ(o.x1, p.from.x) << i;
        EXPECT_EQ(o.y1, p.from.y) << i;
        EXPECT_EQ(o.x2, p.to.x) << i;
        EXPECT_EQ(o.y2, p.to.y) << i;
    }
    EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing());
    EXPECT_TRUE(w.caption().endsWith("Current Function: Intersection(Click near intersection:)"))
        << w.caption().toStdString();
}
