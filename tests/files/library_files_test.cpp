// The hatch, multiple-line and associate files: their bytes, the refusals of
// the readers, and what the writers write.
#include "files/library_files.h"
#include "support/undo_step.h"

#include "files/file_test_support.h"
#include "model/state.h"

#include <gtest/gtest.h>

#include <limits>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// Builds known hatch, style and associate rows, passes them through the library writers and
// readers, and compares bytes with fixture files and rows with the originals. The fixture class
// gives each test its own AppState and output folder; its add helpers fill a library directly, so
// a writer can be tested without a reader. Writers pick rows by the current name in the state and
// clear that name afterwards. Readers append behind the rows already counted, so a refused file is
// recognised by an unchanged count. Messages for the user are collected in app.dialogs and checked
// there.
HatchElement brickLine() {
    HatchElement e;
    e.kind = Kind::Line;
    e.x2 = 96;
    e.repeatX = 96;
    e.repeatY = 48;
    e.colour = Colour::Green;
    e.hatchName = "brick";
    return e;
}

// The points fit together as a half circle: (72,24), (24,24) and (48,0) all lie 24 from the centre
// (48,24), which is the radius, and the end angle is pi with the start angle left at its default.
// The fixture brick.pmh holds these same values, so a change here must be made there too.
HatchElement brickArc() {
    HatchElement e;
    e.kind = Kind::Arc;
    e.x1 = 48;
    e.y1 = 24;
    e.x2 = 72;
    e.y2 = 24;
    e.x3 = 24;
    e.y3 = 24;
    e.x4 = 48;
    e.repeatX = 96;
    e.repeatY = 48;
    e.radius = 24;
    e.endAngle = 3.14159265358979;
    e.colour = Colour::Green;
    e.lineStyle = 1;
    e.hatchName = "brick";
    return e;
}

// Sets only the offset, colour and name. The segment points and line style keep their defaults, so
// a test that compares whole rows must set any others itself.
MultiLineElement wall(float offset, const std::string& name) {
    MultiLineElement e;
    e.offset = offset;
    e.colour = Colour::Red;
    e.styleName = name;
    return e;
}

// Shared ground for the tests below. The member order matters: s refers into app, so app has to be
// declared, and thereby constructed, first.
class LibraryFile : public ::testing::Test {
protected:
    TestApp app;
    AppState& s = app.s;
    fs::path dir = testFolder();

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // Writes the bytes and returns the full path, so that a test can build its input inside the
    // call to a reader. A second call with the same name replaces the earlier file.
    std::string file(const std::string& name, const std::string& bytes) const {
        writeBytes(dir / name, bytes);
        return path(name);
    }
    // Stores into an existing slot and then raises the count; rows is not grown here, so the slot
    // at the old count must already exist.
    void addHatch(const HatchElement& e) { s.hatch.rows[static_cast<size_t>(s.hatch.hatchElementCount++)] = e; }
    void addStyle(const MultiLineElement& e) {
        s.multiLines.rows[static_cast<size_t>(s.multiLines.multiLineElementCount++)] = e;
    }
};

// Joins the records without any header or separator, which is the whole file format. A record the
// codec refuses is reported as a test failure, but the loop goes on with the next one.
std::string hatchBytes(const std::vector<HatchElement>& rows) {
    std::string out;
    for (const HatchElement& e : rows) EXPECT_TRUE(appendHatchRecord(out, e));
    return out;
}

// ---- Hatch patterns --------------------------------------------------------

TEST_F(LibraryFile, HatchWriterGivesTheHandMadeFileAndWritesOnlyItsPattern) {
    // The library holds brick, tile, brick in that order. Two records are expected, which shows
    // that the writer goes through all rows and skips the foreign one between them instead of
    // stopping there.
    addHatch(brickLine());
    HatchElement other = brickLine();
    other.hatchName = "tile";
    addHatch(other);
    const HatchElement arc = brickArc();
    addHatch(arc);
    s.hatch.currentHatchName = "brick";
    const FileResult r = writeHatchFile(s, path("brick.pmh"));
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(readBytes(path("brick.pmh")), readBytes(fixturePath("brick.pmh")));
    // The writer uses up the current name, so a caller that wants to save the same pattern again
    // must set it anew.
    EXPECT_EQ(s.hatch.currentHatchName, NoName);
}

TEST_F(LibraryFile, HatchFileReadsIntoTheLibraryAndASecondReadIsRefused) {
    const std::string p = fixturePath("brick.pmh").string();
    FileResult r = readHatchFile(s, p);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.records, 2);
    ASSERT_EQ(s.hatch.hatchElementCount, 2);
    EXPECT_EQ(s.hatch.rows[0], brickLine());
    EXPECT_EQ(s.hatch.rows[1], brickArc());

    // The file's first record is named "brick", and the first read has put that name into the
    // library, so the same file is now refused before any row is added.
    r = readHatchFile(s, p);
    EXPECT_EQ(r.outcome, FileOutcome::AlreadyLoaded);
    EXPECT_EQ(s.hatch.hatchElementCount, 2);
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    EXPECT_EQ(app.dialogs.messages[0].text, "Hatch is already loaded!");
    EXPECT_EQ(app.dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(app.dialogs.messages[0].title, "Pelmora 6.0");
    EXPECT_EQ(s.hatch.rows[2], HatchElement{}) << "a refused file leaves no row behind";
}

TEST_F(LibraryFile, OnlyTheFirstRecordsNameCountsAndRemovedRowsStillCount) {
    addHatch(brickLine());
    // A removed hatch keeps its row and its place in the count; only its name becomes NoName. The
    // library therefore starts this test with two rows, and the two records read next become rows
    // 2 and 3.
    HatchElement removed = brickLine();
    removed.hatchName = NoName;
    addHatch(removed);
    HatchElement fresh = brickLine();
    fresh.hatchName = "tile";
    // A new first name is accepted though a later record repeats "brick".
    ASSERT_TRUE(readHatchFile(s, file("mixed.pmh", hatchBytes({fresh, brickArc()}))));
    EXPECT_EQ(s.hatch.hatchElementCount, 4);
    EXPECT_EQ(s.hatch.rows[3].hatchName, "brick");
    // A pattern named like removed rows is still "already loaded".
    EXPECT_EQ(readHatchFile(s, file("removed.pmh", hatchBytes({removed}))).outcome, FileOutcome::AlreadyLoaded);
    EXPECT_EQ(s.hatch.hatchElementCount, 4);
}

TEST_F(LibraryFile, DamagedOrOversizedHatchFilesAreRefusedWhole) {
    HatchElement ellipse = brickLine();
    ellipse.kind = Kind::Ellipse;
    HatchElement nan = brickLine();
    nan.radius = std::numeric_limits<float>::quiet_NaN();
    // Each brick record takes 75 bytes: 70 up to and including the name length, then five letters.
    // The two together make 150, and the cut positions in the table below rest on that.
    const std::string good = hatchBytes({brickLine(), brickArc()});
    // Where a file ends decides its fate. Kept to 75 + 40 = 115 bytes, it has one whole record and
    // a piece of the next one's fixed part, which counts as a plain end, so one row is loaded.
    // Kept to 148 bytes, it breaks off within a name and is refused, first record included. Bytes
    // 68 and 69 are the name length, so FF FF there claims 65535 bytes where five follow.
    struct Case {
        const char* what;
        std::string bytes;
        FileOutcome outcome;
        int32_t appended;
    } cases[] = {
        {"an empty file", "", FileOutcome::Done, 0},
        {"cut inside the fixed part of the last record", good.substr(0, 75 + 40), FileOutcome::Done, 1},
        {"cut inside the last name", good.substr(0, good.size() - 2), FileOutcome::Damaged, 0},
        {"a name length past the end", good.substr(0, 68) + std::string("\xFF\xFF", 2) + "brick", FileOutcome::Damaged,
         0},
        {"an ellipse", hatchBytes({brickLine(), ellipse}), FileOutcome::Damaged, 0},
        {"a radius that is no number", hatchBytes({nan}), FileOutcome::Damaged, 0},
        {"garbage", std::string(500, '\xAB'), FileOutcome::Damaged, 0},
    };
    for (const Case& c : cases) {
        app.dialogs.messages.clear();
        // Lowering the count is enough to empty the library for the next case. Without it, the row
        // loaded from the shortened file would still be counted in the cases after it.
        s.hatch.hatchElementCount = 0;
        const FileResult r = readHatchFile(s, file("p.pmh", c.bytes));
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(s.hatch.hatchElementCount, c.appended) << c.what;
        if (c.outcome == FileOutcome::Damaged) {
            ASSERT_EQ(app.dialogs.messages.size(), 1u) << c.what;
            EXPECT_EQ(app.dialogs.messages[0].text,
                      "The file p.pmh is not a Pelmora hatch pattern. Nothing was loaded.");
        } else {
            EXPECT_TRUE(app.dialogs.messages.empty()) << c.what;
        }
    }

    app.dialogs.messages.clear();
    // Fresh rows take the "brick" name out of the library, so the next read is decided by room and
    // not by a name already present. With 999 counted, two more records would make 1001, and none
    // is taken; from 998 they end exactly at 1000.
    s.hatch.rows.assign(HatchLibrary::Rows, HatchElement{});
    s.hatch.hatchElementCount = 999;
    EXPECT_EQ(readHatchFile(s, file("p.pmh", good)).outcome, FileOutcome::LibraryFull);
    EXPECT_EQ(s.hatch.hatchElementCount, 999);
    EXPECT_EQ(readHatchFile(s, path("missing.pmh")).outcome, FileOutcome::CannotRead);
    // The full library and the missing file each gave one message.
    EXPECT_EQ(app.dialogs.messages.size(), 2u);
    s.hatch.hatchElementCount = 998;
    EXPECT_TRUE(readHatchFile(s, file("p.pmh", good))) << "exactly the room left";
    EXPECT_EQ(s.hatch.hatchElementCount, 1000);
}

// ---- Multiple-line styles --------------------------------------------------

TEST_F(LibraryFile, StyleFilesMatchTheHandMadeFileBothWays) {
    MultiLineElement first = wall(0, "walls");
    MultiLineElement second = wall(6, "walls");
    second.segmentStartX = 1;
    second.segmentStartY = 2;
    second.segmentEndX = 3;
    second.segmentEndY = 4;
    second.colour = Colour::Aqua;
    second.lineStyle = 1;
    addStyle(first);
    // A row of another style stands between the two "walls" rows, so both the filtering and the
    // kept order show up in the bytes.
    addStyle(wall(-6, "other"));
    addStyle(second);
    s.multiLines.currentMultiLineName = "walls";
    ASSERT_TRUE(writeMultipleLineFile(s, path("walls.pmm")));
    EXPECT_EQ(readBytes(path("walls.pmm")), readBytes(fixturePath("walls.pmm")));
    EXPECT_EQ(s.multiLines.currentMultiLineName, NoName);

    // The old rows stay in memory behind a count of 0. The read has to overwrite them: row 1 held
    // "other" and must now equal the second wall.
    s.multiLines.multiLineElementCount = 0;
    ASSERT_TRUE(readMultipleLineFile(s, fixturePath("walls.pmm").string()));
    ASSERT_EQ(s.multiLines.multiLineElementCount, 2);
    EXPECT_EQ(s.multiLines.rows[0], first);
    EXPECT_EQ(s.multiLines.rows[1], second);

    const FileResult again = readMultipleLineFile(s, fixturePath("walls.pmm").string());
    EXPECT_EQ(again.outcome, FileOutcome::AlreadyLoaded);
    EXPECT_EQ(again.message, "Multiple Line is already loaded!");
    EXPECT_EQ(s.multiLines.multiLineElementCount, 2);

    std::string damaged;
    // The append function takes an infinite offset without complaint; it is the reader that checks
    // values, so this is a way to make a well-formed record with a bad number in it.
    MultiLineElement inf = wall(std::numeric_limits<float>::infinity(), "x");
    ASSERT_TRUE(appendMultiLineRecord(damaged, inf));
    EXPECT_EQ(readMultipleLineFile(s, file("bad.pmm", damaged)).outcome, FileOutcome::Damaged);
    EXPECT_EQ(s.multiLines.multiLineElementCount, 2);
}

TEST_F(LibraryFile, AStyleOrPatternNoRowCarriesGivesAnEmptyFileInPlaceOfTheOld) {
    writeBytes(dir / "old.pmm", "an older file");
    addStyle(wall(0, "walls"));
    s.multiLines.currentMultiLineName = "nothing";
    // A name that matches no row is not an error for the writer. It still replaces the target, so
    // the earlier content is gone.
    ASSERT_TRUE(writeMultipleLineFile(s, path("old.pmm")));
    EXPECT_EQ(readBytes(dir / "old.pmm"), "");
}

TEST_F(LibraryFile, AFailedLibraryWriteSaysSoAndStillClearsTheCurrentName) {
    addHatch(brickLine());
    s.hatch.currentHatchName = "brick";
    // The folder "missing" does not exist, so the file cannot be created. The name is cleared even
    // so, and a retry has to set it again.
    const FileResult r = writeHatchFile(s, path("missing/brick.pmh"));
    EXPECT_EQ(r.outcome, FileOutcome::CannotWrite);
    EXPECT_EQ(s.hatch.currentHatchName, NoName);
    ASSERT_EQ(app.dialogs.messages.size(), 1u);
    // rfind with position 0 tests only whether the text starts this way; what follows the path in
    // the message is not compared.
    EXPECT_EQ(
        app.dialogs.messages[0].text.rfind("The hatch pattern could not be saved to " + path("missing/brick.pmh"), 0),
        0u);
}

// ---- Associates ------------------------------------------------------------

DrawingObject templateLine() {
    DrawingObject o = line(0, 0, 100, 0, 2);
    o.kind = 11;
    return o;
}

// For a text, x1 and y1 place it and x2 is its size. Together with templateLine this is the
// content of the fixture door.pma, in that order.
DrawingObject templateText() {
    DrawingObject o;
    o.kind = 16;
    o.x1 = 10;
    o.y1 = -10;
    o.x2 = 12;
    o.startAngle = 45;
    o.colour = Colour::White;
    o.layer = 2;
    o.text = "DOOR";
    o.fontName = "Arial";
    return o;
}

TEST_F(LibraryFile, AssociateWriterWritesTheRowsOfItsNameWhateverTheirStatus) {
    const int32_t a = addRow(s, templateLine());
    // This row has no associate name and must not reach the file, although it lies between the two
    // that do.
    addRow(s, line(0, 0, 5, 5));
    const int32_t b = addRow(s, templateText());
    for (int32_t row : {a, b}) {
        s.objects[row].status = Status::Out;
        s.objects[row].associateName = "door";
    }
    s.currentAssociateName = "door";
    s.cmd.step = 2;
    const FileResult r = writeAssociateFile(s, path("door.pma"));
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(readBytes(path("door.pma")), readBytes(fixturePath("door.pma")));
    EXPECT_EQ(s.currentAssociateName, NoName);
    EXPECT_EQ(s.cmd.step, 0);
}

TEST_F(LibraryFile, AssociateFileAppendsHiddenTemplatesUnderTheGivenName) {
    addRow(s, line(0, 0, 5, 5));
    // Closing the step first gives a settled undo position to compare with after the read.
    closeUndoStep(s);
    const int32_t position = s.undo.undoPosition;
    const int32_t saved = s.file.savedObjectCount = s.objects.nextObjectIndex;
    const FileResult r = readAssociateFile(s, fixturePath("door.pma").string(), "front door");
    ASSERT_TRUE(r) << r.message;
    ASSERT_EQ(s.objects.nextObjectIndex, 4);
    // Status and associate name come from the reader, not from the file: the rows are hidden as
    // Out and take the name passed in, "front door", even though the file is door.pma.
    DrawingObject expected = templateLine();
    expected.status = Status::Out;
    expected.associateName = "front door";
    EXPECT_EQ(s.objects[2], expected);
    EXPECT_EQ(s.objects[3].kind, 16);
    EXPECT_EQ(s.objects[3].status, Status::Out);
    EXPECT_EQ(s.objects[3].text, "DOOR");
    EXPECT_EQ(s.layers.rows[2].layerUsed, "Yes:");
    EXPECT_EQ(s.undo.undoPosition, position) << "no undo record";
    EXPECT_EQ(s.file.savedObjectCount, saved);
}

TEST_F(LibraryFile, EveryTemplateKindComesBackThroughAnAssociateFile) {
    std::vector<DrawingObject> written;
    for (int16_t k = 11; k <= 20; ++k) {
        DrawingObject o;
        o.kind = k;
        o.x1 = k;
        o.y1 = -k;
        o.x2 = 0.5f * k;
        o.y5 = 7;
        o.arrowStyle = 2;
        o.arrowSize = 24;
        o.radius = 3;
        o.startAngle = 0.25 * k;
        o.endAngle = -1.5;
        o.textAngle = 30;
        o.colour = Colour::Purple;
        o.layer = k;
        // Cycles through the styles 0 to 4, so kind 11 gets 1 and kind 15 gets 0. The other values
        // are chosen to be exact in float, since whole objects are compared for equality.
        o.lineStyle = static_cast<int16_t>(k % 5);
        if (k >= 16) {
            o.text = "T\xC3\xBCr";
            o.fontName = "Courier New";
        }
        o.status = Status::Out;
        o.associateName = "set";
        addRow(s, o);
        written.push_back(o);
    }
    s.currentAssociateName = "set";
    ASSERT_TRUE(writeAssociateFile(s, path("set.pma")));
    // The ten originals stay in the table, so the rows read back start here. Reading under a name
    // already in use is accepted; associates have no "already loaded" refusal like that of the
    // other two libraries.
    const int32_t first = s.objects.nextObjectIndex;
    ASSERT_TRUE(readAssociateFile(s, path("set.pma"), "set"));
    for (size_t i = 0; i < written.size(); ++i)
        EXPECT_EQ(s.objects[first + static_cast<int32_t>(i)], written[i]) << "kind " << written[i].kind;
}

TEST_F(LibraryFile, AnAssociateFileThatIsDamagedOrDoesNotFitAppendsNothing) {
    const std::string good = readBytes(fixturePath("door.pma"));
    DrawingObject farLayer = templateLine();
    farLayer.layer = 1200;
    // Most cases put the bad record behind good ones, so a reader that appended as it went would
    // leave rows behind. A cut in the fixed part, here after 20 of 86 bytes, is damage for an
    // associate, whereas the hatch reader takes it as the end of the file.
    struct Case {
        const char* what;
        std::string bytes;
        FileOutcome outcome;
        std::string message;
    } cases[] = {
        {"a layer outside the table", good + objectRecord(farLayer), FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
        {"a text running past the end", good.substr(0, good.size() - 3), FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
        // An associate file holds template rows, each complete, and nothing else.
        {"a plain line", good + objectRecord(line(0, 0, 5, 5)), FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
        {"a header first", objectRecord(header()) + good, FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
        {"a layer name", good + objectRecord(layerName(3, "WALLS")), FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
        {"cut off inside its last record", good + objectRecord(templateLine()).substr(0, 20), FileOutcome::Damaged,
         "The file a.pma is not a Pelmora associate. Nothing was loaded."},
    };
    addRow(s, line(0, 0, 5, 5));
    for (const Case& c : cases) {
        app.dialogs.messages.clear();
        // The snapshot is taken per case, after the messages are cleared, and must match the state
        // once the refused read returns.
        const Snapshot before(s);
        const FileResult r = readAssociateFile(s, file("a.pma", c.bytes), "a");
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(app.dialogs.messages.size(), 1u) << c.what << ": one message for the whole file";
        EXPECT_TRUE(Snapshot(s) == before) << c.what;
    }
    // The index MaxObjects is itself still usable, which leaves one row for a file of two. The
    // read must not fill that one row and then stop.
    s.objects.nextObjectIndex = ObjectTable::MaxObjects; // room for one row
    const FileResult r = readAssociateFile(s, fixturePath("door.pma").string(), "a");
    EXPECT_EQ(r.outcome, FileOutcome::TooLarge);
    EXPECT_EQ(s.objects.nextObjectIndex, ObjectTable::MaxObjects);
    EXPECT_EQ(r.message, DrawingFullMessage);
}

} // namespace
} // namespace pel::test
