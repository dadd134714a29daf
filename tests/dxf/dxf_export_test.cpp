// The written file of a selection, line by line: header and tables, extents,
// hatch blocks, plain entities and the exploded dimensions and leaders.
#include "dxf_test_support.h"

#include "../files/menu_command.h"
#include "dxf/dxf_writer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pel::test {
namespace {

// Checks the DXF text made from a drawing's selected rows. A test adds rows to s, has dxfFileBytes
// render the whole file in memory, and splits the result into records with sectionRecords,
// entitiesOf and ofType, whose groups are then read by code. Other tests call the steps beneath
// directly, such as extents, hatch naming, arc chords and the text baseline. Rows use drawing
// units with y downward; the file has one unit for 12 of these and y upward, so expected values
// are divided by 12 and y is negated. Cases that share one fixture set nextObjectIndex back to 1
// before they add rows.
struct DxfExport : ::testing::Test {
    TestApp app; // loaded: the start-up settings
    // Members are initialised in the order of their declaration, so app must stay above this
    // reference into it.
    AppState& s = app.s;

    // Renders the state as it is at the call: after a change to s a test must call it again, and a
    // string kept from before still shows the old state.
    std::string file() { return dxfFileBytes(s); }
    std::vector<Entity> entities() { return entitiesOf(file()); }
};

// Two file coordinates alike to the number text's seven digits.
void expectPoint(const Entity& e, int xCode, double x, double y, double tol = 1e-5) {
    // In DXF a point's y has the code of its x plus 10, so xCode 10 reads groups 10 and 20, and
    // xCode 11 reads 11 and 21.
    EXPECT_NEAR(e.num(xCode), x, tol) << e.type << " group " << xCode;
    EXPECT_NEAR(e.num(xCode + 10), y, tol) << e.type << " group " << xCode + 10;
}

// Takes file coordinates, already divided by 12 and with y negated. The order of the ends counts:
// a line written from its other end fails. ASSERT_EQ leaves only this function, so after a record
// of another type the calling test still goes on to its next check.
void expectLine(const Entity& e, double x1, double y1, double x2, double y2, double tol = 1e-5) {
    ASSERT_EQ(e.type, "LINE");
    expectPoint(e, 10, x1, y1, tol);
    expectPoint(e, 11, x2, y2, tol);
}

// ---- header and tables ----

TEST_F(DxfExport, HeaderHoldsTheTemplateWithTheStartUpSettings) {
    add(s, lineRow(12, 24, 120, 240));
    const std::string f = file();
    const std::vector<Entity> header = sectionRecords(f, "HEADER");
    // The count covers the whole template: a variable added or dropped fails here even if no check
    // below names it.
    ASSERT_EQ(header.size(), 138u);
    EXPECT_EQ(header.front().type, "$ACADVER");
    EXPECT_EQ(header.front().get(1), "AC1009");
    EXPECT_EQ(header.back().type, "$DWGCODEPAGE");

    // Values are compared as text, so their form counts too: integer groups are padded to six
    // characters, LTSCALE is 12.0 and not 12, and an empty value such as that of DIMBLK must still
    // be there as a group.
    const struct {
        const char* name;
        int code;
        const char* value;
    } values[] = {
        {"$TEXTSIZE", 40, "4"},       {"$DIMASZ", 40, "4"},
        {"$DIMEXO", 40, "4"},         {"$DIMTXT", 40, "4"},
        {"$DIMEXE", 40, "2.664"},     {"$DIMTVP", 40, "2.664"},
        {"$FILLETRAD", 40, "6"},      {"$DIMALTU", 70, "     4"},
        {"$DIMUNIT", 70, "     4"},   {"$CLAYER", 8, "1"},
        {"$TREEDEPTH", 70, "  3020"}, {"$LTSCALE", 40, "12.0"},
        {"$CECOLOR", 62, "     3"},   {"$PEXTMAX", 30, "-1.000000E+20"},
        {"$DIMBLK", 1, ""},
    };
    for (const auto& v : values) EXPECT_EQ(headerVariable(f, v.name).get(v.code), v.value) << v.name;

    // The extents of the line from (12, 24) to (120, 240).
    const Entity min = headerVariable(f, "$EXTMIN"), max = headerVariable(f, "$EXTMAX");
    // Negating y swaps the ends: the larger drawing y, 240, gives the minimum -20, and 24 gives
    // the maximum -2.
    EXPECT_EQ(min.get(10), "1");
    EXPECT_EQ(min.get(20), "-20");
    EXPECT_EQ(min.get(30), "0.0");
    EXPECT_EQ(max.get(10), "10");
    EXPECT_EQ(max.get(20), "-2");
    EXPECT_EQ(headerVariable(f, "$LIMMIN").get(20), "-20");
    EXPECT_EQ(headerVariable(f, "$LIMMAX").get(10), "10");
    // Record 0 opens the table, so its first entry is record 1. Its groups 12 and 22 hold the left
    // and the top of the extents, 1 and -2.
    const Entity vport = sectionRecords(f, "TABLES").at(1);
    ASSERT_EQ(vport.type, "VPORT");
    EXPECT_EQ(vport.get(12), "1");
    EXPECT_EQ(vport.get(22), "-2");
    EXPECT_EQ(vport.get(40), "97.407901");
}

// Only unitsCode changes between the files, so the style must be worked out anew for each one.
// Both variables have to agree; br, cm and mm share style 1.
TEST_F(DxfExport, EachNumberStyleGivesItsUnitStyle) {
    add(s, lineRow(0, 0, 12, 0));
    for (const auto& [code, style] : {std::pair{"us", "     4"},
                                      {"2f", "     3"},
                                      {"3i", "     2"},
                                      {"br", "     1"},
                                      {"cm", "     1"},
                                      {"mm", "     1"}}) {
        s.settings.unitsCode = code;
        const std::string f = file();
        EXPECT_EQ(headerVariable(f, "$DIMALTU").get(70), style) << code;
        EXPECT_EQ(headerVariable(f, "$DIMUNIT").get(70), style) << code;
    }
}

TEST_F(DxfExport, TablesListLineTypesToTheCharacterAndTheLayersUpToTheHighest) {
    DrawingObject o = lineRow(0, 0, 12, 0);
    o.layer = 20;
    add(s, o);
    s.layers.rows[3].layerName = "walls and doors";
    // A working layer above the highest layer in use does not lengthen the table: 25 would make 26
    // records, but the line on layer 20 keeps it at 21.
    s.settings.workingLayer = 25;
    s.layers.rows[25].layerName = "notes";
    const std::string f = file();
    const std::vector<Entity> tables = sectionRecords(f, "TABLES");

    std::vector<Entity> ltypes = ofType(tables, "LTYPE"), layers = ofType(tables, "LAYER");
    ASSERT_EQ(ltypes.size(), 5u);
    // The order of the table is not that of the line style numbers: the dotted pattern stands last
    // here, while line style 2 is written as DOT.
    const char* descriptions[] = {"_______________________________________", "___ ___ ___ ___ ___ ___ ___ ___ ___ ___ ",
                                  "___ . ___ . ___ . ___ . __ . __ . __ . ", "___ . . ___ . . ___ . . ___ . . __ . . ",
                                  ". . . . . . . . . . . . . . . . . . . . "};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ltypes[i].get(3), descriptions[i]) << ltypes[i].get(2);
    // Group 49 is one element of a pattern, so dash, gap, dot, gap, dot, gap makes 6 for the
    // fourth type.
    EXPECT_EQ(ltypes[3].count(49), 6);
    EXPECT_EQ(ltypes[1].get(70), "    64");

    ASSERT_EQ(layers.size(), 21u) << "layers 0 to 20, used or not";
    // The records run in layer order from 0, so an index into layers is also the layer number.
    EXPECT_EQ(layers[0].get(2), "0");
    EXPECT_EQ(layers[3].get(2), "walls and doors");
    EXPECT_EQ(layers[20].get(62), "     3");
    EXPECT_EQ(headerVariable(f, "$CLAYER").get(8), "notes") << "a working layer the table does not list";
    // The LAYER table's count line follows its name.
    EXPECT_NE(f.find("  2\r\nLAYER\r\n 70\r\n    21\r\n"), std::string::npos);
    EXPECT_NE(f.find("  2\r\nSTYLE\r\n 70\r\n     2\r\n"), std::string::npos);
    EXPECT_NE(f.find("  0\r\nAPPID\r\n  2\r\nACAD\r\n 70\r\n    64\r\n  0\r\nENDTAB\r\n"), std::string::npos);
}

// A layer is written under a name other readers take, and no two layers
// under names they would take for one: each as the LAYER table, the
// entities on it and $CLAYER name it, and as the save tells the user.
TEST_F(DxfExport, LayersAreWrittenUnderNamesOtherReadersTakeEachItsOwn) {
    // Longer than the 65535 characters a text in the file holds, so the name is cut before it is
    // compared with the others.
    const std::string longName(70000, 'L');
    const std::string why =
        " as a DXF name holds none of <>/\\\":;?*|=` and readers take names alike in any case for one: ";
    const std::string one = "1 layer was written under another name," + why,
                      two = "2 layers were written under other names," + why;
    const struct {
        const char* what;
        std::vector<std::string> names; // of layers 1, 2, ..., the last the working layer
        // In the order of names: the last is what $CLAYER must give, and the ones before it are
        // what the table and the lines must give.
        std::vector<std::string> file;
        // Empty when no layer counts as renamed. A name that is only converted to the code page,
        // or only cut to length like the first of the two long ones, does not count.
        std::string told;
    } cases[] = {
        {"a name as it stands", {"walls and doors"}, {"walls and doors"}, ""},
        {"a name beyond ASCII", {"\xC3\x89tage 1.5"}, {"\xC9tage 1.5"}, ""},
        {"each character other readers refuse",
         {"<>/\\\":;?*|=`"},
         {"____________"},
         one + "<>/\\\":;?*|=` as ____________."},
        {"a character the code page lacks", {"\xCE\xA9mega"}, {"_mega"}, one + "?mega as _mega."},
        {"a name changed keeps clear of one that was not, after it",
         {"walls \"new\"", "walls _new_"},
         {"walls _new_ (2)", "walls _new_"},
         one + "walls \"new\" as walls _new_ (2)."},
        {"two names changed into one, and a number taken",
         {"A/B", "a:b", "A_b (2)"},
         {"A_B", "a_b (3)", "A_b (2)"},
         two + "A/B as A_B and a:b as a_b (3)."},
        {"names that differ only in case, the working layer among them",
         {"Walls", "WALLS", "walls"},
         {"Walls", "WALLS (2)", "walls (3)"},
         two + "WALLS as WALLS (2) and walls as walls (3)."},
        {"two names alike once cut to what a text holds",
         {longName, longName + "M"},
         {std::string(65535, 'L'), std::string(65531, 'L') + " (2)"},
         one + "..." + std::string(16, 'L') + " as ..." + std::string(12, 'L') + " (2)."},
    };
    // How a number is found: A/B becomes A_B. Then a:b would become a_b, which differs from that
    // only in case, and the number (2) is held by the third name, which needs no change, so it
    // gets (3). The number also takes room within the length limit: 65531 characters and the four
    // of " (2)" make 65535.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case, since a layer name left from an earlier one would take part in
        // the search for clashes.
        TestApp fresh;
        const auto last = static_cast<int16_t>(c.names.size());
        // The working layer past the table where there are two or more.
        const int16_t working = last > 1 ? static_cast<int16_t>(last + 5) : last;
        // With three names, layers 1 and 2 get a line each, and the third name goes to layer 8,
        // which no row uses, so that only $CLAYER can show it. With a single name, layer 1 is the
        // line's layer and the working layer at once.
        for (int16_t l = 1; l <= last; ++l) {
            const int16_t layer = l == last ? working : l;
            fresh.s.layers.rows[static_cast<size_t>(layer)].layerName = c.names[static_cast<size_t>(l - 1)];
            if (l == last && last > 1) continue;
            DrawingObject o = lineRow(0, 0, 12, 0);
            o.layer = layer;
            add(fresh.s, o);
        }
        fresh.s.settings.workingLayer = working;
        DxfFileNotes notes;
        const std::string f = dxfFileBytes(fresh.s, &notes);
        const std::vector<Entity> layers = ofType(sectionRecords(f, "TABLES"), "LAYER"), lines = entitiesOf(f);
        // The last of several names belongs to the working layer outside the table, so it is left
        // out of this loop and compared with $CLAYER below.
        const size_t inTable = c.file.size() > 1 ? c.file.size() - 1 : 1;
        for (size_t i = 0; i < inTable; ++i) {
            // Record 0 is layer 0, so name i is found at i + 1. The lines were added in layer
            // order, so line i lies on that same layer.
            EXPECT_EQ(layers.at(i + 1).get(2), c.file[i]) << i;
            EXPECT_EQ(lines.at(i).get(8), c.file[i]) << i;
        }
        EXPECT_EQ(headerVariable(f, "$CLAYER").get(8), c.file.back());
        // The notes were filled by the call that wrote the file. They must count the working layer
        // too, though no entity lies on it: WALLS and walls make two.
        EXPECT_EQ(renamedLayersText(notes.renamedLayers), c.told);
    }
}

// The save's words show each renamed layer's old and new name whole, or a
// long one cut alike in both round what changed, so that the user sees the
// name the file gives it.
TEST_F(DxfExport, RenamedLayersAreToldWithTheCharactersThatChangedInSight) {
    const std::string why =
        "1 layer was written under another name, as a DXF name holds none of <>/\\\":;?*|=` and readers take "
        "names alike in any case for one: ";
    // Seventy characters of two bytes each. A cut that counted bytes would show 6 of them where 12
    // are due, or split one in half.
    std::string accents;
    for (int i = 0; i < 70; ++i) accents += "\xC3\xA9";
    const auto e = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "\xC3\xA9";
        return text;
    };
    // The cases fix what is shown. Names of 52 and 64 characters stay whole. Of a longer one, 12
    // characters before and after the change are kept, with dots where text was left out; in the
    // last case only 10 follow the change, so no dots end it. With changes at both ends, the first
    // 20 and the last 20 characters stay, with dots between.
    const struct {
        const char* what;
        std::string name;
        std::string told;
    } cases[] = {
        {"a name past the old cut of 32 characters, whole", "Layer with a pretty long name in/out of the building",
         "Layer with a pretty long name in/out of the building as Layer with a pretty long name in_out of the "
         "building"},
        {"a name of 64 characters, whole", std::string(63, 'a') + "*",
         std::string(63, 'a') + "* as " + std::string(63, 'a') + "_"},
        {"a change far into a long name, with what stands round it", std::string(79, 'a') + ":" + std::string(20, 'b'),
         "..." + std::string(12, 'a') + ":" + std::string(12, 'b') + "... as ..." + std::string(12, 'a') + "_" +
             std::string(12, 'b') + "..."},
        {"changes at both ends of a long name, the first and the last", "/" + std::string(198, 'c') + "/",
         "/" + std::string(19, 'c') + "..." + std::string(19, 'c') + "/ as _" + std::string(19, 'c') + "..." +
             std::string(19, 'c') + "_"},
        {"characters of two bytes, cut between characters", accents + "|" + e(10),
         "..." + e(12) + "|" + e(10) + " as ..." + e(12) + "_" + e(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestApp fresh;
        fresh.s.layers.rows[1].layerName = c.name;
        DrawingObject o = lineRow(0, 0, 12, 0);
        o.layer = 1;
        add(fresh.s, o);
        // The renamed layer is met twice, on the line and as the working layer, yet the text must
        // count it once.
        fresh.s.settings.workingLayer = 1;
        DxfFileNotes notes;
        dxfFileBytes(fresh.s, &notes);
        EXPECT_EQ(renamedLayersText(notes.renamedLayers), why + c.told + ".");
    }
}

// Each font the written texts use is a STYLE record after the two the file
// always holds, named as the texts name it, with its TrueType file.
TEST_F(DxfExport, EachFontOfTheTextsIsAStyleRecordWithItsFile) {
    // One font is shared by a text and a dimension, and the long name by two texts: using a font
    // again must neither add a second STYLE record nor count its cut twice.
    DrawingObject t = textRow(0, 0, 24, 0, "Door");
    t.fontName = "Times New Roman";
    add(s, t);
    t.fontName = std::string(70000, 'F');
    add(s, t);
    add(s, t);
    add(s, {.x1 = 0,
            .y1 = 0,
            .x2 = 144,
            .y2 = 0,
            .x5 = 48,
            .arrowSize = 24,
            .kind = Kind::OrthoDimension,
            .text = "12'",
            .fontName = "Times New Roman"});
    DxfFileNotes notes;
    const std::string f = dxfFileBytes(s, &notes);
    // One search string spans both records, so the font's record has to follow ROMANC directly,
    // with nothing between them.
    EXPECT_NE(f.find("  0\r\nSTYLE\r\n  2\r\nROMANC\r\n 70\r\n     0\r\n 40\r\n0.0\r\n 41\r\n1.0\r\n 50\r\n0.0\r\n"
                     " 71\r\n     0\r\n 42\r\n0.2\r\n  3\r\nROMANC\r\n  4\r\n\r\n"
                     "  0\r\nSTYLE\r\n  2\r\nTimes New Roman\r\n 70\r\n     0\r\n 40\r\n0.0\r\n 41\r\n1.0\r\n"
                     " 50\r\n0.0\r\n 71\r\n     0\r\n 42\r\n0.2\r\n  3\r\ntimes.ttf\r\n  4\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(f.find("  2\r\nSTYLE\r\n 70\r\n     4\r\n"), std::string::npos);
    const std::vector<Entity> styles = ofType(sectionRecords(f, "TABLES"), "STYLE");
    ASSERT_EQ(styles.size(), 4u);
    // The file name is cut so that its ending survives: 65531 letters and the four characters of
    // .ttf make 65535 again. The texts must carry the same cut name, or they would refer to a
    // style the table does not hold.
    EXPECT_EQ(styles[3].get(2), std::string(65535, 'F'));
    EXPECT_EQ(styles[3].get(3), std::string(65531, 'F') + ".ttf");
    std::vector<std::string> named;
    for (const Entity& e : ofType(entitiesOf(f), "TEXT")) named.push_back(e.get(7));
    // The dimension was added last, but its text comes first, since dimensions are written ahead
    // of the plain objects.
    EXPECT_EQ(named, (std::vector<std::string>{"Times New Roman", "Times New Roman", std::string(65535, 'F'),
                                               std::string(65535, 'F')}));
    EXPECT_EQ(notes.textsCut, 1) << "the font's name, cut once";
}

// The shortest table: with nothing above layer 0 in use, layer 0 alone is listed, although the
// start-up working layer is written as 1.
TEST_F(DxfExport, ASelectionOnLayerZeroListsOneLayer) {
    DrawingObject o = lineRow(0, 0, 12, 0);
    o.layer = 0;
    add(s, o);
    const std::string f = file();
    EXPECT_EQ(ofType(sectionRecords(f, "TABLES"), "LAYER").size(), 1u);
    EXPECT_NE(f.find("  2\r\nLAYER\r\n 70\r\n     1\r\n"), std::string::npos);
}

// ---- extents ----

TEST_F(DxfExport, ExtentsCountTheRoundedPointsOfEachKind) {
    // The upper half of a circle of radius 120 about the origin, from angle 0 to pi. Its highest
    // point is (0, -120), as drawing y runs downward, and that gives the top of 120 / 12 = 10.
    DrawingObject arc{.x1 = 0,
                      .y1 = 0,
                      .x2 = 120,
                      .y2 = 0,
                      .x3 = -120,
                      .y3 = 0,
                      .x4 = 0,
                      .y4 = -120,
                      .radius = 120,
                      .startAngle = 0,
                      .endAngle = 3.1415927,
                      .kind = Kind::Arc};
    DrawingObject ellipse{.x1 = 24, .y1 = 0, .x2 = 0, .y2 = 0, .x3 = 0.5f, .kind = Kind::Ellipse};
    const struct {
        const char* what;
        DrawingObject row;
        // In file units with y upward, so top is the larger of the two y values.
        float left, top, right, bottom;
    } cases[] = {
        {"one point", {.x1 = 24, .y1 = 36, .kind = Kind::Point}, 2, -3, 2, -3},
        {"halves to even", lineRow(0.5f, 0, 1.5f, 0), 0, 0, 2.0f / 12, 0},
        {"an arc beyond its three points", arc, -10, 10, 10, 0},
        {"an ellipse's four axis ends", ellipse, -2, 1, 2, -1},
        {"a circle", {.x1 = 0, .y1 = 0, .radius = 12, .kind = Kind::Circle}, -1, 1, 1, -1},
        {"a text's box to the right and down", textRow(120, 240, 24, 0, "ABCDE"), 10, -20, 16, -22},
        {"a text turned 90 degrees", textRow(120, 240, 24, 90, "ABCDE"), 10, -14, 12, -20},
        {"a leader's tip and shoulder",
         {.x1 = 0, .y1 = 0, .x2 = 600, .y2 = 600, .x3 = 120, .y3 = 12, .kind = Kind::Leader},
         0,
         0,
         10,
         -1},
    };
    // Points are rounded to whole drawing units before the division: 0.5 goes to 0 and 1.5 to 2,
    // hence 2 / 12 on the right. ABCDE at height 24 has a box of 72 by 24, which is 6 by 2 in the
    // file; turned 90 degrees, it rises by 6 and reaches 2 to the right. The leader's elbow at
    // (600, 600) would give 50 and -50, and is not counted.
    for (const auto& c : cases) {
        // Rows start at 1, so this drops the previous case's row and the next add takes its place.
        s.objects.nextObjectIndex = 1;
        add(s, c.row);
        const dxf::Extents e = dxfSelectionExtents(s);
        EXPECT_FLOAT_EQ(e.left, c.left) << c.what;
        EXPECT_FLOAT_EQ(e.top, c.top) << c.what;
        EXPECT_FLOAT_EQ(e.right, c.right) << c.what;
        EXPECT_FLOAT_EQ(e.bottom, c.bottom) << c.what;
    }
}

// The rows left out lie far away, so measuring one would show at once: a line to (2400, 2400)
// would make the maximum 200 instead of 1. On and Off are both tried, as neither counts as
// selected.
TEST_F(DxfExport, RowsNotSelectedAreNeitherMeasuredNorWritten) {
    DrawingObject far = lineRow(1200, 1200, 2400, 2400);
    far.status = Status::On;
    add(s, far);
    far.status = Status::Off;
    add(s, far);
    add(s, lineRow(0, 0, 12, 12));
    const std::string f = file();
    EXPECT_EQ(headerVariable(f, "$EXTMAX").get(10), "1");
    EXPECT_EQ(ofType(entitiesOf(f), "LINE").size(), 1u);
}

// ---- hatch groups ----

TEST_F(DxfExport, HatchGroupsAreNamedInRowOrderAndEveryGroupThatStartsIsItsOwn) {
    // Members are known by their text alone. Beginhatch takes a new number even while the group
    // before it is still open, which is how a group without its last member ends. Hatch or
    // Endhatch with no group open is tagged ENT, like a plain row.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, bool>> rows; // text, selected
        std::vector<std::string> tags;                  // of the selected rows
    } cases[] = {
        {"two whole groups",
         {{"Beginhatch", true}, {"Hatch", true}, {"Endhatch", true}, {"Beginhatch", true}, {"Endhatch", true}},
         {"HCH1", "HCH1", "HCH1", "HCH2", "HCH2"}},
        {"members outside an open group are plain",
         {{"Beginhatch", false}, {"Hatch", true}, {"Endhatch", true}, {"", true}},
         {"ENT", "ENT", "ENT"}},
        {"another object inside a group stays plain and keeps it open",
         {{"Beginhatch", true}, {"wall", true}, {"Endhatch", true}},
         {"HCH1", "ENT", "HCH1"}},
        {"a group whose last member is left out does not share its number",
         {{"Beginhatch", true}, {"Hatch", true}, {"Endhatch", false}, {"Beginhatch", true}, {"Endhatch", true}},
         {"HCH1", "HCH1", "HCH2", "HCH2"}},
    };
    for (const auto& c : cases) {
        s.objects.nextObjectIndex = 1;
        for (const auto& [text, selected] : c.rows) {
            DrawingObject o = lineRow(0, 0, 12, 0);
            o.text = text;
            o.status = selected ? Status::Sel : Status::On;
            // A leftover tag: a selected row must have it replaced, and a row not selected must
            // still show it afterwards.
            o.dxfTag = "old";
            add(s, o);
        }
        // Called alone here to read the tags. Tests that write a hatch do not call it first,
        // because dxfFileBytes has the groups named itself.
        nameHatchGroups(s);
        std::vector<std::string> tags;
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) {
            if (s.objects[i].status == Status::Sel) tags.push_back(s.objects[i].dxfTag);
            else EXPECT_EQ(s.objects[i].dxfTag, "old") << c.what << ": a row not selected keeps its tag";
        }
        EXPECT_EQ(tags, c.tags) << c.what;
    }
}

// The members' order gives the record indexes: 0 is BLOCK, 1 the line, 2 to 13 the circle's twelve
// chords, 14 to 17 the quarter arc's four, 18 the point as a line of no length, and 19 ENDBLK.
TEST_F(DxfExport, AHatchGroupIsOneBlockOfLinesInItsMembersColoursAndOneInsert) {
    // Adds one member with its own layer and colour, so a value taken from the wrong member gives
    // a different number and fails.
    auto member = [&](DrawingObject o, const char* text, int16_t layer, int32_t colour) {
        o.text = text;
        o.layer = layer;
        o.colour = colour;
        o.lineStyle = 1;
        add(s, o);
    };
    add(s, lineRow(0, 0, 12, 0)); // a plain line before the group
    member(lineRow(120, -60, 144, -60), "Beginhatch", 2, Colour::Red);
    member({.x1 = 0, .y1 = 0, .radius = 12, .kind = Kind::Circle}, "Hatch", 3, Colour::Blue);
    member({.x1 = 0, .y1 = 0, .radius = 12, .startAngle = 0, .endAngle = 1.5707963, .kind = Kind::Arc}, "Hatch", 3,
           Colour::Blue);
    member({.x1 = 24, .y1 = 36, .kind = Kind::Point}, "Endhatch", 4, Colour::Blue);
    s.objects[s.objects.nextObjectIndex - 1].lineStyle = 3; // the line type stays the first member's
    const std::string f = file();

    const std::vector<Entity> blocks = sectionRecords(f, "BLOCKS");
    ASSERT_EQ(blocks.size(), 1u + 1 + 12 + 4 + 1 + 1);
    // The head takes layer 2 and colour 4 from the first member, but not its dashed line type.
    // ENDBLK at the end takes its layer, 4, from the last member, yet its colour from the first.
    const Entity& head = blocks.front();
    EXPECT_EQ(head.type, "BLOCK");
    EXPECT_EQ(head.get(8), "2");
    EXPECT_EQ(head.get(6), "CONTINUOUS");
    EXPECT_EQ(head.get(62), "4");
    EXPECT_EQ(head.get(2), "HCH1");
    EXPECT_EQ(head.get(10), "0.0");
    // Coordinates in the block are relative to the start of the first member, (120, -60) or (10,
    // 5) in the file, so that member itself starts at 0, 0.
    expectLine(blocks[1], 0, 0, 2, 0);
    for (size_t i = 1; i + 1 < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i].get(62), i == 1 ? "4" : "1") << "every line in its own member's colour";
        EXPECT_EQ(blocks[i].get(6), "DASHED");
    }
    EXPECT_EQ(blocks[2].get(8), "3") << "each line on its own member's layer";
    // The circle about the origin, relative to the base (10, 5).
    expectLine(blocks[2], 1 - 10, 0 - 5, 0.8660254 - 10, 0.5 - 5);
    expectLine(blocks[13], 0.8660254 - 10, -0.5 - 5, 1 - 10, 0 - 5, 1e-5);
    // The quarter arc: four chords, the last ending on its end angle's point.
    expectLine(blocks[17], std::cos(3 * 1.5707963 / 4) - 10, std::sin(3 * 1.5707963 / 4) - 5, 0 - 10, 1 - 5);
    expectLine(blocks[18], 2 - 10, -3 - 5, 2 - 10, -3 - 5);
    EXPECT_EQ(blocks.back().type, "ENDBLK");
    EXPECT_EQ(blocks.back().get(8), "4");
    EXPECT_EQ(blocks.back().get(62), "4");

    const std::vector<Entity> ents = entitiesOf(f);
    ASSERT_EQ(ents.size(), 2u) << "the plain line, then the insert";
    EXPECT_EQ(ents[0].type, "LINE");
    const Entity& insert = ents[1];
    EXPECT_EQ(insert.type, "INSERT");
    EXPECT_EQ(insert.get(2), "HCH1");
    EXPECT_EQ(insert.get(6), "CONTINUOUS");
    EXPECT_EQ(insert.get(62), "4");
    // The insertion point is the block's base, so the relative lines land where the rows are. With
    // groups 41 and 50 left out, DXF's defaults apply: scale 1 and no rotation.
    expectPoint(insert, 10, 10, 5);
    EXPECT_EQ(insert.count(41), 0);
    EXPECT_EQ(insert.count(50), 0);
}

// A hatch the program places is of one colour: its block is what it always
// was, to the byte.
TEST_F(DxfExport, AHatchOfOneColourIsTheBlockItAlwaysWas) {
    // The lines start at y -60, -48 and -36, which is 5, 4 and 3 in the file; less the base's 5,
    // that gives the 0, -1 and -2 in group 20. The rows have line styles 0, 1 and 2, but each line
    // is CONTINUOUS like the first member.
    const char* texts[] = {"Beginhatch", "Hatch", "Endhatch"};
    for (int i = 0; i < 3; ++i) {
        DrawingObject o = lineRow(120, -60.f + 12.f * static_cast<float>(i), 144, -60);
        o.text = texts[i];
        o.colour = Colour::Purple;
        o.lineStyle = static_cast<int16_t>(i);
        add(s, o);
    }
    const std::string f = file();
    // Steps over the eight bytes of the section name and its line end, then takes all up to
    // ENDSEC, so one byte more or less in the block fails.
    const size_t from = f.find("BLOCKS\r\n") + 8;
    EXPECT_EQ(f.substr(from, f.find("  0\r\nENDSEC\r\n", from) - from),
              "  0\r\nBLOCK\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n  2\r\nHCH1\r\n 70\r\n     0\r\n"
              " 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n"
              "  0\r\nLINE\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0.0\r\n"
              " 11\r\n2\r\n 21\r\n0\r\n 31\r\n0.0\r\n"
              "  0\r\nLINE\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n 10\r\n0\r\n 20\r\n-1\r\n 30\r\n0.0\r\n"
              " 11\r\n2\r\n 21\r\n0\r\n 31\r\n0.0\r\n"
              "  0\r\nLINE\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n 10\r\n0\r\n 20\r\n-2\r\n 30\r\n0.0\r\n"
              " 11\r\n2\r\n 21\r\n0\r\n 31\r\n0.0\r\n"
              "  0\r\nENDBLK\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n");
}

// The first group loses its last member to the status set below, the second is whole, and the
// third stops where the rows end. An open block must therefore be closed both when another
// Beginhatch comes and when the rows run out; otherwise blocks would nest or one would stay open.
TEST_F(DxfExport, APartlySelectedGroupIsClosedAndEveryBlockHasItsInsert) {
    for (const char* text :
         {"Beginhatch", "Hatch", "Endhatch", "Beginhatch", "Hatch", "Endhatch", "Beginhatch", "Hatch"}) {
        DrawingObject o = lineRow(0, 0, 12, 0);
        o.text = text;
        add(s, o);
    }
    s.objects[3].status = Status::On; // the first group's last member
    const std::string f = file();
    std::vector<std::string> names;
    int begins = 0, ends = 0;
    for (const Entity& b : sectionRecords(f, "BLOCKS")) {
        if (b.type == "BLOCK") {
            ++begins;
            EXPECT_EQ(begins, ends + 1) << "a block starts only once the one before is closed";
            names.push_back(b.get(2));
        }
        ends += b.type == "ENDBLK";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HCH1", "HCH2", "HCH3"}));
    EXPECT_EQ(ends, 3);
    std::vector<std::string> inserts;
    for (const Entity& e : ofType(entitiesOf(f), "INSERT")) inserts.push_back(e.get(2));
    // The same names in the same order: a block without an insert fails here, and so does an
    // insert that names no block.
    EXPECT_EQ(inserts, names);
}

// The counts are the sweep divided by 30 degrees, rounded to the nearest and held between 4 and
// 12. So 200 degrees, 6.67 steps, gives 7; 165 degrees, about 5.5 steps, gives 5; 10 degrees gives
// the least, 4; and 8.0 radians, more than a full turn, gives the most, 12. From 300 to 60 degrees
// the arc runs through zero, a sweep of 120 degrees and 4 chords.
TEST_F(DxfExport, ArcChordsFollowTheSweepInThirtyDegreeSteps) {
    const double deg = 0.0174533;
    const struct {
        double start, end;
        int chords;
    } cases[] = {
        {0, 10 * deg, 4},   {0, 90 * deg, 4},   {0, 100 * deg, 4},  {0, 150 * deg, 5},  {0, 165 * 0.0174532925, 5},
        {0, 180 * deg, 6},  {0, 200 * deg, 7},  {0, 300 * deg, 10}, {0, 330 * deg, 11}, {0, 350 * deg, 12},
        {0, 359 * deg, 12}, {0, 6.2831853, 12}, {0, 8.0, 12},       {1.0, 1.0, 4},      {300 * deg, 60 * deg, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dxf::arcChordCount(c.start, c.end), c.chords) << c.start << " to " << c.end;
        // These points are still in drawing units with y downward, hence the minus before the sine
        // below. There is one point more than there are chords.
        const std::vector<dxf::Point> pts = dxf::arcChordPoints(10, 20, 5, c.start, c.end);
        ASSERT_EQ(pts.size(), static_cast<size_t>(c.chords) + 1);
        // Compared exactly, so the last point has to come from the end angle itself; adding up
        // steps could leave it slightly off and open a gap to whatever joins the arc there.
        EXPECT_EQ(pts.back().x, 10 + 5 * std::cos(c.end)) << "the last chord ends on the end angle's point";
        EXPECT_EQ(pts.back().y, 20 - 5 * std::sin(c.end));
    }
}

// ---- plain entities ----

TEST_F(DxfExport, EachPenGoesOutAsItsNumberAndEachStyleAsItsLineType) {
    // Entry i of the three lists belongs together. Grey is none of the eight pens and falls back
    // on 2, the number of green. Line styles 0 to 4 have a type of their own; higher ones, and the
    // -1 used at i = 6, fall back on CONTINUOUS.
    const int32_t colours[] = {Colour::Blue,  Colour::Green,  Colour::Aqua,  Colour::Red,       Colour::Purple,
                               Colour::Brown, Colour::Yellow, Colour::White, rgb(128, 128, 128)};
    const char* numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "2"};
    const char* types[] = {"CONTINUOUS", "DASHED",     "DOT",        "CENTER",    "BORDER",
                           "CONTINUOUS", "CONTINUOUS", "CONTINUOUS", "CONTINUOUS"};
    for (int i = 0; i < 9; ++i) {
        DrawingObject o = lineRow(0, 0, 12, 0);
        o.colour = colours[i];
        o.lineStyle = static_cast<int16_t>(i == 6 ? -1 : i);
        const dxf::EntityStyle st = dxf::resolveEntityStyle(o);
        EXPECT_EQ(std::string(1, st.colour), numbers[i]) << i;
        EXPECT_STREQ(st.lineType, types[i]) << i;
    }
    // This kind keeps its arrow style in lineStyle, so a 1 there must not come out as DASHED.
    DrawingObject angular{.lineStyle = 1, .kind = Kind::AngularDimension};
    EXPECT_STREQ(dxf::resolveEntityStyle(angular).lineType, "CONTINUOUS");
}

// A point goes out as a LINE whose two ends coincide. The circle's centre (12, -24) becomes (1, 2)
// and its radius 6 becomes 0.5.
TEST_F(DxfExport, PlainEntitiesInDrawingUnitsTwelveToTheInchWithYUpward) {
    add(s, {.x1 = 24, .y1 = 36, .colour = Colour::Red, .kind = Kind::Point});
    add(s, {.x1 = 12, .y1 = -24, .radius = 6, .colour = Colour::Red, .kind = Kind::Circle});
    add(s, {.x1 = 0, .y1 = 0, .radius = 24, .startAngle = 0, .endAngle = 1.5707963267948966, .kind = Kind::Arc});
    const std::string f = file();
    const std::vector<Entity> e = entitiesOf(f);
    ASSERT_EQ(e.size(), 3u);
    expectLine(e[0], 2, -3, 2, -3);
    EXPECT_EQ(e[0].get(62), "4");
    EXPECT_EQ(e[0].get(30), "0.0");
    EXPECT_EQ(e[1].type, "CIRCLE");
    EXPECT_EQ(e[1].get(10), "1");
    EXPECT_EQ(e[1].get(20), "2");
    EXPECT_EQ(e[1].get(40), "0.5");
    EXPECT_EQ(e[2].type, "ARC");
    EXPECT_EQ(e[2].get(20), "0") << "never a negative zero";
    EXPECT_EQ(e[2].get(50), "0");
    // The end angle is pi / 2 times 57.29578, which is slightly more than 90. A more exact factor
    // would change the digits in the file.
    EXPECT_EQ(e[2].get(51), "90.0000007648485");
    // Each entity: its code lines in order.
    EXPECT_NE(
        f.find("  0\r\nLINE\r\n  8\r\n0\r\n  6\r\nCONTINUOUS\r\n 62\r\n4\r\n 10\r\n2\r\n 20\r\n-3\r\n 30\r\n0.0\r\n"
               " 11\r\n2\r\n 21\r\n-3\r\n 31\r\n0.0\r\n"),
        std::string::npos);
}

// For this kind x2, y2 is the centre, x1, y1 the end of one axis, and x3 the ratio of the other
// axis to it. Here the half axes are 12 and 6, or 1 and 0.5 in the file.
TEST_F(DxfExport, AnEllipseIsAClosedPolylineOfFortyEightVertices) {
    add(s, {.x1 = 12,
            .y1 = 0,
            .x2 = 0,
            .y2 = 0,
            .x3 = 0.5f,
            .colour = Colour::Aqua,
            .lineStyle = 2,
            .kind = Kind::Ellipse,
            .dxfTag = "HCH3"});
    const std::vector<Entity> e = entitiesOf(file());
    ASSERT_EQ(e.size(), 50u) << "written whatever its tag";
    EXPECT_EQ(e[0].type, "POLYLINE");
    EXPECT_EQ(e[0].get(66), "     1");
    EXPECT_EQ(e[0].get(70), "     1");
    EXPECT_EQ(e[0].count(10), 0);
    EXPECT_EQ(e[49].type, "SEQEND");
    EXPECT_TRUE(e[49].groups.empty());
    EXPECT_EQ(e[1].get(6), "DOT");
    EXPECT_EQ(e[1].get(42), "0.0");
    // Vertices lie 360 / 48 = 7.5 degrees apart, and the first is already one step on: cos 7.5 is
    // 0.99144, and half of sin 7.5 is 0.06526, with y negated. So vertex 12 stands at 90 degrees,
    // 24 at 180, and 48 closes the turn.
    expectPoint(e[1], 10, 0.99144, -0.06526, 1e-5);
    expectPoint(e[12], 10, 0, -0.5, 1e-6);
    expectPoint(e[24], 10, -1, 0, 1e-6);
    expectPoint(e[48], 10, 1, 0, 1e-6);

    s.objects.nextObjectIndex = 1;
    // The axis end lies on the centre, so the axis has neither length nor direction. The vertices
    // must still be written, exactly on the centre, as the tolerance of 0 demands.
    add(s, {.x1 = 24, .y1 = 36, .x2 = 24, .y2 = 36, .x3 = 2, .kind = Kind::Ellipse});
    for (const Entity& v : ofType(entitiesOf(file()), "VERTEX")) expectPoint(v, 10, 2, -3, 0);
}

// The row gives the top of the text, while DXF places it by its baseline, so the height is added:
// 240 + 24 = 264, or -22 in the file. The 168 in x4 becomes the alignment x in group 11, 14, on
// the same baseline.
TEST_F(DxfExport, ATextGoesOutOnItsBaselineWithItsJustification) {
    DrawingObject t = textRow(120, 240, 24, 0, "Door");
    t.x4 = 168;
    t.layer = 2;
    add(s, t);
    s.settings.dxfTextAspect = "0.75";
    const std::vector<Entity> e = entitiesOf(file());
    ASSERT_EQ(e.size(), 1u);
    const Entity& text = e[0];
    EXPECT_EQ(text.get(10), "10");
    EXPECT_EQ(text.get(20), "-22");
    EXPECT_EQ(text.get(40), "2");
    EXPECT_EQ(text.get(1), "Door");
    EXPECT_EQ(text.get(50), "0");
    EXPECT_EQ(text.get(41), "0.75");
    EXPECT_EQ(text.get(7), "Garamond");
    EXPECT_EQ(text.get(72), "     0");
    EXPECT_EQ(text.get(11), "14");
    EXPECT_EQ(text.get(21), "-22");
    EXPECT_EQ(text.count(73), 0);
    const std::vector<std::string> codes = [&] {
        std::vector<std::string> c;
        for (const Group& g : text.groups) c.push_back(std::to_string(g.code));
        return c;
    }();
    EXPECT_EQ(codes, (std::vector<std::string>{"8", "6", "62", "10", "20", "30", "40", "1", "50", "41", "7", "72", "11",
                                               "21", "31"}));

    // An aspect the setting would never take goes out as the one texts
    // start with; one of 16 characters, the longest it keeps, as it stands.
    const std::pair<std::string, std::string> aspects[] = {
        {"", "1.0"},
        {"wide", "1.0"},
        {"1.0\r\n", "1.0"},
        {"1e999", "1.0"},
        {"1.00000000000000", "1.00000000000000"},
        {"1.000000000000000", "1.0"},
    };
    // The values that fall back are an empty one, one that is no number, one with a line break
    // that would split the pair, one too large for a double, and one of 17 characters.
    for (const auto& [kept, written] : aspects) {
        s.settings.dxfTextAspect = kept;
        EXPECT_EQ(entitiesOf(file()).at(0).get(41), written) << kept;
    }
}

// The answer is queued first because the command asks for it while it runs. It is kept with two
// decimals, so 2.5 goes out as 2.50, in the level text and in the turned one.
TEST_F(DxfExport, TheAspectSetByItsCommandGoesIntoEveryText) {
    add(s, textRow(0, 0, 24, 0, "North"));
    add(s, textRow(0, 48, 24, 30, "South"));
    app.dialogs.inputAnswers.push_back("2.5");
    test::run(s, "setdxftextaspect");
    const std::vector<Entity> texts = ofType(entities(), "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    for (const Entity& e : texts) EXPECT_EQ(e.get(41), "2.50");
}

// A text row keeps its justification in y2. The codes 1 and 2 change places on the way out, and 3
// and 4 are written as 0, so group 72 has a value line in these cases too.
TEST_F(DxfExport, EveryJustificationWritesAValueAfterItsCode) {
    // Texts brought in from other files keep 3 and 4.
    for (const auto& [justification, value] :
         {std::pair{0.0f, "     0"}, {2.0f, "     1"}, {1.0f, "     2"}, {3.0f, "     0"}, {4.0f, "     0"}}) {
        s.objects.nextObjectIndex = 1;
        DrawingObject t = textRow(0, 0, 24, 0, "A");
        t.y2 = justification;
        add(s, t);
        const std::string f = file();
        EXPECT_EQ(entitiesOf(f).at(0).get(72), value) << justification;
        filePairs(f); // still a code line and a value line throughout
    }
}

// The step from the top to the baseline is h sin a across and h cos a down: with h = 2 at 30
// degrees, 1 and 1.7320508. Angles near an axis are taken as on it, so 0.5 degrees gives the step
// of 0. Full turns do not count: 360.5 acts like 0.5, and 450 like 90.
TEST_F(DxfExport, TextBaselineShiftsExactlyAlongAnAxisWithinADegree) {
    const double h = 2;
    const struct {
        double degrees;
        double dx, dy; // downward y, before the writer negates it
    } cases[] = {
        {0, 0, h},
        {0.5, 0, h},
        {90, h, 0},
        {180, 0, -h},
        {270, -h, 0},
        {45, h * std::sin(45 * 0.0174533), h * std::cos(45 * 0.0174533)},
        {30, h / 2, h * 0.8660254},
        {120, h * 0.8660254, -h / 2},
        {210, -h / 2, -h * 0.8660254},
        {300, -h * 0.8660254, h / 2},
        {-90, -h, 0},
        {-30, -h / 2, h * 0.8660254},
        {360, 0, h},
        {360.5, 0, h},
        {450, h, 0},
    };
    for (const auto& c : cases) {
        const dxf::Point q = dxf::textBaselinePoint({10, 20}, c.degrees * 0.0174533, h);
        EXPECT_NEAR(q.x - 10, c.dx, 1e-5) << c.degrees;
        EXPECT_NEAR(q.y - 20, c.dy, 1e-5) << c.degrees;
        // A zero in the expected step marks an axis case. The tolerance above would let a slight
        // drift off the axis pass, so these are compared exactly.
        if (c.dx == 0 || c.dy == 0) {
            EXPECT_EQ(q.x - 10, c.dx) << c.degrees << ": exactly along the axis";
            EXPECT_EQ(q.y - 20, c.dy) << c.degrees;
        }
    }
}

// A value takes one line of the file, so a break within it would have the rest read as a group
// code. Each break character becomes one space: the pair in the text gives two, the single ones in
// the names give one.
TEST_F(DxfExport, ALineBreakInATextLayerOrFontNameCannotSplitItsPair) {
    DrawingObject t = textRow(0, 0, 24, 0, "first\r\nsecond");
    t.fontName = "Bad\nFont";
    t.layer = 2;
    add(s, t);
    s.layers.rows[2].layerName = "two\rlines";
    const std::string f = file();
    const Entity e = entitiesOf(f).at(0);
    EXPECT_EQ(e.get(1), "first  second");
    EXPECT_EQ(e.get(7), "Bad Font");
    EXPECT_EQ(e.get(8), "two lines");
    EXPECT_EQ(ofType(sectionRecords(f, "TABLES"), "LAYER").at(2).get(2), "two lines");
}

// The rows are added as hatch, line, leader, text. The leader's five records come out first: its
// line, its shoulder, two arrow strokes and its text. The plain line and text follow, and the
// hatch leaves only its INSERT here, as its line is in the block.
TEST_F(DxfExport, EntitiesRunDimensionsFirstThenPlainObjectsThenInserts) {
    DrawingObject hatch = lineRow(0, 0, 12, 0);
    hatch.text = "Beginhatch";
    add(s, hatch);
    add(s, lineRow(0, 0, 24, 0));
    add(s, {.x1 = 0,
            .y1 = 0,
            .x2 = 120,
            .y2 = 0,
            .x3 = 144,
            .y3 = 0,
            .x5 = 0,
            .y5 = 0,
            .arrowStyle = 0,
            .arrowSize = 48,
            .kind = Kind::Leader,
            .text = "note"});
    add(s, textRow(0, 0, 24, 0, "T"));
    std::vector<std::string> types;
    for (const Entity& e : entitiesOf(file())) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<std::string>{"LINE", "LINE", "LINE", "LINE", "TEXT", "LINE", "TEXT", "INSERT"}));
    const std::string f = file();
    // The ending is 5 + 8 + 5 + 5 = 23 bytes with its line ends, and nothing may follow EOF.
    EXPECT_EQ(f.substr(f.size() - 23), "  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
}

// ---- dimensions and leaders ----

int lineCount(const std::vector<Entity>& e) { return static_cast<int>(ofType(e, "LINE").size()); }

TEST_F(DxfExport, OrthoAndRadialDimensionsGiveTheirLinesAndOneText) {
    // Dimension line ends 144 apart; s = 48 puts the arrows inside (3 s = L),
    // s = 48.5 outside.
    const struct {
        int16_t kind;
        float style, size;
        int lines;
    } cases[] = {
        {Kind::OrthoDimension, 1, 48, 9},    {Kind::OrthoDimension, 1, 48.5f, 10}, {Kind::OrthoDimension, 2, 48, 7},
        {Kind::OrthoDimension, 2, 48.5f, 8}, {Kind::OrthoDimension, 3, 48, 5},     {Kind::OrthoDimension, 3, 60, 5},
        {Kind::OrthoDimension, 0, 48, 2},    {Kind::RadialDimension, 1, 48, 10},   {Kind::RadialDimension, 2, 48, 8},
        {Kind::RadialDimension, 3, 48, 7},   {Kind::RadialDimension, 0, 48, 0},
    };
    // An ortho dimension with its arrows inside has two extension lines and one dimension line,
    // plus three lines for each closed arrow, two for each open one or one for each slash: 9, 7 or
    // 5. Arrows outside add one line, slashes none, even at size 60. Style 0 leaves the two
    // extension lines, and of a radial dimension only the text.
    for (const auto& c : cases) {
        s.objects.nextObjectIndex = 1;
        add(s, {.x1 = 0,
                .y1 = 0,
                .x2 = 144,
                .y2 = 0,
                .x3 = 144,
                .y3 = -60,
                .x4 = 0,
                .y4 = -60,
                .x5 = 48,
                .y5 = -96,
                .arrowStyle = c.style,
                .arrowSize = c.size,
                .colour = rgb(1, 2, 3),
                .lineStyle = 3,
                .kind = c.kind,
                .text = "12'"});
        const std::vector<Entity> e = entitiesOf(file());
        EXPECT_EQ(lineCount(e), c.lines) << "kind " << c.kind << " style " << c.style << " size " << c.size;
        ASSERT_EQ(ofType(e, "TEXT").size(), 1u);
        EXPECT_EQ(e.back().type, "TEXT");
        // The colour is no pen and goes out as 2, and line style 3 is CENTER; both hold for the
        // text as well as the lines.
        for (const Entity& x : e) {
            EXPECT_EQ(x.get(62), "2");
            EXPECT_EQ(x.get(6), "CENTER");
        }
    }
}

TEST_F(DxfExport, OrthoDimensionInsideWithClosedArrows) {
    add(s, {.x1 = 0,
            .y1 = 0,
            .x2 = 144,
            .y2 = 0,
            .x3 = 144,
            .y3 = -60,
            .x4 = 0,
            .y4 = -60,
            .x5 = 48,
            .y5 = -96,
            .arrowStyle = 1,
            .arrowSize = 24,
            .kind = Kind::OrthoDimension,
            .text = "12'"});
    const std::vector<Entity> e = entitiesOf(file());
    ASSERT_EQ(lineCount(e), 9);
    // The arrow size 24 is 2 in the file, and 0.666 of it is 1.332. The extension lines start that
    // far from the measured points and run as far past the dimension line, which lies at 60 / 12 =
    // 5.
    const double gap = 0.666 * 24 / 12;
    expectLine(e[0], 12, gap, 12, 5 + gap); // second extension line
    expectLine(e[1], 0, gap, 0, 5 + gap);   // first
    // Arrows 2 long put their bases at 2 and 10 on a span from 0 to 12, and the dimension line
    // joins only the bases. Half an arrow's width is 0.5, a quarter of its length.
    expectLine(e[2], 10, 5, 2, 5);          // between the bases
    expectLine(e[3], 10, 5.5, 12, 5);       // one side of the second arrow
    expectLine(e[5], 10, 5.5, 10, 4.5);     // its base
    expectLine(e[6], 2, 5.5, 0, 5);
    const Entity& t = e[9];
    // The text's place (48, -96) is (4, 8) in the file, and its baseline lies one text height
    // lower, at 8 - 2 = 6.
    EXPECT_EQ(t.get(10), "4");
    EXPECT_EQ(t.get(20), "6");
    EXPECT_EQ(t.get(40), "2");
    EXPECT_EQ(t.get(72), "     0");
    EXPECT_EQ(t.get(11), t.get(10));
    EXPECT_EQ(t.get(21), t.get(20));
}

// The text's place (240, 192) is (20, -16) and its height 48 / 12 = 4. At 30 degrees the baseline
// lies 4 sin 30 = 2 to the right and 4 cos 30 = 3.464 down, at (22, -19.464). A leader's
// startAngle is in degrees, unlike an arc's, and group 50 repeats it as given, 450 and -30
// included.
TEST_F(DxfExport, DimensionTextSitsOnItsBaselineAtEveryAngle) {
    for (const auto& [degrees, dx, dy] : {std::tuple{0.0, 0.0, 4.0},
                                          {90.0, 4.0, 0.0},
                                          {30.0, 2.0, 4 * 0.8660254},
                                          {360.5, 0.0, 4.0},
                                          {450.0, 4.0, 0.0},
                                          {-30.0, -2.0, 4 * 0.8660254}}) {
        s.objects.nextObjectIndex = 1;
        add(s, {.x1 = 0,
                .y1 = 0,
                .x2 = 120,
                .y2 = 0,
                .x3 = 144,
                .y3 = 0,
                .x5 = 240,
                .y5 = 192,
                .arrowStyle = 1,
                .arrowSize = 48,
                .startAngle = degrees,
                .kind = Kind::Leader,
                .text = "note"});
        const Entity t = ofType(entitiesOf(file()), "TEXT").at(0);
        EXPECT_NEAR(t.num(10), 20 + dx, 1e-5) << degrees;
        EXPECT_NEAR(t.num(20), -(16 + dy), 1e-5) << degrees;
        EXPECT_EQ(t.num(50), degrees);
    }
}

// The tip is at (10, -20), the elbow at (20, -20) and the shoulder's end at (24, -20). An arrow of
// size 48 is 4 long, so its base is at x = 14, with its corners 1 above and 1 below.
TEST_F(DxfExport, LeaderLinesForEachArrowStyle) {
    for (float style : {1.0f, 2.0f, 3.0f, 0.0f}) {
        s.objects.nextObjectIndex = 1;
        add(s, {.x1 = 120,
                .y1 = 240,
                .x2 = 240,
                .y2 = 240,
                .x3 = 288,
                .y3 = 240,
                .x5 = 240,
                .y5 = 192,
                .arrowStyle = style,
                .arrowSize = 48,
                .startAngle = 0,
                .lineStyle = 1,
                .kind = Kind::Leader,
                .text = "See note"});
        const std::vector<Entity> e = entitiesOf(file());
        // Only style 1 closes the arrow: it adds the stroke across the base and starts the leader
        // line there instead of at the tip. The other styles, 3 and 0 among them, share the open
        // arrow.
        if (style == 1) {
            ASSERT_EQ(e.size(), 6u);
            expectLine(e[0], 14, -20, 20, -20);
            expectLine(e[4], 14, -21, 14, -19);
        } else {
            ASSERT_EQ(e.size(), 5u) << style;
            expectLine(e[0], 10, -20, 20, -20);
        }
        expectLine(e[1], 20, -20, 24, -20);
        expectLine(e[2], 10, -20, 14, -19);
        expectLine(e[3], 10, -20, 14, -21);
        EXPECT_EQ(e[0].get(6), "DASHED") << "a leader follows its own line style";
        const Entity& t = e.back();
        EXPECT_EQ(t.type, "TEXT");
        EXPECT_EQ(t.get(10), "20");
        EXPECT_EQ(t.get(20), "-20");
        EXPECT_EQ(t.get(21), "-20");
        EXPECT_EQ(t.get(40), "4");
        EXPECT_EQ(t.get(50), "0");
    }
}

// First a leader with no text, which must give no TEXT record in any section. Then one whose elbow
// lies on its tip, so that the arrow has no direction to follow.
TEST_F(DxfExport, ALeaderWithoutTextOrWithItsElbowOnItsTip) {
    add(s, {.x1 = 120,
            .y1 = 240,
            .x2 = 240,
            .y2 = 240,
            .x3 = 288,
            .y3 = 240,
            .arrowStyle = 1,
            .arrowSize = 48,
            .kind = Kind::Leader});
    std::string f = file();
    EXPECT_EQ(ofType(entitiesOf(f), "TEXT").size(), 0u);
    EXPECT_EQ(f.find("\nTEXT\r\n"), std::string::npos);

    s.objects.nextObjectIndex = 1;
    add(s, {.x1 = 120,
            .y1 = 240,
            .x2 = 120,
            .y2 = 240,
            .x3 = 168,
            .y3 = 240,
            .arrowStyle = 1,
            .arrowSize = 48,
            .kind = Kind::Leader});
    const std::vector<Entity> e = entitiesOf(file());
    ASSERT_EQ(e.size(), 5u);
    expectLine(e[0], 10, -20, 10, -20);
    expectLine(e[1], 10, -20, 14, -20);
    // The arrow's three strokes fold onto the tip, while the shoulder keeps its length. A division
    // by the zero length would give values that fail even within the tolerance.
    for (int i = 2; i < 5; ++i) expectLine(e[static_cast<size_t>(i)], 10, -20, 10, -20);
}

TEST_F(DxfExport, AngularDimensionRaysArrowsAndArcForEachStyle) {
    using L = std::array<double, 4>;
    // Worked from the row below: the rays end at (20, -20) and (10, -10), and the arc meets them
    // at (16, -20) and (10, -14). The arrow length is 48 / 12 = 4, and 0.666 of it is 2.664, the
    // stretch past each ray's end: 20 + 2.664 = 22.664 and -10 + 2.664 = -7.336. Arrow corners lie
    // 4 back from the tip and 1 to either side.
    const std::vector<L> open = {{22.664, -20, 20, -20}, {17, -16, 16, -20}, {15, -16, 16, -20},
                                 {10, -7.336, 10, -10},  {14, -13, 10, -14}, {14, -15, 10, -14}};
    const std::vector<L> closed = {{22.664, -20, 20, -20}, {17, -16, 16, -20}, {15, -16, 16, -20}, {17, -16, 15, -16},
                                   {10, -7.336, 10, -10},  {14, -13, 10, -14}, {14, -15, 10, -14}, {14, -13, 14, -15}};
    // A slash is a single stroke through the point where the arc meets the ray, 1 to each side in
    // x and in y: around (16, -20) from (17, -19) to (15, -21).
    const std::vector<L> slash = {{22.664, -20, 20, -20}, {17, -19, 15, -21}, {10, -7.336, 10, -10}, {9, -13, 11, -15}};
    for (const auto& [style, rays] : {std::pair{int16_t{2}, open},
                                      {int16_t{1}, closed},
                                      {int16_t{3}, slash},
                                      {int16_t{0}, std::vector<L>{}},
                                      {int16_t{4}, std::vector<L>{}}}) {
        s.objects.nextObjectIndex = 1;
        // This kind uses its fields differently: arrowStyle holds the arrow size, 48, arrowSize
        // the text height, 24, and lineStyle the arrow style.
        add(s, {.x1 = 120,
                .y1 = 240,
                .x2 = 240,
                .y2 = 240,
                .x3 = 120,
                .y3 = 120,
                .x5 = 0,
                .y5 = 0,
                .arrowStyle = 48,
                .arrowSize = 24,
                .radius = 72,
                .startAngle = 0,
                .endAngle = 1.5707963,
                .textAngle = 0,
                .colour = Colour::Red,
                .lineStyle = style,
                .kind = Kind::AngularDimension});
        const std::vector<Entity> e = entitiesOf(file());
        // After the ray and arrow lines come four chords for the quarter arc, then the text.
        // Styles 0 and 4 draw no rays or arrows but keep the arc and the text.
        ASSERT_EQ(e.size(), rays.size() + 4 + 1) << "style " << style;
        for (size_t i = 0; i < rays.size(); ++i) expectLine(e[i], rays[i][0], rays[i][1], rays[i][2], rays[i][3], 1e-4);
        expectLine(e[rays.size()], 16, -20, 6 * std::cos(1.5707963 / 4) + 10, -20 + 6 * std::sin(1.5707963 / 4));
        // The start is compared with itself, so only the end counts: the last chord must reach the
        // second ray at (10, -14).
        expectLine(e[rays.size() + 3], e[rays.size() + 3].num(10), e[rays.size() + 3].num(20), 10, -14);
        for (const Entity& x : e) {
            EXPECT_EQ(x.get(6), "CONTINUOUS") << "never the arrow style as a line type";
            EXPECT_EQ(x.get(62), "4");
        }
        const Entity& t = e.back();
        EXPECT_EQ(t.type, "TEXT") << "also when its text is empty";
        EXPECT_EQ(t.get(1), "");
        EXPECT_EQ(t.get(40), "2");
    }
}

} // namespace
} // namespace pel::test
