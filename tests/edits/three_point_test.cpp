// The three-point angle functions: Measure Angle's read-out in both forms and
// the regional separator, the signed turn of 3pt. Rotate, 3pt. Radial Copy's
// count, and points that carry no angle.
#include "core/plane.h"
#include "dimensions/dimension_rules.h"
#include "edit_fixture.h"
#include "edits/three_point.h"
#include "model/angles.h"

#include <set>

using namespace pel;
using namespace pel::test;

namespace {

// A point at `degrees` about the vertex (500, 500), 100 away.
std::pair<float, float> ray(double degrees) {
    const double a = degrees * RadiansPerDegree;
    // Screen y grows downward, so the sine is subtracted to make angles rise counter-clockwise as
    // seen: ray(90) is (500, 400).
    return {static_cast<float>(500 + 100 * std::cos(a)), static_cast<float>(500 - 100 * std::sin(a))};
}

// The function under test must already be started by its command. The vertex goes first, and
// swapping the two ray points changes the result.
void threeClicks(Edit& e, std::pair<float, float> first, std::pair<float, float> second) {
    e.press(500, 500);
    e.press(first.first, first.second);
    e.press(second.first, second.second);
}

} // namespace

TEST(MeasureAngle, ShowsTheCounterClockwiseAngleInEitherForm) {
    struct Case {
        std::pair<float, float> first, second;
        int16_t display;
        const char* separator;
        const char* text;
    };
    // The angle runs counter-clockwise from the first ray to the second, so swapping the points of
    // 90 gives 270. In the second form 10.123 splits into 10 degrees, .123 * 60 = 7.38 minutes and
    // .38 * 60 = 22.8, shown as 23 seconds. The ray at -0.0004 stands at 359.9996, which rounds up
    // to 360 and is not folded back to 0; since 0.0004 degrees is 1.44 seconds, the second form
    // reads 360 too only if thousandths are rounded before the split.
    const Case cases[] = {
        {{600, 500}, {500, 400}, 0, ".", "90.000\xC2\xB0"},       {{500, 400}, {600, 500}, 0, ".", "270.000\xC2\xB0"},
        {{600, 500}, {500, 400}, 0, ",", "90,000\xC2\xB0"},       {{600, 500}, ray(45.5), 1, ".", "45\xC2\xB0 30' 0\""},
        {{600, 500}, ray(10.123), 1, ".", "10\xC2\xB0 7' 23\""},  {{600, 500}, ray(0.5), 0, ".", ".500\xC2\xB0"},
        {{600, 500}, {700, 500}, 0, ".", ".000\xC2\xB0"},         {{600, 500}, ray(-0.0004), 0, ".", "360.000\xC2\xB0"},
        {{600, 500}, ray(-0.0004), 1, ".", "360\xC2\xB0 0' 0\""},
    };
    for (const Case& c : cases) {
        Edit e;
        AppState& s = e.s;
        s.settings.angularDisplay = c.display;
        s.platform.decimalSeparator = c.separator;
        e.command("ut9");
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter the radius point:)");
        threeClicks(e, c.first, c.second);
        EXPECT_EQ(s.ui.entry, std::string("Angle = ") + c.text);
        EXPECT_EQ(s.lastAngleText, c.text);
        EXPECT_EQ(s.cmd.step, 0) << "ready for the next measurement";
        EXPECT_EQ(s.cmd.currentFunction, "Measure Angle");
        EXPECT_EQ(e.rows(), 0);
    }
}

TEST(MeasureAngle, ReadsInDegreesMinutesSecondsAsTheAngularDimensionDoes) {
    Edit e;
    AppState& s = e.s;
    s.settings.angularDisplay = 1;
    e.command("ut9");
    e.press(0, 0);
    e.press(100, 0);
    // .150 * 60 is 9 minutes on paper, but a computed value a hair lower would be cut to 8 minutes
    // and leave seconds that round to 60.
    e.press(938.794f, -344.479f); // 20.150 degrees
    EXPECT_EQ(s.ui.entry, "Angle = 20\xC2\xB0 9' 0\"") << "never 8 minutes and 60 seconds";
    EXPECT_EQ(angleText(20.15 / DegreesPerRadian, 1).text, s.lastAngleText);
    // Every thousandth of the first degrees, and the last ones below a turn,
    // reads alike in both and never shows 60 minutes or seconds.
    for (int32_t t : {0, 359000}) {
        for (int32_t k = t; k < t + 1000; ++k) {
            const double degrees = k / 1000.0;
            const std::string measured = measuredAngleText(s, degrees);
            EXPECT_EQ(measured, angleText(degrees / DegreesPerRadian, 1).text) << degrees;
            // The leading space confines the search to minutes and seconds, because the degrees
            // open the text and have no space before them.
            EXPECT_EQ(measured.find(" 60"), std::string::npos) << degrees;
        }
    }
}

TEST(ThreePointRotate, TurnsTheShorterWayRound) {
    struct Case {
        double first, second, turn;
    };
    // The turn is second minus first, brought to the shorter way: 10 - 350 = -340 becomes 20, and
    // 340 becomes -20. A half turn stays positive, and equal rays still replace the row, with a
    // turn of 0.
    const Case cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {30, 30, 0}};
    for (const Case& c : cases) {
        Edit e;
        // The point starts at angle 0 about the vertex, so the angle of the resulting row is the
        // turn itself.
        e.point(600, 500);
        e.command("edits3ptrotate");
        threeClicks(e, ray(c.first), ray(c.second));
        ASSERT_EQ(e.rows(), 2) << c.first;
        EXPECT_EQ(e.row(1).status, Status::Out);
        const double got = *angleAbout({500, 500}, {e.row(2).x1, e.row(2).y1}) * DegreesPerRadian;
        const double want = c.turn < 0 ? c.turn + 360 : c.turn;
        // A turn of 0 may be read back as 359.9995. Adding 0.001 before the remainder carries it
        // past 360 to 0.0005, and taking it off again gives -0.0005, within the tolerance of 0.
        EXPECT_NEAR(std::fmod(got + 0.001, 360) - 0.001, want, 1e-2) << c.first << " to " << c.second;
        EXPECT_EQ(e.s.cmd.currentFunction, "Line");
    }
}

TEST(ThreePointRadialCopy, RepeatsTheMeasuredAngleByTheCount) {
    struct Case {
        double measured;
        const char* count;
        std::vector<double> angles;
    };
    // The count includes the original, so 5 makes four copies. At 100 degrees the spacing becomes
    // 360 / 5 = 72, and an empty count makes one copy at the measured angle.
    const Case cases[] = {
        {30, "5", {30, 60, 90, 120}},
        {100, "5", {72, 144, 216, 288}}, // the total passes a turn: spread evenly
        {40, "", {40}},
    };
    for (const Case& c : cases) {
        Edit e;
        AppState& s = e.s;
        e.point(600, 500);
        e.command("edits3ptradialcopy");
        threeClicks(e, ray(0), ray(c.measured));
        EXPECT_EQ(s.cmd.stepPrompt, "(Enter number of copies:)");
        e.press(900, 900); // a click is no count
        EXPECT_EQ(s.cmd.step, 2);
        e.enter(c.count);
        EXPECT_EQ(anglesAbout(e, {500, 500}, 2), c.angles) << c.measured << ' ' << c.count;
        EXPECT_EQ(e.row(1).status, Status::On);
        EXPECT_EQ(s.cmd.currentFunction, "Line");
    }
}

TEST(ThreePoint, ARayPointOnTheVertexFromBlankLineIsIgnored) {
    Edit e;
    AppState& s = e.s;
    e.command("ut9");
    e.press(500, 500);
    // Blank Line hands over the vertex itself as the first ray point.
    s.cmd.step += 1;
    s.cmd.cursorX = 500;
    s.cmd.cursorY = 500;
    // The handler is called directly with the step already advanced, so it must take the step back
    // to 1. The next click is then still the first ray point, and the vertex is kept.
    s.routines.functions.at("Measure Angle").click(s);
    EXPECT_EQ(s.cmd.step, 1);
    e.press(600, 500);
    e.press(500, 400);
    EXPECT_EQ(s.lastAngleText, "90.000\xC2\xB0");
}

TEST(ThreePointRadialCopy, ACountTypedAgainAfterTheUndoQuestionIsDeclinedRepeatsTheMeasuredAngle) {
    Edit e;
    AppState& s = e.s;
    for (int i = 0; i < 10001; ++i) e.point(600, 500); // four passes of these need more records than the ring
    e.command("edits3ptradialcopy");
    threeClicks(e, ray(0), ray(30));
    e.dialogs().messageAnswers = {MsgResult::No};
    e.enter("5");
    EXPECT_EQ(e.rows(), 10001) << "declined: nothing changed";
    EXPECT_EQ(s.cmd.currentFunction, "3pt. Radial Copy");
    EXPECT_EQ(s.cmd.countAwaited, 1) << "the count is asked again";

    e.enter("3"); // two passes fit the ring: no question

    ASSERT_EQ(e.rows(), 10001 + 2 * 10001);
    // The copies begin right after the 10001 originals. Reducing them to a set leaves the two
    // distinct angles, which shows that the measured 30 degrees outlived the declined count.
    const std::vector<double> angles = anglesAbout(e, {500, 500}, 10002);
    EXPECT_EQ(std::set<double>(angles.begin(), angles.end()), (std::set<double>{30, 60}));
}
