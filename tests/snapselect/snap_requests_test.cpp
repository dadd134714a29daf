// Parking the one-shot snaps by button and key, and the snap percentage box.
#include "snap_fixture.h"

#include "model/one_shot_snaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string_view>

using namespace pel;
using namespace pel::test;

namespace {

// Drives the one-shot snap requests through the buttons, keys and box events of a scenario and
// reads the outcome back from the UI state. A request is a two-letter code with a caption, and
// parking one replaces the one before. No snap routine runs here, since no test presses in the
// drawing area. The last two tests type into the percentage box, where Enter either stores the
// number as a fraction in the settings or brings the former percentage back.
class SnapRequests : public SnapTest {};

TEST_F(SnapRequests, EachButtonParksItsCodeAndCaptionReplacingTheLast) {
    struct Case {
        const char* button;
        const char* code;
        const char* caption;
    };
    const Case cases[] = {
        {"Command7", "sp", "Snap Point is on:"},         {"Command6", "so", "Snap Object is on:"},
        {"Command5", "sm", "Snap Midpoint is on:"},      {"Command4", "si", "Snap Intersection is on:"},
        {"Command3", "sn", "Snap Perpendicular is on:"}, {"Command2", "st", "Snap Tangent is on:"},
        {"Command1", "sf", "Snap Percentage is on:"},
    };
    circle(0, 0, 10, Status::Out); // ST needs something round, even deleted
    s.cmd.step = 1;
    // Every snap of the table; the seven the program has always had as above.
    size_t pinned = 0;
    // Walking the program's own table means a snap added later is exercised too, though against
    // the table's own code and caption. For the listed ones the literals above win, so a code or
    // caption changed in the table fails here.
    for (const OneShotSnap& snap : OneShotSnaps) {
        const auto* known = std::find_if(std::begin(cases), std::end(cases), [&snap](const Case& c) {
            return std::string_view(c.button) == snap.button.control;
        });
        const Case c = known != std::end(cases) ? *known : Case{snap.button.control, snap.code, snap.parkedCaption};
        pinned += known != std::end(cases);
        // Starting from another control makes the focus check below prove that the command itself
        // moved the focus to the drawing area.
        s.ui.focus = Focus::Entry;
        t.command(c.button);
        EXPECT_EQ(s.ui.parkedSnapCode, c.code) << c.button;
        EXPECT_EQ(s.ui.parkedSnapCaption, c.caption) << c.button;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << c.button;
    }
    // Buttons are matched by control name, so a snap renamed or dropped from the table would go
    // unnoticed by the loop alone.
    EXPECT_EQ(pinned, std::size(cases)) << "a snap the program has always had left the row";
}

TEST_F(SnapRequests, PerpendicularAndTangentParkOnlyWithAFirstPointAndTangentOnlyWithSomethingRound) {
    struct Case {
        const char* what;
        int16_t step;
        const char* function;
        int16_t round; // the only round object's kind, 0 for none
        bool sn, st;
    };
    const Case cases[] = {
        {"at step 0", 0, "Line", Kind::Circle, false, false},
        {"in Blank Line", 1, "Blank Line", Kind::Circle, false, false},
        {"no circle, arc or ellipse ever", 1, "Line", 0, true, false},
        {"a first point and a circle", 1, "Line", Kind::Circle, true, true},
        {"a first point and only an arc", 1, "Line", Kind::Arc, true, true},
        {"a first point and only an ellipse", 1, "Line", Kind::Ellipse, true, true},
    };
    for (const Case& c : cases) {
        // Rewinds the table so each case has its own objects alone; a circle left from the case
        // before would let the tangent park.
        s.objects.nextObjectIndex = 1;
        line(0, 0, 10, 10);
        if (c.round == Kind::Circle) circle(0, 0, 10, Status::Out);
        if (c.round == Kind::Arc) arc(0, 0, 10, 0, 1);
        if (c.round == Kind::Ellipse) ellipse(0, 0, 10, 0, 0.5f);
        s.cmd.step = c.step;
        s.cmd.currentFunction = c.function;
        for (const char* b : {"Command3", "Command2"}) {
            // A request already parked tells a refusal apart: a refused button must leave sp
            // standing, neither replacing nor clearing it.
            s.ui.parkedSnapCode = "sp";
            s.ui.parkedSnapCaption = "Snap Point is on:";
            t.command(b);
            const bool parks = std::string(b) == "Command3" ? c.sn : c.st;
            EXPECT_EQ(s.ui.parkedSnapCode, parks ? (std::string(b) == "Command3" ? "sn" : "st") : "sp")
                << c.what << " " << b;
            EXPECT_EQ(s.ui.focus, Focus::Pic1);
        }
    }
}

TEST_F(SnapRequests, ShiftAndCtrlParkWhileHeldAndAnyKeyUpDropsTheRequest) {
    t.key(Key::Shift);
    EXPECT_EQ(s.ui.parkedSnapCode, "so");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Snap Object is on:");
    t.key(Key::Ctrl);
    EXPECT_EQ(s.ui.parkedSnapCode, "sp");
    t.command("Command5");
    // Releasing a key other than Shift or Ctrl is enough, even for a request that came from a
    // button.
    t.keyUp(Key::Left);
    EXPECT_EQ(s.ui.parkedSnapCode, "");
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
}

TEST_F(SnapRequests, APercentageTypedIsRoundedShownAndTakenAndABadOneIsRefused) {
    struct Case {
        const char* typed;
        const char* shown;
        float fraction;
    };
    // The stored fraction follows the rounded text: 12.3456 is shown as 012.346 and kept as
    // 0.12346. Both ends of the range, 0 and 100, are accepted.
    const Case cases[] = {
        {"12.3456\r", "012.346", 0.12346f}, {"100\r", "100.000", 1.0f},   {"0\r", "000.000", 0.0f},
        {"-0\r", "000.000", 0.0f},          {"7,5\r", "007.500", 0.075f}, // a comma is typed as a point
        {"4x2\r", "042.000", 0.42f},                                      // other keys are discarded
        {"100.5\r", "025.000", 0.25f}, // above 100: the percentage in force comes back
        {"-1\r", "025.000", 0.25f},         {".\r", "025.000", 0.25f},    {"\r", "025.000", 0.25f},
        {"1.2.3\r", "025.000", 0.25f},
    };
    for (const Case& c : cases) {
        // 0.25 differs from the accepted values in the table, so finding it again shows that a
        // refusal kept the old setting.
        s.settings.snapFraction = 0.25f;
        s.ui.snapper = "025.000";
        s.ui.focus = Focus::None;
        s.routines.events.boxClick(s, "snapper");
        EXPECT_EQ(s.ui.snapper, "") << "a click empties the box for typing";
        t.typeInBox("snapper", c.typed);
        EXPECT_EQ(s.ui.snapper, c.shown) << c.typed;
        EXPECT_EQ(s.settings.snapFraction, c.fraction) << c.typed;
        EXPECT_EQ(s.ui.focus, Focus::Pic1) << c.typed;
    }
}

TEST_F(SnapRequests, TheBoxShowsTheDecimalCommaOnceItLosesTheFocus) {
    s.settings.commaMetric = 1;
    s.routines.events.boxClick(s, "snapper");
    // Enter is sent separately, so the text can be checked before it is padded to three places on
    // each side.
    t.typeInBox("snapper", "33,25");
    EXPECT_EQ(s.ui.snapper, "33.25") << "while edited it holds a point";
    t.typeInBox("snapper", "\r");
    EXPECT_EQ(s.ui.snapper, "033.250");
    s.routines.events.boxLostFocus(s, "snapper");
    EXPECT_EQ(s.ui.snapper, "033,250");
    EXPECT_EQ(s.settings.snapFraction, 0.3325f);

    // A refusal gives the percentage back in the same form.
    s.routines.events.boxClick(s, "snapper");
    // The old text returns with its comma straight after Enter; no lost-focus event is sent this
    // time.
    t.typeInBox("snapper", "200\r");
    EXPECT_EQ(s.ui.snapper, "033,250");
}

} // namespace
