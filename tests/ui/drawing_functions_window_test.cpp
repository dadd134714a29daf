// The drawing functions in the real main window, by control names: a 2pt.
// Arc swept with the mouse, a hexagon from the sides typed in the entry box
// and undone side by side, an ortho angle matched to a clicked line, and Esc
// in every function leaving the clean picture.
#include "model/angles.h"
#include "support/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

using Window = test::MainWindow;

TEST(DrawingFunctionsWindow, ATwoPointArcSweptCounterClockwise) {
    Window w;
    w.click("funka2");
    EXPECT_TRUE(w.caption().endsWith("2pt. Arc(Enter center of arc:)"));
    const QPoint centre(300, 300), start(400, 300);
    w.press(centre);
    w.move(start);
    w.press(start);
    // The pointer goes round the quarter at about 18, 45 and 72 degrees, keeping close to the
    // radius of 100 pixels, before the end point is pressed.
    for (QPoint p : {QPoint(395, 270), QPoint(370, 230), QPoint(330, 205)}) w.move(p);
    // The image carries the rubber shape on top of the backing, which holds finished objects only.
    // The two differ while a shape is being dragged and match again once it is placed or dropped.
    EXPECT_NE(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "the rubber arc shows";
    w.move(QPoint(302, 200));
    w.press(QPoint(302, 200)); // squared straight up by ortho

    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const DrawingObject& o = w.s.objects[1];
    const QPointF c = w.units(centre);
    EXPECT_EQ(o.kind, Kind::Arc);
    // Rows hold floats while the conversion from pixels gives doubles, so the value is narrowed
    // first and can then be compared exactly.
    EXPECT_EQ(o.x1, static_cast<float>(c.x()));
    EXPECT_EQ(o.y1, static_cast<float>(c.y()));
    EXPECT_EQ(o.startAngle, 0);
    EXPECT_EQ(o.endAngle, HalfPi);
    EXPECT_EQ(o.x2, o.x1 + o.radius);
    EXPECT_EQ(o.x3, o.x1);
    // Angles grow counter-clockwise but y grows downwards, so the end at a quarter turn lies at
    // the centre's y less the radius.
    EXPECT_EQ(o.y3, o.y1 - o.radius);
    EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing()) << "the arc is in the clean picture";
    EXPECT_TRUE(w.caption().endsWith("2pt. Arc(Enter center of arc:)"));
}

TEST(DrawingFunctionsWindow, AHexagonFromTypedSidesUndoneSideBySide) {
    Window w;
    w.click("funkpo");
    auto* entry = w.find<QLineEdit>("entry");
    entry->setFocus();
    QTest::keyClicks(entry, QStringLiteral("6"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(w.s.settings.polygonSides, 6);
    EXPECT_TRUE(w.caption().endsWith("Polygon(Enter number of sides (6) or enter center of polygon:"));
    w.press(QPoint(300, 300));
    w.move(QPoint(380, 300));
    w.press(QPoint(380, 300));
    // Each side is a Line row of its own, in rows 1 to 6, and nothing ties them together as one
    // polygon to undo.
    ASSERT_EQ(w.s.objects.nextObjectIndex, 7);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.s.objects[i].kind, Kind::Line);
    EXPECT_EQ(w.s.objects[6].x2, w.s.objects[1].x1) << "closed on the corner";

    auto* undo = w.find<QAction>("undu");
    // Undo takes the sides back last first, one a step; the side before must still be On, which
    // shows that a step reaches no further. Side 1 has none before it.
    for (int i = 6; i >= 1; --i) {
        undo->trigger();
        EXPECT_EQ(w.s.objects[i].status, Status::Out) << i;
        if (i > 1) {
            EXPECT_EQ(w.s.objects[i - 1].status, Status::On) << i;
        }
    }
}

TEST(DrawingFunctionsWindow, TheOrthoAngleMatchedToALineRisingAt45Degrees) {
    Window w;
    w.click("funkc2");
    auto* angle = w.find<QLineEdit>("angle");
    QTest::mouseClick(angle, Qt::LeftButton);
    QTest::keyClicks(angle, QStringLiteral("m"));
    EXPECT_TRUE(w.pic1()->hasFocus());
    EXPECT_TRUE(w.caption().endsWith("Ortho Angle Match(Enter beginning point of match line:)"));
    const QPoint a(100, 300), b(200, 200);
    const QPointF ua = w.units(a), ub = w.units(b);
    // The angle sits right at the fold, where a slightly flatter line could stay near +45 instead
    // of turning to -45, so equal rise and run are made certain first.
    ASSERT_EQ(ub.x() - ua.x(), ua.y() - ub.y()) << "the pixels give a line at exactly 45 degrees";
    w.press(a);
    w.move(b);
    w.press(b);
    // 45.0000004 degrees with the program's constants, folded by a quarter.
    EXPECT_EQ(angle->text(), "-045.000");
    // 45.0000004 less 90 is -44.9999996, which the box rounds to three decimals.
    EXPECT_NEAR(w.s.settings.orthoAngle * DegreesPerRadian, -44.9999996, 1e-6);
    // The match only interrupts the circle: its function comes back at its first prompt, and the
    // match line leaves nothing in the picture.
    EXPECT_EQ(w.s.cmd.currentFunction, "2pt. Circle");
    EXPECT_TRUE(w.caption().endsWith("2pt. Circle(Enter center of circle:)"));
    EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing());
}

TEST(DrawingFunctionsWindow, EscInEveryFunctionLeavesTheCleanPicture) {
    struct Case {
        const char* button;
        int clicks; // points given before the Esc
    };
    // The counts stop short of a finished shape, as with two of the three points of funka3, so Esc
    // meets a function halfway. They may not exceed 2, the number of points in pts.
    const Case cases[] = {{"funkc2", 1}, {"funkc3", 2}, {"funka2", 2}, {"funka3", 2},
                          {"funkel", 2}, {"funkpt", 1}, {"funkpo", 1}};
    for (const Case& k : cases) {
        // A new window for each case keeps steps, prompts and pixels of one function out of the
        // next.
        Window w;
        w.click(k.button);
        const QPoint pts[] = {QPoint(200, 200), QPoint(260, 150)};
        for (int i = 0; i < k.clicks; ++i) {
            w.move(pts[i]);
            w.press(pts[i]);
        }
        // This last move draws a rubber shape from the points given, so that Esc has something to
        // wipe.
        w.move(QPoint(330, 240));
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
        EXPECT_EQ(w.s.cmd.step, 0) << k.button;
        EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing()) << k.button;
        EXPECT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/On") << k.button;
    }
    for (const char* box : {"angle", "textrot"}) {
        Window w;
        QTest::mouseClick(w.find<QLineEdit>(box), Qt::LeftButton);
        QTest::keyClicks(w.find<QLineEdit>(box), QStringLiteral("m"));
        EXPECT_TRUE(w.caption().endsWith("Match(Enter beginning point of match line:)")) << box;
        EXPECT_TRUE(w.pic1()->hasFocus()) << box;
        w.press(QPoint(200, 200));
        w.move(QPoint(330, 240));
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
        // No function was chosen in this new window, and Line is the current one once the match is
        // dropped.
        EXPECT_EQ(w.s.cmd.currentFunction, "Line") << box;
        EXPECT_EQ(w.desktop.pic1.image(), w.desktop.pic1.backing()) << box;
    }
}
