// Files another program writes, made at run time by python3-ezdxf
// (ezdxf_fixtures.py, ezdxf_text_fixtures.py): each opens in place, at size,
// on its layers, its block inserts and mirrored arcs where ezdxf itself places
// them, its texts and names read in the code page it declares.
#include "dxf_support.h"
#include "ezdxf_support.h"

#include "model/kinds/text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numbers>

using namespace pel;

namespace {

// The quiet surface measures 0.6 of the height per character.
constexpr float CharWidth = 0.6f;

// Writes the fixtures into the test's folder; false where ezdxf is missing.
bool makeFixtures(std::filesystem::path& dir) {
    dir = test::workFolder();
    return test::makeEzdxfFixtures(dir);
}

int16_t layerNamed(const AppState& s, const std::string& name) {
    for (int32_t i = 0; i < s.layers.layerCount; ++i)
        if (s.layers.rows[static_cast<size_t>(i)].layerName == name) return static_cast<int16_t>(i);
    ADD_FAILURE() << "no layer " << name;
    return -1;
}

const DrawingObject* textOf(const std::vector<DrawingObject>& rows, const std::string& text) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& o) { return o.text == text; });
    return it == rows.end() ? nullptr : &*it;
}

// Opens NAME.dxf and checks every entity ezdxf places against its row
// (test::expectLooks); gives back each entity's row, in the order of
// NAME.placed.
std::vector<const DrawingObject*> openAndCompareLooks(test::TestApp& app, const std::filesystem::path& dir,
                                                      const std::string& name, FileResult& result) {
    result = importDxf(app.s, (dir / (name + ".dxf")).string());
    EXPECT_TRUE(result.ok());
    return test::expectLooks(app.s, test::readPlaced(dir / (name + ".placed")),
                             test::readLooks(dir / (name + ".looks")));
}

} // namespace

TEST(DxfFromEzdxf, ARelease12FileOpensInPlaceOnItsLayers) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    AppState& s = app.s;
    ASSERT_TRUE(importDxf(s, (dir / "site.dxf").string()).ok());
    EXPECT_TRUE(app.dialogs.messages.empty());
    // The block's own lines come first in the file and are replaced by its copies.
    std::vector<DrawingObject> rows;
    for (const DrawingObject& o : test::objectRows(s))
        if (o.status == Status::On) rows.push_back(o);
    const int16_t walls = layerNamed(s, "WALLS"), doors = layerNamed(s, "DOORS");
    EXPECT_EQ(s.ui.list1[0], "Yes:Wk :0");

    ASSERT_GE(rows.size(), 14u);
    const DrawingObject& dashed = rows[0];
    EXPECT_EQ(std::tie(dashed.kind, dashed.x1, dashed.y1, dashed.x2, dashed.y2),
              std::make_tuple(Kind::Line, 0.f, 0.f, 120.f, 0.f));
    EXPECT_EQ(std::tie(dashed.layer, dashed.colour, dashed.lineStyle), std::make_tuple(walls, Colour::Red, int16_t(1)));
    EXPECT_EQ(std::tie(rows[1].layer, rows[1].colour, rows[1].lineStyle, rows[1].y1),
              std::make_tuple(doors, Colour::White, int16_t(2), -12.f));

    const DrawingObject& circle = rows[2];
    EXPECT_EQ(std::tie(circle.kind, circle.x1, circle.y1, circle.radius, circle.layer),
              std::make_tuple(Kind::Circle, 60.f, -60.f, 24.f, doors));

    // The arc from 300 to 60 degrees passes 0: its mid point is right of its centre.
    const DrawingObject& arc = rows[3];
    EXPECT_EQ(std::tie(arc.kind, arc.x1, arc.y1, arc.radius), std::make_tuple(Kind::Arc, 240.f, 0.f, 36.f));
    EXPECT_NEAR(arc.x4, 276, 1e-3);
    EXPECT_NEAR(arc.y4, 0, 1e-3);

    // Texts 6 units high: each corner where its justification puts it; the
    // middle text centred both ways on its point.
    const struct {
        const char* text;
        float x1, y1, y2;
    } texts[] = {
        {"LEFT", 48, -126, 0},
        {"CENTER", 48 - CharWidth * 6 * 6 / 2, -138, 2},
        {"RIGHT", 48 - CharWidth * 6 * 5, -150, 1},
        {"ALIGNED", 0, -162, 3},
        {"MIDDLE", 48 - CharWidth * 6 * 6 / 2, -171, 2},
        {"FIT", 48 - CharWidth * 6 * 3 / 2, -186, 2},
    };
    for (const auto& t : texts) {
        const DrawingObject* o = textOf(rows, t.text);
        ASSERT_NE(o, nullptr) << t.text;
        EXPECT_NEAR(o->x1, t.x1, 1e-3) << t.text;
        EXPECT_NEAR(o->y1, t.y1, 1e-3) << t.text;
        EXPECT_EQ(std::tie(o->y2, o->x2, o->layer), std::make_tuple(t.y2, 6.f, doors)) << t.text;
    }

    // The closed polyline: a half circle over its first side, then two lines.
    const auto first =
        std::find_if(rows.begin(), rows.end(), [](const auto& o) { return o.kind == Kind::Arc && o.radius < 30; });
    ASSERT_NE(first, rows.end());
    EXPECT_NEAR(first->x1, 24, 1e-3);
    EXPECT_NEAR(first->y1, -240, 1e-3);
    EXPECT_NEAR(first->radius, 24, 1e-3);
    EXPECT_EQ(first->layer, walls);
    ASSERT_LT(first + 2, rows.end());
    EXPECT_EQ(std::tie(first[1].kind, first[1].x1, first[1].y1, first[1].x2, first[1].y2),
              std::make_tuple(Kind::Line, 48.f, -240.f, 48.f, -288.f));
    EXPECT_EQ(std::tie(first[2].kind, first[2].x2, first[2].y2), std::make_tuple(Kind::Line, 0.f, -240.f));

    // The block, its base point on the insertion point, twice the size and a
    // quarter turn round.
    std::vector<DrawingObject> run;
    for (const DrawingObject& o : rows)
        if (o.status == Status::On && (o.text == "Beginhatch" || o.text == "Hatch" || o.text == "Endhatch"))
            run.push_back(o);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].text, "Beginhatch");
    EXPECT_EQ(run[1].text, "Endhatch");
    const float expected[2][4] = {{360, -360, 360, -408}, {360, -408, 336, -408}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(run[i].x1, expected[i][0], 1e-3);
        EXPECT_NEAR(run[i].y1, expected[i][1], 1e-3);
        EXPECT_NEAR(run[i].x2, expected[i][2], 1e-3);
        EXPECT_NEAR(run[i].y2, expected[i][3], 1e-3);
    }
}

TEST(DxfFromEzdxf, TextsStandOnThePointTheirAlignmentGives) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    const FileResult r = importDxf(app.s, (dir / "alignments.dxf").string());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message, "");
    const std::vector<DrawingObject> rows = test::objectRows(app.s);

    // ezdxf's placement of each text, by its name: its alignment, its point
    // and second point, its height and direction.
    struct Placement {
        std::string alignment;
        double x = 0, y = 0, x2 = 0, y2 = 0, height = 0, degrees = 0;
    };
    std::map<std::string, Placement> placements;
    std::ifstream in(dir / "alignments.placement");
    for (std::string name; in >> name;) {
        Placement& p = placements[name];
        in >> p.alignment >> p.x >> p.y >> p.x2 >> p.y2 >> p.height >> p.degrees;
    }

    // Groups 72/73, the alignment ezdxf reads, the program's justification
    // (0 left, 1 right, 2 centre, 3 aligned, 5 fit) and how far above its
    // baseline the text's point stands, in heights.
    const struct {
        const char* pair;
        const char* alignment;
        float justification;
        double above;
    } cases[] = {
        {"0/0", "LEFT", 0, 0},
        {"1/0", "CENTER", 2, 0},
        {"2/0", "RIGHT", 1, 0},
        {"0/1", "BOTTOM_LEFT", 0, 0},
        {"1/1", "BOTTOM_CENTER", 2, 0},
        {"2/1", "BOTTOM_RIGHT", 1, 0},
        {"0/2", "MIDDLE_LEFT", 0, 0.5},
        {"1/2", "MIDDLE_CENTER", 2, 0.5},
        {"2/2", "MIDDLE_RIGHT", 1, 0.5},
        {"0/3", "TOP_LEFT", 0, 1},
        {"1/3", "TOP_CENTER", 2, 1},
        {"2/3", "TOP_RIGHT", 1, 1},
        {"4/0", "MIDDLE", 2, 0.5},
        {"4/2", "MIDDLE", 2, 0.5}, // 73 counts only for left, centre and right
        {"0/4", "LEFT", 0, 0},     // pairs of no alignment
        {"7/0", "LEFT", 0, 0},
        // Between two points: an aligned text starts at the first, a fit
        // one is centred between them.
        {"3/0", "ALIGNED", 3, 0},
        {"5/0", "FIT", 2, 0},
    };
    for (const auto& c : cases) {
        // Turned -90 degrees, a middle or top point lies along the x axis
        // from the baseline.
        for (const char* turn : {"@0", "@30", "@-90"}) {
            const std::string name = std::string(c.pair) + turn;
            SCOPED_TRACE(name);
            ASSERT_EQ(placements.count(name), 1u);
            const Placement& p = placements[name];
            EXPECT_EQ(p.alignment, c.alignment);
            const DrawingObject* o = textOf(rows, name);
            ASSERT_NE(o, nullptr);
            const TextFields text{*o};
            EXPECT_EQ(text.justification(), c.justification);
            EXPECT_TRUE(test::near(text.height() / 12.0, p.height));
            EXPECT_TRUE(test::near(std::remainder(text.angle() - p.degrees, 360), 0)) << text.angle();
            // The program keeps a text's point at its top: down from there by
            // what of the height is not above the point, in file units.
            const PointF top = p.alignment == "ALIGNED" ? text.outputPoint() : text.insertionPoint();
            const double a = p.degrees * std::numbers::pi / 180, down = (1 - c.above) * p.height;
            const double x = top.x / 12.0 + down * std::sin(a), y = top.y / -12.0 - down * std::cos(a);
            const bool fit = p.alignment == "FIT";
            EXPECT_TRUE(test::near(x, fit ? (p.x + p.x2) / 2 : p.x)) << x << " for " << p.x;
            EXPECT_TRUE(test::near(y, fit ? (p.y + p.y2) / 2 : p.y)) << y << " for " << p.y;
        }
    }
}

TEST(DxfFromEzdxf, AnEllipseOpensWhole) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    AppState& s = app.s;
    ASSERT_TRUE(importDxf(s, (dir / "ellipse.dxf").string()).ok());
    const std::vector<DrawingObject> rows = test::objectRows(s);
    ASSERT_EQ(rows.size(), 1u);
    const DrawingObject& e = rows[0];
    EXPECT_EQ(std::tie(e.kind, e.x2, e.y2, e.x1, e.y1, e.x3),
              std::make_tuple(Kind::Ellipse, 24.f, -12.f, 36.f, -12.f, .5f));
    EXPECT_EQ(std::tie(e.layer, e.colour), std::make_tuple(layerNamed(s, "CURVES"), Colour::Aqua));
}

TEST(DxfFromEzdxf, InsertsMeshesAndMirroredArcsOpenWhereEzdxfPlacesThem) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    const struct {
        const char* name;
        std::string message; // empty: none
    } cases[] = {
        // Nested inserts turned, scaled and mirrored, with every kind of member.
        {"nested", ""},
        // Unequal scales, one level and nested (the rows worked out from the
        // product of the insert matrices).
        {"unequal", "1 arc in an unevenly scaled block was drawn as a circular arc."},
        {"uneven", "4 arcs in unevenly scaled blocks were drawn as circular arcs."},
        // Arcs, circles and inserts seen from below, nested ones too.
        {"mirrored", ""},
        {"mirrored_inserts", ""},
        // Grids of inserts: every cell where ezdxf puts it.
        {"minsert", ""},
        // Polyface and mesh polylines as their edges; a record of neither is
        // left out and counted.
        {"meshes", "1 VERTEX entity was not read. The rest was opened."},
        // Texts and polylines seen from below, free and in a block; closed
        // polylines of more bits than "closed"; an insert and lines naming
        // their block and layers in other letter case; a circle in a tilted
        // plane, left out and counted.
        {"other_writers", "1 entity not lying in the drawing plane was left out. The rest was opened."},
        // A block's dimension with each of its copies and one in the model;
        // the sheet's line and note, an insert of a block not defined and a
        // block nothing inserts left out; a polyface's shared edge once.
        {"blocks", "2 entities of the sheet (paper space) were left out. 1 insert of the block GHOSTQ, which the "
                   "file does not define, was left out. 6 POINT entities were not read. The rest was opened."},
        // Texts backward, upside down or both, free, in a block inserted
        // twice and an insert's attribute, each where the file places it,
        // reading normally and counted once for each drawn; one of a bit
        // that mirrors nothing.
        {"backward_texts", "6 texts of backward_texts.dxf are written backward or upside down and were drawn "
                           "reading normally, where the file places them."},
        // Smoothed meshes, in the model and a block inserted twice: their
        // control meshes, each mesh's fitted surface told once.
        {"smoothed_meshes", "2 smoothed meshes of smoothed_meshes.dxf were drawn by their control meshes: their "
                            "fitted surfaces were left out. The rest was opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestApp app;
        const FileResult r = importDxf(app.s, (dir / (std::string(c.name) + ".dxf")).string());
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(app.dialogs.messages.size(), c.message.empty() ? 0u : 1u);
        const std::vector<test::Placed> placed = test::readPlaced(dir / (std::string(c.name) + ".placed"));
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(test::unmatched(app.s, placed), std::vector<std::string>{});
    }
}

TEST(DxfFromEzdxf, Utf8FilesOpenInTheDrawingsCodePage) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    // A Release 2010 file, and a Release 12 one whose $DWGCODEPAGE is UTF-8.
    for (const std::string name : {"utf8_2010.dxf", "utf8_r12.dxf"}) {
        test::TestApp app;
        AppState& s = app.s;
        const FileResult r = importDxf(s, (dir / name).string());
        ASSERT_TRUE(r.ok()) << name;
        const int16_t draft = layerNamed(s, "\xC3\x89"
                                            "bauche");
        const std::vector<DrawingObject> rows = test::objectRows(s);
        ASSERT_EQ(rows.size(), 1u) << name;
        EXPECT_EQ(rows[0].text, "\xC3\x89"
                                "bauche ?")
            << name;
        EXPECT_EQ(rows[0].layer, draft) << name;
        EXPECT_EQ(r.message, "1 character of " + name +
                                 " is not in the drawing's code page, Windows-1252, and was read as \"?\".");
        EXPECT_EQ(app.dialogs.messages.size(), 1u);
    }
}

TEST(DxfFromEzdxf, NegativeSizesAreLeftOutAndCounted) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    const FileResult r = importDxf(app.s, (dir / "negative.dxf").string());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(test::unmatched(app.s, test::readPlaced(dir / "negative.placed")), std::vector<std::string>{});
    EXPECT_EQ(r.message, "2 entities of negative.dxf held numbers no drawing can hold. The rest was opened.");
}

TEST(DxfFromEzdxf, KindsNotReadAreCountedInOneLine) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    const FileResult r = importDxf(app.s, (dir / "notread.dxf").string());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(test::unmatched(app.s, test::readPlaced(dir / "notread.placed")), std::vector<std::string>{});
    // The counts as ezdxf finds them in the file.
    std::ifstream kinds(dir / "notread.kinds");
    std::string lwpolyline, mtext;
    int lwpolylines = 0, mtexts = 0;
    kinds >> lwpolyline >> lwpolylines >> mtext >> mtexts;
    EXPECT_EQ(r.message, std::to_string(lwpolylines) + " " + lwpolyline + " and " + std::to_string(mtexts) + " " +
                             mtext + " entities were not read. The rest was opened.");
    EXPECT_EQ(r.message, "12 LWPOLYLINE and 3 MTEXT entities were not read. The rest was opened.");
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, r.message);
}

TEST(DxfFromEzdxf, TextsAndLayerNamesOfEachCodePageOpenInTheDrawingsCodePage) {
    const std::filesystem::path dir = test::workFolder();
    if (!test::makeEzdxfFixtures(dir, "ezdxf_text_fixtures.py")) GTEST_SKIP() << "python3-ezdxf is not installed";
    // A file a line: its name, then the layer's name and the text as the
    // drawing keeps them, and how many characters became "?".
    std::ifstream table(dir / "codepages.expected");
    int files = 0;
    for (std::string line; std::getline(table, line);) {
        std::istringstream fields(line);
        std::string name, layer, text, replaced;
        std::getline(fields, name, '\t'), std::getline(fields, layer, '\t'), std::getline(fields, text, '\t');
        std::getline(fields, replaced, '\t');
        ++files;
        test::TestApp app;
        AppState& s = app.s;
        const FileResult r = importDxf(s, (dir / name).string());
        ASSERT_TRUE(r.ok()) << name;
        const std::vector<DrawingObject> rows = test::objectRows(s);
        const DrawingObject* t = nullptr;
        for (const DrawingObject& o : rows)
            if (o.kind == Kind::Text) t = &o;
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->text, text) << name;
        EXPECT_EQ(t->layer, layerNamed(s, layer)) << name;
        EXPECT_EQ(r.message, replaced + " characters of " + name +
                                 " are not in the drawing's code page, Windows-1252, and were read as \"?\".");
    }
    EXPECT_EQ(files, 14);
}

TEST(DxfFromEzdxf, LayersColoursAndLineTypesResolveAsEzdxfResolvesThem) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    FileResult r;
    const std::vector<const DrawingObject*> rows = openAndCompareLooks(app, dir, "looks", r);
    EXPECT_EQ(r.message, "3 POINT entities were not read. The rest was opened. 2 layers were off or frozen in the "
                         "file and are hidden: FROZEN, OFF.");
    ASSERT_EQ(app.dialogs.messages.size(), 1u);

    // The layers: WALLS colour 1 dashed, DOORS 2 dotted, FROZEN 3 frozen, OFF
    // 4 off. Each case a line from (0, y) to (1, y): its own layer, colour and
    // line type ("-" by layer, as most writers leave them), those of the
    // insert that places it and of the one between where one is nested (none
    // for a line of the model), and what it is drawn with: the pen of the
    // colour number (1 blue, 2 green, 3 aqua, 5 purple, 6 brown), the style
    // (1 dashed, 2 dotted), shown or hidden.
    const struct {
        const char *member, *insert, *middle;
        const char* layer;
        int32_t colour;
        int16_t style;
        bool shown;
    } cases[] = {
        {"0 - -", "DOORS - -", "", "DOORS", Colour::Green, 2, true},
        {"0 BYBLOCK BYBLOCK", "DOORS 5 DASHED", "", "DOORS", Colour::Purple, 1, true},
        {"0 - -", "WALLS 5 DOT", "", "WALLS", Colour::Blue, 1, true},
        {"WALLS - -", "DOORS 5 DOT", "", "WALLS", Colour::Blue, 1, true},
        {"WALLS BYBLOCK BYBLOCK", "DOORS 6 CONTINUOUS", "", "WALLS", Colour::Brown, 0, true},
        {"0 3 DOT", "WALLS - -", "", "WALLS", Colour::Aqua, 2, true},
        {"DOORS BYBLOCK BYBLOCK", "WALLS - -", "", "DOORS", Colour::Blue, 1, true},
        {"0 BYBLOCK BYBLOCK", "DOORS 6 DASHED", "0 BYBLOCK BYBLOCK", "DOORS", Colour::Brown, 1, true},
        {"0 - BYBLOCK", "DOORS 5 DOT", "WALLS BYBLOCK -", "WALLS", Colour::Blue, 1, true},
        {"0 BYBLOCK -", "WALLS 5 -", "0 - DOT", "WALLS", Colour::Blue, 1, true},
        {"0 - -", "FROZEN 5 DOT", "", "FROZEN", Colour::Aqua, 0, false},
        {"WALLS BYBLOCK BYBLOCK", "FROZEN 5 DOT", "", "WALLS", Colour::Purple, 2, true},
        {"0 BYBLOCK -", "OFF 6 -", "", "OFF", Colour::Brown, 0, false},
        {"WALLS - -", "", "", "WALLS", Colour::Blue, 1, true},
        {"FROZEN - -", "", "", "FROZEN", Colour::Aqua, 0, false},
        {"OFF 2 DOT", "", "", "OFF", Colour::Green, 2, false},
        {"DOORS 256 BYLAYER", "", "", "DOORS", Colour::Green, 2, true},
    };
    const std::vector<test::Placed> placed = test::readPlaced(dir / "looks.placed");
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(std::string(c.member) + " in " + c.middle + " in " + c.insert);
        const auto y = static_cast<double>(k);
        const auto at = std::find_if(placed.begin(), placed.end(), [&](const test::Placed& p) {
            return p.kind == "LINE" && p.v == std::vector<double>{0, y, 1, y};
        });
        ASSERT_NE(at, placed.end());
        const DrawingObject* o = rows[static_cast<size_t>(at - placed.begin())];
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(app.s.layers.rows[static_cast<size_t>(o->layer)].layerName, c.layer);
        EXPECT_EQ(std::tie(o->colour, o->lineStyle), std::make_tuple(c.colour, c.style));
        EXPECT_EQ(o->visible(), c.shown);
        EXPECT_EQ(o->status, c.shown ? Status::On : Status::Off);
    }
    // The dimension's block lines, on layer "0" in colour 5, land on the
    // dimension's layer DOORS, dotted as DOORS is.
    size_t dimensionRows = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (placed[i].kind != "LINE" || placed[i].v[1] > -1 || !rows[i]) continue;
        ++dimensionRows;
        EXPECT_EQ(std::tie(rows[i]->layer, rows[i]->colour, rows[i]->lineStyle),
                  std::make_tuple(layerNamed(app.s, "DOORS"), Colour::Purple, int16_t(2)));
    }
    EXPECT_EQ(dimensionRows, 6u);

    // The layers the file hides are listed off, as Layers > Off leaves them.
    EXPECT_EQ(app.s.ui.list1, (std::vector<std::string>{"Yes:Wk :0", "Yes:On :Defpoints", "Yes:On :WALLS",
                                                        "Yes:On :DOORS", "Yes:Off:FROZEN", "Yes:Off:OFF"}));
}

// A name entities use that no LAYER record names is a layer of its own,
// after the records, as ezdxf keeps it; only a block member on layer "0"
// itself, or on none, lands on its insert's layer. Its colour is that of a
// record without colour, green, as is that of a record whose colour no
// layer can have (0, 256, 300), where ezdxf draws all of them white (7).
TEST(DxfFromEzdxf, LayersNoRecordNamesAreLayersOfTheirOwn) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    // Each case a line from (0, y) to (1, y) of the file (ezdxf_fixtures.py
    // says what each is), the layer it lands on, the colour number ezdxf
    // resolves and the colour it is drawn in.
    struct Case {
        int y;
        const char* layer;
        int ezdxf;
        int32_t colour;
    };
    const struct {
        const char* file;
        std::vector<std::string> layers;
        std::string message;
        std::vector<Case> cases;
    } files[] = {
        {"unnamed_layers",
         {"Yes:Wk :0", "Yes:On :Defpoints", "Yes:On :WALLS", "Yes:On :DOORS", "Yes:Off:FROZEN", "Yes:Off:OFF",
          "Yes:On :ENGRAVE", "Yes:On :CUT"},
         "2 layers were off or frozen in the file and are hidden: FROZEN, OFF.",
         {{0, "CUT", 7, Colour::Green},
          {1, "CUT", 7, Colour::Green},
          {2, "ENGRAVE", 4, Colour::Red},
          {3, "ENGRAVE", 7, Colour::Green},
          {4, "CUT", 7, Colour::Green},
          {5, "WALLS", 1, Colour::Blue},
          {6, "WALLS", 1, Colour::Blue},
          {7, "ENGRAVE", 5, Colour::Purple}}},
        {"no_layer_table",
         {"Yes:Wk :0", "Yes:On :ENGRAVING", "Yes:On :CUTTING"},
         "",
         {{0, "CUTTING", 7, Colour::Green},
          {1, "ENGRAVING", 1, Colour::Blue},
          {2, "0", 7, Colour::Green},
          {3, "CUTTING", 7, Colour::Green},
          {4, "ENGRAVING", 7, Colour::Green},
          {5, "ENGRAVING", 7, Colour::Green}}},
        {"no_zero_record",
         {"Yes:Wk :FIRST", "Yes:On :SECOND", "Yes:On :C0", "Yes:On :C256", "Yes:On :C300", "Yes:On :NOCOLOUR",
          "Yes:On :0"},
         "",
         {{0, "0", 7, Colour::Green},
          {1, "0", 7, Colour::Green},
          {2, "FIRST", 1, Colour::Blue},
          {3, "SECOND", 3, Colour::Aqua},
          {4, "C0", 7, Colour::Green},
          {5, "C256", 7, Colour::Green},
          {6, "C300", 7, Colour::Green},
          {7, "NOCOLOUR", 7, Colour::Green},
          {8, "FIRST", 1, Colour::Blue}}},
        {"no_zero_at_all",
         {"Yes:Wk :FIRST", "Yes:On :SECOND"},
         "",
         {{0, "FIRST", 1, Colour::Blue}, {1, "SECOND", 3, Colour::Aqua}}},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        test::TestApp app;
        const FileResult r = importDxf(app.s, (dir / (std::string(f.file) + ".dxf")).string());
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.message, f.message);
        EXPECT_EQ(app.s.ui.list1, f.layers);
        const std::vector<test::Placed> placed = test::readPlaced(dir / (std::string(f.file) + ".placed"));
        const std::vector<test::Look> looks = test::readLooks(dir / (std::string(f.file) + ".looks"));
        EXPECT_EQ(test::unmatched(app.s, placed), std::vector<std::string>{});
        const std::vector<const DrawingObject*> rows = test::rowsPlaced(app.s, placed);
        ASSERT_EQ(placed.size(), f.cases.size());
        ASSERT_EQ(looks.size(), f.cases.size());
        for (const Case& c : f.cases) {
            SCOPED_TRACE(c.y);
            const auto y = static_cast<double>(c.y);
            const auto at = std::find_if(placed.begin(), placed.end(), [&](const test::Placed& p) {
                return p.kind == "LINE" && p.v == std::vector<double>{0, y, 1, y};
            });
            ASSERT_NE(at, placed.end());
            const auto i = static_cast<size_t>(at - placed.begin());
            ASSERT_NE(rows[i], nullptr);
            const DrawingObject& o = *rows[i];
            const std::string& layer = app.s.layers.rows[static_cast<size_t>(o.layer)].layerName;
            EXPECT_EQ(layer, c.layer);
            EXPECT_EQ(dxfNameKey(layer), dxfNameKey(looks[i].layer)) << "the layer ezdxf keeps it on";
            EXPECT_EQ(looks[i].colour, c.ezdxf);
            EXPECT_EQ(o.colour, c.colour);
            EXPECT_EQ(o.lineStyle, std::max<int16_t>(dxfLineStyle(looks[i].lineType), 0));
            EXPECT_TRUE(o.visible());
        }
    }
}

TEST(DxfFromEzdxf, VisibleAttributesAndConstantOnesOpenAsTextsOfTheirInserts) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    FileResult r;
    openAndCompareLooks(app, dir, "attributes", r);
    // No attribute is counted as not read.
    EXPECT_EQ(r.message, "2 layers were off or frozen in the file and are hidden: FROZEN, OFF.");

    // Each attribute by its kind and group 70: how many texts it makes. A
    // visible ATTRIB stands once for its insert, once for each cell of a
    // grid; a constant ATTDEF once for each copy of its block; an invisible
    // one (1) and a non-constant ATTDEF (0, 8: preset) are not drawn.
    const struct {
        const char* text;
        int copies;
    } cases[] = {
        {"ATTRIB 0", 1},   {"ATTRIB 1", 0},       {"ATTRIB 2", 1},    {"ATTRIB 8", 1},
        {"ATTRIB TOP", 1}, {"ATTDEF 2", 1},       {"ATTDEF 3", 0},    {"ATTDEF 0", 0},
        {"ATTDEF 8", 0},   {"ATTDEF CENTRED", 1}, {"ATTRIB GRID", 4}, {"ATTRIB NESTED", 1},
    };
    const std::vector<DrawingObject> rows = test::objectRows(app.s);
    for (const auto& c : cases) {
        const auto n = std::count_if(rows.begin(), rows.end(), [&](const DrawingObject& o) {
            return o.visible() && o.kind == Kind::Text && TextFields{o}.string() == c.text;
        });
        EXPECT_EQ(n, c.copies) << c.text;
    }
}

// A polyline's segments, bulged and straight, its closing one too, take the
// POLYLINE's layer, colour and line type, never those of its VERTEX or
// SEQEND records: in the model, by layer and on a hidden layer, and in
// blocks, on layer "0" and "by block" (ezdxf_fixtures.py,
// POLYLINE_LOOK_CASES). A layer only vertices name is no layer.
TEST(DxfFromEzdxf, PolylineSegmentsTakeTheirPolylinesLookNotTheirVertices) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    FileResult r;
    const std::vector<const DrawingObject*> rows = openAndCompareLooks(app, dir, "polyline_looks", r);
    EXPECT_EQ(r.message, "2 layers were off or frozen in the file and are hidden: FROZEN, OFF.");
    EXPECT_EQ(rows.size(), 23u);
    for (int32_t i = 0; i < app.s.layers.layerCount; ++i)
        EXPECT_NE(app.s.layers.rows[static_cast<size_t>(i)].layerName, "NOTES");
}

// Aligned and fit texts stand on the line between their two points, turned
// as their points run whatever group 50 says, as ezdxf's drawing add-on
// stands them: group 50 agreeing, 0 and turned far off; in the model, seen
// from below, and in blocks inserted turned and scaled, and mirrored.
TEST(DxfFromEzdxf, TextsBetweenTwoPointsRunAlongThemWhateverTheirAngleSays) {
    std::filesystem::path dir;
    if (!makeFixtures(dir)) GTEST_SKIP() << "python3-ezdxf is not installed";
    test::TestApp app;
    const FileResult r = importDxf(app.s, (dir / "between_points.dxf").string());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.message, "");
    const std::vector<test::Placed> placed = test::readPlaced(dir / "between_points.placed");
    EXPECT_EQ(placed.size(), 24u);
    EXPECT_EQ(test::unmatched(app.s, placed), std::vector<std::string>{});
}
