// Measuring as the user does it: Measure Distance's clicks, the read-out and
// the clipboard, the number style changed between measurements, Total length
// selected on a selection, and the formatter's routine under each caller.
#include "dimensions/measure.h"

#include "model/object_table.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

// The row is committed before its geometry is set: the callers below fill in points, radius and
// angles through the returned reference, which therefore has to refer to the stored row and not to
// a copy.
DrawingObject& addRow(AppState& s, int16_t kind, Status status) {
    DrawingObject& o = newRow(s);
    o.kind = kind;
    o.layer = 1;
    o.colour = Colour::Aqua;
    o.status = status;
    commitNewRow(s);
    return o;
}

// Selected unless told otherwise, as the totals count selected rows; pass Status::On for a row
// that must stay out of the sum.
void addLine(AppState& s, float x1, float y1, float x2, float y2, Status status = Status::Sel) {
    DrawingObject& o = addRow(s, Kind::Line, status);
    o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
}

void addCircle(AppState& s, float r, Status status = Status::Sel) { addRow(s, Kind::Circle, status).radius = r; }

// Angles are in radians. No centre is given, since only the radius and the sweep matter to an
// arc's length.
void addArc(AppState& s, float r, double start, double end) {
    DrawingObject& o = addRow(s, Kind::Arc, Status::Sel);
    o.radius = r, o.startAngle = start, o.endAngle = end;
}

} // namespace

TEST(MeasureDistance, TwoClicksShowTheDistanceAndEachFurtherClickMeasuresFromTheLast) {
    test::Scenario t;
    AppState& s = t.s;
    // Begins a line under the default function, so that the command has something in progress to
    // abandon.
    t.press(10, 10);
    t.command("ut3");
    EXPECT_EQ(s.cmd.currentFunction, "Measure Distance");
    EXPECT_EQ(s.cmd.baseFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0) << "the line in progress is abandoned";
    EXPECT_TRUE(t.pic.has(test::SurfaceCall::FromBacking)) << "its rubber band is erased";
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of line:)");

    t.press(0, 0);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter ending point of line:)");
    t.press(150, 2); // squared onto the ortho axis: 150 units
    EXPECT_EQ(s.ui.entry, "Distance = 1'-0 1/2\"");
    EXPECT_EQ(s.lastLengthText, "1'-0 1/2\"");
    EXPECT_EQ(t.app.clipboard.text, "No Angle    1'-0 1/2\"");
    EXPECT_EQ(s.ui.text1, "");
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(t.rows(), 0) << "measuring stores nothing";
    EXPECT_EQ(s.undo.undoPosition, 0);

    // From the second point, not the first; in metres once chosen.
    t.command("num4");
    // This also pins the squaring of the click before: measured from y = 0 the length is 1440
    // units, 3.05 m, while a start left at y = 2 would give 1438 units, 3.046 m.
    t.press(150, 1440);
    EXPECT_EQ(s.ui.entry, "Distance = 3.05 m");
    EXPECT_EQ(t.app.clipboard.text, "No Angle    3.05 m");

    t.esc();
    EXPECT_EQ(s.cmd.currentFunction, "Line");
}

TEST(MeasureDistance, ATypedDistanceIsMeasuredLikeAClick) {
    test::Scenario t;
    AppState& s = t.s;
    t.command("ut3");
    t.press(0, 0);
    // The pointer gives the direction only. Its own 100 units would read 8 3/8", so the 1'-6"
    // expected below can come only from the typed text.
    t.move(100, 0);
    s.ui.entry.clear();
    for (char c : std::string("1'6\r")) {
        int k = c == '\r' ? Key::Enter : c;
        s.routines.events.entryKeyPress(s, k);
        // The test plays the text box here: a character is appended after the handler has seen it,
        // unless the handler set k to 0 to swallow it. Enter is never appended.
        if (k != 0 && k != Key::Enter) s.ui.entry += static_cast<char>(k);
    }
    EXPECT_EQ(s.ui.entry, "Distance = 1'-6\"");
}

TEST(MeasureDistance, TheFormatterGivesItsTextAndOnlyAReadOutShowsIt) {
    test::TestApp app;
    AppState& s = app.s;
    s.ui.entry = "typed";
    s.cmd.step = 2;

    // A dimension's text is given back and shown nowhere.
    s.cmd.currentFunction = "Measure Area";
    // The kind passed in decides, not the running function: taken as an area, 150 square units
    // would be less than a hundredth of a square foot.
    const FormattedLength length = s.routines.formatLength(s, 150, LengthKind::Distance);
    EXPECT_EQ(length.text, "1'-0 1/2\"");
    EXPECT_EQ(s.ui.entry, "typed");
    EXPECT_EQ(s.lastLengthText, "No Length");
    EXPECT_EQ(s.cmd.step, 2);

    // A foot is 144 units, so 144 x 144 = 20736 square units make one square foot.
    s.routines.readOutMeasure(s, 20736);
    EXPECT_EQ(s.ui.entry, "Area = 1' Square");
    EXPECT_EQ(s.lastLengthText, "No Length") << "an area is not the last length";
    EXPECT_EQ(s.cmd.step, 2) << "the function says where it goes on";

    // The radial reading follows Return Radius, whatever the running function.
    EXPECT_EQ(s.routines.formatLength(s, 150, LengthKind::Radius).text, "1'-0 1/2\" R");
    s.routines.commands["retrad"](s);
    // The doubled length is what gets split into parts: 300 units are 25 inches, hence 2 feet, 1
    // inch and no fraction, and value holds 300 rather than the 150 passed in.
    const FormattedLength diameter = s.routines.formatLength(s, 150, LengthKind::Radius);
    EXPECT_EQ(diameter.text, "2'-1\" D");
    EXPECT_EQ(diameter.dime1, "2");
    EXPECT_EQ(diameter.dime2, "1");
    EXPECT_EQ(diameter.dime3, "0");
    EXPECT_EQ(diameter.value, 300);
}

TEST(TotalLengthSelected, SumsTheSelectedLinesCirclesAndArcsAndDropsTheSelection) {
    test::Scenario t;
    AppState& s = t.s;
    // The line is 150 units long (90, 120, 150) and the circle 2 x pi x 12 = 75.4 round. Their
    // 225.4 units are 18.78 inches, which the 1/8" tolerance brings to 18 3/4, or 1'-6 3/4".
    addLine(s, 0, 0, 90, 120);
    addCircle(s, 12);
    addLine(s, 0, 0, 5000, 0, Status::On); // not selected
    addRow(s, Kind::Text, Status::Sel);    // selected, but no length
    // Taken after the rows are in, so the comparison at the end covers the command and not the
    // setup.
    const int32_t undoPosition = s.undo.undoPosition;
    t.press(3, 3); // a line begun
    // Forgets the calls recorded so far; the repaint looked for below must then come from the
    // command.
    t.pic.clear();

    t.command("speca3");
    EXPECT_EQ(s.ui.entry, "Distance = 1'-6 3/4\"");
    EXPECT_EQ(s.lastLengthText, "1'-6 3/4\"");
    EXPECT_EQ(t.app.clipboard.text, "No Angle    1'-6 3/4\"");
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 0) << "the line in progress ends";
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter beginning point of line:)");
    EXPECT_FALSE(anySelected(s));
    EXPECT_EQ(s.undo.undoPosition, undoPosition) << "the selection is dropped without undo records";
    EXPECT_TRUE(t.pic.has(test::SurfaceCall::ToBacking)) << "repainted";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST(TotalLengthSelected, ArcsSweepCounterClockwiseFromStartToEnd) {
    struct Case {
        double start, end;
        const char* text; // in four-place inches, radius 48
    };
    // At 12 units to the inch a radius of 48 is 4 inches, so each text is 4 times the sweep: 4 x
    // pi = 12.5664 for half a turn, 6.2832 for a quarter.
    const Case cases[] = {
        {4.712389, 1.5707963, "12.5664\""}, // lifted by a full turn: half a turn, pi x radius
        {1.5707963, 4.712389, "12.5664\""},
        {0, 1.5707963, "6.2832\""},
        {2, 2, "0\""}, // equal angles: nothing
    };
    for (const Case& c : cases) {
        test::Scenario t;
        t.s.settings.unitsCode = "3i";
        addArc(t.s, 48, c.start, c.end);
        t.command("speca3");
        EXPECT_EQ(t.s.ui.entry, std::string("Distance = ") + c.text) << c.start << " to " << c.end;
    }
}

// Two different outcomes: with no row selected the command only reports it and leaves the line in
// progress alone, while a selection without any length counts as a measurement of 0 and is dropped
// like any other.
TEST(TotalLengthSelected, NothingSelectedOrNothingWithALength) {
    test::Scenario t;
    AppState& s = t.s;
    addLine(s, 0, 0, 90, 120, Status::On);
    t.press(3, 3);
    t.command("speca3");
    EXPECT_EQ(s.ui.entry, "Nothing selected!");
    EXPECT_EQ(s.cmd.step, 1) << "the function in progress stays";
    EXPECT_EQ(s.lastLengthText, "No Length");

    addRow(s, Kind::Text, Status::Sel);
    // A dimension adds nothing to the total, even when selected.
    addRow(s, Kind::OrthoDimension, Status::Sel);
    t.command("speca3");
    EXPECT_EQ(s.ui.entry, "Distance = 0");
    EXPECT_FALSE(anySelected(s));
}
