// How functions go on and end as a newcomer meets them in the real main
// window, by control names: a leader whose first point is snapped onto the
// end of the line just drawn, and a multiple line of two points ended with
// Esc. The suite runs them under a window manager on a real display too.
#include "model/kinds/dimension_text.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "support/main_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The window as the user first works in it: maximised, once the window
// system has answered, so the drawing area keeps its size and scale.
struct Maximised : test::MainWindow {
    Maximised() { waitUntilMaximised(); }
    void line(QPoint a, QPoint b) {
        press(a);
        move(b);
        press(b);
        QTest::keyClick(pic1(), Qt::Key_Escape);
    }
    void typeInEntry(const QString& text) {
        auto* entry = find<QLineEdit>("entry");
        entry->setFocus();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
};

} // namespace

TEST(UnderAWindowManager, ALeaderWhoseFirstPointIsSnappedOntoTheLastLinesEndKeepsItsText) {
    Maximised w;
    AppState& s = w.s;
    w.click("funkli");
    w.line({200, 200}, {400, 200});
    ASSERT_EQ(s.objects.nextObjectIndex, 2);

    w.click("funkdl");
    w.typeInEntry(QStringLiteral("Pipe"));
    EXPECT_TRUE(w.caption().endsWith("(Enter beginning point of leader:)"));
    w.click("Command7"); // SP
    w.press({403, 197});
    EXPECT_TRUE(w.caption().endsWith("(Enter shoulder point:)")) << w.caption().toStdString();
    w.press({450, 150});
    w.press({500, 150});

    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    const DrawingObject& leader = s.objects[2];
    EXPECT_EQ(leader.kind, Kind::Leader);
    EXPECT_EQ(DimensionTextFields{leader}.string(), "Pipe");
    const LineFields line{s.objects[1]};
    EXPECT_EQ(LeaderFields{leader}.arrowTip().x, line.end().x) << "the tip on the line's end";
    EXPECT_EQ(LeaderFields{leader}.arrowTip().y, line.end().y);
}

TEST(UnderAWindowManager, TwoPointsOfAMultipleLineAndEscGiveTheDoubleLine) {
    Maximised w;
    AppState& s = w.s;
    // The style: two lines 20 px apart, selected, Create, its name and its
    // reference point.
    w.click("funkli");
    w.line({100, 100}, {300, 100});
    w.line({100, 120}, {300, 120});
    w.click("funkos");
    w.press({200, 100});
    w.press({200, 120});
    w.choose("ml3");
    auto* entry = w.find<QLineEdit>("entry");
    entry->clear();
    w.typeInEntry(QStringLiteral("wall"));
    w.press({100, 100});
    auto* list = w.find<QListWidget>("List1");
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(s.cmd.currentFunction, "Multiple Lines");

    const int32_t before = s.objects.nextObjectIndex;
    w.move({200, 300});
    w.press({200, 300});
    w.move({500, 300});
    w.press({500, 300});
    w.move({520, 330});
    QTest::keyClick(w.pic1(), Qt::Key_Escape);

    ASSERT_EQ(s.objects.nextObjectIndex, before + 2) << "the segment the band showed is kept";
    const QPointF a = w.units({200, 300}), b = w.units({500, 300});
    const float gap = static_cast<float>(w.units({0, 120}).y() - w.units({0, 100}).y());
    for (int i = 0; i < 2; ++i) {
        const LineFields l{s.objects[before + i]};
        EXPECT_FLOAT_EQ(l.start().x, static_cast<float>(a.x())) << i;
        EXPECT_FLOAT_EQ(l.end().x, static_cast<float>(b.x())) << i << ", square at its end";
        EXPECT_NEAR(l.start().y, a.y() + i * gap, 1e-3) << i;
        EXPECT_NEAR(l.end().y, b.y() + i * gap, 1e-3) << i;
    }
    EXPECT_EQ(s.cmd.step, 0);
}
