// The kind headers name what the appenders wrote: each kind made from values
// that all differ, then read back through its view, meaning by meaning. A
// view that reads the wrong slot (a swapped pair, x for y, the arrow size for
// the style) gives a value the drawing was not made from.
#include "model/kinds/angular_dimension.h"
#include "model/kinds/arc.h"
#include "model/kinds/circle.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/ellipse.h"
#include "model/kinds/leader.h"
#include "model/kinds/line.h"
#include "model/kinds/ortho_dimension.h"
#include "model/kinds/point.h"
#include "model/kinds/radial_dimension.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "model/object_table.h"
#include "model/state.h"
#include "support/scripted.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pel;

namespace {

// Point i of the values the rows are made from, each told apart from the
// others, and the numbers beside them.
PointF made(int i) { return {100.0f + static_cast<float>(i), 200.0f + static_cast<float>(i)}; }
// Binary floating point holds 7.5, like 0.25 and 1.75 below, exactly, so the checks can use
// EXPECT_EQ whether a field is kept as float or double. It also matches no coordinate of made(1)
// to made(8), which run from 101 to 108 and from 201 to 208.
constexpr float MadeRadius = 7.5f;
constexpr double MadeStartAngle = 0.25, MadeEndAngle = 1.75;
// Both differ from the text rotation of 30 that the test sets, so a dimension that took its text
// angle from the settings instead of from its appender's argument would fail.
constexpr double MadeAngularTextAngle = 45, MadeOrthoTextAngle = 90;
constexpr float MadeWidth = 77;

// Compares the coordinates one by one and exactly. EXPECT does not stop the test, so a swapped x
// and y shows as two failures, both labelled with the point's name.
void expectAt(const char* what, PointF got, PointF want) {
    EXPECT_EQ(got.x, want.x) << what;
    EXPECT_EQ(got.y, want.y) << what;
}

// What a dimension's or leader's text was made from, whatever its kind.
void expectDimensionText(const DrawingObject& o, const AppState& s, double angle) {
    const DimensionTextFields t{o};
    // The index must agree with the `.text` value in the rows of the table below: made(1) for the
    // ortho dimension, made(2) for the angular one, made(4) for the radial dimension and the
    // leader. A change to one of those needs the same change here.
    const int textPair = o.kind == Kind::OrthoDimension ? 1 : o.kind == Kind::AngularDimension ? 2 : 4;
    expectAt("text point", t.point(), made(textPair));
    // A dimension's text is as high as its arrows, not as the text size setting. The test sets 9
    // for the arrows and 24 for text, so taking the wrong one shows.
    EXPECT_EQ(t.height(), s.settings.arrowSize);
    EXPECT_EQ(t.angle(), angle);
    EXPECT_EQ(t.string(), s.ui.text1);
    EXPECT_EQ(t.font(), "Courier New");
}

// One kind's round trip. `append` must write a single row and leave the table's next index where
// it was, since `check` is handed the row at that index. `kind` only labels failures.
struct Case {
    const char* kind;
    void (*append)(AppState&);
    std::function<void(const DrawingObject&, const AppState&)> check;
};

} // namespace

// Each case runs on an application of its own: the settings are filled in, the appender writes a
// row from them and from the made values, and the kind's view reads that row back. A new kind
// needs a case here whose values differ from one another, or a swapped pair would pass.
TEST(KindFields, NameWhatEachAppenderWrote) {
    const Case cases[] = {
        {"line", [](AppState& s) { appendLine(s, made(1), made(2)); },
         [](const DrawingObject& o, const AppState& s) {
             const LineFields l{o};
             expectAt("start", l.start(), made(1));
             expectAt("end", l.end(), made(2));
         }},
        {"circle", [](AppState& s) { appendCircle(s, made(6), MadeRadius); },
         [](const DrawingObject& o, const AppState& s) {
             const CircleFields c{o};
             expectAt("centre", c.centre(), made(6));
             EXPECT_EQ(c.radius(), MadeRadius);
         }},
        {"arc",
         [](AppState& s) {
             // The four points are made from four indices, so a view that swapped start and end
             // would give 103 where 102 is wanted.
             appendArc(s, {.centre = made(1),
                           .start = made(2),
                           .end = made(3),
                           .middle = made(4),
                           .radius = MadeRadius,
                           .startAngle = MadeStartAngle,
                           .endAngle = MadeEndAngle});
         },
         [](const DrawingObject& o, const AppState& s) {
             const ArcFields a{o};
             expectAt("centre", a.centre(), made(1));
             expectAt("start", a.start(), made(2));
             expectAt("end", a.end(), made(3));
             expectAt("middle", a.middle(), made(4));
             EXPECT_EQ(a.radius(), MadeRadius);
             EXPECT_EQ(a.startAngle(), MadeStartAngle);
             EXPECT_EQ(a.endAngle(), MadeEndAngle);
         }},
        {"ellipse", [](AppState& s) { appendEllipse(s, made(2), made(3), made(6).x); },
         [](const DrawingObject& o, const AppState& s) {
             const EllipseFields e{o};
             // The appender takes the axis end before the centre, so the indices 2 and 3 also pin
             // the order of its two point arguments.
             expectAt("axis end", e.axisEnd(), made(2));
             expectAt("centre", e.centre(), made(3));
             // The ratio is 106 here, which no coordinate of the two points equals. It need not be
             // a plausible ratio, as the test only asks whether it comes back from its own field.
             EXPECT_EQ(e.axisRatio(), made(6).x);
         }},
        {"point", [](AppState& s) { appendPoint(s, made(1)); },
         [](const DrawingObject& o, const AppState& s) { expectAt("position", PointFields{o}.position(), made(1)); }},
        {"text", [](AppState& s) { appendText(s, TextStand::AsSet, made(1), MadeWidth); },
         [](const DrawingObject& o, const AppState& s) {
             const TextFields t{o};
             expectAt("output point", t.outputPoint(), made(1));
             // The insertion point is not an argument: for text appended as set it comes from the
             // command's anchor, (5, 6) here, while the output point is the (101, 201) passed in.
             expectAt("insertion point", t.insertionPoint(), {s.cmd.anchorX, s.cmd.anchorY});
             EXPECT_EQ(t.height(), s.settings.textSize);
             EXPECT_EQ(t.justification(), s.settings.textJustification);
             // The underline is stored as a number, so the setting switched on before the append
             // reads back as 1.
             EXPECT_EQ(t.underline(), 1.0f);
             EXPECT_EQ(t.width(), MadeWidth);
             EXPECT_EQ(t.angle(), s.settings.textRotation);
             EXPECT_EQ(t.string(), s.ui.text1);
             EXPECT_EQ(t.font(), "Courier New");
         }},
        {"ortho dimension",
         [](AppState& s) {
             // The line ends are given with the second point's before the first's. Indices 5 to 8
             // keep the four apart, and the text takes made(1), as expectDimensionText expects for
             // this kind.
             appendOrthoDimension(s, {.firstPoint = made(5),
                                      .secondPoint = made(6),
                                      .lineEndOnSecond = made(7),
                                      .lineEndOnFirst = made(8),
                                      .text = made(1),
                                      .textAngle = MadeOrthoTextAngle});
         },
         [](const DrawingObject& o, const AppState& s) {
             const OrthoDimensionFields d{o};
             expectAt("first point", d.firstPoint(), made(5));
             expectAt("second point", d.secondPoint(), made(6));
             expectAt("line end on second", d.lineEndOnSecond(), made(7));
             expectAt("line end on first", d.lineEndOnFirst(), made(8));
             EXPECT_EQ(d.arrowStyle(), s.settings.arrowStyle);
             EXPECT_EQ(d.arrowSize(), s.settings.arrowSize);
             // This kind offers its arrow size twice, as a float and as a double. Both are
             // checked, so an appender that filled in just one of them would fail.
             EXPECT_EQ(d.arrowSizeAsDouble(), s.settings.arrowSize);
             expectDimensionText(o, s, MadeOrthoTextAngle);
         }},
        {"radial dimension",
         [](AppState& s) {
             // The indices do not run in the order of the names: the shoulder end is made(5) and
             // the arrow tip made(3). Reading one for the other gives 103 instead of 105.
             appendRadialDimension(
                 s,
                 {.centre = made(1), .elbow = made(2), .shoulderEnd = made(5), .arrowTip = made(3), .text = made(4)});
         },
         [](const DrawingObject& o, const AppState& s) {
             const RadialDimensionFields d{o};
             expectAt("centre", d.centre(), made(1));
             expectAt("elbow", d.elbow(), made(2));
             expectAt("shoulder end", d.shoulderEnd(), made(5));
             expectAt("arrow tip", d.arrowTip(), made(3));
             EXPECT_EQ(d.arrowStyle(), s.settings.arrowStyle);
             EXPECT_EQ(d.arrowSize(), s.settings.arrowSize);
             // No text angle is passed for this kind, so its text must lie at 0 and not at the
             // rotation setting of 30.
             expectDimensionText(o, s, 0);
         }},
        {"leader",
         [](AppState& s) {
             appendLeader(s, {.arrowTip = made(1), .elbow = made(2), .shoulderEnd = made(3), .text = made(4)});
         },
         [](const DrawingObject& o, const AppState& s) {
             const LeaderFields d{o};
             expectAt("arrow tip", d.arrowTip(), made(1));
             expectAt("elbow", d.elbow(), made(2));
             expectAt("shoulder end", d.shoulderEnd(), made(3));
             EXPECT_EQ(d.arrowStyle(), s.settings.arrowStyle);
             // A leader's size is read through the double alone; compare the ortho dimension,
             // which is checked through both names.
             EXPECT_EQ(d.arrowSizeAsDouble(), s.settings.arrowSize);
             expectDimensionText(o, s, 0);
         }},
        {"angular dimension",
         [](AppState& s) {
             // The text is made(2) and the arc start made(3), which is why expectDimensionText has
             // a branch of its own for this kind.
             appendAngularDimension(s, {.vertex = made(1),
                                        .firstRayPoint = made(7),
                                        .secondRayPoint = made(8),
                                        .arcStart = made(3),
                                        .text = made(2),
                                        .radius = MadeRadius,
                                        .startAngle = MadeStartAngle,
                                        .endAngle = MadeEndAngle,
                                        .textAngle = MadeAngularTextAngle});
         },
         [](const DrawingObject& o, const AppState& s) {
             const AngularDimensionFields d{o};
             expectAt("vertex", d.vertex(), made(1));
             expectAt("first ray point", d.firstRayPoint(), made(7));
             expectAt("second ray point", d.secondRayPoint(), made(8));
             expectAt("arc start", d.arcStart(), made(3));
             EXPECT_EQ(d.radius(), MadeRadius);
             EXPECT_EQ(d.startAngle(), MadeStartAngle);
             EXPECT_EQ(d.endAngle(), MadeEndAngle);
             // Style 3 and size 9 must differ, because this kind stores them in other fields than
             // the other dimensions do and a mix-up between the two would otherwise go unseen.
             EXPECT_EQ(d.arrowStyle(), s.settings.arrowStyle);
             EXPECT_EQ(d.arrowSize(), s.settings.arrowSize);
             expectDimensionText(o, s, MadeAngularTextAngle);
         }},
    };
    for (const Case& c : cases) {
        // Adds the kind's name to failures inside the helpers too, whose own lines are shared by
        // several kinds.
        SCOPED_TRACE(c.kind);
        test::TestApp app;
        AppState& s = app.s;
        // These must be set before the append, since the appenders copy them into the row. They
        // differ from one another so that one setting stored in place of another is caught; the
        // checks compare with the same state instead of repeating the numbers.
        s.settings.textSize = 24;
        s.settings.textJustification = 2;
        s.settings.textRotation = 30;
        s.settings.arrowStyle = 3;
        s.settings.arrowSize = 9;
        s.cmd.anchorX = 5;
        s.cmd.anchorY = 6;
        s.ui.text1 = "12'-6\"";
        setTextUnderline(s, true);
        s.platform.pic1->setFontName("Courier New");
        c.append(s);
        // The append has not been committed, so the next index still points at the row just
        // written.
        c.check(s.objects[s.objects.nextObjectIndex], s);
    }
}

// A failing comparison of rows prints each by the names its kind's view gives
// its fields, then the fields every row has, then anything else it holds.
TEST(KindFields, AFailingComparisonPrintsTheRowByItsKindsFieldNames) {
    DrawingObject line;
    line.kind = Kind::Line;
    line.x1 = 100;
    line.y1 = 200;
    // 0.1 has no exact float, and the expected text 0.100000001 shows that floats are printed with
    // nine significant digits, enough to tell any two different ones apart. Whole values such as
    // -3 print without decimals.
    line.x2 = 0.1f;
    line.y2 = -3;
    line.layer = 1;
    line.status = Status::On;
    line.colour = Colour::Aqua;
    line.radius = 7; // no name of a line's: shown by its stored one

    DrawingObject text;
    text.kind = Kind::Text;
    text.x1 = 1;
    text.y1 = 2;
    // For text this field is the height, and startAngle below is the text's angle; the expected
    // string shows both under those names.
    text.x2 = 0.25f;
    text.startAngle = 90;
    text.text = "Hall";
    text.fontName = "Sans";
    text.status = Status::Sel;

    DrawingObject angular;
    angular.kind = Kind::AngularDimension;
    angular.lineStyle = 2; // its arrow style, so not shown again as the line style
    angular.textAngle = 45;
    angular.text = "30";

    DrawingObject templ;
    // Such a row is printed with the associate's name first, then the kind it draws, then that
    // kind's own fields: x2 = 5 becomes end=(5, 0).
    templ.kind = Kind::AssociateTemplateFirst; // a line of an associate
    templ.x2 = 5;
    templ.associateName = "door";
    templ.status = Status::Out;

    DrawingObject unknown;
    // No kind has this number, so there are no field names to print by. The row falls back to its
    // stored names and shows y5, which is set, but none of the coordinates left at zero.
    unknown.kind = 99;
    unknown.y5 = 4;

    const struct Case {
        // A reference, so the rows above must outlive the table; as locals of the same test they
        // do.
        const DrawingObject& row;
        const char* printed;
    } cases[] = {
        {line, "Line{start=(100, 200), end=(0.100000001, -3), pickPoint=(0, 0), layer=1, status=On, colour=16776960, "
               "lineStyle=0, radius=7}"},
        {text, "Text{outputPoint=(1, 2), height=0.25, justification=0, underline=0, insertionPoint=(0, 0), width=0, "
               "angle=90, string=\"Hall\", font=\"Sans\", layer=0, status=Sel, colour=0, lineStyle=0}"},
        {angular, "AngularDimension{vertex=(0, 0), firstRayPoint=(0, 0), secondRayPoint=(0, 0), arcStart=(0, 0), "
                  "radius=0, startAngle=0, endAngle=0, arrowStyle=2, arrowSize=0, textPoint=(0, 0), textHeight=0, "
                  "textAngle=45, text=\"30\", font=\"\", layer=0, status=None, colour=0}"},
        {templ, "AssociateTemplate{associateName=\"door\", drawnKind=Line, start=(0, 0), end=(5, 0), "
                "pickPoint=(0, 0), layer=0, status=Out, colour=0, lineStyle=0}"},
        {unknown, "Row{kind=99, layer=0, status=None, colour=0, lineStyle=0, y5=4}"},
    };
    // PrintToString gives the text GoogleTest puts into a failed comparison, so the wording can be
    // checked without making one fail.
    for (const Case& c : cases) EXPECT_EQ(testing::PrintToString(c.row), c.printed);

    // An element of a multi-line has a printer of its own, which shows fields left at zero as
    // well.
    MultiLineElement wall;
    wall.offset = 0.5f;
    wall.colour = 3;
    wall.styleName = "wall";
    EXPECT_EQ(testing::PrintToString(wall), "MultiLineElement{offset=0.5, segmentStart=(0, 0), segmentEnd=(0, 0), "
                                            "colour=3, lineStyle=0, styleName=\"wall\"}");
}
