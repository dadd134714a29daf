// The drawing file: the writer's modes and bytes, opening a drawing with its
// checks, settings, layers and view, loading a layer, and files that are not
// drawings or cannot be written.
#include "files/drawing_file.h"
#include "support/file_calls.h"
#include "support/undo_step.h"

#include "files/file_test_support.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <csignal>
#include <limits>
#include <sys/resource.h>
#include <unistd.h>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own application state and folder. s refers into app, so app has to stay
// declared before it. The tests put rows straight into the table or build file bytes by hand, run
// the reader or writer, and then look at the state, the messages asked and the bytes on disk.
class DrawingFile : public ::testing::Test {
protected:
    TestApp app;
    AppState& s = app.s;
    fs::path dir = testFolder();

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The bytes go through a real file, which each call overwrites. Its name is fixed, which is
    // why the expected messages speak of in.pmd.
    FileResult openBytes(const std::string& bytes, DrawingReadMode mode = DrawingReadMode::Open, int16_t layer = 0) {
        writeBytes(dir / "in.pmd", bytes);
        return readDrawing(s, path("in.pmd"), mode, layer);
    }

    // The list grows over the whole test, so tests that open several files clear
    // app.dialogs.messages before a call whose messages they compare.
    std::vector<std::string> messages() const {
        std::vector<std::string> texts;
        for (const AskedMessage& m : app.dialogs.messages) texts.push_back(m.text);
        return texts;
    }
};

// A text keeps its height in x2 and repeats its position in x4 and y4; a test that needs other
// values there changes them afterwards.
DrawingObject text(float x, float y, float height, const std::string& t, int16_t layer = 1) {
    DrawingObject o;
    o.kind = Kind::Text;
    o.x1 = x;
    o.y1 = y;
    o.x2 = height;
    o.x4 = x;
    o.y4 = y;
    o.layer = layer;
    o.colour = Colour::Red;
    o.text = t;
    o.fontName = "Arial";
    return o;
}

DrawingObject circle(float cx, float cy, float r, int16_t layer = 1) {
    DrawingObject o;
    o.kind = Kind::Circle;
    o.x1 = cx;
    o.y1 = cy;
    o.radius = r;
    o.layer = layer;
    o.colour = Colour::Green;
    return o;
}

// One row of every drawable kind, with every stored field set to a value of
// its own, so that a field read into the wrong slot shows.
std::vector<DrawingObject> everyKind() {
    std::vector<DrawingObject> rows;
    const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                            Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
    // Kinds are taken by number from Line to AngularDimension, both included, so a kind added
    // between them joins the round trip by itself. The kind also numbers its row there: kind 5
    // ends up in row 5.
    for (int16_t k = Kind::Line; k <= Kind::AngularDimension; ++k) {
        DrawingObject o;
        // Spreads the kinds a hundred apart: kind 3 gets x1 = 301.5 and y2 = -304. The fractions
        // are halves, quarters and eighths, which a float holds exactly, so the rows can be
        // compared with plain equality after the trip.
        const float b = 100.0f * k;
        o.x1 = b + 1.5f;
        o.y1 = b + 2.25f;
        o.x2 = b + 3.125f;
        o.y2 = -b - 4.0f;
        o.x3 = 0.5f;
        o.y3 = b + 6;
        o.x4 = b + 7;
        o.y4 = b + 8;
        o.x5 = b + 9;
        o.y5 = b + 10;
        o.arrowStyle = 2;
        o.arrowSize = 12.5f;
        o.radius = 30 + k;
        // Angles no single holds, so a double field that went through one shows.
        o.startAngle = k + 0.1;
        o.endAngle = 1.0 / 3.0 + k;
        o.textAngle = -45.5 + 1.0 / 3.0 - k;
        // Has to be a pen colour, because opening a drawing puts a row of a foreign colour Out and
        // the comparison would then fail on its status.
        o.colour = pens[k % 8];
        // Stays within 0 to 4, so that in the round trip the name given to layer 30 alone decides
        // how long the layer table gets.
        o.layer = static_cast<int16_t>(k % 5);
        o.lineStyle = static_cast<int16_t>(k % 5);
        o.kind = k;
        if (k >= Kind::Text) {
            // The literal is split after \x98 because a hex escape takes as many hex digits as
            // follow: joined, the 5 and 0 of "50" would become part of it.
            o.text = k == Kind::Text ? "\xC3\x98"
                                       "50 \xE2\x82\xAC caf\xC3\xA9"
                                     : "12'-6\"";
            o.fontName = "Times New Roman";
        }
        rows.push_back(o);
    }
    return rows;
}

// ---- Bytes -----------------------------------------------------------------

TEST_F(DrawingFile, WriterGivesTheHandMadeFileByteForByte) {
    // The font of the header is taken from this box; the settings' own fontName is not touched
    // here, yet the expected file holds Garamond.
    s.ui.settsFontName = "Garamond";
    addRow(s, line(0, 0, 144, 0));
    addRow(s, text(10, 20, 48, "ab"));
    DrawingObject t2 = text(100, 200, 24,
                            "\xC3\x98"
                            "50 \xE2\x82\xAC",
                            3);
    // text() has copied the position into these two, but the expected file has zeros in this row,
    // so the writer must store what the row holds and not work the point out again.
    t2.x4 = t2.y4 = 0;
    t2.startAngle = 90;
    t2.colour = Colour::White;
    addRow(s, t2);
    addRow(s, layerName(3, "Walls"));

    const FileResult r = writeDrawing(s, path("drawing.pmd"));
    ASSERT_TRUE(r) << r.message;
    // The header counts as a record: header, line, two texts and one layer name.
    EXPECT_EQ(r.records, 5);
    EXPECT_EQ(readBytes(path("drawing.pmd")), readBytes(fixturePath("drawing.pmd")));
    EXPECT_TRUE(app.dialogs.messages.empty());
}

TEST_F(DrawingFile, OpeningTheHandMadeFileGivesItsRowsLayersAndSettings) {
    // A value the file does not hold, so that the 1 expected below can only come from the header.
    s.settings.workingLayer = 7;
    const FileResult r = readDrawing(s, fixturePath("drawing.pmd").string());
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.records, 5);
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    EXPECT_EQ(s.objects[0].kind, Kind::DrawingHeader);
    // The whole row is compared, so the two fields the reader fills in by itself, the status and
    // the associate name, have to be set in the expected row as well.
    EXPECT_EQ(s.objects[1], [] {
        DrawingObject o = line(0, 0, 144, 0);
        o.status = Status::On;
        o.associateName = NoName;
        return o;
    }());
    EXPECT_EQ(s.objects[2].text, "ab");
    EXPECT_EQ(s.objects[3].text, "\xC3\x98"
                                 "50 \xE2\x82\xAC");
    EXPECT_EQ(s.objects[3].startAngle, 90.0);
    EXPECT_EQ(s.objects[4].kind, Kind::LayerName);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(s.objects[i].status, Status::On) << i;

    EXPECT_EQ(s.settings.workingLayer, 1);
    EXPECT_EQ(s.settings.fontName, "Garamond");
    EXPECT_EQ(s.layers.layerCount, 16);
    ASSERT_EQ(s.ui.list1.size(), 16u);
    // The list is indexed by layer number, and a label joins whether the layer is used, its state
    // and its name. Layer 7 was the working layer before the open but holds nothing in the file,
    // hence its "No :On :".
    EXPECT_EQ(s.ui.list1[1], "Yes:Wk :1");
    EXPECT_EQ(s.ui.list1[3], "Yes:On :Walls");
    EXPECT_EQ(s.ui.list1[7], "No :On :7");
    EXPECT_EQ(s.ui.combo3, "Yes:Wk :1");
    EXPECT_EQ(s.ui.label3, "Set Working Layer");
    EXPECT_EQ(s.file.drawingName, "drawing.pmd");
    // Equal to nextObjectIndex, so a drawing just opened does not count as having rows still to be
    // saved.
    EXPECT_EQ(s.file.savedObjectCount, 5);
    EXPECT_EQ(s.undo.undoPosition, 0);
    EXPECT_EQ(s.cmd.step, 0);
    EXPECT_EQ(s.ui.focus, Focus::Pic1);
    EXPECT_TRUE(app.dialogs.messages.empty());
}

TEST_F(DrawingFile, AnEmptyDrawingIsTheHeaderAlone) {
    s.ui.settsFontName = "Garamond";
    ASSERT_TRUE(writeDrawing(s, path("empty.pmd")));
    const std::string bytes = readBytes(path("empty.pmd"));
    // 86 bytes of fixed part, a 2-byte count and the 2 letters of the units, a 2-byte count and
    // the 8 letters of Garamond: 100 bytes, which are also the start of the larger file.
    EXPECT_EQ(bytes, readBytes(fixturePath("drawing.pmd")).substr(0, 86 + 2 + 2 + 2 + 8));
}

// ---- Writer modes ----------------------------------------------------------

TEST_F(DrawingFile, EachModeWritesItsRowsAfterTheHeader) {
    // The status is set on the stored row through the number addRow returns. The lines get x1
    // values of their own, by which the rows are recognised in the written file.
    auto add = [&](DrawingObject o, Status st) {
        const int32_t row = addRow(s, o);
        s.objects[row].status = st;
        return row;
    };
    add(line(1, 0, 9, 0, 1), Status::On);   // 1
    add(line(2, 0, 9, 0, 2), Status::Sel);  // 2
    add(line(3, 0, 9, 0, 2), Status::Off);  // 3
    add(line(4, 0, 9, 0, 2), Status::Out);  // 4
    add(layerName(2, "two"), Status::On);   // 5 (its own layer is 0)
    add(layerName(5, "gone"), Status::Out); // 6
    add(circle(7, 0, 5, 1), Status::Sel);   // 7

    struct Case {
        DrawingWriteMode mode;
        int16_t layer;
        // The 4 is the x1 of the name row for layer 2, not of the line starting at x = 4, which is
        // Out and written by no mode. That name row goes along with a selection without being
        // selected, and since it lies on layer 0 itself, saving layer 2 leaves it behind and
        // saving layer 0 takes it.
        std::vector<float> rowsWritten; // by x1 (layer-name rows: their x1 as well)
    } cases[] = {
        {DrawingWriteMode::Selected, 0, {2, 4 /* names row 2 */, 7}},
        {DrawingWriteMode::Layer, 2, {2, 3}},
        {DrawingWriteMode::Layer, 0, {4}},
        {DrawingWriteMode::Whole, 0, {1, 2, 3, 4, 7}},
    };
    // The whole save has to stay last in the list: it clears the selection, renames the drawing
    // and moves the saved mark, and the cases before it check that none of this has happened yet.
    for (const Case& c : cases) {
        const int32_t savedBefore = s.file.savedObjectCount;
        const FileResult r = writeDrawing(s, path("out.pmd"), c.mode, c.layer);
        ASSERT_TRUE(r) << r.message;
        const std::vector<DrawingObject> rows = decodeObjects(readBytes(path("out.pmd")));
        // One more than the rows listed, for the header that comes first in each mode.
        ASSERT_EQ(rows.size(), c.rowsWritten.size() + 1);
        EXPECT_EQ(rows[0].kind, Kind::DrawingHeader);
        for (size_t i = 0; i < c.rowsWritten.size(); ++i) EXPECT_EQ(rows[i + 1].x1, c.rowsWritten[i]);
        if (c.mode != DrawingWriteMode::Whole) {
            EXPECT_EQ(s.objects[2].status, Status::Sel) << "only a whole save clears the selection";
            EXPECT_EQ(s.file.savedObjectCount, savedBefore);
            EXPECT_EQ(s.file.drawingName, "untitled.pmd");
        }
    }
    EXPECT_EQ(s.objects[2].status, Status::On);
    EXPECT_EQ(s.objects[7].status, Status::On);
    // Saving turns Sel into On but must not show a hidden row.
    EXPECT_EQ(s.objects[3].status, Status::Off);
    EXPECT_EQ(s.file.savedObjectCount, s.objects.nextObjectIndex);
    EXPECT_EQ(s.file.drawingName, "out.pmd");
}

TEST_F(DrawingFile, TheDialogTitlesChooseTheModes) {
    EXPECT_EQ(drawingWriteModeForTitle("Save Layer"), DrawingWriteMode::Layer);
    EXPECT_EQ(drawingWriteModeForTitle("Save Selected"), DrawingWriteMode::Selected);
    // The titles are matched with their capitals. A title that matches neither Save Layer nor Save
    // Selected means the whole drawing.
    EXPECT_EQ(drawingWriteModeForTitle("save selected"), DrawingWriteMode::Whole);
    EXPECT_EQ(drawingWriteModeForTitle("Save Drawing"), DrawingWriteMode::Whole);
    EXPECT_EQ(drawingReadModeForTitle("Load Layer"), DrawingReadMode::LoadLayer);
    EXPECT_EQ(drawingReadModeForTitle("Open Drawing"), DrawingReadMode::Open);
    EXPECT_EQ(fileTitleOf("/home/u/plans/a.pmd"), "a.pmd");
    // Both kinds of slash end the folder part, so a path in the Windows style gives its last name
    // here too.
    EXPECT_EQ(fileTitleOf("C:\\plans\\b.pmd"), "b.pmd");
    EXPECT_EQ(fileTitleOf("c.pmd"), "c.pmd");
}

TEST_F(DrawingFile, SavingAgainLeavesOnlyTheNewFile) {
    for (int i = 0; i < 50; ++i) addRow(s, line(i, 0, i, 100));
    ASSERT_TRUE(writeDrawing(s, path("a.pmd")));
    // With all rows but the header Out, the second file is much shorter than the first. Had it
    // been written over the old bytes without cutting them off, the old lines would still be
    // decoded after the header.
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i) s.objects[i].status = Status::Out;
    ASSERT_TRUE(writeDrawing(s, path("a.pmd")));
    EXPECT_EQ(decodeObjects(readBytes(path("a.pmd"))).size(), 1u);
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"a.pmd"});
}

// ---- Round trip ------------------------------------------------------------

TEST_F(DrawingFile, SaveThenOpenGivesTheSameObjectsSettingsAndLayers) {
    const std::vector<DrawingObject> kinds = everyKind();
    for (const DrawingObject& o : kinds) addRow(s, o);
    // An Out row is not written, so the rows after it move up by one in the file: the ten kinds
    // keep rows 1 to 10 and the layer names come back as rows 11 and 12.
    const int32_t gone = addRow(s, line(5, 5, 50, 50));
    s.objects[gone].status = Status::Out;
    // Neither the selection nor the hiding of a row is kept in the file; both rows are expected
    // back as On.
    s.objects[3].status = Status::Sel;
    s.objects[5].status = Status::Off;    // the point, on layer 0 ...
    s.layers.rows[0].layerState = "Off:"; // ... which is hidden
    addRow(s, layerName(4, "Doors \xC3\xA9"));
    addRow(s, layerName(30, "Roof"));

    DrawingSettings& d = s.settings;
    d.textSize = 60;
    d.arrowSize = 30;
    d.arrowStyle = 2;
    d.textJustification = 2;
    d.dimTolerance = 0.03125f;
    d.commaMetric = 1;
    d.angularDisplay = 1;
    d.currentColour = Colour::Red;
    d.workingLayer = 3;
    d.currentLineStyle = 4;
    d.unitsCode = "mm";
    s.ui.settsFontName = "Courier";
    ASSERT_TRUE(writeDrawing(s, path("round.pmd")));

    // Read into a second application, so that nothing left in the memory of the first can pass for
    // something the file held.
    TestApp other;
    AppState& t = other.s;
    const FileResult r = readDrawing(t, path("round.pmd"));
    ASSERT_TRUE(r) << r.message;
    ASSERT_EQ(t.objects.nextObjectIndex, static_cast<int32_t>(kinds.size()) + 3);
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The expected row starts from the made-up object and not from the first application's
        // table, so a change made by adding or saving the row would show too.
        DrawingObject expected = kinds[i];
        expected.status = Status::On;
        expected.associateName = NoName;
        EXPECT_EQ(t.objects[static_cast<int32_t>(i) + 1], expected) << "kind " << expected.kind;
    }
    EXPECT_EQ(t.objects[11].text, "Doors \xC3\xA9");

    const DrawingSettings& e = t.settings;
    EXPECT_EQ(e.textSize, 60);
    EXPECT_EQ(e.arrowSize, 30);
    EXPECT_EQ(e.arrowStyle, 2);
    EXPECT_EQ(e.textJustification, 2);
    EXPECT_EQ(e.dimTolerance, 0.03125f);
    EXPECT_EQ(e.commaMetric, 1);
    EXPECT_EQ(e.angularDisplay, 1);
    EXPECT_EQ(e.currentColour, Colour::Red);
    EXPECT_EQ(e.workingLayer, 3);
    EXPECT_EQ(e.currentLineStyle, 4);
    EXPECT_EQ(e.unitsCode, "mm");
    EXPECT_EQ(e.fontName, "Courier");
    EXPECT_EQ(t.ui.setts, "Dash-Dot-Dot");
    EXPECT_EQ(t.ui.settsColour, Colour::Red);
    EXPECT_EQ(t.ui.settsFontName, "Courier");
    // These follow from the values read: units mm give num4b, the comma num5, a tolerance of 1/32
    // dtol5, arrow style 2 tk8 and justification 2 dim4. The items of the same groups below must
    // have lost their marks.
    for (const char* item : {"num4b", "num5", "dim4", "dtol5", "ang2", "tk8"}) EXPECT_TRUE(t.ui.checked(item)) << item;
    for (const char* item : {"num1", "dim5", "dtol3", "ang1", "tk7", "tk9"}) EXPECT_FALSE(t.ui.checked(item)) << item;

    // Layer 30 is named, so rows 0..30 are in use; the hidden layer comes
    // back shown, as the file keeps no visibility.
    EXPECT_EQ(t.layers.layerCount, 31);
    EXPECT_EQ(t.ui.list1[0], "Yes:On :0");
    EXPECT_EQ(t.ui.list1[3], "Yes:Wk :3");
    EXPECT_EQ(t.ui.list1[4], "Yes:On :Doors \xC3\xA9");
    EXPECT_EQ(t.ui.list1[30], "No :On :Roof");
    EXPECT_EQ(t.ui.combo3, "Yes:Wk :3");
}

TEST_F(DrawingFile, TheLongestTextAFileCanHoldComesBackWhole) {
    // Rows before it make its record straddle the reader's chunks. Its text
    // and font, a byte a character in the file but three in the program, are
    // wider together than the writer's buffer.
    for (int i = 0; i < 2800; ++i) addRow(s, line(i, 0, i, 10));
    std::string longest;
    // Each pass adds three bytes here but one in the file, so the string in memory is three times
    // as long as the field it is stored in.
    for (size_t i = 0; i < MaxFieldBytes; ++i) longest += "\xE2\x82\xAC"; // the euro sign
    DrawingObject widest = text(0, 0, 10, longest);
    widest.fontName = longest;
    addRow(s, widest);
    // Comes after the long record, so it is read rightly only if the reader ends that record at
    // the right byte.
    addRow(s, circle(1, 1, 1));
    ASSERT_TRUE(writeDrawing(s, path("long.pmd")));
    TestApp other;
    ASSERT_TRUE(readDrawing(other.s, path("long.pmd")));
    ASSERT_EQ(other.s.objects.nextObjectIndex, 2803);
    EXPECT_EQ(other.s.objects[2801].text, longest);
    EXPECT_EQ(other.s.objects[2801].fontName, longest);
    EXPECT_EQ(other.s.objects[2802].kind, Kind::Circle);
}

// ---- Open: the reader's checks ---------------------------------------------

TEST_F(DrawingFile, OpeningSetsAsideForeignColoursAndMarkersAndMakesShortLinesPoints) {
    // A float holds this number exactly, as .109375 is 7/64, so it comes back from the file
    // unchanged.
    const float marker = -111111.109375f;
    std::string f = objectRecord(header());
    auto add = [&](DrawingObject o) { f += objectRecord(o); };
    add(line(0, 0, 10, 0, 1, 0xE0E0E0)); // 1: old white, kept as white
    add(line(0, 0, 10, 0, 1, 0x123456)); // 2: no pen colour: out
    add(circle(0, 0, marker));           // 3: circle with the marker radius: out
    DrawingObject t = text(0, 0, 10, "t");
    t.radius = marker;
    add(t);                                // 4: a text's radius is no coordinate: kept
    add(line(marker, 0, 10, 0));           // 5: marker in x1: out
    add(line(10, 10, 10.5f, 9.5f));        // 6: half a unit each way: a point
    add(line(10, 10, 11, 10));             // 7: one unit: a line
    add(layerName(2, "no colour needed")); // 8: a layer name has no colour
    ASSERT_TRUE(openBytes(f));

    const ObjectTable& o = s.objects;
    // A row refused for its colour or its marker still takes its place in the table as Out: eight
    // records after the header give an index of 9, and the row numbers match the order in the
    // file.
    ASSERT_EQ(o.nextObjectIndex, 9);
    EXPECT_EQ(o[1].colour, Colour::White);
    EXPECT_EQ(o[1].status, Status::On);
    EXPECT_EQ(o[2].status, Status::Out);
    EXPECT_EQ(o[3].status, Status::Out);
    EXPECT_EQ(o[4].status, Status::On);
    EXPECT_EQ(o[5].status, Status::Out);
    EXPECT_EQ(o[6].kind, Kind::Point);
    EXPECT_EQ(o[7].kind, Kind::Line);
    EXPECT_EQ(o[8].status, Status::On);
    EXPECT_EQ(s.ui.list1[2], "No :On :no colour needed");
    EXPECT_TRUE(app.dialogs.messages.empty()) << "the drawing's own checks are silent";
}

TEST_F(DrawingFile, TheLayerTableFollowsTheHighestRowUsedOrNamed) {
    struct Case {
        const char* what;
        std::vector<DrawingObject> rows;
        int16_t workingLayer;
        // The count is the highest row used or named plus one, but at least 16: row 3 gives 16,
        // row 20 gives 21 and row 40 gives 41. The working layer alone does not lengthen the
        // table.
        int32_t layerCount;
    } cases[] = {
        {"objects on 0..3 only", {line(0, 0, 1, 1, 0), line(0, 0, 1, 1, 3)}, 1, 16},
        {"a name for row 20", {line(0, 0, 1, 1, 3), layerName(20, "far")}, 1, 21},
        {"an object on 40", {line(0, 0, 1, 1, 40)}, 1, 41},
        {"a working layer above all", {line(0, 0, 1, 1, 2)}, 40, 16},
    };
    for (const Case& c : cases) {
        std::string f = objectRecord(header(c.workingLayer));
        for (const DrawingObject& o : c.rows) f += objectRecord(o);
        ASSERT_TRUE(openBytes(f)) << c.what;
        EXPECT_EQ(s.layers.layerCount, c.layerCount) << c.what;
        EXPECT_EQ(s.ui.list1.size(), static_cast<size_t>(c.layerCount)) << c.what;
        // The first four characters of a label say whether the layer is used and the next four
        // give its state, so "Yes:Wk :1" and "No :Wk :1" are both found.
        const bool listsWorking = std::any_of(s.ui.list1.begin(), s.ui.list1.end(),
                                              [](const std::string& l) { return l.substr(4, 4) == "Wk :"; });
        // With working layer 40 and 16 rows no label may show Wk, though the setting itself keeps
        // the 40.
        EXPECT_EQ(listsWorking, c.workingLayer < c.layerCount) << c.what;
        EXPECT_EQ(s.settings.workingLayer, c.workingLayer);
    }
}

TEST_F(DrawingFile, TheHeaderSetsTheCheckMarksOfEachGroup) {
    DrawingObject h = header();
    h.x3 = 0.03125f;
    h.x2 = 3;
    h.y2 = 1;
    h.text = "2f";
    h.lineStyle = 9; // no style of that number: the box keeps its text
    // Put there beforehand, so that a box left alone can be told from one that was emptied or set
    // to a default name.
    s.ui.setts = "Dot";
    ASSERT_TRUE(openBytes(objectRecord(h)));
    for (const char* item : {"dtol5", "dim3", "tk9", "num2", "ang1"}) EXPECT_TRUE(s.ui.checked(item)) << item;
    for (const char* item : {"dtol2", "dtol3", "dtol4", "dtol6", "dim4", "dim5", "tk7", "tk8", "num1", "num5"})
        EXPECT_FALSE(s.ui.checked(item)) << item;
    EXPECT_EQ(s.ui.setts, "Dot");
    EXPECT_EQ(s.settings.currentLineStyle, 9);
}

TEST_F(DrawingFile, AHeaderSettingNoMenuOffersOpensAsItsStartValue) {
    struct Case {
        float tolerance, arrowStyle, angularDisplay;
        const char* units;
    };
    const Case cases[] = {
        {1e-6f, 7, 5, "xx"},
        {-0.125f, 0, -1, ""},
        {0.2f, 2.5f, 0.5f, "US"},
        {3.0f, 1e4f, 2, "br "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tolerance);
        // The settings start from valid values that are not the start values. A reader that merely
        // passed over an odd value would leave these standing and fail the checks below.
        s.settings.dimTolerance = 0.25f;
        s.settings.arrowStyle = 3;
        s.settings.angularDisplay = 1;
        s.settings.unitsCode = "mm";
        DrawingObject h = header();
        // The header has no fields of its own for settings: the tolerance travels in x3, the arrow
        // style in x2, the angular display in x4 and the units code in the text.
        h.x3 = c.tolerance;
        h.x2 = c.arrowStyle;
        h.x4 = c.angularDisplay;
        h.text = c.units;
        ASSERT_TRUE(openBytes(objectRecord(h)));
        EXPECT_EQ(s.settings.dimTolerance, 0.125f);
        EXPECT_EQ(s.settings.unitsCode, "us");
        EXPECT_EQ(s.settings.angularDisplay, 0);
        for (const char* item : {"dtol3", "num1", "ang1"}) EXPECT_TRUE(s.ui.checked(item)) << item;
        // 2.5 is read as the whole number 2, as the header's styles always were.
        EXPECT_EQ(s.settings.arrowStyle, c.arrowStyle == 2.5f ? 2 : 1);
        // Twelve units make an inch, so 150 is 12.5 inches, or one foot and half an inch. The
        // length comes out in feet and inches only if units and tolerance are usable again.
        EXPECT_EQ(s.routines.formatLength(s, 150, LengthKind::Distance).text, "1'-0 1/2\"");
    }
}

TEST_F(DrawingFile, AHeaderSizeATypedSizeWouldFailOpensAsItsStartValue) {
    struct Case {
        float text, arrow, wantText, wantArrow;
    };
    // Each size is judged by itself: in the last row the 96 is kept while the -1 beside it becomes
    // 48. Zero is no size either, and the upper limit lies from 2.5e8 to below 2.6e8.
    const Case cases[] = {
        {-48, 0, 48, 48},
        {1e9f, 2.6e8f, 48, 48},           // sizes no text or dimension could be stored with
        {2.5e8f, 0.001f, 2.5e8f, 0.001f}, // the largest size and a tiny one are sizes
        {96, -1, 96, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both start at 24, which is neither the start value nor a size in the table, so a setting
        // left untouched is noticed.
        s.settings.textSize = s.settings.arrowSize = 24;
        DrawingObject h = header();
        h.x1 = c.text;
        h.y1 = c.arrow;
        ASSERT_TRUE(openBytes(objectRecord(h)));
        EXPECT_EQ(s.settings.textSize, c.wantText);
        EXPECT_EQ(s.settings.arrowSize, c.wantArrow);
    }
}

TEST_F(DrawingFile, OpeningZoomsToTheExtentsInTheDrawingAreasProportions) {
    // 609 by 617 pixels: W = 1000, H = 500 grows to W / A.
    std::string f = objectRecord(header()) + objectRecord(line(0, 0, 1000, 500));
    ASSERT_TRUE(openBytes(f));
    // Width over height of the drawing area, about 0.987. A width of 1000 then needs a height of
    // about 1013, more than the 500 drawn, so the height grows. The 5 per cent margin makes this
    // 1050 by about 1064, and half the margin lies left of and above the origin.
    const double a = 609.0 / 617.0;
    const ScaleRect v = s.platform.pic1->scale();
    EXPECT_FLOAT_EQ(v.width, 1050.0f);
    EXPECT_FLOAT_EQ(v.height, static_cast<float>(1.05 * 1000 / a));
    EXPECT_FLOAT_EQ(v.left, -25.0f);
    EXPECT_FLOAT_EQ(v.top, static_cast<float>(-0.025 * 1000 / a));
    // The view's own edges must agree with the surface's scale, as right and bottom are derived
    // from it.
    EXPECT_EQ(s.view.viewLeft, v.left);
    EXPECT_EQ(s.view.viewRight, v.left + v.width);
    EXPECT_EQ(s.view.viewBottom, v.top + v.height);
}

// The reader's own rule for an angular dimension: text position, (x4, y4)
// and (x3, y3); the vertex and first ray point, which Zoom All counts, are not.
TEST_F(DrawingFile, OpeningTakesAnAngularDimensionsTextAndLastTwoPoints) {
    // line() puts 9000 into the points that must not count. If one of them did, the view would
    // reach far beyond the 1000 by 500 spanned by the three points set below.
    DrawingObject a = line(9000, 9000, 9000, 9000);
    a.kind = Kind::AngularDimension;
    a.x5 = 0, a.y5 = 0, a.x4 = 1000, a.y4 = 500, a.x3 = 0, a.y3 = 0;
    ASSERT_TRUE(openBytes(objectRecord(header()) + objectRecord(a)));
    const double ratio = 609.0 / 617.0;
    const ScaleRect v = s.platform.pic1->scale();
    EXPECT_FLOAT_EQ(v.left, -25.0f);
    EXPECT_FLOAT_EQ(v.width, 1050.0f);
    EXPECT_FLOAT_EQ(v.height, static_cast<float>(1.05 * 1000 / ratio));
}

TEST_F(DrawingFile, TextCountsWithItsMeasuredWidthAndHeight) {
    // The start view is 15 units to a pixel: a text 48 high is 3.2 pixels, and
    // the stand-in surface gives 0.6 of the size per character.
    std::string f = objectRecord(header()) + objectRecord(text(0, 0, 48, "abcd"));
    ASSERT_TRUE(openBytes(f));
    // Four characters at 0.6 of 3.2 pixels are 7.68 pixels, or 115.2 units at 15 to a pixel, which
    // the measured width gives as the whole number 115.
    const double w = 115, h = 48, a = 609.0 / 617.0;
    const ScaleRect v = s.platform.pic1->scale();
    EXPECT_FLOAT_EQ(v.left, static_cast<float>(-0.025 * w));
    EXPECT_FLOAT_EQ(v.width, static_cast<float>(1.05 * w));
    EXPECT_FLOAT_EQ(v.height, static_cast<float>(1.05 * w / a));
    // Makes sure the width is what limits the view: about 116.5 against 48. Otherwise the expected
    // values above would have to start from the height.
    EXPECT_GT(w / a, h);
}

TEST_F(DrawingFile, ADrawingOfOnePointKeepsTheViewSizeAroundIt) {
    // One point has no width or height to fit a view to, so the size of the view before the open
    // is the yardstick for how far the point may lie from the centre.
    const ScaleRect before = s.platform.pic1->scale();
    DrawingObject p;
    p.kind = Kind::Point;
    p.x1 = 500;
    p.y1 = 700;
    p.colour = Colour::White;
    ASSERT_TRUE(openBytes(objectRecord(header()) + objectRecord(p)));
    const ScaleRect v = s.platform.pic1->scale();
    EXPECT_GT(v.width, 0);
    EXPECT_GT(v.height, 0);
    EXPECT_NEAR(v.left + v.width / 2, 500, 0.05 * before.width);
    EXPECT_NEAR(v.top + v.height / 2, 700, 0.05 * before.height);
}

// ---- Open: files that are not drawings --------------------------------------

TEST_F(DrawingFile, AFileThatIsNotADrawingLeavesTheDrawingExactlyAsItWas) {
    addRow(s, line(0, 0, 10, 10));
    addRow(s, circle(5, 5, 5, 2));
    // The drawing is given a selection, a name row, a hidden layer, a closed undo step, a name and
    // a colour, so that an open which resets one of them before it has checked the file is caught
    // by the snapshot.
    s.objects[2].status = Status::Sel;
    addRow(s, layerName(2, "Walls"));
    s.layers.rows[2].layerState = "Off:";
    closeUndoStep(s);
    s.file.drawingName = "mine.pmd";
    s.settings.currentColour = Colour::Red;
    const Snapshot before(s);

    // The cuts below follow the layout of a record: byte 50 lies in the fixed part of 86, and 89
    // bytes end after the first of the two unit letters. The record with the count FF FF announces
    // 65,535 bytes and has two.
    const std::string good = objectRecord(header()) + objectRecord(line(0, 0, 5, 5));
    DrawingObject nanHeader = header();
    nanHeader.x1 = std::numeric_limits<float>::quiet_NaN();
    DrawingObject farLayer = header(1000);
    DrawingObject oddColour = header(1, 0x010203);
    struct Case {
        const char* what;
        std::string bytes;
        FileOutcome outcome;
    } cases[] = {
        {"an empty file", "", FileOutcome::NotADrawing},
        {"garbage", "PK\x03\x04 this is a zip file, not a drawing at all.........", FileOutcome::NotADrawing},
        {"a header cut inside its fixed part", good.substr(0, 50), FileOutcome::NotADrawing},
        {"a header cut inside its text", good.substr(0, 89), FileOutcome::NotADrawing},
        {"a header whose length runs past the end", good.substr(0, 86) + std::string("\xFF\xFF", 2) + "us",
         FileOutcome::NotADrawing},
        {"a first record that is a line", objectRecord(line(0, 0, 1, 1)) + good, FileOutcome::NotADrawing},
        {"a header holding no number", objectRecord(nanHeader), FileOutcome::NotADrawing},
        {"a header naming layer 1000", objectRecord(farLayer), FileOutcome::NotADrawing},
        {"a header of no pen colour", objectRecord(oddColour), FileOutcome::NotADrawing},
    };
    for (const Case& c : cases) {
        app.dialogs.messages.clear();
        const FileResult r = openBytes(c.bytes);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        ASSERT_EQ(app.dialogs.messages.size(), 1u) << c.what;
        EXPECT_EQ(app.dialogs.messages[0].text,
                  "The file in.pmd is not a Pelmora drawing. The drawing was left as it was.")
            << c.what;
        // The caller gets the same words as the user, so it need not ask for a second message.
        EXPECT_EQ(r.message, app.dialogs.messages[0].text);
        EXPECT_TRUE(Snapshot(s) == before) << c.what;
    }

    app.dialogs.messages.clear();
    EXPECT_EQ(readDrawing(s, path("missing.pmd")).outcome, FileOutcome::CannotRead);
    // A folder exists and so is not missing, but it has no bytes to read as a drawing; it is
    // refused with the reason added to the message.
    EXPECT_EQ(readDrawing(s, dir.string()).outcome, FileOutcome::CannotRead) << "a folder";
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "The file missing.pmd could not be read. The drawing was left as it was.",
                              "The file " + dir.filename().string() +
                                  " could not be read: it is not a regular file (a folder, a device or a pipe). "
                                  "The drawing was left as it was."}));
    EXPECT_TRUE(Snapshot(s) == before);
}

TEST_F(DrawingFile, RecordsNoDrawingHoldsAreLeftOutAndTheUserIsTold) {
    // The header's unused fields carry nothing: what no drawing holds there is
    // cleared, and the file is still a drawing.
    DrawingObject h = header();
    h.y4 = std::numeric_limits<float>::quiet_NaN();
    h.textAngle = std::numeric_limits<double>::infinity();
    std::string f = objectRecord(h);
    auto add = [&](DrawingObject o) { f += objectRecord(o); };
    add(line(0, 0, 10, 0));       // kept
    add(line(0, 0, 10, 0, 1000)); // layer 1000
    add(line(0, 0, 10, 0, -3));   // layer -3
    DrawingObject unknown = line(0, 0, 10, 0);
    unknown.kind = 99;
    add(unknown);
    DrawingObject nan = line(0, 0, 10, 0);
    nan.y2 = std::numeric_limits<float>::quiet_NaN();
    add(nan);
    DrawingObject inf = circle(0, 0, 5);
    inf.endAngle = -std::numeric_limits<double>::infinity();
    add(inf);
    add(circle(0, 0, 3e20f)); // absurd radius
    add(layerName(5000, "nowhere"));
    add(circle(1, 1, 1)); // kept
    const std::string cut = objectRecord(line(0, 0, 1, 1));
    // One byte short is enough to lose the record. It is counted in missingBytes and not among the
    // records set aside.
    f += cut.substr(0, cut.size() - 1); // a cut-off last record

    const FileResult r = openBytes(f);
    ASSERT_TRUE(r) << r.message;
    // Layer 1000, layer -3, kind 99, the NaN, the infinity, the absurd radius and the name for
    // layer 5000.
    EXPECT_EQ(r.setAside, 7);
    EXPECT_EQ(r.missingBytes, 1u);
    EXPECT_EQ(s.objects[0].y4, 0);
    EXPECT_EQ(s.objects[0].textAngle, 0);
    // Unlike a row of a foreign colour, a damaged record takes no row at all: the second good one,
    // the circle, moves up to row 2 behind the header and the line.
    ASSERT_EQ(s.objects.nextObjectIndex, 3);
    EXPECT_EQ(s.objects[1].kind, Kind::Line);
    EXPECT_EQ(s.objects[2].kind, Kind::Circle);
    // The layer numbers 1000 and 5000 went with their records and did not lengthen the table.
    EXPECT_EQ(s.layers.layerCount, 16);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "The file in.pmd was cut off: at least 1 byte is missing from its end (the rest of a "
                              "record, and whatever followed it). What came before the cut is shown. 7 records of "
                              "in.pmd were damaged and were left out."});
}

// A file that ends inside a record was cut off by an interrupted copy or
// sync: it opens as far as the cut, says so and how much the cut record
// lacks at the least, and a load onto a layer says the same.
TEST_F(DrawingFile, AFileCutOffInsideARecordSaysHowMuchIsMissing) {
    std::string whole = objectRecord(header());
    for (int i = 0; i < 10; ++i) whole += objectRecord(line(0, 0, 10, static_cast<float>(i)));
    DrawingObject named = text(0, 0, 10, "Room 101");
    named.fontName = "Arial";
    const std::string last = objectRecord(named); // 86 + 2 + 8 + 2 + 5 bytes
    whole += last;
    struct Case {
        const char* what;
        size_t cut; // bytes of the last record kept
        // Counts what the bytes before the cut prove to be lacking. With 40 or 87 bytes kept, the
        // fixed part and two empty fields would need 90, so 50 or 3 are missing. Once the text's
        // count of 8 is known the need is 98: 91 kept lack 7 and 97 lack 1. With the font's count
        // it is 103, and 100 kept lack 3.
        size_t missing;
    } cases[] = {
        {"in its fixed part", 40, 50},       {"in the text's byte count", 87, 3}, {"in the text", 91, 7},
        {"in the font's byte count", 97, 1}, {"in the font name", 100, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes everything before the last record and then the first c.cut bytes of it.
        const std::string bytes = whole.substr(0, whole.size() - last.size() + c.cut);
        app.dialogs.messages.clear();
        const FileResult r = openBytes(bytes);
        ASSERT_TRUE(r) << r.message;
        EXPECT_EQ(r.missingBytes, c.missing);
        EXPECT_EQ(r.setAside, 0);
        EXPECT_EQ(s.objects.nextObjectIndex, 11) << "the ten lines before the cut";
        // One byte takes the singular, both in the noun and in the verb.
        const std::string amount = c.missing == 1 ? "1 byte is" : std::to_string(c.missing) + " bytes are";
        EXPECT_EQ(messages(), std::vector<std::string>{"The file in.pmd was cut off: at least " + amount +
                                                       " missing from its end (the rest of a record, and whatever "
                                                       "followed it). What came before the cut is shown."});
        EXPECT_EQ(app.dialogs.messages[0].icon, MsgIcon::Exclamation);
    }

    // A drawing cut in half, as a copy that stopped leaves it; and the same
    // half loaded onto a layer.
    std::string large = objectRecord(header());
    for (int i = 0; i < 2000; ++i)
        large += objectRecord(text(0, static_cast<float>(i), 10, "Room " + std::to_string(i)));
    app.dialogs.messages.clear();
    // Where the middle falls depends on the lengths of the room numbers, so only the fact of a
    // loss and the start of its message are checked.
    const FileResult half = openBytes(large.substr(0, large.size() / 2));
    ASSERT_TRUE(half);
    EXPECT_GT(half.missingBytes, 0u);
    EXPECT_NE(messages()[0].find(" was cut off: at least "), std::string::npos) << messages()[0];
    app.dialogs.messages.clear();
    // Ten bytes off the 103 of the last record leave 93, inside its text. The count of the font is
    // not reached, so 98 - 93 = 5 are known to be missing. The message ends in "was loaded" where
    // an open says "is shown".
    const FileResult loaded =
        openBytes(whole.substr(0, whole.size() - 10), DrawingReadMode::LoadLayer, 4); // in the text
    ASSERT_TRUE(loaded);
    EXPECT_EQ(messages(), std::vector<std::string>{"The file in.pmd was cut off: at least 5 bytes are missing from its "
                                                   "end (the rest of a record, and whatever followed it). What came "
                                                   "before the cut was loaded."});
}

TEST_F(DrawingFile, ADrawingHoldsAtMost79900Objects) {
    std::string row = objectRecord(line(0, 0, 10, 10));
    std::string f = objectRecord(header());
    // Room for one row more than a drawing can hold, as the same string is used again below with
    // that row added.
    f.reserve(f.size() + row.size() * 79901);
    for (int i = 0; i < 79900; ++i) f += row;
    ASSERT_TRUE(openBytes(f));
    // The limit counts the objects without the header, so the index stands one above it.
    EXPECT_EQ(s.objects.nextObjectIndex, 79901);

    s.objects.nextObjectIndex = 5; // a drawing of its own, to be left as it is
    const Snapshot before(s);
    // Exactly one object over the limit, so an error by one in the reader's check shows on one
    // side or the other.
    f += row;
    const FileResult r = openBytes(f);
    EXPECT_EQ(r.outcome, FileOutcome::TooLarge);
    EXPECT_EQ(r.message,
              "The file in.pmd holds more objects than a drawing can hold (79,900). The drawing was left as it was.");
    EXPECT_TRUE(Snapshot(s) == before);
}

// A drawing that fills much of the table is read into the rows the drawing
// before the last one left, since the two sets of rows change places on each
// open. Whatever those rows hold (a larger drawing with texts, the fields no
// file stores, what an open that failed half-way wrote), the table ends as a
// fresh one opening the same file, and saving it gives the file again.
TEST_F(DrawingFile, ALargeDrawingOpensIntoUsedRowsAsIntoAFreshTable) {
    std::string large = objectRecord(header());
    // One row in five is a text, so the used rows hold strings of many lengths next to lines
    // without any.
    for (int i = 0; i < 60000; ++i) {
        const auto x = static_cast<float>(i);
        large += objectRecord(i % 5 == 0 ? text(x, 0, 10, "Room " + std::to_string(i)) : line(x, 0, x, 10, 3));
    }
    std::string smaller = objectRecord(header(2));
    for (int i = 0; i < 50000; ++i) smaller += objectRecord(circle(static_cast<float>(i), 5, 3, 2));
    writeBytes(dir / "large.pmd", large);
    writeBytes(dir / "smaller.pmd", smaller);
    // This application opens the smaller file and nothing else, so its table shows what rows look
    // like that never held another drawing.
    TestApp fresh;
    ASSERT_TRUE(readDrawing(fresh.s, path("smaller.pmd")));

    ASSERT_TRUE(readDrawing(s, path("large.pmd")));
    // Steps of 7 change between odd and even rows, so Sel and Out are both met: row 1 becomes Sel,
    // row 8 Out. The fields set include some a drawing file does not store, which reading a record
    // over them would not replace.
    for (int32_t i = 1; i < s.objects.nextObjectIndex; i += 7) {
        DrawingObject& o = s.objects[i];
        o.text = "a text longer than any the file holds in this row";
        o.associateName = "door";
        o.dxfTag = "LWPOLYLINE";
        o.status = i % 2 ? Status::Sel : Status::Out;
        o.x3 = 99;
    }
    // The soiled rows of the large drawing leave the table here and become the ones the next open
    // reads into.
    ASSERT_TRUE(readDrawing(s, path("smaller.pmd")));

    // Half of the large drawing is read into the rows it left, then the disk
    // fails.
    const Snapshot before(s);
    app.dialogs.messages.clear();
    FileResult failed;
    {
        // Reads fail after half the size of the file. The block ends the replacement before
        // anything else is opened, so the later reads use the real calls again.
        FailingReads disk(large.size() / 2);
        const CallsInForce inForce(disk);
        failed = readDrawing(s, path("large.pmd"));
    }
    EXPECT_EQ(failed.outcome, FileOutcome::CannotRead);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"The file large.pmd could not be read. The drawing was left as it was."});
    EXPECT_TRUE(Snapshot(s) == before);

    // Reads into the rows the failed open has half filled, as that open left the current rows
    // where they were.
    ASSERT_TRUE(readDrawing(s, path("smaller.pmd")));
    ASSERT_EQ(s.objects.nextObjectIndex, 50001);
    // Goes over the whole table and not just up to nextObjectIndex: the large drawing had 10,000
    // rows more, and what they held must be gone as well.
    for (size_t i = 0; i < s.objects.rows.size(); ++i)
        ASSERT_EQ(s.objects.rows[i], fresh.s.objects.rows[i]) << "row " << i;
    ASSERT_TRUE(writeDrawing(s, path("again.pmd")));
    // Compared inside EXPECT_TRUE because a failing EXPECT_EQ would print both files, each of
    // several megabytes.
    EXPECT_TRUE(readBytes(dir / "again.pmd") == smaller);
}

// ---- Load Layer ------------------------------------------------------------

TEST_F(DrawingFile, LoadingALayerAppendsTheFileOntoThePickedLayer) {
    addRow(s, line(0, 0, 10, 10));
    closeUndoStep(s);
    s.file.savedObjectCount = s.objects.nextObjectIndex;
    const Snapshot before(s);

    // The file's working layer and colour differ from the drawing's, so the checks at the end
    // would notice if a load took over its settings.
    std::string f = objectRecord(header(5, Colour::Red));
    f += objectRecord(line(1, 1, 2, 2, 3, 0x123456)); // a foreign colour is not checked here
    f += objectRecord(layerName(3, "theirs"));        // their names stay theirs
    f += objectRecord(circle(4, 4, 4, 0));
    const FileResult r = openBytes(f, DrawingReadMode::LoadLayer, 7);
    ASSERT_TRUE(r) << r.message;
    // The header, the line and the circle; the layer name in between is passed over and takes no
    // row.
    EXPECT_EQ(r.records, 3);
    ASSERT_EQ(s.objects.nextObjectIndex, 5);
    // The header of the file is appended as a row too, on the picked layer like the others. A load
    // therefore needs one row more than the objects it brings.
    EXPECT_EQ(s.objects[2].kind, Kind::DrawingHeader);
    EXPECT_EQ(s.objects[3].colour, 0x123456);
    EXPECT_EQ(s.objects[4].kind, Kind::Circle);
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(s.objects[i].layer, 7);
        EXPECT_EQ(s.objects[i].status, Status::On);
    }
    EXPECT_EQ(s.layers.rows[7].layerUsed, "Yes:");
    EXPECT_EQ(s.ui.list1[7], "Yes:On :7");
    EXPECT_EQ(s.layers.rows[3].layerName, "3");
    // Nothing else of the drawing changes: settings, name, saved mark, undo.
    EXPECT_EQ(s.settings.currentColour, std::get<10>(before.settings));
    // The snapshot keeps these groups as tuples read by position, so a change in their order there
    // changes what is compared here.
    EXPECT_EQ(s.file.drawingName, std::get<0>(before.file));
    // The mark stays at the count before the load, so the rows just loaded count as not yet saved.
    EXPECT_EQ(s.file.savedObjectCount, before.next);
    EXPECT_EQ(s.undo.undoPosition, std::get<0>(before.undoCounters));
    EXPECT_EQ(s.platform.pic1->scale(), before.scale);
}

TEST_F(DrawingFile, ALayerLoadThatDoesNotFitOrIsNoDrawingAppendsNothing) {
    addRow(s, line(0, 0, 10, 10));
    std::string f = objectRecord(header());
    for (int i = 0; i < 3; ++i) f += objectRecord(line(1, 1, 2, 2));
    // Rows MaxObjects - 1 and MaxObjects are free, while the file brings four with its header. The
    // load must refuse as a whole and not fill the two.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects - 1; // room for two rows
    const Snapshot before(s);

    FileResult r = openBytes(f, DrawingReadMode::LoadLayer, 2);
    EXPECT_EQ(r.outcome, FileOutcome::TooLarge);
    EXPECT_TRUE(Snapshot(s) == before);

    r = openBytes("not a drawing", DrawingReadMode::LoadLayer, 2);
    EXPECT_EQ(r.outcome, FileOutcome::NotADrawing);
    EXPECT_TRUE(Snapshot(s) == before);

    // A full drawing takes not even the header row of a layer file.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects + 1;
    const Snapshot full(s);
    r = openBytes(objectRecord(header()), DrawingReadMode::LoadLayer, 2);
    EXPECT_EQ(r.outcome, FileOutcome::TooLarge);
    EXPECT_TRUE(Snapshot(s) == full);
    EXPECT_EQ(messages(), (std::vector<std::string>{DrawingFullMessage,
                                                    "The file in.pmd is not a Pelmora drawing. Nothing was loaded.",
                                                    DrawingFullMessage}));
}

// ---- Writing that fails ----------------------------------------------------

class FailedSave : public DrawingFile {
protected:
    void SetUp() override {
        addRow(s, line(0, 0, 10, 10));
        const int32_t sel = addRow(s, circle(1, 1, 1));
        // Row 2 is selected because a whole save that succeeds turns it to On: if it is still Sel,
        // the save did not get that far.
        s.objects[sel].status = Status::Sel;
    }

    // The save failed, said so, and changed nothing of the drawing.
    void expectFailed(const FileResult& r, const std::string& target) {
        // Expects one message in all, so a test calls this once, after a single save. The name,
        // the saved mark and the selection are what a successful whole save changes.
        EXPECT_EQ(r.outcome, FileOutcome::CannotWrite);
        ASSERT_EQ(app.dialogs.messages.size(), 1u);
        // A search from position 0 backwards can only match at the start, so this asks whether the
        // message begins so; the reason that follows may depend on the system.
        EXPECT_EQ(app.dialogs.messages[0].text.rfind("The drawing could not be saved to " + target, 0), 0u)
            << app.dialogs.messages[0].text;
        EXPECT_EQ(app.dialogs.messages[0].title, "Pelmora 6.0");
        EXPECT_EQ(s.file.drawingName, "untitled.pmd");
        EXPECT_LT(s.file.savedObjectCount, s.objects.nextObjectIndex);
        EXPECT_EQ(s.objects[2].status, Status::Sel);
    }
};

TEST_F(FailedSave, IntoAFolderThatDoesNotExist) {
    const std::string target = path("no-such-folder/plan.pmd");
    expectFailed(writeDrawing(s, target), target);
}

TEST_F(FailedSave, IntoAFolderThatIsAFile) {
    writeBytes(dir / "plain", "a file");
    const std::string target = path("plain/plan.pmd");
    expectFailed(writeDrawing(s, target), target);
    EXPECT_EQ(readBytes(dir / "plain"), "a file");
}

TEST_F(FailedSave, OverAFolderOfTheSameName) {
    fs::create_directory(dir / "plan.pmd");
    // Something inside the folder shows that the folder was neither replaced nor emptied by the
    // save.
    writeBytes(dir / "plan.pmd" / "inside", "kept");
    expectFailed(writeDrawing(s, path("plan.pmd")), path("plan.pmd"));
    EXPECT_EQ(readBytes(dir / "plan.pmd" / "inside"), "kept");
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"}) << "no temporary file is left";
}

TEST_F(FailedSave, WhenTheDiskTakesNoMoreTheOldFileStays) {
    // A file-size limit makes the write itself fail, for any user, root too.
    writeBytes(dir / "plan.pmd", "the old drawing");
    for (int i = 0; i < 100; ++i) addRow(s, line(i, 0, i, 1));
    // By default this signal ends the process when a write passes the limit. Ignored, the write
    // returns an error instead, which is what the writer has to deal with.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // The header and 102 rows take at least 90 bytes each, over 9,000 in all, so the limit is met
    // part of the way through. Only the soft limit is lowered, so it can be raised again without
    // special rights.
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult r = writeDrawing(s, path("plan.pmd"));
    // The limit holds for the whole process, so it is lifted before the checks, which may
    // themselves need to write output.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    expectFailed(r, path("plan.pmd"));
    EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"});
}

TEST_F(FailedSave, IntoAReadOnlyFolderTheOldFileStays) {
    writeBytes(dir / "plan.pmd", "the old drawing");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Some users, root among them, may write whatever the permission bits say. The save would then
    // succeed, so the test is skipped, with the folder made writable first.
    if (::access(dir.c_str(), W_OK) == 0) {
        fs::permissions(dir, fs::perms::owner_all);
        GTEST_SKIP() << "this user may write into any folder (the other failed-save tests stand in)";
    }
    const FileResult r = writeDrawing(s, path("plan.pmd"));
    // Given back before the checks, so that the folder can be used and removed again even if one
    // of them fails.
    fs::permissions(dir, fs::perms::owner_all);
    expectFailed(r, path("plan.pmd"));
    EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");
}

TEST_F(FailedSave, OverAReadOnlyFile) {
    writeBytes(dir / "plan.pmd", "protected");
    // The folder stays writable, and replacing a file by renaming another over it needs only the
    // folder's permission. The writer has to look at the old file's own permission to refuse.
    fs::permissions(dir / "plan.pmd", fs::perms::owner_read);
    if (::access((dir / "plan.pmd").c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write any file";
    expectFailed(writeDrawing(s, path("plan.pmd")), path("plan.pmd"));
    EXPECT_EQ(readBytes(dir / "plan.pmd"), "protected");
}

TEST_F(FailedSave, WithATextLongerThanAFileCanHold) {
    writeBytes(dir / "plan.pmd", "the old drawing");
    // The count in a record has 16 bits, so 70,000 would wrap round to 4,464 and the reader would
    // take the rest of the text for further records. The writer has to refuse the whole save.
    addRow(s, text(0, 0, 10, std::string(70000, 'x')));
    const FileResult r = writeDrawing(s, path("plan.pmd"));
    expectFailed(r, path("plan.pmd"));
    EXPECT_EQ(r.message, "The drawing could not be saved to " + path("plan.pmd") +
                             ": a text is longer than the 65,535 characters a drawing file can hold.");
    EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");
    EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"}) << "no temporary file is left";
}

TEST_F(DrawingFile, ASavedFileKeepsTheOldFilesPermissions) {
    writeBytes(dir / "plan.pmd", "old");
    // A newly made file gets its mode from the umask, with the common 022 that is 644. Read for
    // the group and nothing for others therefore shows that the old file's mode was carried over.
    fs::permissions(dir / "plan.pmd", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeDrawing(s, path("plan.pmd")));
    EXPECT_EQ(fs::status(dir / "plan.pmd").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
} // namespace pel::test
