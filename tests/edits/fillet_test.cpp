// Fillet: the objects picked with Object Select, the Edits menu item, a typed
// radius and the click inside the corner, as a user gives them; the rows,
// records and ending of two lines, a line and an arc in either order, two
// arcs, and the fillets that cannot be made.
#include "core/undo.h"
#include "edit_fixture.h"
#include "edits/cut_kernels.h"
#include "model/angles.h"
#include "support/finite_state.h"

#include <cmath>

namespace pel {
// Found by argument lookup in the assertions.
inline bool operator==(PointF a, PointF b) { return a.x == b.x && a.y == b.y; }
inline std::ostream& operator<<(std::ostream& os, PointF p) { return os << "(" << p.x << ", " << p.y << ")"; }
} // namespace pel

using namespace pel;
using namespace pel::test;

namespace {

struct FilletEdit : Edit {
    // A row picked with Object Select at (x, y), as a user clicks it.
    void pick(float x, float y) {
        command("funkos");
        press(x, y);
    }
    int32_t arc(PointF c, float r, double start, double end) {
        DrawingObject o;
        o.kind = Kind::Arc, o.x1 = c.x, o.y1 = c.y, o.radius = r, o.startAngle = start, o.endAngle = end;
        const PointF a = pointAtAngle(c, r, start), b = pointAtAngle(c, r, end);
        o.x2 = a.x, o.y2 = a.y, o.x3 = b.x, o.y3 = b.y;
        o.colour = Colour::Green, o.lineStyle = 3, o.layer = 2;
        return add(o, false);
    }
    // Fillet chosen, the radius typed (when given) and the click.
    void fillet(PointF click, const char* radius = nullptr) {
        command("editsfillet");
        if (radius) enter(radius);
        press(click.x, click.y);
    }
    std::vector<std::pair<int32_t, UndoAction>> records(int32_t from) const {
        std::vector<std::pair<int32_t, UndoAction>> out;
        for (int32_t p = from; p < s.undo.undoPosition; ++p) out.emplace_back(record(p).objectIndex, record(p).action);
        return out;
    }
};

constexpr auto On = UndoAction::On;
constexpr auto Out = UndoAction::Out;

void expectLine(const DrawingObject& o, PointF from, PointF to, const char* what) {
    EXPECT_EQ(o.kind, Kind::Line) << what;
    EXPECT_EQ(o.status, Status::On) << what;
    expectNear(o.x1, o.y1, from.x, from.y, what, 0.01f);
    expectNear(o.x2, o.y2, to.x, to.y, what, 0.01f);
}

// An arc row that holds together: its end points and mid point on its
// circle at its angles, the mid point halfway along it.
void expectSoundArc(const DrawingObject& o, const char* what) {
    EXPECT_EQ(o.kind, Kind::Arc) << what;
    const PointF c{o.x1, o.y1};
    const PointF start = pointAtAngle(c, o.radius, o.startAngle), end = pointAtAngle(c, o.radius, o.endAngle);
    const PointF mid = pointAtAngle(c, o.radius, middleAngle(o.startAngle, o.endAngle));
    expectNear(o.x2, o.y2, start.x, start.y, what, 0.01f);
    expectNear(o.x3, o.y3, end.x, end.y, what, 0.01f);
    expectNear(o.x4, o.y4, mid.x, mid.y, what, 0.01f);
}

} // namespace

TEST(Fillet, TwoLinesOfAnLGetAQuarterArcAndAreCutToItsTangentPoints) {
    FilletEdit e;
    AppState& s = e.s;
    const int32_t third = e.line(0, 500, 1000, 500, false);
    const int32_t a = e.line(0, 0, 1000, 0, false);
    const int32_t b = e.line(0, 0, 0, 1000, false);
    e.pick(500, 501); // a third selected object, lower than the two
    e.pick(900, 1);
    e.pick(1, 900);
    e.command("editsfillet");
    EXPECT_EQ(s.cmd.step, 1);
    EXPECT_TRUE(s.cmd.editHoldsSelection);
    EXPECT_EQ(s.cmd.stepPrompt, "(Enter new radius (6) or click near inside of radius:");
    e.enter("0");
    EXPECT_EQ(s.settings.filletRadius, 72) << "no arc has a radius of 0";
    e.enter("6");
    const int32_t position = s.undo.undoPosition, group = s.undo.undoGroup;
    e.press(100, 100);

    ASSERT_EQ(e.rows(), 6);
    const DrawingObject& arc = e.row(4);
    EXPECT_EQ(arc.kind, Kind::Arc);
    EXPECT_EQ((PointF{arc.x1, arc.y1}), (PointF{72, 72})) << "the exact corner of two offsets along the axes";
    EXPECT_EQ(arc.radius, 72);
    EXPECT_EQ(arc.startAngle, HalfPi) << "the shorter way round";
    EXPECT_EQ(arc.endAngle, Pi);
    EXPECT_EQ((PointF{arc.x2, arc.y2}), (PointF{72, 0}));
    EXPECT_EQ((PointF{arc.x3, arc.y3}), (PointF{0, 72}));
    expectSoundArc(arc, "fillet arc");
    EXPECT_EQ(arc.colour, Colour::Red);
    EXPECT_EQ(arc.layer, e.row(b).layer) << "the first object's";
    expectLine(e.row(5), {72, 0}, {1000, 0}, "the second object, from its tangent point");
    expectLine(e.row(6), {0, 72}, {0, 1000}, "the first object, from its tangent point");
    EXPECT_EQ(e.records(position),
              (std::vector<std::pair<int32_t, UndoAction>>{{4, On}, {5, On}, {a, Out}, {6, On}, {b, Out}}));
    EXPECT_EQ(s.undo.undoGroup, group + 1);
    for (int p = position; p < s.undo.undoPosition; ++p) EXPECT_EQ(e.record(p).group, group);

    EXPECT_EQ(e.row(third).status, Status::On) << "only the two highest rows are filleted";
    EXPECT_EQ(e.row(third).x1, 0);
    EXPECT_EQ(e.countStatus(Status::Sel), 0);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.cmd.currentFunction, "Object Select");
    EXPECT_FALSE(s.cmd.editHoldsSelection);

    undo(s);
    EXPECT_EQ(e.row(a).status, Status::On);
    EXPECT_EQ(e.row(b).status, Status::On);
    for (int32_t i = 4; i <= 6; ++i) EXPECT_EQ(e.row(i).status, Status::Out) << i;
}

// The L of two lines in other shapes: which end each line keeps, lengthened
// or cut, and a line too short to be worth replacing.
TEST(Fillet, TwoLinesKeepTheEndsTheirPicksShow) {
    struct Case {
        const char* what;
        PointF a1, a2, pickA;                     // the lower row
        PointF b1, b2, pickB;                     // the higher row, the first object
        std::vector<std::array<PointF, 2>> lines; // the new lines after the fillet arc
        std::vector<int32_t> retired;             // of rows 1 (a) and 2 (b)
    };
    const Case cases[] = {
        {"both lines stop short of the corner and are lengthened",
         {1000, 0},
         {200, 0},
         {600, 1},
         {0, 1000},
         {0, 200},
         {1, 600},
         {{PointF{72, 0}, PointF{1000, 0}}, {PointF{0, 72}, PointF{0, 1000}}},
         {1, 2}},
        {"a start facing the corner across a gap: the tangent point is the centre's foot",
         {200, 0},
         {1000, 0},
         {600, 1},
         {0, 200},
         {0, 1000},
         {1, 600},
         {{PointF{72, 0}, PointF{1000, 0}}, {PointF{0, 72}, PointF{0, 1000}}},
         {1, 2}},
        {"a pick between the start and the tangent point keeps the start",
         {0, 0},
         {1000, 0},
         {30, 1},
         {0, 0},
         {0, 1000},
         {1, 900},
         {{PointF{72, 0}, PointF{0, 0}}, {PointF{0, 72}, PointF{0, 1000}}},
         {1, 2}},
        {"a kept end under one unit from its tangent point: that line stays",
         {0, 0},
         {72.5f, 0},
         {72.3f, 1},
         {0, 0},
         {0, 1000},
         {1, 900},
         {{PointF{0, 72}, PointF{0, 1000}}},
         {2}},
    };
    for (const Case& c : cases) {
        FilletEdit e;
        e.line(c.a1.x, c.a1.y, c.a2.x, c.a2.y, false);
        e.line(c.b1.x, c.b1.y, c.b2.x, c.b2.y, false);
        e.pick(c.pickA.x, c.pickA.y);
        e.pick(c.pickB.x, c.pickB.y);
        const int32_t position = e.s.undo.undoPosition;
        e.fillet({100, 100});
        ASSERT_EQ(e.rows(), 3 + static_cast<int32_t>(c.lines.size())) << c.what;
        EXPECT_EQ((PointF{e.row(3).x1, e.row(3).y1}), (PointF{72, 72})) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i)
            expectLine(e.row(4 + static_cast<int32_t>(i)), c.lines[i][0], c.lines[i][1], c.what);
        int32_t retired = 0;
        for (const auto& [row, action] : e.records(position)) retired += action == Out;
        EXPECT_EQ(retired, static_cast<int32_t>(c.retired.size())) << c.what;
        for (int32_t r : c.retired) EXPECT_EQ(e.row(r).status, Status::Out) << c.what;
        EXPECT_EQ(e.countStatus(Status::Sel), 0) << c.what;
    }
}

// A vertical line beside the top of an arc's circle, clicked between them
// outside the circle: the same rows whichever of the two is the higher row.
TEST(Fillet, ALineAndAnArcInEitherOrder) {
    for (bool arcFirst : {false, true}) {
        FilletEdit e;
        AppState& s = e.s;
        // The centre lies 24 from the line and 124 from the arc's centre; the
        // arc's piece beyond the tangent point sweeps about half a turn, so
        // the middle of its chord lies about on the centre.
        const float y = -std::sqrt(124.0f * 124 - 86 * 86);
        const PointF ta{86 * 100 / 124.0f, y * 100 / 124}, tl{110, y};
        const double end = *angleAbout({0, 0}, ta) + 3.14159265;
        int32_t line = 0, arc = 0;
        if (arcFirst) line = e.line(110, -300, 110, 0, false), arc = e.arc({0, 0}, 100, 0, end);
        else arc = e.arc({0, 0}, 100, 0, end), line = e.line(110, -300, 110, 0, false);
        e.pick(109, -200);
        e.pick(0, -99);
        const int32_t position = s.undo.undoPosition;
        e.fillet({100, -60}, "2");
        SCOPED_TRACE(arcFirst ? "arc first" : "line first");
        ASSERT_EQ(e.rows(), 5);
        const DrawingObject& fillet = e.row(3);
        expectNear(fillet.x1, fillet.y1, 86, y, "the centre");
        EXPECT_EQ(fillet.radius, 24);
        EXPECT_EQ(fillet.colour, Colour::Red) << "the line's attributes";
        expectSoundArc(fillet, "fillet arc");
        EXPECT_LT(ccwSweep(fillet.startAngle, fillet.endAngle), Pi);
        expectLine(e.row(4), {110, -300}, tl, "the line keeps the end away from the fillet");
        const DrawingObject& piece = e.row(5);
        EXPECT_EQ(piece.colour, Colour::Green);
        EXPECT_EQ(piece.lineStyle, 3);
        EXPECT_EQ(piece.radius, 100);
        EXPECT_NEAR(piece.startAngle, *angleAbout({0, 0}, ta), 1e-6) << "from the tangent point, the pick's side";
        EXPECT_EQ(piece.endAngle, end);
        expectSoundArc(piece, "arc piece");
        EXPECT_EQ(e.records(position),
                  (std::vector<std::pair<int32_t, UndoAction>>{{3, On}, {4, On}, {line, Out}, {5, On}, {arc, Out}}));
    }
}

TEST(Fillet, TwoArcsFromOutsideEachKeepThePieceItWasPickedOn) {
    FilletEdit e;
    AppState& s = e.s;
    const int32_t a2 = e.arc({300, 0}, 100, 0, Pi);
    const int32_t a1 = e.arc({0, 0}, 100, 0, Pi);
    const PointF k2 = pointAtAngle({300, 0}, 100, 0.5), k1 = pointAtAngle({0, 0}, 100, 2.5);
    // The higher row first: a press writes the pick point of every object
    // that is the nearest so far, which the lower row would be.
    e.pick(k1.x, k1.y - 1);
    e.pick(k2.x, k2.y - 1);
    const int32_t position = s.undo.undoPosition;
    e.fillet({150, -50}, "5");
    ASSERT_EQ(e.rows(), 5);
    const float y = -std::sqrt(160.0f * 160 - 150 * 150);
    const DrawingObject& fillet = e.row(3);
    expectNear(fillet.x1, fillet.y1, 150, y, "the crossing of the offset circles nearer the click");
    expectSoundArc(fillet, "fillet arc");
    EXPECT_EQ(fillet.colour, Colour::Green);
    const double t = std::atan(-y * 100 / 160 / 93.75);
    const DrawingObject& piece2 = e.row(4);
    EXPECT_EQ(piece2.startAngle, 0) << "picked between its start and the tangent point";
    EXPECT_NEAR(piece2.endAngle, Pi - t, 1e-5);
    expectSoundArc(piece2, "second arc");
    const DrawingObject& piece1 = e.row(5);
    EXPECT_NEAR(piece1.startAngle, t, 1e-5);
    EXPECT_EQ(piece1.endAngle, Pi) << "picked beyond the tangent point";
    expectSoundArc(piece1, "first arc");
    EXPECT_EQ(e.records(position),
              (std::vector<std::pair<int32_t, UndoAction>>{{3, On}, {4, On}, {a2, Out}, {5, On}, {a1, Out}}));

    undo(s);
    EXPECT_EQ(e.row(a1).status, Status::On);
    EXPECT_EQ(e.row(a2).status, Status::On);
}

// Whatever cannot be filleted leaves the rows and the ring as they were; the
// selection is dropped and the base function is back.
TEST(Fillet, NoFilletLeavesTheDrawingAsItWas) {
    struct Case {
        const char* what;
        void (*build)(FilletEdit&);
        PointF click;
        const char* radius;
    };
    const Case cases[] = {
        {"a line and a circle",
         [](FilletEdit& e) {
             e.line(0, 0, 1000, 0, false);
             DrawingObject c;
             c.kind = Kind::Circle, c.x1 = 500, c.y1 = 300, c.radius = 100;
             e.add(c, false);
             e.pick(500, 1);
             e.pick(500, 201);
         },
         {300, 100},
         nullptr},
        {"one object",
         [](FilletEdit& e) {
             e.line(0, 0, 1000, 0, false);
             e.pick(500, 1);
         },
         {300, 100},
         nullptr},
        {"parallel lines",
         [](FilletEdit& e) {
             e.line(0, 0, 1000, 0, false);
             e.line(0, 300, 1000, 300, false);
             e.pick(500, 1);
             e.pick(500, 299);
         },
         {500, 150},
         nullptr},
        {"an offset line that misses the offset circle",
         [](FilletEdit& e) {
             e.arc({0, 0}, 100, 0, Pi);
             e.line(110, -300, 110, 0, false);
             e.pick(0, -99);
             e.pick(109, -200);
         },
         {60, -50},
         "2"},
        {"offset circles that do not meet",
         [](FilletEdit& e) {
             e.arc({0, 0}, 100, 0, Pi);
             e.arc({1000, 0}, 100, 0, Pi);
             e.pick(0, -99);
             e.pick(1000, -99);
         },
         {500, -50},
         "1"},
        {"concentric arcs",
         [](FilletEdit& e) {
             e.arc({0, 0}, 100, 0, Pi);
             e.arc({0, 0}, 200, 0, Pi);
             e.pick(0, -99);
             e.pick(0, -199);
         },
         {0, -150},
         "1"},
        {"an offset radius of zero",
         [](FilletEdit& e) {
             e.arc({0, 0}, 96, 0, Pi);
             e.line(50, -300, 50, 0, false);
             e.pick(0, -95);
             e.pick(49, -200);
         },
         {30, -20},
         "8"},
        {"lines selected without being picked",
         [](FilletEdit& e) {
             e.line(0, 0, 1000, 0);
             e.line(0, 0, 0, 1000);
         },
         {100, 100},
         nullptr},
    };
    for (const Case& c : cases) {
        FilletEdit e;
        AppState& s = e.s;
        s.cmd.baseFunction = s.cmd.currentFunction = s.cmd.lastBaseFunction = "Object Select";
        c.build(e);
        std::vector<DrawingObject> before(s.objects.rows.begin(), s.objects.rows.begin() + s.objects.nextObjectIndex);
        for (DrawingObject& o : before)
            if (o.status == Status::Sel) o.status = Status::On;
        const int32_t position = s.undo.undoPosition;
        e.fillet(c.click, c.radius);
        EXPECT_EQ(
            std::vector<DrawingObject>(s.objects.rows.begin(), s.objects.rows.begin() + s.objects.nextObjectIndex),
            before)
            << c.what;
        EXPECT_EQ(s.undo.undoPosition, position) << c.what;
        EXPECT_EQ(s.cmd.step, 0) << c.what;
        EXPECT_EQ(s.cmd.currentFunction, "Object Select") << c.what;
        EXPECT_EQ(e.dialogs().messages.size(), 0u) << c.what << ": no message";
        EXPECT_TRUE(numbersOutOfBound(s).empty()) << c.what;
    }
}

// Two rows short of room, and a table with its last row written: the
// fillet is refused whole and its ending stays within the table.
TEST(Fillet, AFullDrawingTakesNoPartOfTheFillet) {
    for (int32_t freeRows : {2, 0}) {
        FilletEdit e;
        AppState& s = e.s;
        s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1 - freeRows;
        e.line(0, 0, 1000, 0, false);
        e.line(0, 0, 0, 1000, false);
        e.pick(900, 1);
        e.pick(1, 900);
        const int32_t position = s.undo.undoPosition;
        e.fillet({100, 100});
        EXPECT_EQ(s.objects.freeRows(), freeRows);
        EXPECT_EQ(s.undo.undoPosition, position);
        EXPECT_EQ(e.countStatus(Status::Out), 0);
        EXPECT_EQ(e.countStatus(Status::Sel), 0);
        ASSERT_EQ(e.dialogs().messages.size(), 1u);
        EXPECT_EQ(e.dialogs().messages[0].text, DrawingFullMessage);
    }
}
