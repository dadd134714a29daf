// Window Select and Window Select Filtered as the user drives them: the WS or
// WF button, two corners in the drawing area. What lies wholly inside by each
// kind's test points, the rows that are never touched, the mending of hatch
// runs, each filter setting and the dialog's ways back to "All".
#include "core/buttons.h"
#include "support/rows.h"
#include "support/scenario.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace pel;
using test::add;
using test::shape;

namespace {

// Runs window selection from the button to the resulting row status, with a fresh scenario for
// nearly every case so that no selection carries over. The first press sets one corner and the
// second selects what lies inside, then the function waits for another window. Hatch runs are
// mended after that, because their members depend on one another. The filter tests add a dialog
// whose settings narrow the same selection; they use one drawing of nine objects and compare sets
// of row numbers. The window from (0, 0) to (100, 100) is used almost throughout, so coordinates
// just past 100 mean outside.
struct Corners {
    float x1, y1, x2, y2;
};

// Holds the object by value, so the same case can be added to a new scenario for each drawing
// direction.
struct InsideCase {
    const char* what;
    DrawingObject object;
    bool selected;
};

std::vector<InsideCase> insideCases() {
    // The later points and the radius are far outside at 9000, so the text can be selected only if
    // they are ignored.
    DrawingObject text = shape(Kind::Text, {50, 50, 9000, 9000, 9000, 9000, 9000, 9000}, 9000);
    // The first two points, the measured ones, are far outside while the other three are inside,
    // so this row shows that they do not count.
    DrawingObject ortho = shape(Kind::OrthoDimension, {-500, -500, 500, 500, 10, 10, 90, 10, 50, 20});
    // Here all points but the last are inside, and that one misses the bottom edge by a single
    // unit.
    DrawingObject orthoTextOut = shape(Kind::OrthoDimension, {10, 10, 90, 10, 10, 10, 90, 10, 50, 101});
    // Edges count as inside, so several cases sit exactly on them or just past. The circle of
    // radius 50.5 about (50, 50) reaches from -0.5 to 100.5. The second ellipse has a half axis of
    // 40 and a ratio of 1.3, so its other half axis is 52 and ends at y = -2 and 102.
    return {
        {"line inside", shape(Kind::Line, {10, 10, 90, 90}), true},
        {"line on the edges", shape(Kind::Line, {0, 0, 100, 100}), true},
        {"line partly outside", shape(Kind::Line, {10, 10, 101, 90}), false},
        {"circle whose square touches the edges", shape(Kind::Circle, {50, 50}, 50), true},
        {"circle whose square pokes out", shape(Kind::Circle, {50, 50}, 50.5f), false},
        // A 270-degree arc from 315 to 225 degrees: its curve passes x = 105
        // at 0 degrees, but only its ends and middle count.
        {"arc by its three points", shape(Kind::Arc, {50, 55, 88.9f, 93.9f, 11.1f, 93.9f, 50, 0}, 55), true},
        {"arc with its middle outside", shape(Kind::Arc, {50, 50, 10, 50, 90, 50, 50, -1}, 40), false},
        // A half-ratio ellipse turned 45 degrees: its axis ends (95, 95),
        // (5, 5), (72.5, 27.5) and (27.5, 72.5) lie inside, its curve reaches
        // past x = 100.
        {"turned ellipse by its axis ends", shape(Kind::Ellipse, {95, 95, 50, 50, 0.5f}), true},
        {"ellipse whose minor axis end is outside", shape(Kind::Ellipse, {90, 50, 50, 50, 1.3f}), false},
        {"point", shape(Kind::Point, {100, 0}), true},
        {"text by its output point alone", text, true},
        {"ortho dimension with its measured points outside", ortho, true},
        {"ortho dimension with its text outside", orthoTextOut, false},
        {"radial dimension", shape(Kind::RadialDimension, {500, 500, 10, 10, 500, 500, 500, 500, 90, 90}), true},
        {"radial dimension with its elbow outside", shape(Kind::RadialDimension, {50, 50, -1, 10, 0, 0, 0, 0, 90, 90}),
         false},
        {"leader", shape(Kind::Leader, {500, 500, 10, 10, 90, 10, 500, 500}), true},
        {"leader with its shoulder outside", shape(Kind::Leader, {50, 50, 10, 10, 110, 10}), false},
        {"angular dimension", shape(Kind::AngularDimension, {500, 500, 500, 500, 500, 500, 20, 20, 30, 30}), true},
        {"angular dimension with its text outside",
         shape(Kind::AngularDimension, {50, 50, 0, 0, 0, 0, 20, 20, 30, 130}), false},
        {"associate template row", shape(Kind::AssociateTemplateFirst, {10, 10, 90, 90}), false},
    };
}

TEST(WindowSelect, AnObjectIsSelectedWhenAllItsTestPointsAreInsideWhicheverWayTheWindowIsDrawn) {
    // The same square from each of its four corners: a test that took the first corner as the
    // smaller one would fail on three of them.
    const Corners orders[] = {{0, 0, 100, 100}, {100, 100, 0, 0}, {100, 0, 0, 100}, {0, 100, 100, 0}};
    for (const InsideCase& c : insideCases()) {
        for (const Corners& w : orders) {
            // A new scenario for each direction, since a row selected by one window would stay
            // selected in the next.
            test::Scenario t;
            const int32_t row = add(t.s, c.object);
            t.command("funkws");
            t.press(w.x1, w.y1);
            t.press(w.x2, w.y2);
            EXPECT_EQ(t.s.objects[row].status, c.selected ? Status::Sel : Status::On)
                << c.what << " in the window from (" << w.x1 << ", " << w.y1 << ")";
            // The window is stored back normalised.
            EXPECT_EQ(t.s.cmd.windowCornerX1, 0);
            // The smaller x is stored first and the larger y second, so these two hold even when
            // the drag began at (100, 100).
            EXPECT_EQ(t.s.cmd.windowCornerY2, 100);
        }
    }
}

TEST(WindowSelect, OnlyOnRowsAreTakenAndTheFunctionStaysForTheNextWindow) {
    test::Scenario t;
    AppState& s = t.s;
    // Selected beforehand and outside both windows, this row shows that a window adds to a
    // selection and does not replace it.
    const int32_t selOutside = add(s, shape(Kind::Line, {500, 500, 600, 600}));
    s.objects[selOutside].status = Status::Sel;
    DrawingObject hidden = shape(Kind::Line, {10, 10, 20, 20});
    hidden.status = Status::Off;
    const int32_t off = add(s, hidden);
    const int32_t out = add(s, shape(Kind::Line, {10, 10, 30, 30}));
    s.objects[out].status = Status::Out;
    const int32_t first = add(s, shape(Kind::Point, {50, 50}));
    // Outside the first window but inside the second, so it also shows that the function takes a
    // further window without the button.
    const int32_t second = add(s, shape(Kind::Point, {250, 250}));

    t.command("funkws");
    EXPECT_EQ(s.ui.entry, "Right click drawing area to display edit functions:");
    t.press(0, 0);
    t.move(60, 70);
    EXPECT_EQ(t.pic.lines().size(), 4u) << "the rubber window";
    // The recorded calls are dropped here so that the clearing found below must come from the
    // second press, not from an earlier paint.
    t.pic.clear();
    t.press(100, 100);
    EXPECT_EQ(s.objects[selOutside].status, Status::Sel) << "a selection stays";
    EXPECT_EQ(s.objects[off].status, Status::Off);
    EXPECT_EQ(s.objects[out].status, Status::Out);
    EXPECT_EQ(s.objects[first].status, Status::Sel);
    EXPECT_EQ(s.objects[second].status, Status::On);
    EXPECT_TRUE(t.pic.has(test::SurfaceCall::Cls)) << "repainted";
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_EQ(s.undo.undoPosition, 5) << "selecting logs nothing";

    // Window Select is still current: the next window adds to the selection.
    EXPECT_EQ(s.cmd.currentFunction, "Window Select");
    // The count must be back at zero, or the next press would be taken as a closing corner.
    EXPECT_EQ(s.cmd.windowClickCount, 0);
    t.press(200, 200);
    t.press(300, 300);
    EXPECT_EQ(s.objects[first].status, Status::Sel);
    EXPECT_EQ(s.objects[second].status, Status::Sel);
}

TEST(WindowSelect, ZoomWindowTurnedOnMeanwhileZoomsAndTheNextWindowSelectsAgain) {
    test::Scenario t;
    AppState& s = t.s;
    const int32_t row = add(s, shape(Kind::Point, {50, 50}));
    t.command("funkws");
    // Window Select stays the current function; the zoom borrows the next two presses and then
    // gives the clicks back.
    t.command("Command43"); // ZMW
    t.press(0, 0);
    t.press(100, 100);
    EXPECT_EQ(s.objects[row].status, Status::On);
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    EXPECT_EQ(s.cmd.currentFunction, "Window Select");
    // The same corners as before, so the only difference is that the zoom has been used up.
    t.press(0, 0);
    t.press(100, 100);
    EXPECT_EQ(s.objects[row].status, Status::Sel);
}

// A run of hatch lines along y = 10, 20, 30, 40: the window cuts off the
// members beyond its bottom.
TEST(WindowSelect, AHatchRunKeepsItsEndsSelectedOnlyWithBothEndsInside) {
    struct Case {
        const char* what;
        float bottom;
        std::vector<Status> expected;
    };
    // With the bottom at 35 the lines at 10, 20 and 30 are inside. Since the end member at 40 is
    // not, the begin member is released as well, while the two middle members stay selected. With
    // the bottom at 15 the begin member is the only candidate and is released too.
    const Case cases[] = {
        {"wholly inside", 50, {Status::Sel, Status::Sel, Status::Sel, Status::Sel}},
        {"end member outside", 35, {Status::On, Status::Sel, Status::Sel, Status::On}},
        {"only the begin member inside", 15, {Status::On, Status::On, Status::On, Status::On}},
    };
    for (const Case& c : cases) {
        test::Scenario t;
        // The marker text ties the rows into a run, so they must be added in this order with
        // nothing between them.
        const char* markers[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
        std::vector<int32_t> rows;
        for (int i = 0; i < 4; ++i) {
            DrawingObject o = shape(Kind::Line, {0, 10.0f * (i + 1), 100, 10.0f * (i + 1)});
            o.text = markers[i];
            rows.push_back(add(t.s, o));
        }
        t.command("funkws");
        t.press(0, 0);
        t.press(100, c.bottom);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(t.s.objects[rows[i]].status, c.expected[i]) << c.what << ", member " << i;
    }

    // An end member with no begin before it is never left selected.
    test::Scenario t;
    // The point is well inside the window, so its marker alone keeps it from staying selected.
    DrawingObject lone = shape(Kind::Point, {50, 50});
    lone.text = "Endhatch";
    const int32_t row = add(t.s, lone);
    t.command("funkws");
    t.press(0, 0);
    t.press(100, 100);
    EXPECT_EQ(t.s.objects[row].status, Status::On);
}

// A drawing of one object per property the filter tells apart.
struct FilterDrawing : test::Scenario {
    // Each field holds a row number, not the object, because the rows belong to the scenario's
    // table.
    int32_t line, circle, ortho, leader, angular, hatchBegin, hatchPoint, hatchEnd, text;
    FilterDrawing() {
        AppState& s = this->s;
        line = add(s, shape(Kind::Line, {10, 10, 20, 10}));
        DrawingObject c = shape(Kind::Circle, {50, 50}, 5);
        // Layer, colour and style all differ from the plain line, so the circle turns up in the
        // expected rows of three separate settings.
        c.layer = 2, c.colour = Colour::Red, c.lineStyle = 1;
        circle = add(s, c);
        ortho = add(s, shape(Kind::OrthoDimension, {10, 60, 40, 60, 10, 70, 40, 70, 25, 75}));
        DrawingObject l = shape(Kind::Leader, {10, 80, 20, 70, 30, 70});
        l.colour = Colour::Red;
        leader = add(s, l);
        DrawingObject a = shape(Kind::AngularDimension, {50, 80, 60, 80, 50, 70, 55, 80, 58, 74});
        a.lineStyle = 1; // its arrow style
        angular = add(s, a);
        const char* markers[] = {"Beginhatch", "Hatch", "Endhatch"};
        // The three members are of different kinds, so the Hatch setting has to go by the marker
        // text. Their kinds also put a line, a point and a circle in the way of the settings by
        // kind.
        const int16_t kinds[] = {Kind::Line, Kind::Point, Kind::Circle};
        // Pointers to the fields let one loop build the run in order and still record each row
        // under its own name.
        int32_t* rows[] = {&hatchBegin, &hatchPoint, &hatchEnd};
        for (int i = 0; i < 3; ++i) {
            DrawingObject h = shape(kinds[i], {70.0f + i, 20, 80, 20}, 2);
            h.text = markers[i], h.colour = Colour::Red;
            *rows[i] = add(s, h);
        }
        DrawingObject tx = shape(Kind::Text, {70, 50});
        tx.layer = 3;
        text = add(s, tx);
    }
    // Works with whichever selecting function is current and takes in the whole drawing, so what
    // is left out was left out by the filter. It counts all rows with status Sel, including any
    // selected earlier.
    std::set<int32_t> windowAll() {
        press(0, 0);
        press(100, 100);
        std::set<int32_t> selected;
        // Rows are numbered from 1, and nextObjectIndex is one past the last.
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
            if (s.objects[i].status == Status::Sel) selected.insert(i);
        return selected;
    }
};

using Rows = std::vector<int32_t FilterDrawing::*>;

// The lists name fields, not numbers, because they are written before a drawing exists; the row
// numbers are read from the drawing at hand.
std::set<int32_t> rowsOf(const FilterDrawing& d, const Rows& rows) {
    std::set<int32_t> out;
    for (auto r : rows) out.insert(d.*r);
    return out;
}

const Rows Everything = {&FilterDrawing::line,       &FilterDrawing::circle,   &FilterDrawing::ortho,
                         &FilterDrawing::leader,     &FilterDrawing::angular,  &FilterDrawing::hatchBegin,
                         &FilterDrawing::hatchPoint, &FilterDrawing::hatchEnd, &FilterDrawing::text};

// WF, the settings chosen in the dialog, Accept.
void chooseFilter(FilterDrawing& d, int layerRow, const std::vector<std::string>& items) {
    // The dialog is left open on return, so each test can close it its own way: with Command1,
    // with Cancel, or by pressing in the drawing area.
    d.command("funkwf");
    if (layerRow >= 0) d.s.routines.events.filterList1Click(d.s, layerRow);
    for (const std::string& item : items) d.command("frmfilter." + item);
}

TEST(WindowSelectFiltered, EachSettingAloneAndAllTogether) {
    using F = FilterDrawing;
    struct Case {
        const char* what;
        int layerRow; // -1: no click in the list
        std::vector<std::string> items;
        Rows expected;
    };
    // Settings combine, so a row must match all of them. With layer 1, Dimension and red, the
    // ortho and angular dimensions fail on colour and the red circle fails on kind and layer,
    // which leaves the leader. The red setting alone takes five rows across several kinds.
    const Case cases[] = {
        {"no setting", -1, {}, Everything},
        {"layer row 2", 2, {}, {&F::circle}},
        // The begin member of the hatch run is a line too, but a run never
        // keeps one end selected without the other.
        {"Line", -1, {"ob5"}, {&F::line}},
        {"Text", -1, {"ob10"}, {&F::text}},
        {"Dimension takes leaders and every dimension kind", -1, {"ob11"}, {&F::ortho, &F::leader, &F::angular}},
        {"Hatch takes members of any kind", -1, {"ob12"}, {&F::hatchBegin, &F::hatchPoint, &F::hatchEnd}},
        {"4:Red", -1, {"cu8"}, {&F::circle, &F::leader, &F::hatchBegin, &F::hatchPoint, &F::hatchEnd}},
        {"Dash", -1, {"st6"}, {&F::circle, &F::angular}},
        {"layer 1, Hatch, 4:Red and Solid", 1, {"ob12", "cu8", "st5"}, {&F::hatchBegin, &F::hatchPoint, &F::hatchEnd}},
        {"layer 1, Dimension and 4:Red", 1, {"ob11", "cu8"}, {&F::leader}},
    };
    for (const Case& c : cases) {
        // A new drawing per case keeps both the filter settings and the selection of the case
        // before from leaking in.
        FilterDrawing d;
        chooseFilter(d, c.layerRow, c.items);
        EXPECT_TRUE(d.s.ui.filter.visible) << c.what;
        EXPECT_EQ(d.s.ui.filter.caption, "Filter Settings");
        d.command("frmfilter.Command1");
        EXPECT_FALSE(d.s.ui.filter.visible) << c.what;
        EXPECT_EQ(d.s.ui.focus, Focus::Pic1);
        EXPECT_EQ(d.s.cmd.currentFunction, "Window Select Filtered");
        // The window is drawn after the dialog has closed, which shows that the settings outlive
        // it.
        EXPECT_EQ(d.windowAll(), rowsOf(d, c.expected)) << c.what;
    }
}

TEST(WindowSelectFiltered, TheDialogShowsEachSettingAsItIsChosen) {
    FilterDrawing d;
    // One choice from each of the four groups, none of them the default, so each box and each
    // filter field has to change.
    chooseFilter(d, 3, {"ob11", "cu10", "st9"});
    const FilterDialogControls& f = d.s.ui.filter;
    EXPECT_EQ(f.text1, "Layer:3");
    EXPECT_EQ(f.text5, "3");
    EXPECT_EQ(f.text2, "Dimension");
    EXPECT_EQ(f.text3, "6:Brown");
    EXPECT_EQ(f.text3Colour, Colour::Brown);
    EXPECT_EQ(f.text4, "Dash-Dot-Dot");
    EXPECT_EQ(d.s.filter.layer, 3);
    // The filter keeps its own number for the Dimension choice, which stands for several object
    // kinds at once.
    EXPECT_EQ(d.s.filter.kind, 7);
    EXPECT_EQ(d.s.filter.colour, Colour::Brown);
    EXPECT_EQ(d.s.filter.lineStyle, 4);
    ASSERT_EQ(f.list1.size(), 16u);
    // The list position equals the layer number shown at the end of the entry, which is why a
    // click on row 3 gives layer 3.
    EXPECT_EQ(f.list1[1], "Yes:Wk :1");
    EXPECT_EQ(f.list1[4], "No :On :4");
}

TEST(WindowSelectFiltered, ResetCancelAndABoxClickBringTheirSettingsBackToAll) {
    struct Case {
        const char* what;
        int layerRow;
        std::vector<std::string> items; // the settings, then the way back
    };
    // The last item of each list is the way back. A box click undoes its own setting, so those
    // cases set just that one, while Reset and Cancel are tried with all four set.
    const Case cases[] = {
        {"the layer box", 2, {"Text1"}},
        {"the object box", -1, {"ob5", "Text2"}},
        {"the colour box", -1, {"cu8", "Text3"}},
        {"the style box", -1, {"st6", "Text4"}},
        {"Reset", 2, {"ob5", "cu8", "st6", "rst1"}},
        {"Cancel", 2, {"ob5", "cu8", "st6", "Command2"}},
    };
    for (const Case& c : cases) {
        FilterDrawing d;
        chooseFilter(d, c.layerRow, c.items);
        const FilterDialogControls& f = d.s.ui.filter;
        for (const std::string* box : {&f.text1, &f.text2, &f.text3, &f.text4}) EXPECT_EQ(*box, "All") << c.what;
        EXPECT_EQ(f.text3Colour, FilterListTextColour) << c.what;
        // A click on a box hands the focus to the list; for Reset and Cancel the focus is not
        // checked.
        if (c.items.back().starts_with("Text")) {
            EXPECT_EQ(d.s.ui.focus, Focus::FilterList) << c.what;
        }
        EXPECT_EQ(f.visible, c.items.back() != "Command2") << c.what;
        EXPECT_EQ(d.s.cmd.currentFunction, "Window Select Filtered") << c.what;
        // The texts could read All while the filter still held a value, so a real window has to
        // select all nine rows. Where the dialog is still open, the first press both hides it and
        // sets the corner.
        EXPECT_EQ(d.windowAll(), rowsOf(d, Everything)) << c.what;
    }
}

TEST(WindowSelectFiltered, AClickInTheDrawingAreaHidesTheDialogAndKeepsTheSettings) {
    FilterDrawing d;
    chooseFilter(d, -1, {"ob11"});
    ASSERT_TRUE(d.s.ui.filter.visible);
    // Taken as a starting count because opening the dialog may already have counted; the press
    // must add exactly one.
    const int hides = d.app.host.filterHides;
    // This press does two jobs, hiding the dialog and setting the first corner. The two presses
    // are written out here so the state between them can be checked.
    d.press(0, 0);
    EXPECT_FALSE(d.s.ui.filter.visible);
    EXPECT_EQ(d.app.host.filterHides, hides + 1);
    d.press(100, 100);
    std::set<int32_t> selected;
    for (int32_t i = 1; i < d.s.objects.nextObjectIndex; ++i)
        if (d.s.objects[i].status == Status::Sel) selected.insert(i);
    // Command1 was not pressed, yet the Dimension setting is in force: settings apply as they are
    // chosen.
    EXPECT_EQ(selected, (std::set<int32_t>{d.ortho, d.leader, d.angular}));
}

} // namespace
