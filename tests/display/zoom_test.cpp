// The zoom buttons and the Zoom Window corners: the views they give, the
// history they keep, the focus they return and the pending text they redraw.
#include "core/layout.h"
#include "core/startup.h"
#include "dimensions/function_memory.h"
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/zoom.h"
#include "display_fixture.h"
#include "model/bounds.h"
#include "model/kinds/text.h"
#include "qt/qt_surface.h"
#include "snapselect/window_corners.h"
#include "support/rows.h"
#include "support/scenario.h"

using namespace pel;
using namespace pel::test;

namespace {

class Zoom : public DisplayTest {
protected:
    Zoom() {
        // A drawing area in the proportions 1.25 : 1.
        pic.resizePixels(500, 400);
        setView(0, 0, 100, 80);
        s.zoom.zoomViewRecorded = 1;
        pic.clear();
    }
    void press(const char* name) { s.routines.commands.at(name)(s); }
    void expectScale(float left, float top, float width, float height) {
        const ScaleRect r = pic.scale();
        EXPECT_FLOAT_EQ(r.left, left);
        EXPECT_FLOAT_EQ(r.top, top);
        EXPECT_FLOAT_EQ(r.width, width);
        EXPECT_FLOAT_EQ(r.height, height);
        EXPECT_EQ(s.view.viewLeft, r.left);
        EXPECT_EQ(s.view.viewTop, r.top);
        EXPECT_FLOAT_EQ(s.view.viewRight, r.left + r.width);
        EXPECT_FLOAT_EQ(s.view.viewBottom, r.top + r.height);
    }
    void addPoint(float x, float y) {
        DrawingObject& o = addRow(Kind::Point);
        o.x1 = x, o.y1 = y;
    }
    void addLine(float x1, float y1, float x2, float y2) {
        DrawingObject& o = addRow(Kind::Line);
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
    }
};

} // namespace

TEST_F(Zoom, TheFourButtonsAreInstalledByName) {
    for (const char* name : {"Command22", "Command42", "Command44", "Command43"})
        EXPECT_TRUE(s.routines.commands.count(name)) << name;
    EXPECT_EQ(s.routines.windowCornerClick, &windowCornerClick);
    EXPECT_NE(s.routines.drawPendingText, nullptr);
}

TEST_F(Zoom, ZoomOutWidensTheViewAboutItsCentreAndPushesIt) {
    s.cmd.currentFunction = "Line";
    s.cmd.step = 1;
    press("Command44");
    expectScale(-20, -16, 140, 112);
    EXPECT_TRUE(pic.has(SurfaceCall::Cls));
    EXPECT_EQ(s.zoom.zoomWritePosition, 1);
    EXPECT_EQ(s.zoom.zoomWidth[0], 140);
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(Zoom, ZoomAllFitsTheExtentsToTheAreaWithMargins) {
    addLine(0, 0, 100, 50);
    press("Command42");
    expectScale(-2.5f, -2, 105, 84);
    EXPECT_EQ(s.view.wholeDrawingInView, 1);
    EXPECT_EQ(s.zoom.zoomWritePosition, 1);

    s.objects[1].x2 = 40, s.objects[1].y2 = 100;
    press("Command42");
    expectScale(-3.125f, -2.5f, 131.25f, 105);
}

TEST_F(Zoom, ZoomAllRoundsEveryPointHalvesToEven) {
    addPoint(0.5f, 0.5f);
    addPoint(1.5f, 1.5f);
    press("Command42");
    // Extents 0..2 both ways, widened to 2.5 by 2.
    expectScale(-0.0625f, -0.05f, 2.625f, 2.1f);
}

TEST_F(Zoom, ZoomAllTakesTheListedPointsOfEachKind) {
    DrawingObject& c = addRow(Kind::Circle);
    c.x1 = 50, c.y1 = 40, c.radius = 10;
    DrawingObject& e = addRow(Kind::Ellipse);
    e.x1 = 90, e.y1 = 40, e.x2 = 80, e.y2 = 40, e.x3 = 3; // second semi-axis 30 up and down
    press("Command42");
    // x from 40 to 90, y from 10 to 70: W = 50, H = 60 -> W = 75.
    expectScale(40 - 1.875f, 10 - 1.5f, 78.75f, 63);
}

// Zoom All's own rule for an angular dimension: text position, vertex and
// both ray points; (x4, y4), which opening a drawing counts, is passed over.
TEST_F(Zoom, ZoomAllTakesAnAngularDimensionsVertexAndBothRays) {
    DrawingObject& a = addRow(Kind::AngularDimension);
    a.x5 = 0, a.y5 = 0, a.x1 = 100, a.y1 = 50, a.x2 = 50, a.y2 = 50, a.x3 = 0, a.y3 = 50;
    a.x4 = 5000, a.y4 = 5000;
    press("Command42");
    expectScale(-2.5f, -2, 105, 84);
}

TEST_F(Zoom, ZoomAllWithNothingVisibleWidensTheCurrentView) {
    addLine(500, 500, 900, 900);
    s.objects[1].status = Status::Out;
    addLine(500, 500, 900, 900);
    s.objects[2].status = Status::Off;
    press("Command42");
    expectScale(-2.5f, -2, 105, 84);
    EXPECT_EQ(s.view.wholeDrawingInView, 1);
}

TEST_F(Zoom, ZoomAllOnAnEmptyTableOnlyReturnsTheFocus) {
    const auto history = s.zoom.zoomLeft;
    s.ui.focus = Focus::Entry;
    press("Command42");
    expectScale(0, 0, 100, 80);
    EXPECT_EQ(s.view.wholeDrawingInView, 0);
    EXPECT_EQ(s.zoom.zoomWritePosition, 0);
    EXPECT_EQ(s.zoom.zoomLeft, history);
    EXPECT_TRUE(pic.calls.empty());
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(Zoom, ZoomAllOnASinglePointKeepsTheViewSizeWithThePointAtItsCorner) {
    addPoint(30, 20);
    press("Command42");
    expectScale(30, 20, 100, 80);
}

TEST_F(Zoom, ZoomLastTwiceAfterZoomAllGoesBackAndForth) {
    addLine(0, 0, 100, 50);
    setView(200, 300, 50, 40);
    pushView(s); // the view before Zoom All, slot 0
    press("Command42");
    press("Command22");
    expectScale(200, 300, 50, 40);
    press("Command22");
    expectScale(-2.5f, -2, 105, 84);
    EXPECT_EQ(s.zoom.zoomWritePosition, 4);
}

TEST_F(Zoom, TheHistoryWrapsAfter98PushesAndZoomLastReadsSlot97) {
    const float start = s.zoom.zoomLeft[98];
    for (int i = 0; i < 98; ++i) {
        setView(static_cast<float>(i), 0, 100, 80);
        pushView(s);
    }
    EXPECT_EQ(s.zoom.zoomWritePosition, 0);
    EXPECT_EQ(s.zoom.zoomLeft[98], start);
    EXPECT_EQ(s.zoom.zoomLeft[99], start);
    setView(1000, 0, 100, 80);
    pushView(s);
    EXPECT_EQ(s.zoom.zoomLeft[0], 1000);
    press("Command22");
    expectScale(97, 0, 100, 80);
    EXPECT_EQ(s.zoom.zoomReadPosition, 1) << "the restored view is pushed again";
}

TEST_F(Zoom, ZoomWindowStartTurnsOnTheWindowModeOverTheCurrentFunction) {
    s.cmd.currentFunction = "Line";
    s.cmd.step = 1;
    s.cmd.windowClickCount = 1;
    s.view.wholeDrawingInView = 1;
    s.file.drawingName = "plan.pmd";
    s.ui.caption = "before";
    press("Command43");
    EXPECT_EQ(s.ui.parkedSnapCaption, "Zoom Window is on:");
    EXPECT_EQ(s.view.zoomWindowCaption, "before");
    EXPECT_EQ(s.ui.caption,
              "Pelmora 6.0    Drawing Name: plan.pmd    Current Function: Zoom Window(Place window around area.)");
    EXPECT_EQ(s.cmd.windowClickCount, 0);
    EXPECT_EQ(s.view.wholeDrawingInView, 0);
    ASSERT_EQ(pic.calls.size(), 1u);
    EXPECT_EQ(pic.calls[0].kind, SurfaceCall::FromBacking);
    EXPECT_EQ(s.cmd.currentFunction, "Line");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
}

TEST_F(Zoom, TheRubberRectangleRestoresTheCleanPictureAndDrawsFourSides) {
    s.cmd.windowCornerX1 = 10, s.cmd.windowCornerY1 = 20;
    s.cmd.windowCornerX2 = 50, s.cmd.windowCornerY2 = 5;
    windowCornerPreview(s);
    ASSERT_EQ(pic.calls[0].kind, SurfaceCall::FromBacking);
    expectSegments(segments(), {{10, 20, 10, 5}, {10, 5, 50, 5}, {50, 5, 50, 20}, {50, 20, 10, 20}});
}

TEST_F(Zoom, TheSecondCornerWidensTheWindowToTheViewsProportionsAndZooms) {
    press("Command43");
    s.view.zoomWindowCaption = "saved caption";
    s.cmd.windowClickCount = 2;
    s.cmd.windowCornerX1 = 60, s.cmd.windowCornerY1 = 30;
    s.cmd.windowCornerX2 = 10, s.cmd.windowCornerY2 = 20;
    s.routines.windowCornerClick(s);
    // 50 by 10 against a view of 1.25: the height grows to 40 about y = 25.
    expectScale(10, 5, 50, 40);
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    EXPECT_EQ(s.ui.caption, "saved caption");
    EXPECT_EQ(s.cmd.windowClickCount, 0);
    EXPECT_EQ(s.zoom.zoomWidth[0], 50);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);

    // A tall window grows sideways.
    press("Command43");
    s.cmd.windowCornerX1 = 10, s.cmd.windowCornerY1 = 10;
    s.cmd.windowCornerX2 = 20, s.cmd.windowCornerY2 = 30;
    windowCornerClick(s);
    expectScale(2.5f, 10, 25, 20);
}

TEST_F(Zoom, AWindowNarrowerThanFiveHundredthsChangesNoViewAndFocusesTheEntryBox) {
    press("Command43");
    s.ui.entry = "12";
    s.cmd.windowCornerX1 = s.cmd.windowCornerX2 = 40;
    s.cmd.windowCornerY1 = 30, s.cmd.windowCornerY2 = 30.03f;
    windowCornerClick(s);
    expectScale(0, 0, 100, 80);
    EXPECT_EQ(s.ui.parkedSnapCaption, "") << "the window mode ends anyway";
    EXPECT_EQ(s.zoom.zoomWritePosition, 0);
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(s.ui.entryCaretCharacters, 2);
}

TEST_F(Zoom, ZoomWindowWhilePlacingTextKeepsTheFunctionAndRedrawsThePendingLine) {
    s.cmd.currentFunction = s.cmd.baseFunction = "Place Text";
    s.cmd.step = 1;
    s.cmd.anchorX = 20, s.cmd.anchorY = 20;
    s.ui.text1 = s.ui.entry = "abc";
    press("Command43");
    EXPECT_EQ(pic.texts().size(), 1u) << "the line stays drawn while the zoom waits";
    pic.clear();
    s.cmd.windowCornerX1 = 0, s.cmd.windowCornerY1 = 0;
    s.cmd.windowCornerX2 = 50, s.cmd.windowCornerY2 = 40;
    windowCornerClick(s);
    EXPECT_EQ(s.cmd.currentFunction, "Place Text");
    EXPECT_EQ(s.cmd.step, 1);
    ASSERT_EQ(pic.texts().size(), 1u);
    EXPECT_EQ(pic.texts()[0].text, "abc");
    EXPECT_EQ(pic.calls.back().kind, SurfaceCall::Text) << "over the clean picture, not into it";
    EXPECT_EQ(s.ui.focus, Focus::Entry);
    EXPECT_EQ(s.ui.entryCaretCharacters, 3);
}

TEST_F(Zoom, APendingLeaderTextIsRedrawnByZoomAllAtAnyStepButNotByZoomOut) {
    addLine(0, 0, 100, 50);
    s.cmd.currentFunction = "Leader";
    s.cmd.step = 3;
    s.ui.text1 = "NOTE";
    dimensionMemory(s).leader.tip = {10, 10};
    press("Command42");
    ASSERT_EQ(pic.texts().size(), 1u);
    EXPECT_EQ(pic.texts()[0].text, "NOTE");
    pic.clear();
    press("Command44");
    EXPECT_TRUE(pic.texts().empty());
    // The window corner draws it at step 0 only.
    press("Command43");
    s.cmd.windowCornerX1 = 0, s.cmd.windowCornerY1 = 0;
    s.cmd.windowCornerX2 = 50, s.cmd.windowCornerY2 = 40;
    windowCornerClick(s);
    EXPECT_TRUE(pic.texts().empty());
    s.cmd.step = 0;
    press("Command43");
    EXPECT_EQ(pic.texts().size(), 1u) << "kept in sight while the zoom waits";
    pic.clear();
    windowCornerClick(s);
    EXPECT_EQ(pic.texts().size(), 1u);
    EXPECT_EQ(s.ui.focus, Focus::Entry) << "Leader at step 0 takes its text in the entry box";
}

namespace {
std::string g_redrawn;
void pendingLine(AppState&) { g_redrawn += "line "; }
void editedText(AppState&) { g_redrawn += "edited "; }
void leaderText(AppState&) { g_redrawn += "leader "; }
} // namespace

// The text being typed is drawn again over the new view by each zoom that
// changes it: Place Text's line and Text Edit's text by all four, the leader
// text by Zoom All, and by the window's corner only at the leader's step 0.
// What the window's corner draws again stays drawn while Zoom Window waits
// for its corners, over the clean picture the rubber rectangle restores.
TEST_F(Zoom, EachZoomRedrawsThePendingTextOfItsListOfFunctions) {
    struct Case {
        const char* function;
        int16_t step;
        const char* last;   // what Zoom Last redraws
        const char* out;    // Zoom Out
        const char* all;    // Zoom All
        const char* window; // the corner of Zoom Window
    };
    const Case cases[] = {
        {"Place Text", 1, "line ", "line ", "line ", "line "},
        {"Text Edit", 1, "edited ", "edited ", "edited ", "edited "},
        {"Leader", 0, "", "", "leader ", "leader "},
        {"Leader", 2, "", "", "leader ", ""},
        {"Line", 1, "", "", "", ""},
    };
    s.routines.drawPendingText = pendingLine;
    s.routines.drawEditedText = editedText;
    s.routines.drawPendingLeaderText = leaderText;
    addLine(0, 0, 100, 50);
    for (const Case& c : cases) {
        const std::string what = std::string(c.function) + " at step " + std::to_string(c.step);
        s.cmd.currentFunction = c.function;
        s.cmd.step = c.step;
        const std::pair<const char*, const char*> zooms[] = {
            {"Command22", c.last}, {"Command44", c.out}, {"Command42", c.all}, {"Command43", c.window}};
        for (const auto& [button, redrawn] : zooms) {
            g_redrawn.clear();
            press(button);
            if (std::string(button) == "Command43") {
                EXPECT_EQ(g_redrawn, redrawn) << what << ", waiting for the corners";
                s.cmd.windowCornerX1 = 0, s.cmd.windowCornerY1 = 0;
                s.cmd.windowCornerX2 = 50, s.cmd.windowCornerY2 = 40;
                g_redrawn.clear();
                windowCornerPreview(s);
                EXPECT_EQ(g_redrawn, redrawn) << what << ", under the rubber rectangle";
                g_redrawn.clear();
                windowCornerClick(s);
            }
            EXPECT_EQ(g_redrawn, redrawn) << what << ", " << button;
            EXPECT_EQ(s.cmd.currentFunction, c.function) << what << ", " << button;
        }
    }
}

// After Zoom All on a drawing that holds a text of size 1e9, most of the
// drawing area lies beyond the coordinate bound. A Zoom Window corner pressed
// there is taken at the bound, in the rubber rectangle too, so every press
// gets its answer; a window whose corners both lie beyond one corner of the
// bound holds nothing, and the entry box says so while Zoom Window waits for
// another window.
TEST(ZoomWindowBeyondTheBound, ACornerBeyondTheBoundIsTakenAtTheBound) {
    test::Scenario t;
    AppState& s = t.s;
    DrawingObject text = test::shape(Kind::Text, {9e8f, 9e8f});
    TextFields<DrawingObject> view{text};
    view.height() = 1e9f;
    view.string() = "X";
    test::add(s, text);
    t.command("Command42");
    const ScaleRect all = t.pic.scale();
    const double right = all.left + static_cast<double>(all.width), bottom = all.top + static_cast<double>(all.height);
    ASSERT_GT(right, 1.2 * CoordinateBound) << "the precondition: Zoom All shows much beyond the bound";
    ASSERT_GT(bottom, 1.2 * CoordinateBound);
    const auto farX = static_cast<float>(right - all.width / 100), farY = static_cast<float>(bottom - all.height / 100);
    const auto bound = static_cast<float>(CoordinateBound);

    t.command("Command43");
    t.press(farX, farY);
    EXPECT_EQ(s.cmd.windowClickCount, 1);
    EXPECT_EQ(s.cmd.windowCornerX1, bound);
    EXPECT_EQ(s.cmd.windowCornerY1, bound);
    t.move(farX, 9.5e8f);
    EXPECT_EQ(s.cmd.windowCornerX2, bound) << "the rubber rectangle ends at the bound too";
    t.press(9.5e8f, 9.5e8f);
    EXPECT_FALSE(s.cmd.zoomWindow);
    EXPECT_EQ(s.ui.parkedSnapCaption, "");
    const ScaleRect zoomed = t.pic.scale();
    EXPECT_LT(zoomed.width, all.width / 2) << "the window became the view";
    EXPECT_GE(zoomed.left + zoomed.width, bound);

    t.command("Command42");
    t.command("Command43");
    t.press(farX, farY);
    t.press(farX - all.width / 100, farY - all.height / 100);
    EXPECT_EQ(s.ui.entry, ZoomWindowBeyondBound);
    EXPECT_TRUE(s.cmd.zoomWindow);
    EXPECT_EQ(s.ui.parkedSnapCaption, "Zoom Window is on:");
    EXPECT_EQ(t.pic.scale(), all) << "no view came of it";
    t.press(9.9e8f, 9.9e8f);
    EXPECT_EQ(s.ui.entry, "");
    t.press(farX, farY);
    EXPECT_FALSE(s.cmd.zoomWindow);
    EXPECT_LT(t.pic.scale().width, 1e8f);
}

// The same beyond the bound's negative side: a window whose corners both lie
// beyond its top-left corner holds nothing, and is said.
TEST(ZoomWindowBeyondTheBound, AWindowBeyondTheNegativeSideIsSaidToo) {
    test::Scenario t;
    AppState& s = t.s;
    test::add(s, test::shape(Kind::Point, {-9e8f, -9e8f}));
    test::add(s, test::shape(Kind::Point, {9e8f, 9e8f}));
    t.command("Command42");
    t.command("Command44");
    const ScaleRect out = t.pic.scale();
    ASSERT_LT(out.left + out.width / 50, -CoordinateBound) << "the precondition: the view reaches far beyond";
    ASSERT_LT(out.top + out.height / 50, -CoordinateBound);
    t.command("Command43");
    t.press(out.left + out.width / 100, out.top + out.height / 100);
    t.press(out.left + out.width / 50, out.top + out.height / 50);
    EXPECT_EQ(s.ui.entry, ZoomWindowBeyondBound);
    EXPECT_TRUE(s.cmd.zoomWindow);
    EXPECT_EQ(t.pic.scale(), out) << "no view came of it";
}

namespace {

// The program on the real surface of an 800 by 600 drawing area, at its
// start view; texts four inches high in the current font.
class ZoomAllOnTheQtSurface : public ::testing::Test {
protected:
    test::TestApp app{false};
    QtSurface pic{800, 600};
    AppState& s = app.s;
    ZoomAllOnTheQtSurface() {
        s.platform.pic1 = &pic;
        formLoad(s);
        recordViewEdges(s);
    }
    void addText(float y, const std::string& text) {
        DrawingObject row = test::shape(Kind::Text, {0, y});
        TextFields<DrawingObject> t{row};
        t.height() = 48;
        t.string() = text;
        t.font() = s.settings.fontName;
        test::add(s, row);
    }
};

} // namespace

// On the real surface, long texts four inches high are about three pixels
// high at the start view, where their widths measure several per cent off.
// One Zoom All frames them as a second one does, and the ink of the longest
// ends inside the drawing area.
TEST_F(ZoomAllOnTheQtSurface, OneZoomAllFitsLongSmallTexts) {
    for (const auto& [y, text] : {std::pair{0.0f, "Living room 14'-6\" x 12'-0\" along the north wall, oak floor"},
                                  std::pair{200.0f, "Kitchen"}, std::pair{400.0f, "Bedroom two, closet to the east"}})
        addText(y, text);
    ASSERT_LT(measuredTextSize(pic, 48), 4) << "the texts are a few pixels high";
    s.routines.commands.at("Command42")(s);
    const ScaleRect first = pic.scale();
    s.routines.commands.at("Command42")(s);
    EXPECT_EQ(pic.scale(), first) << "a second Zoom All frames them alike";
    const QImage img = pic.image().convertToFormat(QImage::Format_RGB32);
    int rightmost = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() - 1; x > rightmost; --x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) rightmost = x;
    EXPECT_GT(rightmost, img.width() / 2) << "the longest text reaches across the area";
    EXPECT_LT(rightmost, img.width() - 2) << "and ends inside it";
}

// A text of 850 characters about a pixel high beside a line 9,000 units
// tall, which frames the height: at its true size the text ends inside the
// view the line gives, at the size that view draws it, a few per cent
// longer, it does not. One Zoom All frames it again at that size, so the text
// as drawn ends inside the view.
TEST_F(ZoomAllOnTheQtSurface, OneZoomAllFramesALongTextAgainByItsWidthAtTheSizeItIsDrawn) {
    std::string text;
    while (text.size() < 850) text += "Room 101, ";
    addText(0, text);
    test::add(s, test::shape(Kind::Line, {0, 0, 0, 9000}));
    s.routines.commands.at("Command42")(s);
    const ScaleRect view = pic.scale();
    ASSERT_LT(measuredTextSize(pic, 48), 2) << "the text is about a pixel high";
    const float drawn = measureTextWidth(s, s.settings.fontName, 48, text);
    EXPECT_LE(drawn, view.left + view.width) << "the text as drawn ends inside the view";
    s.routines.commands.at("Command42")(s);
    EXPECT_EQ(pic.scale(), view) << "a second Zoom All frames it alike";
}
