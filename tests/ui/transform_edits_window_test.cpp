// Scale, Concentric Copy and Radial Copy in the real main window, by control
// names: a line and a three-point arc window-selected and scaled from the
// right-click Edits menu with factors typed in the entry box, the scale
// undone, then a picked circle offset by a typed distance; a line copied
// about a centre by a typed angle and count.
#include "support/main_window.h"

#include "model/kinds/line.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace pel;

namespace {

void typeInEntry(test::MainWindow& w, const char* text) {
    auto* entry = w.find<QLineEdit>("entry");
    if (!entry->hasFocus()) entry->setFocus();
    QTest::keyClicks(entry, QString::fromLatin1(text));
    QTest::keyClick(entry, Qt::Key_Return);
}

// Ortho turned off, then a line from (100, 100) to (200, 100) in pixels,
// ended by Esc.
void drawLineWithOrthoOff(test::MainWindow& w) {
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");
    w.click("funkli");
    w.press(QPoint(100, 100)), w.move(QPoint(200, 100)), w.press(QPoint(200, 100));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
}

} // namespace

TEST(TransformEditsWindow, ScaleALineAndAnArcUndoThenOffsetACircle) {
    test::MainWindow w;
    AppState& s = w.s;
    drawLineWithOrthoOff(w);
    w.click("funka3");
    w.press(QPoint(250, 200)), w.move(QPoint(300, 150)), w.press(QPoint(300, 150));
    w.move(QPoint(350, 200)), w.press(QPoint(350, 200));
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject line = s.objects[1], arc = s.objects[2];
    ASSERT_EQ(arc.kind, Kind::Arc);

    w.click("funkws");
    w.press(QPoint(50, 50)), w.move(QPoint(420, 260)), w.press(QPoint(420, 260));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    ASSERT_EQ(s.objects[2].status, Status::Sel);

    w.chooseFromEditsMenu("editsscale");
    EXPECT_TRUE(w.caption().endsWith("Current Function: Scale(Enter reference point:)"));
    const QPoint ref(100, 300);
    w.press(ref);
    EXPECT_TRUE(w.caption().endsWith("(Enter X scale:)"));
    typeInEntry(w, "3");
    EXPECT_TRUE(w.caption().endsWith("(Enter Y scale:)"));
    typeInEntry(w, "3");

    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    EXPECT_EQ(s.objects[1].status, Status::Out);
    EXPECT_EQ(s.objects[2].status, Status::Out);
    const QPointF r = w.units(ref);
    const float rx = static_cast<float>(r.x()), ry = static_cast<float>(r.y());
    const DrawingObject& bigLine = s.objects[3];
    EXPECT_NEAR(bigLine.x1, rx + (line.x1 - rx) * 3, 0.5);
    EXPECT_NEAR(bigLine.y2, ry + (line.y2 - ry) * 3, 0.5);
    const DrawingObject& bigArc = s.objects[4];
    EXPECT_EQ(bigArc.kind, Kind::Arc);
    EXPECT_NEAR(bigArc.radius, arc.radius * 3, arc.radius * 1e-4);
    EXPECT_NEAR(bigArc.startAngle, arc.startAngle, 1e-4);
    EXPECT_NEAR(bigArc.endAngle, arc.endAngle, 1e-4);
    EXPECT_NEAR(bigArc.x1, rx + (arc.x1 - rx) * 3, 0.5);
    EXPECT_EQ(s.objects[3].status, Status::On);
    EXPECT_EQ(s.objects[4].status, Status::On);

    w.find<QAction>("undu")->trigger();
    EXPECT_EQ(s.objects[1].status, Status::On);
    EXPECT_EQ(s.objects[2].status, Status::On);
    EXPECT_EQ(s.objects[3].status, Status::Out);
    EXPECT_EQ(s.objects[4].status, Status::Out);

    w.click("funkc2");
    w.press(QPoint(600, 300)), w.move(QPoint(650, 300)), w.press(QPoint(650, 300));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 6);
    const float radius = s.objects[5].radius;
    w.click("funkos");
    w.press(QPoint(650, 300));
    ASSERT_EQ(s.objects[5].status, Status::Sel);

    w.chooseFromEditsMenu("editsconcentriccopy");
    EXPECT_TRUE(w.caption().endsWith("(Enter off-set distance:)"));
    QTest::keyClicks(w.pic1(), QStringLiteral("2")); // typing starts in the entry box
    QTest::keyClick(w.find<QLineEdit>("entry"), Qt::Key_Return);
    ASSERT_EQ(s.objects.nextObjectIndex, 7);
    EXPECT_EQ(s.objects[6].kind, Kind::Circle);
    EXPECT_EQ(s.objects[6].x1, s.objects[5].x1);
    EXPECT_FLOAT_EQ(s.objects[6].radius, radius + 24); // two inches
    EXPECT_EQ(s.objects[5].status, Status::On) << "the first circle is released";
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();
}

// The values typed one after another each reach the edit: Radial Copy's
// angle waits for its count, Scale's X factor for its Y factor.
TEST(TransformEditsWindow, RadialCopyAndScaleTakeTheValuesTypedOneAfterAnother) {
    test::MainWindow w;
    AppState& s = w.s;
    drawLineWithOrthoOff(w);
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    const PointF start = LineFields{s.objects[1]}.start(), end = LineFields{s.objects[1]}.end();
    const float length = end.x - start.x;

    w.click("funkos");
    w.press(QPoint(150, 100));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    w.chooseFromEditsMenu("editsradialcopy");
    w.press(QPoint(100, 100)); // the centre, on the line's start
    EXPECT_TRUE(w.caption().endsWith("(Enter total number of degrees:)"));
    typeInEntry(w, "90");
    EXPECT_TRUE(w.caption().endsWith("(Enter total number of copies:)"));
    typeInEntry(w, "3");
    // Three lines over 90 degrees: the one drawn, one at 45 and one at 90.
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    const float half = length * std::sqrt(0.5f);
    const struct {
        int32_t row;
        float dx, dy;
    } copies[] = {{2, half, -half}, {3, 0, -length}};
    for (const auto& c : copies) {
        const LineFields line{s.objects[c.row]};
        EXPECT_NEAR(line.start().x, start.x, 0.01) << c.row;
        EXPECT_NEAR(line.start().y, start.y, 0.01) << c.row;
        EXPECT_NEAR(line.end().x, start.x + c.dx, 0.01) << c.row;
        EXPECT_NEAR(line.end().y, start.y + c.dy, 0.01) << c.row;
    }
    EXPECT_EQ(s.objects[1].status, Status::On) << "the selection is released";

    w.click("funkos");
    w.press(QPoint(150, 100));
    ASSERT_EQ(s.objects[1].status, Status::Sel);
    w.chooseFromEditsMenu("editsscale");
    w.press(QPoint(100, 100)); // the reference point, on the line's start
    typeInEntry(w, "2");
    typeInEntry(w, "0.5");
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    const LineFields scaled{s.objects[4]};
    EXPECT_FLOAT_EQ(scaled.start().x, start.x);
    EXPECT_FLOAT_EQ(scaled.end().x, start.x + 2 * length) << "the X factor typed first";
    EXPECT_FLOAT_EQ(scaled.end().y, start.y);
    EXPECT_EQ(s.objects[1].status, Status::Out);
}

// Factors of 0 would leave two lines and a circle with no size: they stay as
// they were and the entry box counts them. Then a Concentric Copy distance
// beyond the drawing's limits is refused aloud and the distance asked again.
TEST(TransformEditsWindow, ScaleByZeroLeavesWhatItWouldCollapseAndAFarOffsetIsRefused) {
    test::MainWindow w;
    AppState& s = w.s;
    drawLineWithOrthoOff(w);
    w.press(QPoint(100, 150)), w.move(QPoint(100, 250)), w.press(QPoint(100, 250));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.click("funkc2");
    w.press(QPoint(400, 200)), w.move(QPoint(450, 200)), w.press(QPoint(450, 200));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    const DrawingObject circle = s.objects[3];

    w.click("funkws");
    w.press(QPoint(50, 50)), w.move(QPoint(500, 300)), w.press(QPoint(500, 300));
    for (int32_t i = 1; i <= 3; ++i) ASSERT_EQ(s.objects[i].status, Status::Sel) << i;
    w.chooseFromEditsMenu("editsscale");
    w.press(QPoint(300, 300));
    typeInEntry(w, "0");
    typeInEntry(w, "0");
    EXPECT_EQ(s.objects.nextObjectIndex, 4) << "no copy of no size";
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(s.objects[i].status, Status::On) << i;
    EXPECT_EQ(s.objects[3].radius, circle.radius);
    EXPECT_EQ(w.find<QLineEdit>("entry")->text(),
              QStringLiteral("3 objects were left as they were: the scale leaves them no size."));

    w.click("funkos");
    w.press(QPoint(450, 200));
    ASSERT_EQ(s.objects[3].status, Status::Sel);
    w.chooseFromEditsMenu("editsconcentriccopy");
    auto* entry = w.find<QLineEdit>("entry");
    entry->clear();
    QString seen;
    test::answerNextMessageBox(QMessageBox::Ok, &seen);
    typeInEntry(w, "99999999999");
    EXPECT_EQ(seen, QStringLiteral("The edit would carry objects beyond the drawing's limits. Nothing was changed."));
    EXPECT_EQ(s.objects.nextObjectIndex, 4);
    EXPECT_TRUE(w.caption().endsWith("Concentric Copy(Enter off-set distance:)")) << w.caption().toStdString();
    entry->clear();
    typeInEntry(w, "2");
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    EXPECT_FLOAT_EQ(s.objects[4].radius, circle.radius + 24);
}

// Concentric Copy with only a line selected says what it copies before it
// asks for any distance, and leaves the line selected and Line running.
TEST(TransformEditsWindow, ConcentricCopyOfOnlyALineSaysWhatItCopiesInsteadOfAskingADistance) {
    test::MainWindow w;
    AppState& s = w.s;
    w.click("funkli");
    w.press(QPoint(100, 100)), w.move(QPoint(300, 100)), w.press(QPoint(300, 100));
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.click("funkos");
    w.press(QPoint(200, 100));
    ASSERT_EQ(s.objects[1].status, Status::Sel);

    w.chooseFromEditsMenu("editsconcentriccopy");
    EXPECT_EQ(w.find<QLineEdit>("entry")->text(),
              QStringLiteral("Concentric Copy copies circles, arcs and ellipses: the selection holds none."));
    EXPECT_FALSE(w.caption().contains("Concentric Copy")) << w.caption().toStdString();
    EXPECT_TRUE(w.caption().contains("Current Function: Object Select")) << w.caption().toStdString();
    EXPECT_EQ(s.objects[1].status, Status::Sel) << "the selection stays";
    EXPECT_EQ(s.objects.nextObjectIndex, 2);
}
