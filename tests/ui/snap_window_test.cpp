// Snaps and picking in the real main window, by its controls' names: a line
// ended on a crossing and another on a midpoint, a line picked and dropped
// again with Object Select, and a percentage typed into its box.
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/one_shot_snaps.h"
#include "support/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>

using namespace pel;

namespace {

// Pixels of the clean picture along the first half of a segment, by colour.
int pixelsOf(const QImage& image, QPoint a, QPoint b, QRgb colour) {
    int n = 0;
    for (int i = 0; i <= 40; ++i) {
        const QPoint p = a + (b - a) * (i / 100.0);
        n += (image.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF);
    }
    return n;
}

} // namespace

TEST(SnapWindow, LinesEndOnACrossingAndAMidpointAndOneIsPickedAndDropped) {
    test::MainWindow w;
    w.click("Command8");
    ASSERT_EQ(w.find<QPushButton>("Command8")->text(), "Ortho/Off");

    // Two crossing lines: a diagonal and a level one through its lower part.
    w.click("funkli");
    const QPoint d1(100, 100), d2(300, 300), l1(100, 250), l2(500, 250);
    w.press(d1), w.move(d2), w.press(d2);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    w.press(l1), w.move(l2), w.press(l2);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const DrawingObject diagonal = w.s.objects[1], level = w.s.objects[2];

    w.click("funkli");
    w.press(QPoint(150, 400));
    w.click("Command4");
    EXPECT_EQ(w.find<QLabel>("snaplab")->text(), "Snap Intersection is on:");
    w.move(QPoint(253, 247));
    w.press(QPoint(253, 247));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 4);
    // The diagonal at the level line's height.
    const double t = (static_cast<double>(level.y1) - diagonal.y1) / (static_cast<double>(diagonal.y2) - diagonal.y1);
    const double crossX = diagonal.x1 + t * (static_cast<double>(diagonal.x2) - diagonal.x1);
    EXPECT_NEAR(w.s.objects[3].x2, crossX, 1e-2);
    EXPECT_EQ(w.s.objects[3].y2, level.y1);
    EXPECT_EQ(w.find<QLabel>("snaplab")->text(), "");

    w.click("Command5");
    EXPECT_EQ(w.find<QLabel>("snaplab")->text(), "Snap Midpoint is on:");
    w.move(QPoint(310, 253));
    w.press(QPoint(310, 253));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 5);
    EXPECT_EQ(w.s.objects[4].x1, w.s.objects[3].x2) << "the chain goes on from the crossing";
    EXPECT_NEAR(w.s.objects[4].x2, (level.x1 + level.x2) / 2.0, 1e-3);
    EXPECT_EQ(w.s.objects[4].y2, level.y1);
    QTest::keyClick(w.pic1(), Qt::Key_Escape);

    // Object Select: the diagonal turns white and dotted, and back.
    w.click("funkos");
    const QRgb aqua = qRgb(0, 255, 255), white = qRgb(255, 255, 255);
    ASSERT_GT(pixelsOf(w.desktop.pic1.backing(), d1, d2, aqua), 20);
    w.press(QPoint(151, 147));
    EXPECT_EQ(w.s.objects[1].status, Status::Sel);
    const int whiteDots = pixelsOf(w.desktop.pic1.backing(), d1, d2, white);
    EXPECT_GT(whiteDots, 5);
    EXPECT_LT(whiteDots, 38) << "dotted: gaps between the dots";
    EXPECT_EQ(pixelsOf(w.desktop.pic1.backing(), d1, d2, aqua), 0);
    w.press(QPoint(151, 147));
    EXPECT_EQ(w.s.objects[1].status, Status::On);
    EXPECT_GT(pixelsOf(w.desktop.pic1.backing(), d1, d2, aqua), 20);
}

// SN and ST each run their own snap: a line from the same anchor ends square
// on a circle through SN, and touching it through ST.
TEST(SnapWindow, SNEndsALineSquareOnACircleAndSTTouchingIt) {
    test::MainWindow w;
    w.click("funkc2");
    w.press(QPoint(200, 200)), w.move(QPoint(240, 200)), w.press(QPoint(240, 200));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    const CircleFields circle{w.s.objects[1]};
    const PointF c = circle.centre();
    const double r = circle.radius();
    const QPoint anchor(100, 300);
    auto lineThrough = [&w, anchor](const char* snapButton, QPoint near) {
        w.click("funkli");
        w.press(anchor);
        w.click(snapButton);
        w.move(near), w.press(near);
        QTest::keyClick(w.pic1(), Qt::Key_Escape);
        return LineFields{w.s.objects[w.s.objects.nextObjectIndex - 1]};
    };
    auto expectNear = [r](PointF got, double x, double y, const char* what) {
        EXPECT_NEAR(got.x, x, r * 1e-3) << what;
        EXPECT_NEAR(got.y, y, r * 1e-3) << what;
    };

    const LineFields square = lineThrough("Command3", QPoint(172, 228));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 3);
    const PointF a = square.start();
    const double dx = static_cast<double>(a.x) - c.x, dy = static_cast<double>(a.y) - c.y, d = std::hypot(dx, dy);
    expectNear(square.end(), c.x + r * dx / d, c.y + r * dy / d, "SN: the circle's point facing the anchor");

    const LineFields touching = lineThrough("Command2", QPoint(165, 181));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 4);
    EXPECT_EQ(touching.start().x, a.x);
    EXPECT_EQ(touching.start().y, a.y);
    // The point of contact on the side of the click: its radius square on the line.
    const double toward = std::atan2(dy, dx), turn = std::acos(r / d);
    const QPointF click = w.units(QPoint(165, 181));
    double best = 1e300, bx = 0, by = 0;
    for (double side : {-1.0, 1.0}) {
        const double x = c.x + r * std::cos(toward + side * turn), y = c.y + r * std::sin(toward + side * turn);
        const double far = std::hypot(x - click.x(), y - click.y());
        if (far < best) best = far, bx = x, by = y;
    }
    expectNear(touching.end(), bx, by, "ST: the point of contact nearer the click");
}

TEST(SnapWindow, TheSnapPercentageBoxTakesATypedPercentage) {
    test::MainWindow w;
    auto* box = w.find<QLineEdit>("snapper");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "025.000");
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "");
    QTest::keyClicks(box, QStringLiteral("12,3456x"));
    EXPECT_EQ(box->text(), "12.3456");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "012.346");
    EXPECT_EQ(w.s.settings.snapFraction, 0.12346f);
    EXPECT_TRUE(w.pic1()->hasFocus());

    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("101"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "012.346") << "refused: the percentage in force comes back";
    EXPECT_EQ(w.s.settings.snapFraction, 0.12346f);
}

// The row of snap buttons as the user meets it: each button's caption and tool
// tip, left to right, and what a click on it parks in the hidden box `snapbox`
// and shows in `snaplab`. Every button of the snap table is clicked; the seven
// the program has always had are held to the faces and captions below, and a
// snap added to the table to its own record.
TEST(SnapWindow, EachSnapButtonShowsItsFaceAndParksItsSnap) {
    struct Case {
        const char* button;
        const char* caption;
        const char* toolTip;
        const char* code;
        const char* shown;
    };
    const Case cases[] = {
        {"Command7", "SP", "Snap to a point.", "sp", "Snap Point is on:"},
        {"Command6", "SO", "Snap to an object.", "so", "Snap Object is on:"},
        {"Command5", "SM", "Snap to the midpoint of an object.", "sm", "Snap Midpoint is on:"},
        {"Command4", "SI", "Snap to the intersection of (2) objects.", "si", "Snap Intersection is on:"},
        {"Command3", "SN", "Snap perpendicular to an object.", "sn", "Snap Perpendicular is on:"},
        {"Command2", "ST", "Snap tangent to an arc, circle or ellipse.", "st", "Snap Tangent is on:"},
        {"Command1", "SF", "Snap to a percentage of an object.", "sf", "Snap Percentage is on:"},
    };
    test::MainWindow w;
    // A circle, and a line under way: SN and ST park too.
    w.click("funkc2");
    w.press(QPoint(200, 200)), w.move(QPoint(240, 200)), w.press(QPoint(240, 200));
    ASSERT_EQ(w.s.objects.nextObjectIndex, 2);
    w.click("funkli");
    w.press(QPoint(100, 300));
    int left = -1;
    size_t pinned = 0;
    for (const OneShotSnap& snap : OneShotSnaps) {
        const auto* known = std::find_if(std::begin(cases), std::end(cases), [&snap](const Case& c) {
            return std::string_view(c.button) == snap.button.control;
        });
        const Case c = known != std::end(cases) ? *known
                                                : Case{snap.button.control, snap.button.caption, snap.button.toolTip,
                                                       snap.code, snap.parkedCaption};
        pinned += known != std::end(cases);
        auto* b = w.find<QPushButton>(c.button);
        ASSERT_NE(b, nullptr) << c.button;
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->toolTip(), c.toolTip);
        EXPECT_GT(b->x(), left) << c.button << " stands right of the one before";
        left = b->x();
        w.click(c.button);
        EXPECT_EQ(w.find<QLineEdit>("snapbox")->text(), c.code) << c.button;
        EXPECT_EQ(w.find<QLabel>("snaplab")->text(), c.shown) << c.button;
        EXPECT_TRUE(w.pic1()->hasFocus()) << c.button;
    }
    EXPECT_EQ(pinned, std::size(cases)) << "a snap the program has always had left the row";
}
