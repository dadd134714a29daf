// A DXF file opened as the drawing: objects in drawing units, texts at their
// corner and justified by a fixed measurer, bulges as arcs, inserts as hatch
// runs, the settings, layers and view that follow, and what does not fit.
#include "dxf_support.h"
#include "layers_in_turn.h"
#include "support/file_calls.h"
#include "support/numbered.h"
#include "support/undo_step.h"

#include "files/drawing_file.h"
#include "files/file_test_support.h"

#include "dxf/dxf_inserts.h"
#include "files/drawing_file.h"
#include "model/angles.h"
#include "model/kinds/circle.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "snapselect/window_corners.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

using namespace pel;
using test::Pairs;

namespace {

// The quiet surface measures 0.6 of the height per character in any view.
constexpr float CharWidth = 0.6f;

std::vector<DrawingObject> imported(const Pairs& entities) {
    test::TestApp app;
    EXPECT_TRUE(test::importPairs(app.s, test::entitiesSection(entities)).ok());
    return test::objectRows(app.s);
}

DrawingObject importedOne(const Pairs& entities) {
    const auto rows = imported(entities);
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? DrawingObject{} : rows[0];
}

#define EXPECT_POINT(x, y, ex, ey, tol)                                                                                \
    do {                                                                                                               \
        EXPECT_NEAR(x, ex, tol);                                                                                       \
        EXPECT_NEAR(y, ey, tol);                                                                                       \
    } while (0)

} // namespace

TEST(DxfConversion, LinesCirclesArcsAndEllipsesInDrawingUnits) {
    const DrawingObject line = importedOne({{0, "LINE"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}});
    EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2), std::make_tuple(12.f, -24.f, 36.f, -48.f));

    const DrawingObject circle = importedOne({{0, "CIRCLE"}, {10, "1"}, {20, "1"}, {40, "0.5"}});
    EXPECT_EQ(std::tie(circle.x1, circle.y1, circle.radius), std::make_tuple(12.f, -12.f, 6.f));

    const DrawingObject arc = importedOne({{0, "ARC"}, {40, "1"}, {50, "0"}, {51, "90"}});
    EXPECT_EQ(std::tie(arc.x1, arc.y1, arc.radius, arc.x2, arc.y2), std::make_tuple(0.f, 0.f, 12.f, 12.f, 0.f));
    EXPECT_POINT(arc.x3, arc.y3, 0, -12, 1e-3);
    EXPECT_POINT(arc.x4, arc.y4, 8.485, -8.485, 1e-3);
    // From 270 to 90 degrees the mid angle passes a whole turn and comes back
    // to about 0: the mid point lies right of the centre.
    const DrawingObject back = importedOne({{0, "ARC"}, {40, "1"}, {50, "270"}, {51, "90"}});
    EXPECT_POINT(back.x4, back.y4, 12, 0, 1e-3);

    const DrawingObject ellipse =
        importedOne({{0, "ELLIPSE"}, {10, "2"}, {20, "1"}, {11, "1"}, {21, "0"}, {40, "0.5"}});
    EXPECT_EQ(std::tie(ellipse.x2, ellipse.y2, ellipse.x1, ellipse.y1, ellipse.x3),
              std::make_tuple(24.f, -12.f, 36.f, -12.f, .5f));
}

TEST(DxfConversion, TextsMoveUpFromTheBaselineByTheirHeight) {
    const struct {
        const char* height;
        const char* angle;
        double dx, dy, storedAngle;
    } cases[] = {
        {"0.25", "0", 0, -3, 0},
        {"0.25", "90", -3, 0, 90},
        {"0.25", "45", -2.1213, -2.1213, 45},
        {"1", "100", -11.8177, 2.0838, 100},
        {"1", "-30", 6, -10.3923, 330},
        {"1", "-400", 0, -12, -40},
        {"1", "89", -12, 0, 89},
        {"1", "358.5", 0, -12, 358.5},
    };
    for (const auto& c : cases) {
        const DrawingObject t =
            importedOne({{0, "TEXT"}, {10, "1"}, {20, "2"}, {40, c.height}, {50, c.angle}, {1, "A"}});
        SCOPED_TRACE(c.angle);
        EXPECT_POINT(t.x1, t.y1, 12 + c.dx, -24 + c.dy, 1e-3);
        EXPECT_POINT(t.x4, t.y4, 12 + c.dx, -24 + c.dy, 1e-3);
        EXPECT_EQ(t.startAngle, c.storedAngle);
    }
}

TEST(DxfConversion, TextsAreJustifiedByTheirMeasuredWidth) {
    // Height 12 and five characters: 36 units wide. The second point lies at
    // (120, 0): a left text stands on the first, the others on the second,
    // both points moved up to the text's top, y = -12; a middle text is
    // centred both ways on its point.
    const float w = CharWidth * 12 * 5;
    const struct {
        const char* justification;
        float x1, x4, y1, y2;
    } cases[] = {
        {"0", 0, 0, -12, 0},           {"2", 120 - w, 120, -12, 1}, {"1", 120 - w / 2, 120, -12, 2},
        {"5", 60 - w / 2, 60, -12, 2}, {"3", 0, 120, -12, 3},       {"4", 120 - w / 2, 120, -6, 2},
    };
    for (const auto& c : cases) {
        const DrawingObject t = importedOne(
            {{0, "TEXT"}, {10, "0"}, {20, "0"}, {11, "10"}, {21, "0"}, {40, "1"}, {72, c.justification}, {1, "ABCDE"}});
        EXPECT_NEAR(t.x1, c.x1, 1e-3) << c.justification;
        EXPECT_NEAR(t.x4, c.x4, 1e-3) << c.justification;
        EXPECT_EQ(t.y1, c.y1) << c.justification;
        EXPECT_EQ(t.y2, c.y2);
        EXPECT_NEAR(t.radius, w, 1e-3) << "the width is kept with the text";
        EXPECT_EQ(t.fontName, test::TestApp().s.ui.settsFontName) << "the current font";
    }
    // With one point, or two alike, the baseline runs along the rotation: a
    // right text ends at its point, a centred one is centred on it.
    const DrawingObject lone = importedOne({{0, "TEXT"}, {10, "1"}, {20, "0"}, {40, "1"}, {72, "2"}, {1, "AB"}});
    EXPECT_NEAR(lone.x1, 12 - CharWidth * 12 * 2, 1e-3);
    EXPECT_EQ(lone.y1, -12.f);
    const DrawingObject turned = importedOne(
        {{0, "TEXT"}, {10, "1"}, {20, "0"}, {11, "1"}, {21, "0"}, {40, "1"}, {50, "90"}, {72, "1"}, {1, "AB"}});
    EXPECT_POINT(turned.x1, turned.y1, 12 - 12, CharWidth * 12, 1e-3);
}

TEST(DxfConversion, PolylineSegmentsBecomeLinesOrArcsThroughTheirBulge) {
    const auto segment = [](const char* x2, const char* bulge) {
        return importedOne({{0, "POLYLINE"},
                            {70, "0"},
                            {0, "VERTEX"},
                            {10, "0"},
                            {20, "0"},
                            {42, bulge},
                            {0, "VERTEX"},
                            {10, x2},
                            {20, "0"},
                            {0, "SEQEND"}});
    };
    const DrawingObject ccw = segment("1", "1");
    EXPECT_EQ(ccw.kind, Kind::Arc);
    EXPECT_POINT(ccw.x1, ccw.y1, 6, 0, 1e-4);
    EXPECT_NEAR(ccw.radius, 6, 1e-4);
    EXPECT_NEAR(ccw.startAngle, Pi, 1e-5);
    EXPECT_TRUE(ccw.endAngle < 1e-5 || ccw.endAngle > TwoPi - 1e-5) << ccw.endAngle;
    EXPECT_POINT(ccw.x4, ccw.y4, 6, 6, 1e-3);

    const DrawingObject cw = segment("1", "-1");
    EXPECT_TRUE(cw.startAngle < 1e-5 || cw.startAngle > TwoPi - 1e-5) << cw.startAngle;
    EXPECT_NEAR(cw.endAngle, Pi, 1e-5);
    EXPECT_POINT(cw.x4, cw.y4, 6, -6, 1e-3);

    // No bulge, or one that fixes no circle, keeps the segment straight.
    for (const auto& [x2, bulge] : {std::pair{"1", "0"}, std::pair{"0", "1"}, std::pair{"1", "1e-30"}}) {
        const DrawingObject straight = segment(x2, bulge);
        EXPECT_EQ(straight.kind, Kind::Line) << x2 << " " << bulge;
        EXPECT_EQ(std::tie(straight.x1, straight.y1, straight.y2), std::make_tuple(0.f, 0.f, 0.f));
        EXPECT_EQ(straight.x2, std::stof(x2) * 12);
    }
}

TEST(DxfBulgeArc, CentreRadiusAndDirectionThroughThreePoints) {
    const auto below = bulgeArcThroughThreePoints({0, 0}, {50, 50}, {100, 0});
    ASSERT_TRUE(below);
    EXPECT_POINT(below->cx, below->cy, 50, 0, 1e-3);
    EXPECT_NEAR(below->radius, 50, 1e-3);
    EXPECT_NEAR(below->startAngle, Pi, 1e-5);

    const auto above = bulgeArcThroughThreePoints({0, 0}, {50, -50}, {100, 0});
    ASSERT_TRUE(above);
    EXPECT_NEAR(above->endAngle, Pi, 1e-5);
    EXPECT_TRUE(above->startAngle < 1e-5 || above->startAngle > TwoPi - 1e-5);

    EXPECT_FALSE(bulgeArcThroughThreePoints({0, 0}, {50, 0}, {100, 0})) << "collinear";
    EXPECT_FALSE(bulgeArcThroughThreePoints({3, 3}, {3, 3}, {3, 3})) << "coinciding";
}

TEST(DxfInserts, BlockLinesArePlacedAsHatchRuns) {
    const auto withInsert = [](const Pairs& insert, const char* baseX = "0") {
        test::TestApp app;
        const Pairs blocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "B1"}, {10, baseX},
                              {20, "0"},      {0, "LINE"},   {10, "1"},    {20, "0"}, {11, "2"},
                              {21, "0"},      {0, "ENDBLK"}, {0, "ENDSEC"}};
        EXPECT_TRUE(test::importPairs(app.s, blocks + test::entitiesSection(insert)).ok());
        return test::objectRows(app.s);
    };
    const auto rows = withInsert({{0, "INSERT"}, {2, "B1"}, {10, "10"}, {20, "20"}, {41, "2"}, {42, "1"}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].status, Status::Out) << "the block's line is replaced by its copy";
    EXPECT_EQ(rows[1].status, Status::Out) << "the insert row is retired";
    const DrawingObject& copy = rows[2];
    // A single line is a plain line, no run.
    EXPECT_EQ(std::tie(copy.kind, copy.status, copy.text, copy.dxfTag),
              std::make_tuple(Kind::Line, Status::On, NoName, NoName));
    EXPECT_EQ(std::tie(copy.x1, copy.y1, copy.x2, copy.y2), std::make_tuple(144.f, -240.f, 168.f, -240.f));

    const auto turned = withInsert({{0, "INSERT"}, {2, "B1"}, {10, "10"}, {20, "20"}, {41, "2"}, {50, "90"}});
    EXPECT_POINT(turned[2].x1, turned[2].y1, 120, -264, 1e-3);
    EXPECT_POINT(turned[2].x2, turned[2].y2, 120, -288, 1e-3);

    // The block's base point lands on the insertion point.
    const auto based = withInsert({{0, "INSERT"}, {2, "B1"}, {10, "10"}, {20, "20"}}, "1");
    EXPECT_EQ(std::tie(based[2].x1, based[2].y1, based[2].x2, based[2].y2),
              std::make_tuple(120.f, -240.f, 132.f, -240.f));

    // Two inserts give two runs of the same lines, and so does a name in
    // other letter case; a block no insert uses is not part of the drawing.
    const auto twice =
        withInsert({{0, "INSERT"}, {2, "B1"}, {0, "INSERT"}, {2, "B1"}, {10, "1"}, {0, "INSERT"}, {2, "b1"}});
    ASSERT_EQ(twice.size(), 7u);
    EXPECT_EQ(twice[4].x1, 12.f);
    EXPECT_EQ(twice[5].x1, 24.f);
    EXPECT_EQ(twice[6].x1, 12.f);
    EXPECT_EQ(twice[3].status, Status::Out);
    EXPECT_EQ(withInsert({}), std::vector<DrawingObject>{});
}

namespace {

Pairs block(const std::string& name, const Pairs& entities, const char* baseX = "0") {
    return Pairs{{0, "BLOCK"}, {2, name}, {10, baseX}, {20, "0"}} + entities + Pairs{{0, "ENDBLK"}};
}

Pairs blocksSection(const Pairs& blocks) {
    return Pairs{{0, "SECTION"}, {2, "BLOCKS"}} + blocks + Pairs{{0, "ENDSEC"}};
}

// The rows of the drawing that are shown, in table order.
std::vector<DrawingObject> shown(const AppState& s) {
    std::vector<DrawingObject> out;
    for (const DrawingObject& o : test::objectRows(s))
        if (o.status == Status::On) out.push_back(o);
    return out;
}

} // namespace

TEST(DxfInserts, ASingleLineIsAPlainLineAndMoreAreAHatchRun) {
    test::TestApp app;
    const Pairs first = {{0, "LINE"}, {10, "1"}, {20, "0"}, {11, "2"}, {21, "0"}};
    const Pairs second = {{0, "LINE"}, {10, "3"}, {20, "0"}, {11, "4"}, {21, "0"}};
    const auto open = [&app](const Pairs& lines) {
        EXPECT_TRUE(test::importPairs(app.s, blocksSection(block("B", lines)) +
                                                 test::entitiesSection({{0, "INSERT"}, {2, "B"}, {10, "10"}}))
                        .ok());
        return shown(app.s);
    };
    // Alone, an "Endhatch" would be one no window selects and Save DXF
    // passes over.
    const auto one = open(first);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].text, NoName);
    selectByWindow(app.s, {100, -10, 200, 10});
    EXPECT_EQ(app.s.objects[3].status, Status::Sel) << "a window around the copied line selects it";

    const auto two = open(first + second);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(std::tie(two[0].text, two[1].text), std::make_tuple(std::string("Beginhatch"), std::string("Endhatch")));
}

TEST(DxfInserts, BlocksAreNamedWithoutRegardToCase) {
    const Pairs line{{0, "LINE"}, {10, "1"}, {11, "2"}};
    const struct {
        std::string block, insert; // as the file writes them
        bool copied;
    } cases[] = {
        {"CASEBLK", "caseblk", true},
        {"caseblk", "CaseBlk", true},
        // Letters of Windows-1252: "É" and "é", "Š" and "š".
        {"\xC9"
         "CHELLE",
         "\xE9"
         "chelle",
         true},
        {"\x8A"
         "KODA",
         "\x9A"
         "koda",
         true},
        {"B1", "B2", false},
        {"ECHELLE",
         "\xE9"
         "chelle",
         false},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r =
            test::importPairs(app.s, blocksSection(block(c.block, line)) +
                                         test::entitiesSection({{0, "INSERT"}, {2, c.insert}, {10, "10"}}));
        ASSERT_TRUE(r.ok());
        // The copy at the insert; or nothing, the insert's block not being
        // defined and the block not inserted.
        const std::vector<DrawingObject> rows = shown(app.s);
        ASSERT_EQ(rows.size(), c.copied ? 1u : 0u) << c.insert;
        if (c.copied) {
            EXPECT_EQ(LineFields{rows[0]}.start().x, 132.f) << c.insert;
            EXPECT_EQ(rows[0].text, NoName) << c.insert << ": a single line is no hatch run";
        }
        EXPECT_EQ(r.message.empty(), c.copied) << c.insert;
    }

    // Two definitions whose names differ only in case are one block: the
    // first stands, and neither shows where it is defined.
    test::TestApp app;
    ASSERT_TRUE(test::importPairs(app.s, blocksSection(block("DUP", line) + block("dup", {{0, "LINE"}, {10, "3"}})) +
                                             test::entitiesSection({{0, "INSERT"}, {2, "Dup"}}))
                    .ok());
    const std::vector<DrawingObject> rows = shown(app.s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(LineFields{rows[0]}.start().x, 12.f);
}

TEST(DxfInserts, AnInsertOutOfTheDrawingsPlaneIsLeftOutAndItsBlockShowsNowhere) {
    test::TestApp app;
    const FileResult r = test::importPairs(
        app.s,
        blocksSection(block("B", {{0, "LINE"}, {10, "1"}, {11, "2"}})) +
            test::entitiesSection(
                {{0, "INSERT"}, {2, "b"}, {210, "0.6"}, {220, "0"}, {230, "0.8"}, {0, "LINE"}, {10, "5"}, {11, "6"}}));
    ASSERT_TRUE(r.ok());
    const std::vector<DrawingObject> rows = shown(app.s);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(LineFields{rows[0]}.start().x, 60.f);
    EXPECT_EQ(r.message, "1 entity not lying in the drawing plane was left out. The rest was opened.");
}

namespace {

using Edge = std::array<float, 4>; // file units

// The lines the drawing shows, in table order, in file units.
std::vector<Edge> shownLines(const AppState& s) {
    std::vector<Edge> edges;
    for (const DrawingObject& o : shown(s)) {
        EXPECT_EQ(o.kind, Kind::Line);
        const LineFields line{o};
        edges.push_back({line.start().x / 12, line.start().y / -12, line.end().x / 12, line.end().y / -12});
    }
    return edges;
}

} // namespace

TEST(DxfInserts, ADimensionGoesWithEveryCopyOfTheBlockThatHoldsIt) {
    // DETAIL holds a line and a dimension, whose block *D1 is named in other
    // letter case; *D2's dimension stands in the model, *D2's base point
    // playing no part; no dimension names *D3.
    const Pairs blocks = blocksSection(
        block("*D1", {{0, "LINE"}, {11, "1"}}) +
        block("DETAIL",
              {{0, "LINE"}, {20, "1"}, {11, "1"}, {21, "1"}, {0, "DIMENSION"}, {2, "*d1"}, {10, "7"}, {20, "7"}}) +
        block("*D2", {{0, "LINE"}, {10, "5"}, {20, "5"}, {11, "6"}, {21, "5"}}, "3") +
        block("*D3", {{0, "LINE"}, {10, "9"}, {11, "9"}, {21, "1"}}));
    const Pairs entities = {{0, "INSERT"}, {2, "DETAIL"},    {10, "10"}, {0, "INSERT"},   {2, "DETAIL"},
                            {10, "20"},    {41, "2"},        {42, "2"},  {50, "90"},      {0, "DIMENSION"},
                            {2, "*D2"},    {0, "DIMENSION"}, {2, "*D9"}, {0, "DIMENSION"}};
    test::TestApp app;
    const FileResult r = test::importPairs(app.s, blocks + test::entitiesSection(entities));
    ASSERT_TRUE(r.ok());
    // A dimension whose block the file lacks, or that names none, is not read.
    EXPECT_EQ(r.message, "2 DIMENSION entities were not read. The rest was opened.");
    const std::vector<Edge> lines = shownLines(app.s);
    const std::vector<Edge> expected = {
        {10, 1, 11, 1}, {10, 0, 11, 0}, {18, 0, 18, 2}, {20, 0, 20, 2}, {5, 5, 6, 5},
    };
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(lines[i][k], expected[i][k], 1e-4) << i << " " << k;
}

TEST(DxfImport, TheSheetsEntitiesAndInsertsOfBlocksNotDefinedAreToldOf) {
    const std::string longName = "BAD\x01NAME" + std::string(40, 'X');
    const Pairs sheetLine = {{0, "LINE"}, {67, "1"}, {11, "1"}};
    const auto inserts = [](std::initializer_list<const char*> names) {
        Pairs p;
        for (const char* n : names) p = p + Pairs{{0, "INSERT"}, {2, n}};
        return p;
    };
    const std::string left = ", which the file does not define, ";
    const struct {
        const char* what;
        Pairs blocks, entities;
        std::string message;
    } cases[] = {
        {"a sheet line", {}, sheetLine, "1 entity of the sheet (paper space) was left out."},
        {"two", {}, sheetLine + sheetLine, "2 entities of the sheet (paper space) were left out."},
        {"one insert", {}, inserts({"GHOSTQ"}), "1 insert of the block GHOSTQ" + left + "was left out."},
        // One block, named in two letter cases: as the first insert writes it.
        {"two of one block",
         {},
         inserts({"GHOSTQ", "ghostq"}),
         "2 inserts of the block GHOSTQ" + left + "were left out."},
        {"two blocks", {}, inserts({"A", "B", "A"}), "3 inserts of the blocks A and B" + left + "were left out."},
        {"three blocks", {}, inserts({"A", "B", "C"}), "3 inserts of the blocks A, B and C" + left + "were left out."},
        {"four blocks",
         {},
         inserts({"A", "B", "C", "D"}),
         "4 inserts of the blocks A, B, C and 1 other" + left + "were left out."},
        {"five blocks",
         {},
         inserts({"A", "B", "C", "D", "E"}),
         "5 inserts of the blocks A, B, C and 2 others" + left + "were left out."},
        // Names as the drawing keeps them, no control character, cut short.
        {"a Windows-1252 name",
         {},
         inserts({"\xC9"
                  "CHELLE"}),
         "1 insert of the block \xC3\x89"
         "CHELLE" +
             left + "was left out."},
        {"a long name with a control character",
         {},
         Pairs{{0, "INSERT"}, {2, longName}},
         "1 insert of the block BAD?NAME" + std::string(24, 'X') + "..." + left + "was left out."},
        // In a block inserted twice: one insert of the file; in a block no
        // insert names: none of the drawing's.
        {"in blocks", blocksSection(block("USED", inserts({"GHOSTQ"})) + block("UNUSED", inserts({"OTHER"}))),
         inserts({"USED", "USED"}), "1 insert of the block GHOSTQ" + left + "was left out."},
        {"an insert naming no block", {}, {{0, "INSERT"}, {10, "1"}}, "1 INSERT entity was not read."},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, c.blocks + test::entitiesSection(c.entities));
        ASSERT_TRUE(r.ok()) << c.what;
        EXPECT_EQ(r.message, c.message + " The rest was opened.") << c.what;
        EXPECT_EQ(app.dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(shown(app.s), std::vector<DrawingObject>{}) << c.what;
    }
}

TEST(DxfInserts, EveryMemberOfAnInsertedBlockFollowsIt) {
    // Base point (1, 0): two lines, a circle, an arc, a text, a polyline and
    // an ellipse, the lines apart.
    const Pairs members = {{0, "LINE"},   {10, "1"}, {20, "0"},       {11, "2"},     {21, "0"},      {0, "CIRCLE"},
                           {10, "2"},     {20, "0"}, {40, "0.5"},     {0, "ARC"},    {10, "1"},      {20, "1"},
                           {40, "1"},     {50, "0"}, {51, "90"},      {0, "TEXT"},   {10, "1"},      {20, "0"},
                           {40, "0.25"},  {1, "T"},  {0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"},      {20, "0"},
                           {0, "VERTEX"}, {10, "1"}, {20, "1"},       {0, "SEQEND"}, {0, "ELLIPSE"}, {10, "1"},
                           {20, "0"},     {11, "1"}, {21, "0"},       {40, "0.5"},   {0, "LINE"},    {10, "1"},
                           {20, "1"},     {11, "2"}, {21, "1"}};
    std::string told;
    const auto open = [&](const Pairs& insert) {
        test::TestApp app;
        const FileResult r = test::importPairs(
            app.s, blocksSection(block("B", members, "1")) +
                       test::entitiesSection(Pairs{{0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "20"}} + insert));
        EXPECT_TRUE(r.ok());
        told = r.message;
        return shown(app.s);
    };

    // Twice the size, a quarter turn round: the block's own rows all go
    // out; its lines come back as one hatch run, then the other members.
    const auto turned = open({{41, "2"}, {42, "2"}, {50, "90"}});
    EXPECT_EQ(told, "");
    ASSERT_EQ(turned.size(), 7u);
    const struct {
        int16_t kind;
        std::string text;
        float x1, y1, x2, y2;
    } expected[] = {
        {Kind::Line, "Beginhatch", 120, -240, 120, -264},
        {Kind::Line, "Endhatch", 96, -240, 96, -264},
        {Kind::Circle, NoName, 120, -264, 0, 0},
        {Kind::Arc, NoName, 96, -240, 96, -264},
        {Kind::Text, "T", 114, -240, 6, 0},
        {Kind::Line, NoName, 120, -240, 96, -240},
        {Kind::Ellipse, NoName, 120, -264, 120, -240},
    };
    for (size_t i = 0; i < turned.size(); ++i) {
        const DrawingObject& o = turned[i];
        const auto& e = expected[i];
        EXPECT_EQ(std::tie(o.kind, o.text, o.dxfTag), std::make_tuple(e.kind, e.text, NoName)) << i;
        EXPECT_POINT(o.x1, o.y1, e.x1, e.y1, 1e-3);
        if (e.kind != Kind::Circle) EXPECT_POINT(o.x2, o.y2, e.x2, e.y2, 1e-3);
    }
    EXPECT_FLOAT_EQ(turned[2].radius, 12);
    EXPECT_FLOAT_EQ(turned[3].radius, 24);
    EXPECT_NEAR(turned[3].startAngle, HalfPi, 1e-5);
    EXPECT_NEAR(turned[3].endAngle, Pi, 1e-5);
    EXPECT_NEAR(turned[4].startAngle, 90, 1e-4);
    EXPECT_FLOAT_EQ(turned[6].x3, 0.5f);

    // Unequal scales: the circle an ellipse, the arc at the x scale, and
    // the user told so, the text as high as it stands across its baseline.
    const auto unequal = open({{41, "2"}, {42, "0.5"}});
    EXPECT_EQ(told, "1 arc in an unevenly scaled block was drawn as a circular arc.");
    ASSERT_EQ(unequal.size(), 7u);
    const DrawingObject& circle = unequal[2];
    EXPECT_EQ(std::tie(circle.kind, circle.x2, circle.y2, circle.x1, circle.y1, circle.x3),
              std::make_tuple(Kind::Ellipse, 144.f, -240.f, 156.f, -240.f, .25f));
    const DrawingObject& arc = unequal[3];
    EXPECT_EQ(std::tie(arc.kind, arc.x1, arc.y1, arc.radius), std::make_tuple(Kind::Arc, 120.f, -246.f, 24.f));
    EXPECT_EQ(unequal[4].x2, 1.5f);
}

TEST(DxfInserts, NestedInsertsTakeThePlacementOfEveryLevel) {
    // OUTER holds a line and INNER at (5, 5); INNER the line (0,0)-(1,0).
    const Pairs blocks = block("INNER", {{0, "LINE"}, {11, "1"}}) +
                         block("OUTER", {{0, "LINE"}, {21, "1"}, {0, "INSERT"}, {2, "INNER"}, {10, "5"}, {20, "5"}});
    const struct {
        Pairs scale;
        float inner[4], outer[4]; // file units
    } cases[] = {
        {{}, {105, 105, 106, 105}, {100, 100, 100, 101}},
        {{{41, "2"}, {42, "3"}}, {110, 115, 112, 115}, {100, 100, 100, 103}},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        ASSERT_TRUE(
            test::importPairs(app.s, blocksSection(blocks) +
                                         test::entitiesSection(
                                             Pairs{{0, "INSERT"}, {2, "OUTER"}, {10, "100"}, {20, "100"}} + c.scale))
                .ok());
        const auto rows = shown(app.s);
        ASSERT_EQ(rows.size(), 2u);
        // One run for the insert, nested lines and all, in the order read.
        EXPECT_EQ(std::tie(rows[0].text, rows[1].text),
                  std::make_tuple(std::string("Beginhatch"), std::string("Endhatch")));
        EXPECT_EQ(std::tie(rows[0].x1, rows[0].y1, rows[0].x2, rows[0].y2),
                  std::make_tuple(c.outer[0] * 12, c.outer[1] * -12, c.outer[2] * 12, c.outer[3] * -12));
        EXPECT_EQ(std::tie(rows[1].x1, rows[1].y1, rows[1].x2, rows[1].y2),
                  std::make_tuple(c.inner[0] * 12, c.inner[1] * -12, c.inner[2] * 12, c.inner[3] * -12));
    }

    // A block that inserts itself ends at the nesting bound.
    {
        test::TestApp app;
        ASSERT_TRUE(test::importPairs(
                        app.s, blocksSection(block("X", {{0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "X"}, {10, "1"}})) +
                                   test::entitiesSection({{0, "INSERT"}, {2, "X"}}))
                        .ok());
        const auto rows = shown(app.s);
        ASSERT_EQ(rows.size(), static_cast<size_t>(DxfInserts::MaxDepth));
        for (size_t k = 0; k < rows.size(); ++k) EXPECT_EQ(rows[k].x1, 12.f * static_cast<float>(k)) << k;
    }

    // A block no insert names is not drawn, nor what its inserts would place.
    {
        test::TestApp app;
        ASSERT_TRUE(
            test::importPairs(
                app.s,
                blocksSection(
                    block("LEAF", {{0, "LINE"}, {11, "1"}}) +
                    block("U",
                          {{0, "LINE"}, {21, "1"}, {0, "CIRCLE"}, {40, "1"}, {0, "INSERT"}, {2, "LEAF"}, {10, "3"}})) +
                    test::entitiesSection({}))
                .ok());
        EXPECT_EQ(shown(app.s), std::vector<DrawingObject>{});
    }
}

TEST(DxfInserts, CopiesPastTheLastRowAreCountedNotPlaced) {
    // 2 x 1000 x 1000 copies of a line through two levels: 79,899 copies
    // fill the table, the rest is counted; the blocks' 2,000 rows and the
    // inserts' do not stay, there being no room for them.
    Pairs leaf, many;
    for (int i = 0; i < 1000; ++i) leaf = leaf + Pairs{{0, "LINE"}, {11, "1"}, {21, std::to_string(i)}};
    for (int i = 0; i < 1000; ++i) many = many + Pairs{{0, "INSERT"}, {2, "LEAF"}, {10, std::to_string(i)}};
    test::TestApp app;
    AppState& s = app.s;
    const FileResult r =
        test::importPairs(s, blocksSection(block("LEAF", leaf) + block("MANY", many)) +
                                 test::entitiesSection({{0, "INSERT"}, {2, "MANY"}, {0, "INSERT"}, {2, "MANY"}}));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message,
              "1,920,101 objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.");
    ASSERT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(s.objects[ObjectTable::MaxObjects - 1].text, "Endhatch") << "the run placed ends";
    EXPECT_EQ(std::tie(s.objects[ObjectTable::MaxObjects - 1].x1, s.objects[ObjectTable::MaxObjects - 1].y2),
              std::make_tuple(12.f * 79, -12.f * 898));
}

TEST(DxfInserts, AGridPlacesOneCopyInEachCellItsCountsAndSpacingsMake) {
    // Groups 70 and 71 count the columns and rows, 44 and 45 space them.
    const struct {
        Pairs grid;
        size_t copies;
    } cases[] = {
        {{{70, "3"}, {71, "2"}, {44, "5"}, {45, "4"}}, 6},
        // Spacing 0 would stack the copies of that axis: it counts one.
        {{{70, "3"}, {71, "2"}, {45, "4"}}, 2},
        // A count that is no whole number from 1 to 32767 keeps one.
        {{{70, "0"}, {71, "2"}, {44, "5"}, {45, "4"}}, 2},
        {{{70, "40000"}, {71, "2"}, {44, "5"}, {45, "4"}}, 2},
        {{{70, "2.5"}, {71, "2"}, {44, "5"}, {45, "4"}}, 4},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        ASSERT_TRUE(test::importPairs(app.s, blocksSection(block("B", {{0, "LINE"}, {11, "1"}})) +
                                                 test::entitiesSection(Pairs{{0, "INSERT"}, {2, "B"}} + c.grid))
                        .ok());
        const auto rows = shown(app.s);
        ASSERT_EQ(rows.size(), c.copies) << test::dxfText(c.grid);
        // Each cell is a copy of its own, its single line a plain one.
        for (const DrawingObject& o : rows) EXPECT_EQ(o.text, NoName);
    }
}

TEST(DxfInserts, GridCopiesPastTheLastRowAreCountedNotPlaced) {
    const Pairs leaf = block("LEAF", {{0, "LINE"}, {11, "1"}});
    const struct {
        Pairs blocks, insert;
        std::string leftOut;
        float lastX, lastY; // file units
    } cases[] = {
        // 300 x 300 copies: 79,899 fit.
        {leaf, {{70, "300"}, {71, "300"}, {44, "1"}, {45, "1"}}, "10,101", 98, 266},
        // Counted, not walked: over a thousand million copies.
        {leaf, {{70, "32767"}, {71, "32767"}, {44, "1"}, {45, "1"}}, "1,073,596,390", 14364, 2},
        // 100 rows of a block that holds 1,000 columns.
        {leaf + block("ROW", {{0, "INSERT"}, {2, "LEAF"}, {70, "1000"}, {44, "1"}}),
         {{71, "100"}, {45, "1"}},
         "20,101",
         898,
         79},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        AppState& s = app.s;
        const std::string name = c.blocks.size() == leaf.size() ? "LEAF" : "ROW";
        const Pairs insert = Pairs{{0, "INSERT"}, {2, name}} + c.insert;
        const FileResult r = test::importPairs(s, blocksSection(c.blocks) + test::entitiesSection(insert));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message,
                  c.leftOut +
                      " objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened.");
        ASSERT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
        const DrawingObject& last = s.objects[ObjectTable::MaxObjects - 1];
        EXPECT_EQ(std::tie(last.x1, last.y1), std::make_tuple(12 * c.lastX, -12 * c.lastY)) << c.leftOut;
    }
}

namespace {

Pairs polyline(const char* flags, const Pairs& header, const Pairs& records) {
    return Pairs{{0, "POLYLINE"}, {66, "1"}, {70, flags}} + header + records + Pairs{{0, "SEQEND"}};
}

Pairs corner(int x, int y, const char* flags) {
    return {{0, "VERTEX"}, {10, std::to_string(x)}, {20, std::to_string(y)}, {70, flags}};
}

// A face record: its corner indices, 0 for none.
Pairs face(std::vector<int> corners) {
    Pairs p = {{0, "VERTEX"}, {10, "0"}, {20, "0"}, {70, "128"}};
    for (size_t i = 0; i < corners.size(); ++i)
        if (corners[i] != 0) p.push_back({71 + static_cast<int>(i), std::to_string(corners[i])});
    return p;
}

// The corners of a unit square, as a polyface's vertices.
Pairs square() { return corner(0, 0, "192") + corner(1, 0, "192") + corner(1, 1, "192") + corner(0, 1, "192"); }

} // namespace

TEST(DxfPolylines, PolyfacesAndMeshesBecomeTheLinesOfTheirEdges) {
    const struct {
        const char* name;
        Pairs polyline;
        std::vector<Edge> edges;
        std::string message;
    } cases[] = {
        {"a face of four corners",
         polyline("64", {}, square() + face({1, 2, 3, 4})),
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}},
         ""},
        {"a hidden edge from each negative index",
         polyline("64", {}, square() + face({1, -2, 3, -4})),
         {{0, 0, 1, 0}, {1, 1, 0, 1}},
         ""},
        {"a triangle, and two corners as one edge",
         polyline("64", {}, square() + face({1, 2, 3, 0}) + face({2, 4})),
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}},
         ""},
        // Corners that differ in height alone: an edge seen end-on.
        {"an upright edge",
         polyline("64", {}, square() + corner(1, 0, "192") + face({1, 2, 5})),
         {{0, 0, 1, 0}, {1, 0, 0, 0}},
         ""},
        // An edge two faces share is drawn once, whichever way round they
        // name it and whether or not one of them hides it; another polyface
        // of the same corners draws its own.
        {"two triangles sharing their diagonal",
         polyline("64", {}, square() + face({1, 2, 3}) + face({1, 3, 4}) + face({4, 3, 2, 1})),
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 0, 0}},
         ""},
        {"an edge one face hides and the other shows",
         polyline("64", {}, square() + face({1, 2, -3}) + face({1, 3, 4})),
         {{0, 0, 1, 0}, {1, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 0}},
         ""},
        {"two polyfaces of the same corners",
         polyline("64", {}, square() + face({1, 2})) + polyline("64", {}, square() + face({2, 1})),
         {{0, 0, 1, 0}, {1, 0, 0, 0}},
         ""},
        {"a face of a corner not given, one of one corner, a record of neither",
         polyline("64", {}, square() + face({1, 2, 5}) + face({3}) + corner(7, 7, "64") + face({4, 1, 2})),
         {{0, 1, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}},
         "3 VERTEX entities were not read. The rest was opened."},
        {"a mesh of 2 rows of 3, closed along its rows",
         polyline("48", {{71, "2"}, {72, "3"}},
                  corner(0, 0, "64") + corner(1, 0, "64") + corner(2, 0, "64") + corner(0, 1, "64") +
                      corner(1, 1, "64") + corner(2, 1, "64")),
         {{0, 0, 1, 0},
          {1, 0, 2, 0},
          {2, 0, 0, 0},
          {0, 1, 1, 1},
          {1, 1, 2, 1},
          {2, 1, 0, 1},
          {0, 0, 0, 1},
          {1, 0, 1, 1},
          {2, 0, 2, 1}},
         ""},
        {"a mesh short of its last row, closed along its columns of two",
         polyline("17", {{71, "2"}, {72, "3"}},
                  corner(0, 0, "64") + corner(1, 0, "64") + corner(2, 0, "64") + corner(0, 1, "64") +
                      corner(1, 1, "64")),
         {{0, 0, 1, 0}, {1, 0, 2, 0}},
         "2 VERTEX entities were not read. The rest was opened."},
        // A smoothed mesh's fitted surface (vertices of bit 8), whether it
        // comes before or after its control mesh, is told, not drawn.
        {"a smoothed mesh of 1 row of 2, its fitted surface first",
         polyline("20", {{71, "1"}, {72, "2"}},
                  corner(0, 5, "72") + corner(1, 5, "72") + corner(2, 5, "72") + corner(0, 0, "80") +
                      corner(1, 0, "80")),
         {{0, 0, 1, 0}},
         "1 smoothed mesh of site.dxf was drawn by its control mesh: its fitted surface was left out. The rest was "
         "opened."},
        {"a mesh without its counts",
         polyline("16", {}, corner(0, 0, "64") + corner(1, 0, "64")),
         {},
         "2 VERTEX entities were not read. The rest was opened."},
        // A 3D polyline is its chain, whatever its vertices' flags say.
        {"a 3D polyline",
         polyline("8", {}, corner(0, 0, "32") + corner(1, 0, "32") + corner(1, 1, "192")),
         {{0, 0, 1, 0}, {1, 0, 1, 1}},
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, test::entitiesSection(c.polyline));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(shownLines(app.s), c.edges);
    }
}

// The reader reads no more than its table holds: a block that inserts
// itself twice would make 1,048,575 copies, and a smaller table (as the fuzz
// target gives it) ends them at its last row, as a drawing's does at 79,900.
TEST(DxfInserts, ASmallerTableEndsTheCopiesAtItsLastRow) {
    test::TestApp app;
    AppState& s = app.s;
    s.objects.rows.resize(101);
    const FileResult r = test::importPairs(
        s, blocksSection(block(
               "X", {{0, "LINE"}, {11, "1"}, {0, "INSERT"}, {2, "X"}, {10, "1"}, {0, "INSERT"}, {2, "X"}, {20, "1"}})) +
               test::entitiesSection({{0, "INSERT"}, {2, "X"}}));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message,
              "1,048,476 objects of site.dxf did not fit: a drawing can hold 79,900 objects. 1,048,576 inserts nested "
              "deeper than 20 levels were left out. The block X inserts itself; its copies were cut at 20 levels. The "
              "rest was opened.");
    ASSERT_EQ(s.objects.nextObjectIndex, 101);
    EXPECT_EQ(s.objects[100].kind, Kind::LayerName);
    EXPECT_EQ(s.objects[99].text, "Endhatch");
}

namespace {

// The rows of the table from `from` on that differ from a fresh table's.
std::vector<size_t> rowsLeftBehind(const AppState& s, int32_t from) {
    std::vector<size_t> out;
    for (auto i = static_cast<size_t>(from); i < s.objects.rows.size(); ++i)
        if (!(s.objects.rows[i] == DrawingObject{})) out.push_back(i);
    return out;
}

Pairs lines(int count) {
    Pairs out;
    for (int i = 0; i < count; ++i) out = out + Pairs{{0, "LINE"}, {11, std::to_string(i + 1)}};
    return out;
}

} // namespace

// A file that may fill more than half the table is read into the spare rows,
// which then become the table, and the table's rows the spare. The drawing
// is the one rows read apart give, closed up over the rows left out, and no
// row of an earlier drawing, of a reading refused or of rows left out stays
// past it.
TEST(DxfSpareRows, AFileFillingMuchOfTheTableOpensAsOneReadApart) {
    const Pairs file =
        blocksSection(block("UNUSED", lines(2)) + block("B", {{0, "LINE"}, {11, "3"}, {0, "CIRCLE"}, {40, "1"}})) +
        test::entitiesSection({{0, "LINE"},
                               {11, "4"},
                               {0, "LINE"},
                               {10, "1e30"},
                               {0, "INSERT"},
                               {2, "B"},
                               {10, "5"},
                               {0, "TEXT"},
                               {40, "0.5"},
                               {1, "T"},
                               {0, "INSERT"},
                               {2, "B"},
                               {20, "5"},
                               {0, "CIRCLE"},
                               {40, "2"}});
    test::TestApp apart;
    ASSERT_TRUE(test::importPairs(apart.s, file).ok());
    ASSERT_TRUE(apart.s.spareRows.rows.empty()) << "a drawing's table reads so small a file apart";
    const std::vector<DrawingObject> expected = test::objectRows(apart.s);
    ASSERT_EQ(expected.size(), 11u);

    test::TestApp app;
    AppState& s = app.s;
    s.objects.rows.resize(61);
    ASSERT_TRUE(test::importPairs(s, test::entitiesSection(lines(45))).ok());
    const int32_t longer = s.objects.nextObjectIndex;
    ASSERT_EQ(longer, 47);
    ASSERT_EQ(s.spareRows.rows.size(), 61u);
    ASSERT_TRUE(test::importPairs(s, file).ok());
    EXPECT_EQ(test::objectRows(s), expected);
    EXPECT_EQ(rowsLeftBehind(s, s.objects.nextObjectIndex), std::vector<size_t>{});
    EXPECT_EQ(s.spareRows.used(), static_cast<size_t>(longer) + 1)
        << "the table's rows are the spare, the longer drawing in them";
    EXPECT_EQ(LineFields{s.spareRows.rows[45]}.end().x, 540.f);

    // A file refused after many rows leaves the drawing; what its reading
    // wrote goes at the next open, which reads rows it then leaves out.
    std::string cut = test::dxfFile(test::entitiesSection(lines(55)));
    cut.resize(cut.size() - 30);
    EXPECT_FALSE(test::importBytes(s, cut).ok());
    EXPECT_EQ(test::objectRows(s), expected);
    ASSERT_TRUE(test::importPairs(s, blocksSection(block("UNUSED", lines(30))) + test::entitiesSection(lines(1))).ok());
    EXPECT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(rowsLeftBehind(s, 3), std::vector<size_t>{});

    // A block of more members than the table holds grows the rows read
    // into; the table and the spare keep the table's size.
    ASSERT_TRUE(test::importPairs(s, blocksSection(block("BIG", lines(150))) +
                                         test::entitiesSection({{0, "INSERT"}, {2, "BIG"}}))
                    .ok());
    EXPECT_EQ(s.objects.nextObjectIndex, 61);
    EXPECT_EQ(std::make_pair(s.objects.rows.size(), s.spareRows.rows.size()), std::make_pair(size_t{61}, size_t{61}));
}

// Rows past a drawing are as a fresh table holds them, whichever kind of
// file opened it and whatever opened before: drawings and DXF files, large
// ones read apart into the spare rows and small ones, in turn.
TEST(DxfSpareRows, DrawingsAndDxfFilesOpenedInTurnLeaveTheRowsPastThemAsAFreshTable) {
    const std::filesystem::path dir = test::workFolder();
    const auto drawing = [&dir](const std::string& name, int count) {
        std::string f = test::objectRecord(test::header());
        for (int i = 0; i < count; ++i) {
            const auto x = static_cast<float>(i);
            f += test::objectRecord(test::line(x, 0, x, 10));
        }
        test::writeBytes(dir / name, f);
        return (dir / name).string();
    };
    const auto dxf = [&dir](const std::string& name, int count) {
        std::string f = test::dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
        for (int i = 0; i < count; ++i) f += "  0\r\nLINE\r\n 11\r\n" + std::to_string(i + 1) + "\r\n";
        test::writeBytes(dir / name, f + test::dxfText({{0, "ENDSEC"}, {0, "EOF"}}));
        return (dir / name).string();
    };
    const std::string large = drawing("large.pmd", 50000), small = drawing("small.pmd", 1000);
    const std::string largeDxf = dxf("large.dxf", 60000), smallDxf = dxf("small.dxf", 5000);
    const auto open = [](AppState& s, const std::string& path) {
        return path.ends_with(".dxf") ? importDxf(s, path).ok() : readDrawing(s, path).ok();
    };
    test::TestApp app;
    for (const std::string* path : {&large, &smallDxf, &small, &largeDxf, &large, &largeDxf, &smallDxf, &small}) {
        SCOPED_TRACE(*path);
        ASSERT_TRUE(open(app.s, *path));
        test::TestApp fresh;
        ASSERT_TRUE(open(fresh.s, *path));
        ASSERT_EQ(app.s.objects.nextObjectIndex, fresh.s.objects.nextObjectIndex);
        for (size_t i = 1; i < app.s.objects.rows.size(); ++i)
            ASSERT_EQ(app.s.objects.rows[i], fresh.s.objects.rows[i]) << "row " << i;
    }
}

TEST(DxfFinishing, ATextTooTallForTheSizeBoxesLeavesTheSizesToTheTextsBefore) {
    test::TestApp app;
    AppState& s = app.s;
    const Pairs file =
        test::entitiesSection({{0, "TEXT"}, {40, "0.5"}, {1, "A"}, {0, "TEXT"}, {10, "1"}, {40, "25000000"}, {1, "B"}});
    ASSERT_TRUE(test::importPairs(s, file).ok());
    ASSERT_EQ(s.objects[2].x2, 3e8f) << "the tall text itself is kept";
    EXPECT_EQ(std::tie(s.settings.textSize, s.settings.arrowSize), std::make_tuple(6.f, 6.f));
}

TEST(DxfFinishing, SettingsLayersAndTheSavedMarkFollowTheFile) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.textSize = 48;
    const Pairs file = test::layerTable({"0", "WALLS", "TEXT"}) + test::entitiesSection({{0, "TEXT"},
                                                                                         {8, "TEXT"},
                                                                                         {40, "0.5"},
                                                                                         {1, "A"},
                                                                                         {0, "LINE"},
                                                                                         {8, "WALLS"},
                                                                                         {62, "4"},
                                                                                         {6, "DASHED"},
                                                                                         {11, "1"}});
    ASSERT_TRUE(test::importPairs(s, file).ok());
    EXPECT_EQ(std::tie(s.settings.currentColour, s.settings.currentLineStyle),
              std::make_tuple(Colour::Red, int16_t(1)));
    EXPECT_EQ(std::tie(s.settings.textSize, s.settings.arrowSize), std::make_tuple(6.f, 6.f));
    EXPECT_EQ(s.settings.workingLayer, 0);
    EXPECT_EQ(std::tie(s.ui.setts, s.ui.settsColour), std::make_tuple(std::string("Dash"), Colour::Red));

    // Rows 1, 2 are the objects, then one name row per layer.
    ASSERT_EQ(s.objects.nextObjectIndex, 6);
    for (int l = 0; l < 3; ++l) {
        const DrawingObject& n = s.objects[3 + l];
        EXPECT_EQ(std::tie(n.kind, n.x1, n.status), std::make_tuple(Kind::LayerName, float(l + 2), Status::On));
    }
    EXPECT_EQ(s.objects[5].text, "TEXT");
    EXPECT_EQ(s.file.savedObjectCount, s.objects.nextObjectIndex);
    EXPECT_EQ(s.file.drawingName, "site.pmd");
    EXPECT_EQ(s.ui.label3, "Set Working Layer");
    EXPECT_EQ(s.ui.list1, (std::vector<std::string>{"Yes:Wk :0", "Yes:On :WALLS", "Yes:On :TEXT"}));
    EXPECT_EQ(s.ui.combo3, "Yes:Wk :0");
    EXPECT_EQ(s.layers.layerCount, 3);
    EXPECT_EQ(s.layers.rows[3].line(), "") << "no layer of the old drawing stays behind";
}

TEST(DxfFinishing, AFileWithoutLayersOrObjectsStillMakesADrawing) {
    test::TestApp app;
    AppState& s = app.s;
    s.settings.currentColour = Colour::Purple;
    for (int i = 0; i < 40; ++i) {
        appendLine(s, {}, {});
        s.objects[s.objects.nextObjectIndex].text = "old";
        commitNewRow(s);
    }
    closeUndoStep(s);
    ASSERT_TRUE(test::importPairs(s, test::entitiesSection({})).ok());
    EXPECT_EQ(s.layers.layerCount, 1);
    EXPECT_EQ(s.ui.list1, (std::vector<std::string>{"Yes:Wk :0"}));
    ASSERT_EQ(s.objects.nextObjectIndex, 2);
    EXPECT_EQ(std::tie(s.objects[1].kind, s.objects[1].text), std::make_tuple(Kind::LayerName, std::string("0")));
    EXPECT_EQ(s.objects[2], DrawingObject{}) << "rows of the replaced drawing are cleared";
    EXPECT_EQ(s.settings.currentColour, Colour::Purple) << "no row, no colour taken";
    EXPECT_EQ(s.undo.undoPosition, 0) << "the ring of the old drawing is emptied";
}

TEST(DxfFinishing, WhatDoesNotFitOrHoldsNoDrawableNumberIsLeftOutAndTold) {
    test::TestApp app;
    AppState& s = app.s;
    // 20 block lines and an insert, then lines up to ten rows short of the
    // table less one layer-name row: ten copies fit, ten do not, and the
    // block's rows and the insert's, which the drawing does not show, give
    // way.
    Pairs blocks = {{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "H"}};
    for (int i = 0; i < 20; ++i) blocks = blocks + Pairs{{0, "LINE"}, {11, std::to_string(i)}};
    blocks = blocks + Pairs{{0, "ENDBLK"}, {0, "ENDSEC"}};
    std::string body = test::dxfText(blocks + Pairs{{0, "SECTION"},
                                                    {2, "ENTITIES"},
                                                    {0, "INSERT"},
                                                    {2, "H"},
                                                    {0, "LINE"},
                                                    {10, "1e400"},
                                                    {0, "LINE"},
                                                    {11, "1e9"}});
    const int lines = ObjectTable::MaxObjects - 1 - 10;
    for (int i = 0; i < lines; ++i) body += "  0\r\nLINE\r\n 11\r\n1\r\n";
    body += test::dxfText({{0, "ENDSEC"}, {0, "EOF"}});
    const FileResult r = test::importBytes(s, body);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects + 1);
    EXPECT_EQ(s.objects[ObjectTable::MaxObjects].kind, Kind::LayerName);
    EXPECT_EQ(r.message, "10 objects of site.dxf did not fit: a drawing can hold 79,900 objects. 2 entities of "
                         "site.dxf held numbers no drawing can hold. The rest was opened.");
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, r.message);
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) ASSERT_TRUE(rowWithinBound(s.objects[i])) << i;
}

TEST(DxfFinishing, NumbersNoDrawingHoldsAndKindsNotReadAreTold) {
    const struct {
        Pairs entities;
        size_t rows;
        std::string message;
    } cases[] = {
        {{{0, "LINE"}, {0, "CIRCLE"}, {40, "0"}}, 2, ""},
        {{{0, "CIRCLE"}, {40, "-1"}, {0, "LINE"}},
         1,
         "1 entity of site.dxf held numbers no drawing can hold. The rest was opened."},
        {{{0, "ARC"}, {40, "-1"}, {0, "TEXT"}, {40, "-0.5"}, {1, "x"}},
         0,
         "2 entities of site.dxf held numbers no drawing can hold. The rest was opened."},
        // A text of no height (and no style that gives one), or of a height
        // that does not read, and entities whose extrusion does not read:
        // none of them has a place or a size in the drawing, each told in
        // words of its own.
        {{{0, "TEXT"}, {40, "0"}, {1, "x"}, {0, "TEXT"}, {1, "y"}, {0, "LINE"}},
         1,
         "2 texts of site.dxf have no height, and their styles give none: they were left out. The rest was opened."},
        {{{0, "TEXT"}, {1, "y"}, {0, "LINE"}},
         1,
         "1 text of site.dxf has no height, and its style gives none: it was left out. The rest was opened."},
        {{{0, "TEXT"}, {40, "1"}, {1, "x"}, {0, "TEXT"}, {40, "1e"}, {1, "y"}},
         1,
         "1 value of site.dxf could not be read as a number, on line 14: its entity was left out. The rest was "
         "opened."},
        {{{0, "CIRCLE"}, {40, "1"}, {230, "NaN"}, {0, "LINE"}, {220, "-1abc"}, {0, "ARC"}, {40, "1"}},
         1,
         "2 values of site.dxf could not be read as numbers, the first on line 10: their entities were left out. The "
         "rest was opened."},
        {{{0, "LINE"}, {210, "x"}, {0, "TEXT"}, {40, "-1"}, {1, "x"}, {0, "TEXT"}, {1, "y"}},
         0,
         "1 value of site.dxf could not be read as a number, on line 8: its entity was left out. 1 entity of "
         "site.dxf held numbers no drawing can hold. 1 text of site.dxf has no height, and its style gives none: it "
         "was left out. The rest was opened."},
        {{{0, "POINT"}, {0, "LINE"}}, 1, "1 POINT entity was not read. The rest was opened."},
        {{{0, "SPLINE"},
          {0, "MTEXT"},
          {0, "POINT"},
          {0, "NOSUCHKIND"},
          {0, "HATCH"},
          {0, "HATCH"},
          {0, "3DFACE"},
          {0, "TRACE"},
          {0, "XLINE"},
          {0, "RAY"}},
         0,
         "1 SPLINE, 1 MTEXT, 1 POINT, 1 NOSUCHKIND, 2 HATCH, 1 3DFACE and 3 entities of other kinds were not read. "
         "The rest was opened."},
        {{{0, "CIRCLE"}, {40, "-1"}, {0, "LWPOLYLINE"}},
         0,
         "1 entity of site.dxf held numbers no drawing can hold. 1 LWPOLYLINE entity was not read. The rest was "
         "opened."},
        // Entities in a plane tilted against the drawing's.
        {{{0, "CIRCLE"}, {40, "1"}, {210, "0"}, {220, "0.6"}, {230, "0.8"}, {0, "LINE"}},
         1,
         "1 entity not lying in the drawing plane was left out. The rest was opened."},
        {{{0, "TEXT"},
          {1, "x"},
          {210, "1"},
          {0, "ARC"},
          {40, "1"},
          {230, "0"},
          {220, "-1"},
          {0, "CIRCLE"},
          {40, "-1"},
          {0, "LWPOLYLINE"}},
         0,
         "1 entity of site.dxf held numbers no drawing can hold. 2 entities not lying in the drawing plane were left "
         "out. 1 LWPOLYLINE entity was not read. The rest was opened."},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(app.s, test::entitiesSection(c.entities));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(app.dialogs.messages.size(), c.message.empty() ? 0u : 1u) << c.message;
        EXPECT_EQ(test::objectRows(app.s).size(), c.rows) << c.message;
    }
}

TEST(DxfFinishing, ACodePageTheReaderDoesNotKnowIsToldOnceWhereItMattered) {
    const std::string unknown = " is not known: its texts were read as Windows-1252.";
    const struct {
        std::string codePage;
        Pairs entities;
        std::string message;
    } cases[] = {
        {"ANSI_9999",
         {{0, "TEXT"},
          {40, "1"},
          {1, "\xC9"
              "bauche"},
          {0, "TEXT"},
          {40, "1"},
          {1, "caf\xE9"}},
         "The code page ANSI_9999 that site.dxf declares" + unknown},
        // Nothing beyond ASCII: nothing was guessed.
        {"ANSI_9999", {{0, "TEXT"}, {40, "1"}, {1, "plain"}}, ""},
        {"ANSI 9999\x01", {{0, "TEXT"}, {40, "1"}, {1, "\xC9"}}, "The code page that site.dxf declares" + unknown},
        {"ANSI_9999",
         {{0, "TEXT"}, {40, "1"}, {1, "\xC9 \\U+0421"}, {0, "LWPOLYLINE"}},
         "1 LWPOLYLINE entity was not read. The rest was opened. The code page ANSI_9999 that site.dxf declares" +
             unknown +
             " 1 character of site.dxf is not in the drawing's code page, Windows-1252, and was read as \"?\"."},
    };
    for (const auto& c : cases) {
        test::TestApp app;
        const FileResult r = test::importPairs(
            app.s, Pairs{{0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, c.codePage}, {0, "ENDSEC"}} +
                       test::entitiesSection(c.entities));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(app.dialogs.messages.size(), c.message.empty() ? 0u : 1u) << c.message;
    }
}

TEST(DxfFinishing, LayersPastTheTableAreLeftOutAndTold) {
    test::TestApp app;
    std::vector<std::string> names;
    for (int i = 0; i < 1002; ++i) names.push_back(test::numbered("L", i));
    const FileResult r =
        test::importPairs(app.s, test::layerTable(names) + test::entitiesSection({{0, "LINE"}, {8, "L999"}}));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(app.s.layers.layerCount, 1000);
    EXPECT_EQ(app.s.objects[1].layer, 999);
    EXPECT_EQ(app.s.objects.nextObjectIndex, 1002) << "one line and a name row for each layer kept";
    EXPECT_EQ(r.message, "2 layers of site.dxf did not fit: a drawing can hold 1,000 layers. The rest was opened.");

    // With room for one layer more, the first name no record names takes
    // it; the others land on "0", and the message counts them.
    test::TestApp more;
    names.resize(999);
    names[0] = "0";
    Pairs lines;
    for (const char* layer : {"A", "B", "b", "C", "L5"}) lines = lines + Pairs{{0, "LINE"}, {8, layer}, {11, "1"}};
    const FileResult named = test::importPairs(more.s, test::layerTable(names) + test::entitiesSection(lines));
    ASSERT_TRUE(named.ok());
    EXPECT_EQ(more.s.layers.layerCount, 1000);
    EXPECT_EQ(more.s.layers.rows[999].layerName, "A");
    std::vector<int16_t> layers;
    for (const DrawingObject& o : test::objectRows(more.s)) layers.push_back(o.layer);
    EXPECT_EQ(layers, (std::vector<int16_t>{999, 0, 0, 0, 5}));
    EXPECT_EQ(named.message, "2 layer names that entities of site.dxf use without a layer record did not fit: a "
                             "drawing can hold 1,000 layers. Their entities are on the layer 0.");
    EXPECT_EQ(named.setAside, 0) << "no entity was left out";
}

// The working layer, the file's first, stays shown where the file turns it
// off or freezes it, and the message says so; the other layers the file
// hides are hidden.
TEST(DxfFinishing, TheWorkingLayerStaysShownWhereTheFileHidesIt) {
    const struct {
        const char* first;
        Pairs state;
        const char* told;
    } cases[] = {
        {"0", {{70, "1"}, {62, "7"}}, "The layer 0 was frozen in the file and is shown: it is the working layer."},
        {"0", {{70, "0"}, {62, "-7"}}, "The layer 0 was off in the file and is shown: it is the working layer."},
        {"FIRST",
         {{70, "1"}, {62, "-1"}},
         "The layer FIRST was off and frozen in the file and is shown: it is the working layer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        test::TestApp app;
        const Pairs file =
            Pairs{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, c.first}} + c.state +
            Pairs{{0, "LAYER"}, {2, "B"}, {62, "-2"}, {0, "ENDTAB"}, {0, "ENDSEC"}} +
            test::entitiesSection({{0, "LINE"}, {8, c.first}, {11, "1"}, {0, "LINE"}, {8, "B"}});
        const FileResult r = test::importPairs(app.s, file);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, std::string("1 layer was off or frozen in the file and is hidden: B. ") + c.told);
        EXPECT_EQ(app.s.ui.list1, (std::vector<std::string>{std::string("Yes:Wk :") + c.first, "Yes:Off:B"}));
        const std::vector<DrawingObject> rows = test::objectRows(app.s);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].status, Status::On);
        EXPECT_EQ(rows[1].status, Status::Off);
    }
}

// A file whose entities name some 60 layers in turn, each in every spelling
// that finds it (or another layer alike but for a blank or a Cyrillic
// capital), in a code page of its own, with a layer named before its
// record, one recorded twice, and a block let go and read again: each row
// shown lands on the layer its name finds when looked up alone, in the
// layer's colour, and the layers come in the order the file brings them.
TEST(DxfLayerNames, EachRowOfAFileNamingManyLayersInTurnLandsOnTheLayerItsNameFinds) {
    test::TestApp app;
    const test::LayersInTurn f = test::layersInTurnFile();
    const FileResult r = test::importBytes(app.s, f.bytes);
    ASSERT_TRUE(r.ok()) << r.message;
    // The characters of the layers' names the drawing cannot hold, each layer
    // counted once however often it is named.
    EXPECT_EQ(r.message, "19 characters of site.dxf are not in the drawing's code page, Windows-1252, and were read "
                         "as \"?\".");
    test::expectEachRowOnItsLayer(app.s, f);

    // The block the file inserts before the library was let go with it and
    // read again once the file was read, after every other row; the one
    // after it was read once.
    DxfScan scan;
    ASSERT_EQ(test::scanText(f.bytes, scan), DxfScanOutcome::Done);
    ASSERT_EQ(scan.blocks.size(), 3u);
    EXPECT_TRUE(scan.blocks[1].letGo);
    EXPECT_EQ(scan.blocks[0].last, static_cast<int32_t>(scan.rows.size()));
    EXPECT_GT(scan.blocks[0].first, scan.blocks[2].last);
}

// A value may be longer than a drawing's text holds (lines are read up to
// three times that, for the "%%%" of the program's own texts): a text or a
// layer name that is longer once read is cut there, told, and the drawing
// saves as any other.
TEST(DxfFinishing, TextsAndLayerNamesLongerThanATextHoldsAreCutAndTold) {
    test::TestApp app;
    const std::string longName(70000, 'L'), longText(65536, 'x');
    const FileResult r = test::importPairs(app.s, test::layerTable({"0", longName}) +
                                                      test::entitiesSection({{0, "TEXT"},
                                                                             {8, longName},
                                                                             {40, "1"},
                                                                             {1, longText},
                                                                             {0, "TEXT"},
                                                                             {40, "1"},
                                                                             {1, std::string(65535 * 3, '%')}}));
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.message, "2 texts or names of site.dxf were longer than the 65,535 characters a text can hold and "
                         "were cut there.");
    EXPECT_EQ(app.s.layers.rows[1].layerName, std::string(65535, 'L'));
    EXPECT_EQ(app.s.objects[1].layer, 1) << "the entity still finds its layer by the name written";
    EXPECT_TRUE(TextFields{app.s.objects[1]}.string() == std::string(65535, 'x'));
    EXPECT_TRUE(TextFields{app.s.objects[2]}.string() == std::string(65535, '%')) << "as long as a text holds";
    EXPECT_TRUE(writeDrawing(app.s, (test::workFolder() / "cut.pmd").string()).ok());
}

TEST(DxfZoom, TheViewFitsTheVisibleObjects) {
    test::TestApp app;
    AppState& s = app.s;
    const auto fit = [&](std::vector<DrawingObject> rows) {
        s.objects.nextObjectIndex = 1;
        for (DrawingObject& o : rows) {
            if (o.status == Status::None) o.status = Status::On;
            s.objects[s.objects.nextObjectIndex++] = o;
        }
        zoomAllObjects(s, false);
        return s.platform.pic1->scale();
    };
    const double q = 609.0 / 617.0;
    const auto line = [](float x1, float y1, float x2, float y2, Status st = Status::On) {
        DrawingObject o;
        o.kind = Kind::Line, o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2, o.status = st;
        return o;
    };
    // The width is rounded halves to even before the fit.
    EXPECT_NEAR(fit({line(0, 0, 100.5f, 0)}).width, 100 * 1.05, 1e-3);
    EXPECT_NEAR(fit({line(0, 0, 101.5f, 0)}).width, 102 * 1.05, 1e-3);
    // Hidden and deleted rows do not widen it; selected ones do. (The whole
    // width fitted to the area's shape makes the height a little larger.)
    const ScaleRect shown = fit({line(0, 0, 0, 100), line(0, 0, 500, 0, Status::Off), line(0, 0, 0, 900, Status::Out)});
    EXPECT_NEAR(shown.height, roundHalfEven(100 * q) / q * 1.05, 1e-3);
    EXPECT_NEAR(shown.width, roundHalfEven(100 * q) * 1.05, 1e-3);
    // 200 high: the width rounds down to 197, below 200 q, so the height stays.
    EXPECT_NEAR(fit({line(0, 0, 0, 100), line(0, 0, 0, 200, Status::Sel)}).height, 210, 1e-3);
    // A text adds its origin, the end of its base line as the drawing area
    // measures it (ten characters 0.6 of the height wide here, not the width
    // the row keeps) and the point one height below.
    DrawingObject text;
    text.kind = Kind::Text, text.x1 = 0, text.y1 = 0, text.x2 = 10, text.radius = 500, text.text = "0123456789";
    const ScaleRect t = fit({text});
    EXPECT_NEAR(t.width, 63, 1e-3);
    EXPECT_NEAR(t.left, -1.5, 1e-3);
    // Everything on one point: the view keeps its size, centred there.
    const ScaleRect before = s.platform.pic1->scale();
    const ScaleRect one = fit({line(50, 60, 50, 60)});
    EXPECT_NEAR(one.width, before.width * 1.05, 1e-2);
    EXPECT_NEAR(one.left + one.width / 2, 50, 1e-2);
    EXPECT_NEAR(one.top + one.height / 2, 60, 1e-2);
    EXPECT_NEAR(one.width / one.height, q, 1e-4);
}

TEST(DxfSettingsDisplay, MarksFollowTheSettings) {
    test::TestApp app;
    AppState& s = app.s;
    const struct {
        const char* units;
        int16_t comma;
        std::vector<std::string> marked;
    } units[] = {
        {"us", 0, {"num1"}}, {"2f", 0, {"num2"}},  {"3i", 0, {"num3"}},          {"br", 0, {"num4"}},
        {"br", 1, {"num5"}}, {"cm", 0, {"num4a"}}, {"mm", 1, {"num4b", "num5"}}, {"xx", 0, {}},
    };
    const std::vector<std::string> items = {"num1", "num2", "num3", "num4", "num4a", "num4b", "num5"};
    for (const auto& u : units) {
        s.settings.unitsCode = u.units;
        s.settings.commaMetric = u.comma;
        showCurrentSettings(s);
        std::vector<std::string> marked;
        for (const std::string& item : items)
            if (s.ui.checked(item)) marked.push_back(item);
        EXPECT_EQ(marked, u.marked) << u.units << u.comma;
    }
    // 1/32 inch marks none of the first three tolerance items and leaves its
    // own mark; an unknown arrow style or line style leaves its group or text.
    s.ui.setChecked("dtol5", true);
    s.settings.dimTolerance = 0.03125f;
    s.settings.arrowStyle = 7;
    s.settings.currentLineStyle = 9;
    s.ui.setts = "Dot";
    s.settings.currentColour = Colour::Yellow;
    showCurrentSettings(s);
    for (const char* item : {"dtol2", "dtol3", "dtol4", "dim3", "dim4", "dim5"})
        EXPECT_FALSE(s.ui.checked(item)) << item;
    EXPECT_TRUE(s.ui.checked("dtol5"));
    EXPECT_EQ(std::tie(s.ui.setts, s.ui.settsColour), std::make_tuple(std::string("Dot"), Colour::Yellow));
    s.settings.dimTolerance = 0.125f;
    s.settings.textJustification = 1;
    showCurrentSettings(s);
    EXPECT_TRUE(s.ui.checked("dtol3"));
    EXPECT_TRUE(s.ui.checked("tk9"));
    EXPECT_FALSE(s.ui.checked("tk7"));
}

namespace {

// Entities written straight into a file's text, as many as a test needs.
std::string repeated(const Pairs& entity, int times) {
    const std::string one = test::dxfText(entity);
    std::string out;
    out.reserve(one.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) out += one;
    return out;
}

std::string blockText(const char* name, const std::string& members) {
    return test::dxfText({{0, "BLOCK"}, {2, name}, {10, "0"}, {20, "0"}}) + members + test::dxfText({{0, "ENDBLK"}});
}

// A file of the blocks and entities given as text.
std::string fileText(const std::string& blocks, const std::string& entities) {
    return test::dxfText({{0, "SECTION"}, {2, "BLOCKS"}}) + blocks +
           test::dxfText({{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}}) + entities +
           test::dxfText({{0, "ENDSEC"}, {0, "EOF"}});
}

const Pairs UnitLine = {{0, "LINE"}, {11, "1"}};

// A file of blocks and entities, the rows it shows and its closing message.
struct OpenCase {
    const char* what;
    std::string blocks, entities;
    size_t shown;
    std::string message;
};

// Opens the file of these blocks and entities and checks its closing
// message; gives back the rows shown. A table of `tableRows` rows, where
// given, holds as many objects less one.
std::vector<DrawingObject> openedShowing(const std::string& blocks, const std::string& entities,
                                         const std::string& message, size_t tableRows = 0) {
    test::TestApp app;
    if (tableRows > 0) app.s.objects.rows.resize(tableRows);
    const FileResult r = test::importBytes(app.s, fileText(blocks, entities));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.message, message);
    return shown(app.s);
}

} // namespace

// Block definitions, inserts that place nothing and rows the drawing never
// shows do not take its room; each count told is the file's.
TEST(DxfLimits, OnlyWhatEndsInTheDrawingTakesItsRoom) {
    const std::string lines = repeated(UnitLine, 20000);
    const std::string ghosts = repeated({{0, "INSERT"}, {2, "GHOST"}}, 70000);
    const std::string notDefined = " inserts of the block GHOST, which the file does not define, were left out.";
    const OpenCase cases[] = {
        {"a block of 70,000 lines that nothing inserts, then 20,000 lines",
         blockText("UNUSED", repeated(UnitLine, 70000)), lines, 20000, ""},
        {"70,000 inserts of a block the file lacks, then 20,000 lines", "", ghosts + lines, 20000,
         "70,000" + notDefined + " The rest was opened."},
        {"100,000 inserts of a block the file lacks", "", repeated({{0, "INSERT"}, {2, "GHOST"}}, 100000), 0,
         "100,000" + notDefined + " The rest was opened."},
        {"a block of 1,000 lines inserted 79 times", blockText("B", repeated(UnitLine, 1000)),
         repeated({{0, "INSERT"}, {2, "B"}}, 79), 79000, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message).size(), c.shown);
    }
}

// The members of blocks nothing inserts take no room from those the drawing
// inserts, wherever they stand in the file, nor do the inserts share the
// members' bound: a table of 60 rows keeps 59 rows of the drawing (the layer
// row is the 60th), the members of the blocks it inserts up to four times
// that, and lets go of the members waiting for their inserts once 59 wait.
// A block let go is read again where the drawing inserts it, and what the
// first reading counted is not counted again.
TEST(DxfLimits, ABlockLibraryNothingInsertsTakesNoRoomFromTheDrawing) {
    const std::string library = blockText("L1", repeated(UnitLine, 30)) + blockText("L2", repeated(UnitLine, 30)) +
                                blockText("L3", repeated(UnitLine, 30)) + blockText("L4", repeated(UnitLine, 30)) +
                                blockText("L5", repeated(UnitLine, 30)) + blockText("L6", repeated(UnitLine, 30)) +
                                blockText("L7", repeated(UnitLine, 30)) + blockText("L8", repeated(UnitLine, 30));
    const std::string seat = blockText("SEAT", repeated(UnitLine, 2));
    const std::string twentySeats = repeated({{0, "INSERT"}, {2, "SEAT"}, {10, "5"}}, 20);
    const std::string didNotFit = " objects of site.dxf did not fit: a drawing can hold 79,900 objects.";
    const Pairs valued = {{0, "INSERT"}, {2, "E"}, {66, "1"}, {0, "ATTRIB"}, {1, "v"}, {40, "1"}, {0, "SEQEND"}};
    const OpenCase cases[] = {
        {"a library of 240 lines, then 20 inserts of a block of 2", library + seat, twentySeats, 40, ""},
        {"that block before the library", seat + library, twentySeats, 40, ""},
        {"the library's first block inserted", library + seat,
         twentySeats + test::dxfText({{0, "INSERT"}, {2, "l1"}, {10, "9"}}), 59,
         "11" + didNotFit + " The rest was opened."},
        {"a block let go inserting another let go, inserted 10 times",
         blockText("INNER", repeated(UnitLine, 2)) + library +
             blockText("OUTER", test::dxfText({{0, "INSERT"}, {2, "INNER"}, {10, "3"}}) + test::dxfText(UnitLine)),
         repeated({{0, "INSERT"}, {2, "OUTER"}}, 10), 30, ""},
        {"a block let go holding an entity of another plane and a kind not read",
         blockText("ODD", test::dxfText({{0, "LINE"}, {11, "1"}, {0, "POINT"}, {0, "CIRCLE"}, {40, "1"}, {210, "1"}})) +
             library,
         test::dxfText({{0, "INSERT"}, {2, "ODD"}}), 1,
         "1 entity not lying in the drawing plane was left out. 1 POINT entity was not read. The rest was opened."},
        {"a block let go holding an invisible line and a kind not read, inserted twice",
         blockText("MARKED", test::dxfText({{0, "LINE"}, {60, "1"}, {11, "1"}, {0, "SOLID"}, {0, "LINE"}, {21, "1"}})) +
             library,
         repeated({{0, "INSERT"}, {2, "MARKED"}}, 2), 2,
         "2 entities of site.dxf are marked invisible and were left out. 1 SOLID entity was not read. The rest was "
         "opened."},
        {"one block of 300 lines inserted once", blockText("BIG", repeated(UnitLine, 300)),
         test::dxfText({{0, "INSERT"}, {2, "BIG"}}), 59, "241" + didNotFit + " The rest was opened."},
        // 59 inserts and their values are kept; each value of the others is
        // told of as the copies it would have made, 6 for a grid of 2 by 3.
        {"240 inserts of an empty block each with a value, the last a grid of 2 by 3", blockText("E", ""),
         repeated(valued, 239) + test::dxfText({{0, "INSERT"},
                                                {2, "E"},
                                                {70, "2"},
                                                {71, "3"},
                                                {44, "1"},
                                                {45, "1"},
                                                {66, "1"},
                                                {0, "ATTRIB"},
                                                {1, "v"},
                                                {40, "1"},
                                                {0, "SEQEND"}}),
         59, "186" + didNotFit + " The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message, 61).size(), c.shown);
    }
}

namespace {

// What an open leaves the user: the rows shown, in order; the rows set "out",
// in any order (a block read again keeps its members after the drawing's);
// the layers and the closing words.
struct Opened {
    bool ok = false;
    std::vector<DrawingObject> shown;
    std::vector<std::string> out, layers;
    std::string message;
};

Opened openedInTableOf(const std::string& bytes, size_t tableRows) {
    test::TestApp app;
    app.s.objects.rows.resize(tableRows);
    const FileResult r = test::importBytes(app.s, bytes);
    Opened o{r.ok(), shown(app.s), {}, {}, r.message};
    for (const DrawingObject& row : test::objectRows(app.s))
        if (row.status != Status::On) o.out.push_back(::testing::PrintToString(row));
    std::sort(o.out.begin(), o.out.end());
    for (int32_t l = 0; l < app.s.layers.layerCount; ++l)
        o.layers.push_back(app.s.layers.rows[static_cast<size_t>(l)].layerName);
    return o;
}

void expectOpenedAlike(const Opened& a, const Opened& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.shown, b.shown);
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(a.layers, b.layers);
    EXPECT_EQ(a.message, b.message);
}

} // namespace

// A block ends where its ENDBLK, the next BLOCK record, a new SECTION or the
// ENDSEC ends it, whether its members wait for the file to show it used or
// are let go and read again: each file opens alike alone, behind a library
// nothing inserts whose last block lacks its ENDBLK (its members let go
// before the blocks after it), and before such a library (the blocks' own
// members let go with it and read again). A table of 61 rows lets go of the
// members waiting once 59 wait; the library holds 240.
TEST(DxfLimits, ABlockEndsWhereverItsMembersWaitedOrWereLetGo) {
    std::string library;
    for (int b = 1; b <= 8; ++b) library += blockText(("LIB" + std::to_string(b)).c_str(), repeated(UnitLine, 30));
    const std::string unterminated = library.substr(0, library.size() - test::dxfText({{0, "ENDBLK"}}).size());
    const auto text = [](const Pairs& p) { return test::dxfText(p); };
    const std::string blockA =
        text({{0, "BLOCK"}, {2, "A"}, {10, "0"}, {20, "0"}, {0, "LINE"}, {11, "1"}, {0, "LINE"}, {8, "W"}, {21, "1"}});
    const std::string blockB = text({{0, "BLOCK"}, {2, "B"}, {10, "0"}, {20, "0"}, {0, "CIRCLE"}, {40, "1"}});
    const std::string endBlock = text({{0, "ENDBLK"}}), endSection = text({{0, "ENDSEC"}});
    const std::string insertBoth = text({{0, "INSERT"},
                                         {2, "A"},
                                         {10, "10"},
                                         {0, "INSERT"},
                                         {2, "B"},
                                         {10, "20"},
                                         {0, "INSERT"},
                                         {2, "B"},
                                         {10, "30"},
                                         {0, "LINE"},
                                         {21, "5"}});
    const std::string insertA = text({{0, "INSERT"}, {2, "A"}, {10, "10"}, {0, "LINE"}, {21, "5"}});
    struct Shape {
        const char* what;
        std::string blocks; // the rest of the BLOCKS section, its ENDSEC where it has one
        std::string entities;
        size_t shown;
        std::string message;
    };
    const Shape shapes[] = {
        {"ENDBLK missing", blockA + blockB + endBlock + endSection, insertBoth, 5, ""},
        {"ENDBLK damaged", blockA + text({{0, "ENDBL"}}) + blockB + endBlock + endSection, insertBoth, 5,
         "1 ENDBL entity was not read. The rest was opened."},
        {"a BLOCK record without a name inside a block, its entities the drawing's",
         blockA + text({{0, "BLOCK"}, {0, "LINE"}, {10, "7"}, {11, "8"}}) + endBlock + endSection, insertA, 4, ""},
        {"a SECTION inside a block, a closed polyline without SEQEND last in it",
         blockA + text({{0, "POLYLINE"},
                        {70, "1"},
                        {0, "VERTEX"},
                        {10, "0"},
                        {0, "VERTEX"},
                        {10, "2"},
                        {0, "VERTEX"},
                        {20, "2"}}),
         insertA, 6, ""},
        {"ENDSEC reached in either block", blockA + blockB + endSection, insertBoth, 5, ""},
        {"a colour number past 16 bits keeps the last that was one, before the block",
         text({{0, "BLOCK"},
               {2, "C"},
               {0, "LINE"},
               {62, "3"},
               {11, "1"},
               {0, "ENDBLK"},
               {0, "BLOCK"},
               {2, "D"},
               {0, "LINE"},
               {62, "70000"},
               {11, "1"},
               {0, "ENDBLK"}}) +
             endSection,
         text({{0, "LINE"}, {62, "5"}, {11, "1"}, {0, "INSERT"}, {2, "D"}}), 2, ""},
        {"a text style and a code page read after the block: its text is left out as of no height, and read as "
         "Windows-1252",
         text({{0, "BLOCK"},  {2, "T"},       {0, "TEXT"},   {7, "TALL"},         {1, "x"},         {0, "TEXT"},
               {40, "1"},     {1, "\xC4"},    {0, "ENDBLK"}, {0, "ENDSEC"},       {0, "SECTION"},   {2, "TABLES"},
               {0, "TABLE"},  {2, "STYLE"},   {0, "STYLE"},  {2, "TALL"},         {40, "2"},        {0, "ENDTAB"},
               {0, "ENDSEC"}, {0, "SECTION"}, {2, "HEADER"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1251"}, {0, "ENDSEC"}}),
         text({{0, "INSERT"}, {2, "T"}}), 1,
         "1 text of site.dxf has no height, and its style gives none: it was left out. The rest was opened."},
        {"an insert of a block the file lacks in a block, another in the drawing: named in file order",
         text({{0, "BLOCK"}, {2, "B"}, {0, "INSERT"}, {2, "GHOST"}, {0, "ENDBLK"}}) + endSection,
         text({{0, "INSERT"}, {2, "B"}, {0, "INSERT"}, {2, "D"}}), 0,
         "2 inserts of the blocks GHOST and D, which the file does not define, were left out. The rest was opened."},
        // A block only a block nothing inserts names is not drawn, and what
        // it holds is not told of, however its members waited.
        {"a chain of blocks nothing inserts, naming a block the file lacks and a kind not read",
         text({{0, "BLOCK"},
               {2, "CHAIN"},
               {0, "INSERT"},
               {2, "LINK"},
               {0, "ENDBLK"},
               {0, "BLOCK"},
               {2, "LINK"},
               {0, "INSERT"},
               {2, "GHOST"},
               {0, "SOLID"},
               {0, "LINE"},
               {11, "1"},
               {0, "ENDBLK"}}) +
             endSection,
         text({{0, "LINE"}, {21, "5"}}), 1, ""},
    };
    const std::string blocksSection = test::dxfText({{0, "SECTION"}, {2, "BLOCKS"}});
    const auto file = [&](const Shape& shape, const std::string& before, const std::string& after) {
        return blocksSection + before + shape.blocks + after + text({{0, "SECTION"}, {2, "ENTITIES"}}) +
               shape.entities + text({{0, "ENDSEC"}, {0, "EOF"}});
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.what);
        const Opened alone = openedInTableOf(file(shape, "", ""), 61);
        EXPECT_TRUE(alone.ok);
        EXPECT_EQ(alone.shown.size(), shape.shown);
        EXPECT_EQ(alone.message, shape.message);
        {
            SCOPED_TRACE("behind a library whose last block lacks its ENDBLK");
            expectOpenedAlike(openedInTableOf(file(shape, unterminated, ""), 61), alone);
        }
        {
            SCOPED_TRACE("before a library");
            expectOpenedAlike(openedInTableOf(file(shape, "", blocksSection + library + endSection), 61), alone);
        }
    }
}

// Files whose inserts would make the walk cost copies times members open at
// once: what places nothing is not walked again for each copy.
TEST(DxfLimits, InsertsThatPlaceNothingCostNothingHoweverOftenTheirBlockIsCopied) {
    const OpenCase cases[] = {
        {"a block of a line and 2,000 inserts of an empty block, as a 300 by 300 grid",
         blockText("EMPTY", "") +
             blockText("G", test::dxfText(UnitLine) + repeated({{0, "INSERT"}, {2, "EMPTY"}}, 2000)),
         test::dxfText({{0, "INSERT"}, {2, "G"}, {70, "300"}, {71, "300"}, {44, "1"}, {45, "1"}}), 79899,
         "10,101 objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened."},
        {"20,000 inserts of a block holding 20,000 inserts of a block the file lacks",
         blockText("H", repeated({{0, "INSERT"}, {2, "GHOST"}}, 20000)), repeated({{0, "INSERT"}, {2, "H"}}, 20000), 0,
         "20,000 inserts of the block GHOST, which the file does not define, were left out. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message).size(), c.shown);
    }
}

// An entity left out for a reason of its own takes no room from those after
// it, and the words tell each once, under its reason: a table of 61 rows
// keeps 59 rows of the drawing, and 80 such entities come before 20 good
// ones.
TEST(DxfLimits, WhatIsLeftOutForItsOwnReasonTakesNoRoom) {
    const std::string lines = repeated(UnitLine, 20);
    const std::string held = " of site.dxf held numbers no drawing can hold. The rest was opened.";
    const std::string oneLine = blockText("B", test::dxfText(UnitLine));
    const OpenCase cases[] = {
        {"80 texts without height, then 20 lines", "", repeated({{0, "TEXT"}, {1, "x"}}, 80) + lines, 20,
         "80 texts of site.dxf have no height, and their styles give none: they were left out. The rest was "
         "opened."},
        {"80 lines at x = 1e30, then 20 lines", "", repeated({{0, "LINE"}, {10, "1e30"}}, 80) + lines, 20,
         "80 entities" + held},
        {"80 circles of a negative radius, then 20 lines", "", repeated({{0, "CIRCLE"}, {40, "-1"}}, 80) + lines, 20,
         "80 entities" + held},
        {"80 inserts at x = 1e30, then 20 in place", oneLine,
         repeated({{0, "INSERT"}, {2, "B"}, {10, "1e30"}}, 80) + repeated({{0, "INSERT"}, {2, "B"}}, 20), 20,
         "80 entities" + held},
        {"80 inserts naming no block, then 20 naming one", oneLine,
         repeated({{0, "INSERT"}, {10, "1"}}, 80) + repeated({{0, "INSERT"}, {2, "B"}}, 20), 20,
         "80 INSERT entities were not read. The rest was opened."},
        {"20 each of texts without height, far lines, invisible lines and points, then 20 lines", "",
         repeated({{0, "TEXT"}, {1, "x"}}, 20) + repeated({{0, "LINE"}, {11, "1e30"}}, 20) +
             repeated({{0, "LINE"}, {60, "1"}, {11, "1"}}, 20) + repeated({{0, "POINT"}}, 20) + lines,
         20,
         "20 entities of site.dxf held numbers no drawing can hold. 20 texts of site.dxf have no height, and their "
         "styles give none: they were left out. 20 entities of site.dxf are marked invisible and were left out. 20 "
         "POINT entities were not read. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message, 61).size(), c.shown);
    }
    // At a drawing's size, and every insert that names no block counted.
    const OpenCase full[] = {
        {"80,000 texts without height, then 20 lines", "", repeated({{0, "TEXT"}, {1, "x"}}, 80000) + lines, 20,
         "80,000 texts of site.dxf have no height, and their styles give none: they were left out. The rest was "
         "opened."},
        {"100,000 inserts naming no block", "", repeated({{0, "INSERT"}, {10, "1"}}, 100000), 0,
         "100,000 INSERT entities were not read. The rest was opened."},
    };
    for (const auto& c : full) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message).size(), c.shown);
    }
}

// Inserts past those the drawing keeps are counted by the names they write
// until the blocks are known. The names of blocks read before them are all
// kept; of the others only the first few, the inserts of the rest counted
// as of blocks the file does not define, so that millions of names take no
// memory each.
TEST(DxfLimits, TheNamesOfInsertsPastTheDrawingsAreKeptWithinABound) {
    std::string names;
    for (int i = 0; i < 360; ++i) names += test::dxfText({{0, "INSERT"}, {2, test::numbered("N", i)}});
    const std::string again = repeated({{0, "INSERT"}, {2, "B"}}, 5) + repeated({{0, "INSERT"}, {2, "N70"}}, 2);
    const std::string text = fileText(blockText("B", test::dxfText(UnitLine)), names + again);

    DxfScan scan;
    ASSERT_EQ(test::scanText(text, scan, 60), DxfScanOutcome::Done);
    EXPECT_EQ(scan.insertsUnkept.size(), static_cast<size_t>(DxfScan::UnkeptNamesKept) + 1) << "and B";
    EXPECT_EQ(scan.insertsUnkept.at("B"), 5);
    EXPECT_EQ(scan.insertsUnkept.at("N70"), 3);
    EXPECT_EQ(scan.insertsUnkeptUnnamed, 360 - 60 - DxfScan::UnkeptNamesKept);

    // N0 to N59 kept, N60 to N159 named, 200 more: the 157 named past the
    // three shown, and the inserts of the rest by themselves.
    openedShowing(blockText("B", test::dxfText(UnitLine)), names + again,
                  "5 objects of site.dxf did not fit: a drawing can hold 79,900 objects. 362 inserts of blocks the "
                  "file does not define were left out: those of the blocks N0, N1, N2 and 157 others, and 200 more "
                  "whose names were not kept. The rest was opened.",
                  61);
}

// Kinds not read are counted by name up to a bound of kinds, and past it
// among the others, as the message counts all but the first few.
TEST(DxfLimits, KindsNotReadAreKeptWithinABound) {
    std::string kinds;
    for (int i = 0; i < 1500; ++i) kinds += test::dxfText({{0, test::numbered("K", i)}});
    DxfScan scan;
    ASSERT_EQ(test::scanText(fileText("", kinds), scan), DxfScanOutcome::Done);
    ASSERT_EQ(scan.kindsNotRead.size(), 1001u);
    EXPECT_EQ(scan.kindsNotRead.back().kind, "");
    EXPECT_EQ(scan.kindsNotRead.back().count, 500);
    openedShowing("", kinds,
                  "1 K0, 1 K1, 1 K2, 1 K3, 1 K4, 1 K5 and 1,494 entities of other kinds were not read. The rest was "
                  "opened.");
}

// Layer names without a record past the layer table are told apart up to a
// bound of names ("0", which their entities land on, among them), and past
// it only counted as more: their entities land on the first layer all the
// same.
TEST(DxfLimits, LayerNamesPastTheTableAreToldApartWithinABound) {
    std::string lines;
    for (int i = 0; i < 12000; ++i) lines += test::dxfText({{0, "LINE"}, {8, test::numbered("L", i)}, {11, "1"}});
    const std::vector<DrawingObject> rows =
        openedShowing("", lines + test::dxfText({{0, "LINE"}, {8, "L11999"}, {11, "1"}}),
                      "More than 8,999 layer names that entities of site.dxf use without a layer record did not "
                      "fit: a drawing can hold 1,000 layers. Their entities are on the layer L0.");
    ASSERT_EQ(rows.size(), 12001u);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const DrawingObject& o) { return o.layer == 0; }), 11002);
}

// A block's name is cut where a text is, in its BLOCK record and in its
// inserts alike, and told.
TEST(DxfLimits, BlockNamesLongerThanATextHoldsAreCutAndTold) {
    const std::string name(70000, 'N');
    const std::vector<DrawingObject> rows =
        openedShowing(blockText(name.c_str(), test::dxfText(UnitLine)), repeated({{0, "INSERT"}, {2, name}}, 2),
                      "3 texts or names of site.dxf were longer than the 65,535 characters a text can hold and were "
                      "cut there.");
    EXPECT_EQ(rows.size(), 2u) << "both copies";
    DxfScan scan;
    ASSERT_EQ(test::scanText(fileText(blockText(name.c_str(), ""), ""), scan), DxfScanOutcome::Done);
    ASSERT_EQ(scan.blocks.size(), 1u);
    EXPECT_EQ(scan.blocks[0].name.size(), MaxFieldBytes);
}

// A drawing of one line open in a table of 60 rows, which an open refused
// must leave as it was, its name too.
class DrawingBefore {
public:
    explicit DrawingBefore(AppState& s) : s_(s) {
        s.objects.rows.resize(61);
        EXPECT_TRUE(test::importPairs(s, test::entitiesSection({{0, "LINE"}, {11, "3"}})).ok());
        rows_ = test::objectRows(s);
        name_ = s.file.drawingName;
    }
    // The open of seats.dxf refused as the file changed while it opened,
    // and the drawing as it was.
    void expectRefusedAndKept(const FileResult& r) const {
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.message, "seats.dxf changed while it was opened. The drawing was left as it was.");
        EXPECT_EQ(test::objectRows(s_), rows_);
        EXPECT_EQ(s_.file.drawingName, name_);
    }

private:
    const AppState& s_;
    std::vector<DrawingObject> rows_;
    std::string name_;
};

// A file written over while it opens, as another program copying a file
// over it does, is refused, whether the blocks read again after the rest
// or the first reading meet the new bytes: the drawing stays as it was,
// never a mix of the two files.
TEST(DxfImport, AFileRewrittenWhileItOpensIsRefusedAndTheDrawingStays) {
    // The library lies farther than the reader's buffer holds, so that the
    // blocks read again are sought in the file.
    const std::string library = blockText("L1", repeated(UnitLine, 3000)) + blockText("L2", repeated(UnitLine, 3000));
    const std::string seats = repeated({{0, "INSERT"}, {2, "SEAT"}, {10, "5"}}, 3);
    const std::string first = fileText(blockText("SEAT", repeated(UnitLine, 2)) + library, seats);
    const std::string second =
        fileText(blockText("SEAT", repeated({{0, "CIRCLE"}, {40, "1"}}, 2)) + library, seats + test::dxfText(UnitLine));
    using When = test::RewrittenWhileRead::When;
    for (const When when : {When::AtFirstSeek, When::AfterFirstRead}) {
        SCOPED_TRACE(when == When::AtFirstSeek ? "at the seek back" : "after the first read");
        test::TestApp app;
        const DrawingBefore before(app.s);
        const auto path = test::workFolder() / "seats.dxf";
        test::writeBytes(path, first);
        test::RewrittenWhileRead calls(path.string(), second, when);
        const test::CallsInForce inForce(calls);
        const FileResult r = importDxf(app.s, path.string());
        EXPECT_TRUE(calls.rewritten);
        before.expectRefusedAndKept(r);
    }
}

// A file another program writes into through a mapping of it while it
// opens keeps its size and times: a block read again that holds other bytes
// than at its first reading tells, wherever the block ended, and the open is
// refused with the drawing kept. What the single pass alone read, changed
// after it, is the file as it was read: that opens.
TEST(DxfImport, AFileWrittenThroughAMappingWhileItOpensIsRefusedByTheBytesOfItsBlocks) {
    const auto seat = [](const char* x) { return repeated({{0, "LINE"}, {11, x}}, 2); };
    const auto seats = [](const char* x) { return repeated({{0, "INSERT"}, {2, "SEAT"}, {10, x}}, 3); };
    const std::string open = test::dxfText({{0, "BLOCK"}, {2, "SEAT"}, {10, "0"}, {20, "0"}});
    // More than the reader's buffer before and after the blocks read again,
    // so that each is sought in the file.
    const std::string library = blockText("L1", repeated(UnitLine, 3000)) + blockText("L2", repeated(UnitLine, 3000));
    const std::string objects =
        test::dxfText({{0, "SECTION"}, {2, "OBJECTS"}, {999, std::string(70000, 'x')}, {0, "ENDSEC"}});
    const struct {
        const char* what;
        std::function<std::string(const std::string& members)> blocks;
        const char *seatX, *insertX; // as the file is written over
        bool refused;
    } cases[] = {
        {"a block ended by its ENDBLK", [&](const std::string& m) { return blockText("SEAT", m) + library; }, "7", "5",
         true},
        {"a block ended by the next BLOCK record", [&](const std::string& m) { return open + m + library; }, "7", "5",
         true},
        {"a block of more members than wait, ended by the ENDSEC",
         [&](const std::string& m) {
             return library + open + m + repeated({{0, "LINE"}, {11, "2"}}, 100);
         },
         "7", "5", true},
        {"only the inserts the single pass read", [&](const std::string& m) { return blockText("SEAT", m) + library; },
         "1", "6", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = [&](const char* seatX, const char* insertX) {
            const std::string text = fileText(c.blocks(seat(seatX)), seats(insertX));
            return text.substr(0, text.size() - test::dxfText({{0, "EOF"}}).size()) + objects +
                   test::dxfText({{0, "EOF"}});
        };
        test::TestApp app;
        const DrawingBefore before(app.s);
        const auto path = test::workFolder() / "seats.dxf";
        test::writeBytes(path, file("1", "5"));
        test::WrittenThroughMapping calls(path.string(), file(c.seatX, c.insertX));
        FileResult r;
        {
            const test::CallsInForce inForce(calls);
            r = importDxf(app.s, path.string());
        }
        EXPECT_TRUE(calls.written);
        EXPECT_TRUE(calls.timesKept) << "the size and times show nothing";
        if (c.refused) {
            before.expectRefusedAndKept(r);
            continue;
        }
        ASSERT_TRUE(r.ok()) << r.message;
        int lines = 0;
        for (const DrawingObject& o : test::visibleRows(app.s)) {
            const LineFields line{o};
            EXPECT_EQ(line.start().x, 60.f) << "each copy at the insert's x the pass read, 5 inches";
            EXPECT_EQ(line.end().x, 72.f);
            ++lines;
        }
        EXPECT_EQ(lines, 6);
    }
}

// An insert whose cells make no copy, its block's members lying too deep,
// is counted but not walked: the walk goes through the cells that place
// something, however many the file's grids hold.
TEST(DxfLimits, CellsThatMakeNoCopiesAreNotWalked) {
    // B1 to B19 each hold a line and insert the next, B19 as a grid of
    // 300 by 300; B20 inserts B21, which lies deeper than 20 levels.
    std::string chain =
        blockText("B21", test::dxfText(UnitLine)) + blockText("B20", test::dxfText({{0, "INSERT"}, {2, "B21"}})) +
        blockText(
            "B19",
            test::dxfText(UnitLine + Pairs{{0, "INSERT"}, {2, "B20"}, {70, "300"}, {71, "300"}, {44, "1"}, {45, "1"}}));
    for (int i = 1; i < 19; ++i)
        chain += blockText(test::numbered("B", i).c_str(),
                           test::dxfText(UnitLine + Pairs{{0, "INSERT"}, {2, test::numbered("B", i + 1)}}));
    DxfScan scan;
    ASSERT_EQ(test::scanText(fileText(chain, test::dxfText({{0, "INSERT"}, {2, "B1"}})), scan), DxfScanOutcome::Done);
    DxfLeftOut leftOut;
    const DxfInserts inserts(scan, leftOut);
    DxfCopies copies;
    const int64_t walked = inserts.place(
        scan.rows, 79900, [](DrawingObject&) { return true; }, copies, leftOut);
    EXPECT_EQ(copies.size(), 19u) << "the lines of B1 to B19";
    EXPECT_EQ(leftOut.cutForDepth, 90000);
    EXPECT_EQ(walked, 19) << "the drawing's insert and those of B2 to B19";
}

// A block that inserts itself four times over and keeps nothing a copy
// shows, only a circle marked invisible, is counted whole and not walked:
// below 20 levels its copies number more than 10^11, each an invisible
// circle told.
TEST(DxfLimits, ABlockInsertingItselfThatKeepsNothingIsCountedNotWalked) {
    Pairs members = {{0, "CIRCLE"}, {40, "1"}, {60, "1"}};
    for (int i = 0; i < 4; ++i) members.push_back({0, "INSERT"}), members.push_back({2, "A"});
    DxfScan scan;
    ASSERT_EQ(test::scanText(fileText(blockText("A", test::dxfText(members)), test::dxfText({{0, "INSERT"}, {2, "A"}})),
                             scan),
              DxfScanOutcome::Done);
    DxfLeftOut leftOut;
    const DxfInserts inserts(scan, leftOut);
    DxfCopies copies;
    const int64_t walked = inserts.place(
        scan.rows, 79900, [](DrawingObject&) { return true; }, copies, leftOut);
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(copies.size(), 0u);
    int64_t circles = 0, blocks = 1; // of A at each depth, 1 to 20
    for (int depth = 1; depth <= DxfInserts::MaxDepth; ++depth, blocks *= 4) circles += blocks;
    EXPECT_EQ(leftOut.invisible, circles);
    EXPECT_EQ(leftOut.cutForDepth, blocks) << "the inserts of A at the 20th level";
    EXPECT_EQ(leftOut.room, 0);

    // Counted whole or walked, the same invisible members are told: a grid
    // of 3 by 3 copies of A, each with a hidden circle and two inserts of B,
    // which holds a hidden circle, and a line or nothing else.
    const auto placed = [](const Pairs& extraInB, DxfCopies& made) {
        const Pairs hidden = {{0, "CIRCLE"}, {40, "1"}, {60, "1"}};
        const std::string definitions =
            blockText("B", test::dxfText(hidden + extraInB)) +
            blockText("A", test::dxfText(hidden + Pairs{{0, "INSERT"}, {2, "B"}, {0, "INSERT"}, {2, "B"}}));
        DxfScan scanned;
        EXPECT_EQ(test::scanText(
                      fileText(definitions,
                               test::dxfText({{0, "INSERT"}, {2, "A"}, {70, "3"}, {71, "3"}, {44, "10"}, {45, "10"}})),
                      scanned),
                  DxfScanOutcome::Done);
        DxfLeftOut told;
        const DxfInserts grid(scanned, told);
        grid.place(
            scanned.rows, 79900, [](DrawingObject&) { return true; }, made, told);
        return told;
    };
    DxfCopies none, lines;
    const DxfLeftOut whole = placed({}, none), walkedThrough = placed(UnitLine, lines);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(lines.size(), 18u);
    EXPECT_EQ(whole.invisible, 27);
    EXPECT_EQ(walkedThrough.invisible, whole.invisible);
    EXPECT_EQ(walkedThrough.room, whole.room);
}

TEST(DxfLimits, InsertsNestedTooDeepAreCountedAndABlockThatInsertsItselfIsNamed) {
    std::string chain = blockText("B22", test::dxfText(UnitLine)); // B1 inserts B2, ... B21 inserts B22
    for (int i = 1; i < 22; ++i)
        chain += blockText(test::numbered("B", i).c_str(),
                           test::dxfText(UnitLine + Pairs{{0, "INSERT"}, {2, test::numbered("B", i + 1)}}));
    const std::string cut = " insert nested deeper than 20 levels was left out.";
    const struct {
        const char* what;
        std::string blocks, root;
        size_t shown;
        std::string message;
    } cases[] = {
        {"a block inserting itself", blockText("A", test::dxfText(UnitLine + Pairs{{0, "INSERT"}, {2, "A"}})), "A", 20,
         "1" + cut + " The block A inserts itself; its copies were cut at 20 levels."},
        // The dimension's block is an insert that moves nothing.
        {"a block inserting itself through a dimension's block",
         blockText("A", test::dxfText(UnitLine + Pairs{{0, "DIMENSION"}, {2, "*D1"}})) +
             blockText("*D1", test::dxfText({{0, "INSERT"}, {2, "a"}})),
         "A", 10, "1" + cut + " The block A inserts itself; its copies were cut at 20 levels."},
        {"22 blocks each inserting the next", chain, "B1", 20, "1" + cut},
        {"20 blocks each inserting the next", chain, "B3", 20, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string told = c.message.empty() ? "" : c.message + " The rest was opened.";
        EXPECT_EQ(openedShowing(c.blocks, test::dxfText({{0, "INSERT"}, {2, c.root}}), told).size(), c.shown);
    }
}

// The drawing keeps its numbers in single precision: far from the origin a
// small entity loses its shape, and the user hears of it; a block whose base
// point lies far off keeps its members' detail.
// An insert's attributes are copies it makes: they stand with each cell even
// where its block holds nothing drawn, take the drawing's room as its other
// copies do, and go with it where it lies too deep.
TEST(DxfLimits, AnInsertsAttributesAreCopiesThatEndInTheDrawing) {
    const auto tagged = [](const char* block, const char* x, const char* y) {
        return test::dxfText({{0, "INSERT"},
                              {2, block},
                              {10, x},
                              {20, y},
                              {66, "1"},
                              {0, "ATTRIB"},
                              {1, "v"},
                              {40, "1"},
                              {10, x},
                              {20, y},
                              {0, "SEQEND"}});
    };
    // A block of one field, not drawn: its inserts show their values alone.
    const std::string tag = blockText("TAG", test::dxfText({{0, "ATTDEF"}, {1, "n"}, {40, "1"}, {70, "0"}}));
    const std::string far = test::dxfText({{0, "BLOCK"}, {2, "FAR"}, {10, "512000"}, {20, "214000"}}) +
                            tagged("TAG", "512000.5", "214000") + test::dxfText({{0, "ENDBLK"}});
    const std::string cut = "1 insert nested deeper than 20 levels was left out.";
    const struct {
        const char* what;
        std::string blocks, entities;
        size_t shown;
        std::vector<float> textsX; // of the texts shown, where they are checked
        std::string message;
    } cases[] = {
        {"an insert of a block of one field", tag, tagged("TAG", "1", "0"), 1, {12}, ""},
        {"that insert in a block placed as a grid of two",
         tag + blockText("G", tagged("TAG", "1", "0")),
         test::dxfText({{0, "INSERT"}, {2, "G"}, {70, "2"}, {44, "10"}}),
         2,
         {12, 132},
         ""},
        {"that insert in a block based far off", tag + far, test::dxfText({{0, "INSERT"}, {2, "FAR"}}), 1, {6}, ""},
        // The layer row takes one of the drawing's rows.
        {"80 inserts of a block of 1,000 lines, each with a value",
         blockText("B", repeated(UnitLine, 1000)),
         repeated({{0, "INSERT"}, {2, "B"}, {66, "1"}, {0, "ATTRIB"}, {1, "v"}, {40, "1"}, {0, "SEQEND"}}, 80),
         79899,
         {},
         "181 objects of site.dxf did not fit: a drawing can hold 79,900 objects. The rest was opened."},
        {"a block inserting itself with a value",
         blockText("A", test::dxfText(UnitLine) + tagged("A", "0", "0")),
         test::dxfText({{0, "INSERT"}, {2, "A"}}),
         39,
         {},
         cut + " The block A inserts itself; its copies were cut at 20 levels. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rows = openedShowing(c.blocks, c.entities, c.message);
        EXPECT_EQ(rows.size(), c.shown);
        if (c.textsX.empty()) continue;
        std::vector<float> xs;
        for (const DrawingObject& o : rows) {
            ASSERT_EQ(o.kind, Kind::Text);
            EXPECT_EQ(TextFields{o}.string(), "v");
            xs.push_back(TextFields{o}.insertionPoint().x);
        }
        EXPECT_EQ(xs, c.textsX);
    }
}

// Lines, circles and arcs are judged as they are read by the numbers they
// hold once in drawing units, twelve times the file's: those well inside the
// bound without converting them, the others converted. Either way a row
// stays exactly when its converted numbers lie within the bound, and a
// small row far out is told of exactly when its numbers lose its detail.
TEST(DxfLimits, RowsNearTheBoundOrFarOutAreJudgedByTheirNumbersInDrawingUnits) {
    const std::string held = "2 entities of site.dxf held numbers no drawing can hold. The rest was opened.";
    const struct {
        const char* what;
        Pairs entities;
        size_t rows;
        std::string message;
    } cases[] = {
        {"a line out to a thirty-second of the bound", {{0, "LINE"}, {10, "31250000"}}, 1, ""},
        {"a line out to just inside the bound", {{0, "LINE"}, {10, "83333330"}}, 1, ""},
        {"a line out to just past it", {{0, "LINE"}, {10, "83333340"}}, 0, held},
        {"a circle reaching a sixteenth of the bound", {{0, "CIRCLE"}, {10, "31250000"}, {40, "31250000"}}, 1, ""},
        {"an arc reaching a sixteenth of the bound",
         {{0, "ARC"}, {10, "31250000"}, {40, "31250000"}, {50, "0"}, {51, "90"}},
         1,
         ""},
        {"an arc whose start lies just inside the bound",
         {{0, "ARC"}, {10, "80000000"}, {40, "3000000"}, {50, "0"}, {51, "90"}},
         1,
         ""},
        {"an arc whose start lies past it",
         {{0, "ARC"}, {10, "80000000"}, {40, "4000000"}, {50, "0"}, {51, "90"}},
         0,
         held},
        {"a circle of negative radius inside it", {{0, "CIRCLE"}, {10, "1"}, {40, "-1"}}, 0, held},
        {"a 0.05 line 65,532 drawing units out", {{0, "LINE"}, {10, "5461"}, {11, "5461.05"}}, 1, ""},
        {"a 0.05 line 264,000 drawing units out",
         {{0, "LINE"}, {10, "22000"}, {11, "22000.05"}},
         1,
         "2 entities of site.dxf lie so far from the origin that their details are lost: the smallest detail kept "
         "there is 0.0026. Move the drawing nearer the origin in the program that wrote it."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entity twice and a line after them, in a table with room for
        // exactly what stays: two rows judged to stay that cannot would take
        // the line's room as the file is read.
        test::TestApp app;
        app.s.objects.rows.resize(2 * c.rows + 3);
        const std::string twice = test::dxfText(c.entities) + test::dxfText(c.entities);
        const FileResult r = test::importBytes(app.s, fileText("", twice + test::dxfText({{0, "LINE"}, {11, "1"}})));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        const auto rows = shown(app.s);
        EXPECT_EQ(rows.size(), 2 * c.rows + 1);
        for (const DrawingObject& o : rows) EXPECT_TRUE(rowWithinBound(o));
    }
}

TEST(DxfLimits, EntitiesFarFromTheOriginAreToldOfAndFarBlocksKeepTheirDetail) {
    const std::string lost = " so far from the origin that ";
    const std::string move = ". Move the drawing nearer the origin in the program that wrote it.";
    const struct {
        const char* what;
        std::string blocks, entities, message;
    } cases[] = {
        {"a 0.3 line at northing 5,600,000", "",
         test::dxfText({{0, "LINE"}, {10, "100"}, {20, "5600000"}, {11, "100.3"}, {21, "5600000"}}),
         "1 entity of site.dxf lies" + lost + "its details are lost: the smallest detail kept there is 0.667" + move},
        {"a 1,000 line there", "",
         test::dxfText({{0, "LINE"}, {10, "100"}, {20, "5600000"}, {11, "1100"}, {21, "5600000"}}), ""},
        {"a 0.3 line near the origin", "", test::dxfText({{0, "LINE"}, {10, "100"}, {11, "100.3"}}), ""},
        {"a small text and circle at northing 20,000,000", "",
         test::dxfText(
             {{0, "TEXT"}, {20, "20000000"}, {40, "0.2"}, {1, "T"}, {0, "CIRCLE"}, {20, "20000000"}, {40, "0.1"}}),
         "2 entities of site.dxf lie" + lost + "their details are lost: the smallest detail kept there is 1.33" + move},
        {"a block's small line inserted there", blockText("B", test::dxfText({{0, "LINE"}, {11, "0.3"}})),
         test::dxfText({{0, "INSERT"}, {2, "B"}, {20, "5600000"}}),
         "1 entity of site.dxf lies" + lost + "its details are lost: the smallest detail kept there is 0.667" + move},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(openedShowing(c.blocks, c.entities, c.message).size(), 1u + (c.message.starts_with("2") ? 1u : 0u));
    }

    // A block based at (512000, 214000): a line, and a circle seen from
    // below, inserted at the origin, land where they lie from the base.
    test::TestApp app;
    const std::string far = test::dxfText({{0, "BLOCK"},
                                           {2, "FAR"},
                                           {10, "512000"},
                                           {20, "214000"},
                                           {0, "LINE"},
                                           {10, "512000.1"},
                                           {20, "214000.1"},
                                           {11, "512000.4"},
                                           {21, "214000.1"},
                                           {0, "CIRCLE"},
                                           {10, "-512000.5"},
                                           {20, "214000.5"},
                                           {40, "0.25"},
                                           {230, "-1"},
                                           {0, "ENDBLK"}});
    ASSERT_TRUE(test::importBytes(app.s, fileText(far, test::dxfText({{0, "INSERT"}, {2, "FAR"}}))).ok());
    const auto rows = shown(app.s);
    ASSERT_EQ(rows.size(), 2u);
    const LineFields line{rows[0]};
    EXPECT_POINT(line.start().x, line.start().y, 1.2, -1.2, 1e-3);
    EXPECT_POINT(line.end().x, line.end().y, 4.8, -1.2, 1e-3);
    const CircleFields circle{rows[1]};
    EXPECT_POINT(circle.centre().x, circle.centre().y, 6, -6, 1e-3);
    EXPECT_EQ(circle.radius(), 3.f);
}
