// Exported files as a strict outside reader takes them: every file of a table
// of selections is read with Debian's ezdxf, audited, and what it reads back
// is compared with what was written.
#include "dxf_test_support.h"
#include "ezdxf_support.h"

#include "dxf/dxf_import.h"
#include "files/file_io.h"
#include "support/test_folder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// The path is absolute, so a different python3 earlier on PATH cannot be picked up. The
// availability check and the real run share it, so both ask the same interpreter.
const char* const Python = "/usr/bin/python3";

// Outside CI a machine without ezdxf skips these checks; CI must have it.
bool ezdxfAvailable() {
    // The import runs in a child process, and an interpreter that cannot be started, one still
    // running after 60 seconds, one that crashes and a failed import all give false. The exit
    // status is tested before the exit code because the code means nothing after a crash.
    QProcess p;
    p.start(QString::fromLatin1(Python), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Only the exact value "true" counts: "1" or "TRUE" is taken as not being under CI. getenv gives
// null for an unset variable, and a std::string must not be made from null, so the pointer is
// tested first.
bool underCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// `recovering`: read by ezdxf's recovering reader, which audits on the way.
QJsonObject readBack(const std::vector<std::string>& paths, bool recovering = false) {
    // One script run reads all the paths, so Python and ezdxf are loaded once however many files
    // there are. The object that comes back is keyed by path, spelled exactly as it was passed
    // here, and callers look their results up by that same string.
    QStringList args{QString::fromUtf8(PELMORA_TEST_DATA) + QStringLiteral("/dxf/read_back.py")};
    if (recovering) args << QStringLiteral("--recover");
    for (const std::string& p : paths) args << QString::fromStdString(p);
    QProcess p;
    p.start(QString::fromLatin1(Python), args);
    // EXPECT is used because gtest's ASSERT macros return without a value and this function has
    // one to give. After a failed run whose output is not JSON the returned object is empty, and
    // the callers' own checks then fail as well.
    EXPECT_TRUE(p.waitForFinished(120000));
    // The error stream is read apart from standard output, so a Python traceback ends up in the
    // failure message and cannot spoil the JSON parsed below.
    const QByteArray err = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// One row of the table: `build` fills a fresh app and the other fields are what the reader must
// report. `types` and `blocks` are compared for each case, even when empty, while the fields after
// them are compared only when filled.
struct Case {
    std::string name;
    // Called only after cases() has returned, so a lambda stored here must hold copies and not
    // references to that function's locals.
    std::function<void(AppState&)> build;
    std::map<std::string, int> types; // entities of each type in model space
    // Entities in each block by block name. A case that leaves this out expects the reader to
    // report no blocks.
    std::map<std::string, int> blocks = {};
    // The colour of each line of a block, in order, where the case says.
    std::map<std::string, std::vector<int>> blockColours = {};
    // Each TEXT's style and that style's font file, in order, where the
    // case says.
    std::vector<std::pair<std::string, std::string>> textStyles = {};
    // The layers of the table and of each entity, in order, where the case
    // says.
    std::vector<std::string> layers = {}, entityLayers = {};
};

// Gives one set of points that the ortho and radial dimensions use as it stands; leaders and
// angular dimensions replace some of them below. The first two points are 144 apart, which export
// divides by 12, in keeping with the text 12'-0".
DrawingObject dimension(int16_t kind, float arrowStyle, float size, int16_t lineStyle = 0) {
    DrawingObject o{.x1 = 0,
                    .y1 = 0,
                    .x2 = 144,
                    .y2 = 0,
                    .x3 = 144,
                    .y3 = -60,
                    .x4 = 0,
                    .y4 = -60,
                    .x5 = 48,
                    .y5 = -96,
                    .arrowStyle = arrowStyle,
                    .arrowSize = size,
                    .colour = Colour::Purple,
                    .lineStyle = lineStyle,
                    .kind = kind,
                    .text = "12'-0\"",
                    .fontName = "Arial"};
    // The leader runs from (0, 0) to (96, -48) and on to (144, -48), so its second stretch is
    // level.
    if (kind == Kind::Leader) o.x2 = 96, o.y2 = -48, o.x3 = 144, o.y3 = -48;
    // The two outer points lie at right angles as seen from (0, 0), which agrees with the sweep
    // from 0 to 1.5707963 radians, a quarter turn.
    if (kind == Kind::AngularDimension)
        o.x2 = 240, o.y2 = 0, o.x3 = 0, o.y3 = -120, o.radius = 72, o.startAngle = 0, o.endAngle = 1.5707963,
        o.textAngle = 30;
    return o;
}

// Adds four rows whose texts mark them as one hatch: a beginning, two members and an end. Export
// makes a single INSERT of the run and a block of 19 entities: 1 for the line, 12 for the circle,
// 5 for the arc and 1 for the point.
void hatchRun(AppState& s, float x, bool lastSelected) {
    const char* texts[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
    DrawingObject members[] = {lineRow(x, 0, x + 24, 0),
                               {.x1 = x, .y1 = 0, .radius = 12, .kind = Kind::Circle},
                               // an arc of five chords
                               {.x1 = x, .y1 = 0, .radius = 12, .startAngle = 0.5, .endAngle = 3, .kind = Kind::Arc},
                               {.x1 = x, .y1 = 12, .kind = Kind::Point}};
    // The rows must be added in this order, since it is the texts of successive rows that open,
    // continue and close the run.
    for (int i = 0; i < 4; ++i) {
        members[i].text = texts[i];
        members[i].colour = Colour::Red;
        // Leaves the closing row shown but not selected. The point it draws then stays out of the
        // block, which holds 18 entities and not 19.
        if (i == 3 && !lastSelected) members[i].status = Status::On;
        add(s, members[i]);
    }
}

// Builds the table of selections with expectations written out by hand. A case's place in the
// table also numbers its file, case0.dxf, case1.dxf and so on, while its name appears only in
// failure messages.
std::vector<Case> cases() {
    std::vector<Case> c;
    c.push_back({"each plain kind",
                 [](AppState& s) {
                     // Two LINEs are expected from this one line row because the point is written
                     // as a LINE too. The ellipse becomes the POLYLINE.
                     add(s, lineRow(0, 0, 120, -60));
                     add(s, {.x1 = 24, .y1 = 24, .radius = 12, .kind = Kind::Circle});
                     add(s, {.x1 = 0, .y1 = 0, .radius = 24, .startAngle = 1, .endAngle = 4, .kind = Kind::Arc});
                     add(s, {.x1 = 48, .y1 = 0, .x2 = 0, .y2 = 0, .x3 = 1.5f, .kind = Kind::Ellipse});
                     add(s, {.x1 = 6, .y1 = 6, .kind = Kind::Point});
                     // The text has letters outside ASCII and a line break, and still has to come
                     // out as one TEXT.
                     add(s, textRow(0, 0, 24, 0, "caf\xC3\xA9 \xE2\x82\xAC\r\nnext"));
                 },
                 {{"LINE", 2}, {"CIRCLE", 1}, {"ARC", 1}, {"POLYLINE", 1}, {"TEXT", 1}}});
    c.push_back({"each pen and line style",
                 [](AppState& s) {
                     const int32_t colours[] = {Colour::Blue,   Colour::Green,  Colour::Aqua,
                                                Colour::Red,    Colour::Purple, Colour::Brown,
                                                Colour::Yellow, Colour::White,  rgb(128, 128, 128)};
                     // Nine colours go with line styles counted modulo 6, so styles 0 to 5 all
                     // occur and 0, 1 and 2 come twice. The colours and line types read back are
                     // checked against the file's own bytes by the test, not by this case.
                     for (int i = 0; i < 9; ++i) {
                         DrawingObject o = lineRow(0, static_cast<float>(12 * i), 120, static_cast<float>(12 * i));
                         o.colour = colours[i];
                         o.lineStyle = static_cast<int16_t>(i % 6);
                         add(s, o);
                     }
                 },
                 {{"LINE", 9}}});
    const struct {
        int16_t kind;
        const char* name;
        int lines[4]; // arrow styles 1, 2, 3 and 0
    } dims[] = {
        {Kind::OrthoDimension, "ortho", {9, 7, 5, 2}},
        {Kind::RadialDimension, "radial", {10, 8, 7, 0}},
        {Kind::Leader, "leader", {5, 4, 4, 4}},
        {Kind::AngularDimension, "angular", {12, 10, 8, 4}},
    };
    // The order has to match that of `lines` above, as one index serves both: for the ortho
    // dimension, index 3 is style 0 with 2 lines.
    const float styles[] = {1, 2, 3, 0};
    for (const auto& d : dims) {
        for (int i = 0; i < 4; ++i) {
            // Kind and style are copied into locals that the lambda captures by value, because `d`
            // refers to an array that is gone by the time the lambda is called.
            const int16_t kind = d.kind;
            const float style = styles[i];
            // The radial dimension with style 0 has no lines, and its expected map must then leave
            // LINE out altogether. The test counts only types it meets, so an entry of LINE with 0
            // would never compare equal.
            c.push_back({std::string(d.name) + " arrow style " + std::to_string(static_cast<int>(style)),
                         [kind, style](AppState& s) {
                             // The angular dimension keeps its arrow style in the line style.
                             if (kind == Kind::AngularDimension)
                                 add(s, dimension(kind, 48, 24, static_cast<int16_t>(style)));
                             else add(s, dimension(kind, style, 24, 1));
                         },
                         d.lines[i] ? std::map<std::string, int>{{"LINE", d.lines[i]}, {"TEXT", 1}}
                                    : std::map<std::string, int>{{"TEXT", 1}}});
        }
    }
    c.push_back({"ortho arrows outside",
                 [](AppState& s) {
                     // With arrows of size 60 in place of 24, each drawing has one line more than
                     // in the table above: 10 against 9 for style 1, and 8 against 7 for style 2.
                     add(s, dimension(Kind::OrthoDimension, 1, 60));
                     add(s, dimension(Kind::OrthoDimension, 2, 60));
                 },
                 {{"LINE", 10 + 8}, {"TEXT", 2}}});
    c.push_back({"a leader without text",
                 [](AppState& s) {
                     // The five lines are the same as for a leader with text; only the TEXT goes.
                     DrawingObject o = dimension(Kind::Leader, 1, 24);
                     o.text.clear();
                     add(s, o);
                 },
                 {{"LINE", 5}}});
    c.push_back({"an angular dimension without text",
                 [](AppState& s) {
                     // Unlike the leader, an angular dimension with an empty text is still
                     // expected to give a TEXT, and its 12 lines are those of arrow style 1 above.
                     DrawingObject o = dimension(Kind::AngularDimension, 48, 24, 1);
                     o.text.clear();
                     add(s, o);
                 },
                 {{"LINE", 12}, {"TEXT", 1}}});
    c.push_back({"two whole hatch groups",
                 [](AppState& s) {
                     // The plain line between the two runs must stay a LINE in model space, and
                     // the blocks are numbered in the order of the runs.
                     hatchRun(s, 0, true);
                     add(s, lineRow(0, 0, 12, 12));
                     hatchRun(s, 240, true);
                 },
                 {{"LINE", 1}, {"INSERT", 2}},
                 {{"HCH1", 19}, {"HCH2", 19}}});
    c.push_back({"partly selected hatch groups",
                 [](AppState& s) {
                     // Neither of the first two runs has its end selected, so it is the next
                     // beginning that must start a new block. Three INSERTs show that the runs
                     // were not joined.
                     hatchRun(s, 0, false);
                     hatchRun(s, 240, false);
                     hatchRun(s, 480, true);
                 },
                 {{"INSERT", 3}},
                 {{"HCH1", 18}, {"HCH2", 18}, {"HCH3", 19}}});
    c.push_back(
        {"every text justification and angle",
         [](AppState& s) {
             // Five justifications by thirteen angles make the 65 texts. `k` runs through both
             // loops and puts each text 30 below the one before, with a text size of 24.
             int k = 0;
             for (float j : {0.0f, 1.0f, 2.0f, 3.0f, 4.0f})
                 for (double a : {0.0, 0.5, 1.0, 30.0, 45.0, 89.0, 90.0, 135.0, 180.0, 270.0, -90.0, 360.0, 400.0}) {
                     DrawingObject t = textRow(0, static_cast<float>(30 * k++), 24, a, "Text");
                     // The justification of a text row is kept in y2; the value 2, for one, is
                     // read back as centred in the test of rows below.
                     t.y2 = j;
                     t.x4 = 48;
                     add(s, t);
                 }
         },
         {{"TEXT", 65}}});
    c.push_back({"a high layer",
                 [](AppState& s) {
                     // A row's layer number is a direct index into the layer rows, so this name
                     // belongs to the line put on layer 999 below.
                     s.layers.rows[999].layerName = "top floor";
                     DrawingObject o = lineRow(0, 0, 12, 0);
                     o.layer = 999;
                     add(s, o);
                 },
                 {{"LINE", 1}}});
    // Members of one run in colours of their own, as an opened block's are;
    // the program's own hatches are of one colour.
    c.push_back({"a hatch of members in colours of their own",
                 [](AppState& s) {
                     // The expected colours show how these are numbered in the file: red 4, blue 1
                     // and yellow 7, hence 4, 1, 7, 4 for the first block.
                     const int32_t colours[] = {Colour::Red, Colour::Blue, Colour::Yellow, Colour::Red};
                     const char* texts[] = {"Beginhatch", "Hatch", "Hatch", "Endhatch"};
                     for (int i = 0; i < 4; ++i) {
                         DrawingObject o = lineRow(0, 12.f * static_cast<float>(i), 24, 0);
                         o.text = texts[i];
                         o.colour = colours[i];
                         add(s, o);
                     }
                     // A run of only a beginning and an end is still a hatch. Its block has the
                     // circle's 12 lines in white, number 8, and the point's one line in aqua,
                     // number 3, which makes 13.
                     add(s, {.x1 = 48,
                             .y1 = 0,
                             .radius = 12,
                             .colour = Colour::White,
                             .kind = Kind::Circle,
                             .text = "Beginhatch"});
                     add(s, {.x1 = 48, .y1 = 12, .colour = Colour::Aqua, .kind = Kind::Point, .text = "Endhatch"});
                 },
                 {{"INSERT", 2}},
                 {{"HCH1", 4}, {"HCH2", 13}},
                 {{"HCH1", {4, 1, 7, 4}}, {"HCH2", {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 3}}}});
    c.push_back({"texts and dimensions in fonts of every kind",
                 [](AppState& s) {
                     // An empty font name takes the style STANDARD. "Standard" then differs from
                     // it only in case and becomes "Standard (2)", as "ARIAL" does after "Arial".
                     // The slash in "A/B" turns into an underscore, and the second "Times New
                     // Roman" shares the style of the first.
                     const char* fonts[] = {"Times New Roman", "DejaVu Sans",    "", "Standard", "A/B", "Arial",
                                            "ARIAL",           "Times New Roman"};
                     float y = 0;
                     for (const char* font : fonts) {
                         DrawingObject t = textRow(0, y += 48, 24, 0, "Text");
                         t.fontName = font;
                         add(s, t);
                     }
                     // Added after the eight texts, yet its text is expected first among the TEXTs
                     // of the file. With the leader below it accounts for the 10 LINEs.
                     DrawingObject leader = dimension(Kind::Leader, 1, 24);
                     leader.fontName = "Courier New";
                     add(s, leader);
                     // The same row is added again with no text, so its font must not turn up
                     // among the styles of the texts: nine TEXTs come from ten rows.
                     leader.text.clear();
                     leader.fontName = "Nothing written";
                     add(s, leader);
                 },
                 {{"LINE", 10}, {"TEXT", 9}},
                 {},
                 {},
                 {{"Courier New", "cour.ttf"},
                  {"Times New Roman", "times.ttf"},
                  {"DejaVu Sans", "DejaVu Sans.ttf"},
                  {"STANDARD", "txt"},
                  {"Standard (2)", "Standard.ttf"},
                  {"A_B", "A_B.ttf"},
                  {"Arial", "arial.ttf"},
                  {"ARIAL (2)", "arial.ttf"},
                  {"Times New Roman", "times.ttf"}}});
    c.push_back({"layers other readers refuse or take for one",
                 [](AppState& s) {
                     // Quotes, slash and colon become underscores, and names that then differ only
                     // in case get a number. Layer 1 turns into "walls _new_", but layer 2 bears
                     // that name already and keeps it, so layer 1 is "walls _new_ (2)". Between
                     // "A/B" and "a:b", both altered, the earlier keeps the plain name.
                     const char* names[] = {"walls \"new\"", "walls _new_", "A/B", "a:b", "Walls", "WALLS"};
                     for (int16_t l = 1; l <= 6; ++l) {
                         s.layers.rows[static_cast<size_t>(l)].layerName = names[l - 1];
                         DrawingObject o = lineRow(0, 12.f * l, 24, 0);
                         o.layer = l;
                         add(s, o);
                     }
                     // This is the working layer, but nothing is drawn on it, and its name is not
                     // among the layers expected below.
                     s.layers.rows[9].layerName = "walls_new_";
                     s.settings.workingLayer = 9;
                 },
                 {{"LINE", 6}},
                 {},
                 {},
                 {},
                 // ezdxf adds Defpoints itself.
                 {"0", "walls _new_ (2)", "walls _new_", "A_B", "a_b (2)", "Walls", "WALLS (2)", "Defpoints"},
                 {"walls _new_ (2)", "walls _new_", "A_B", "a_b (2)", "Walls", "WALLS (2)"}});
    // The lambda copies only the pointer, which stays valid after cases() returns because string
    // literals last as long as the program.
    for (const char* units : {"us", "2f", "3i", "br", "cm", "mm"})
        c.push_back({std::string("number style ") + units,
                     [units](AppState& s) {
                         s.settings.unitsCode = units;
                         add(s, lineRow(0, 0, 12, 0));
                     },
                     {{"LINE", 1}}});
    return c;
}

// What this program wrote, in the reader's terms: the entities of the file
// with a polyline's vertices gathered into it.
struct Written {
    std::string type, layer, linetype;
    int color = 0;
    // A flat list whose meaning hangs on the type: x and y pairs for a LINE or POLYLINE; centre
    // and radius for a CIRCLE, with two angles after them for an ARC; position, height and angle
    // for a TEXT; position alone for an INSERT. The reader's script has to list its values in the
    // same order.
    std::vector<double> points;
};

std::vector<Written> written(const std::string& bytes) {
    std::vector<Written> out;
    for (const Entity& e : entitiesOf(bytes)) {
        // SEQEND only closes a list of vertices, and the reader reports no entity for it. Keeping
        // it would shift every later entity in the comparison by position.
        if (e.type == "SEQEND") continue;
        // A vertex belongs to the entity gathered last. This relies on DXF's order, in which
        // vertices directly follow their POLYLINE; with nothing gathered yet, back() would be
        // undefined.
        if (e.type == "VERTEX") {
            out.back().points.push_back(e.num(10));
            out.back().points.push_back(e.num(20));
            continue;
        }
        // The codes are DXF's own: 8 is the layer, 6 the line type and 62 the colour. std::stoi
        // throws on an empty string, so each entity has to state its colour outright.
        Written w{e.type, e.get(8), e.get(6), std::stoi(e.get(62)), {}};
        // A POLYLINE matches none of these branches and starts with no points, so its list holds
        // the coordinates of its vertices and nothing else.
        if (e.type == "LINE") w.points = {e.num(10), e.num(20), e.num(11), e.num(21)};
        else if (e.type == "CIRCLE") w.points = {e.num(10), e.num(20), e.num(40)};
        else if (e.type == "ARC") w.points = {e.num(10), e.num(20), e.num(40), e.num(50), e.num(51)};
        else if (e.type == "TEXT") w.points = {e.num(10), e.num(20), e.num(40), e.num(50)};
        else if (e.type == "INSERT") w.points = {e.num(10), e.num(20)};
        out.push_back(w);
    }
    return out;
}

// Keeps the order of the array, which the layer comparison depends on. A value that is not a
// string comes out empty.
std::vector<std::string> strings(const QJsonArray& a) {
    std::vector<std::string> out;
    for (const QJsonValue& v : a) out.push_back(v.toString().toStdString());
    return out;
}

// What the reader read of the blocks' colours, the texts' styles and the
// layers, where the case says what they are.
void expectStylesColoursAndLayers(const QJsonObject& r, const Case& c) {
    const QJsonObject inBlocks = r.value(QStringLiteral("block_entities")).toObject();
    // Goes through the blocks the case names, so other blocks are not looked at. A named block the
    // reader did not report reads as an empty list and fails the comparison.
    for (const auto& [block, colours] : c.blockColours) {
        std::vector<int> read;
        for (const QJsonValue& e : inBlocks.value(QString::fromStdString(block)).toArray())
            read.push_back(e.toObject().value(QStringLiteral("color")).toInt());
        EXPECT_EQ(read, colours) << block;
    }
    const QJsonObject styles = r.value(QStringLiteral("styles")).toObject();
    const QJsonArray entities = r.value(QStringLiteral("entities")).toArray();
    std::vector<std::pair<std::string, std::string>> textStyles;
    std::vector<std::string> entityLayers;
    for (const QJsonValue& v : entities) {
        const QJsonObject e = v.toObject();
        // Layers are gathered from every entity, before the texts are singled out, so that the
        // list matches the entities one for one.
        entityLayers.push_back(e.value(QStringLiteral("layer")).toString().toStdString());
        if (e.value(QStringLiteral("type")).toString() != QStringLiteral("TEXT")) continue;
        const QString style = e.value(QStringLiteral("style")).toString();
        // Every style a text names is a record of the table.
        EXPECT_TRUE(styles.contains(style)) << style.toStdString();
        textStyles.emplace_back(style.toStdString(), styles.value(style).toString().toStdString());
    }
    // An empty list in the case means that it makes no claim, not that nothing may be there.
    if (!c.textStyles.empty()) {
        EXPECT_EQ(textStyles, c.textStyles);
    }
    if (!c.layers.empty()) {
        EXPECT_EQ(strings(r.value(QStringLiteral("layers")).toArray()), c.layers);
    }
    if (!c.entityLayers.empty()) {
        EXPECT_EQ(entityLayers, c.entityLayers);
    }
}

// Works in two passes: all cases are built and saved, then one run of the script reads them and
// each result is held against its case and against the bytes written.
TEST(DxfReadBack, EveryExportedSelectionReadsStrictlyAndAuditsWithoutErrors) {
    if (!ezdxfAvailable()) {
        // FAIL and GTEST_SKIP both return from the test at once, so nothing below runs without
        // ezdxf.
        if (underCi())
            FAIL() << "CI needs Debian's python3-ezdxf under " << Python << " (scripts/setup.sh installs it)";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    const fs::path dir = ownFolder();

    const std::vector<Case> all = cases();
    // Both lists run parallel to `all`: index i is the same case in each. The bytes are kept so
    // that the second pass compares with exactly what was saved.
    std::vector<std::string> paths, files;
    for (size_t i = 0; i < all.size(); ++i) {
        // A new app for each case, so layer names, settings and rows of one cannot leak into the
        // next.
        TestApp app;
        all[i].build(app.s);
        files.push_back(dxfFileBytes(app.s));
        paths.push_back((dir / ("case" + std::to_string(i) + ".dxf")).string());
        std::string reason;
        ASSERT_TRUE(replaceFile(paths.back(), files.back(), reason)) << reason;
    }
    const QJsonObject results = readBack(paths);

    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        const QJsonObject r = results.value(QString::fromStdString(paths[i])).toObject();
        // Checked first and fatally, since a file the reader gave up on has nothing else worth
        // comparing.
        ASSERT_FALSE(r.contains(QStringLiteral("exception")))
            << r.value(QStringLiteral("exception")).toString().toStdString();
        // AC1009 is the version mark of DXF release 12.
        EXPECT_EQ(r.value(QStringLiteral("version")).toString(), QStringLiteral("AC1009"));
        EXPECT_TRUE(r.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(r.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        // Mended faults count as failures too: a file that ezdxf had to put right was not written
        // correctly.
        EXPECT_TRUE(r.value(QStringLiteral("fixes")).toArray().isEmpty())
            << QJsonDocument(r.value(QStringLiteral("fixes")).toArray()).toJson().toStdString();

        const QJsonArray entities = r.value(QStringLiteral("entities")).toArray();
        // Only types that occur get an entry, so comparing whole maps also catches an entity of a
        // type the case did not expect.
        std::map<std::string, int> types;
        for (const QJsonValue& v : entities)
            ++types[v.toObject().value(QStringLiteral("type")).toString().toStdString()];
        EXPECT_EQ(types, all[i].types);

        const std::vector<Written> ours = written(files[i]);
        // Fatal, because the loop below pairs the two lists by position and would otherwise index
        // past the shorter one.
        ASSERT_EQ(static_cast<size_t>(entities.size()), ours.size());
        for (size_t k = 0; k < ours.size(); ++k) {
            const QJsonObject e = entities[static_cast<int>(k)].toObject();
            EXPECT_EQ(e.value(QStringLiteral("type")).toString().toStdString(), ours[k].type) << k;
            // The reader gives the layer as Unicode text while ours is raw bytes from the file, so
            // the name is turned into one byte a character before the two are compared.
            EXPECT_EQ(e.value(QStringLiteral("layer")).toString().toLatin1().toStdString(), ours[k].layer) << k;
            EXPECT_EQ(e.value(QStringLiteral("color")).toInt(), ours[k].color) << k;
            EXPECT_EQ(e.value(QStringLiteral("linetype")).toString().toStdString(), ours[k].linetype) << k;
            const QJsonArray pts = e.value(QStringLiteral("points")).toArray();
            ASSERT_EQ(static_cast<size_t>(pts.size()), ours[k].points.size()) << k << " " << ours[k].type;
            for (int p = 0; p < pts.size(); ++p)
                EXPECT_DOUBLE_EQ(pts[p].toDouble(), ours[k].points[static_cast<size_t>(p)]) << k << " value " << p;
        }

        const QJsonObject blocks = r.value(QStringLiteral("blocks")).toObject();
        std::map<std::string, int> counts;
        for (auto it = blocks.begin(); it != blocks.end(); ++it) counts[it.key().toStdString()] = it.value().toInt();
        EXPECT_EQ(counts, all[i].blocks);
        expectStylesColoursAndLayers(r, all[i]);
    }
}

// The test above compares the reader with the file's bytes, so a wrong value written consistently
// would pass it. Here the expected values are worked out by hand from the rows themselves.
TEST(DxfReadBack, WhatTheReaderSeesIsWhatTheRowsHold) {
    if (!ezdxfAvailable()) {
        if (underCi()) FAIL() << "CI needs Debian's python3-ezdxf";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    TestApp app;
    AppState& s = app.s;
    s.layers.rows[2].layerName = "walls";
    DrawingObject o = lineRow(24, 36, 120, -60);
    o.layer = 2;
    o.colour = Colour::Yellow;
    o.lineStyle = 4;
    add(s, o);
    add(s, {.x1 = 12, .y1 = -24, .radius = 6, .colour = Colour::Blue, .kind = Kind::Circle});
    DrawingObject t = textRow(120, 240, 24, 0, "caf\xC3\xA9");
    t.y2 = 2;
    add(s, t);
    const fs::path dir = ownFolder();
    const std::string path = (dir / "rows.dxf").string();
    std::string reason;
    ASSERT_TRUE(replaceFile(path, dxfFileBytes(s), reason));
    const QJsonArray e =
        readBack({path}).value(QString::fromStdString(path)).toObject().value(QStringLiteral("entities")).toArray();
    // Fatal, as the three elements are indexed next. They come in the order in which the rows were
    // added.
    ASSERT_EQ(e.size(), 3);
    const QJsonObject line = e[0].toObject(), circle = e[1].toObject(), text = e[2].toObject();
    EXPECT_EQ(line.value(QStringLiteral("layer")).toString(), QStringLiteral("walls"));
    EXPECT_EQ(line.value(QStringLiteral("color")).toInt(), 7);
    EXPECT_EQ(line.value(QStringLiteral("linetype")).toString(), QStringLiteral("BORDER"));
    const QJsonArray lp = line.value(QStringLiteral("points")).toArray();
    // Lengths are divided by 12 and y changes sign: (24, 36) to (120, -60) is read as (2, -3) to
    // (10, 5).
    EXPECT_EQ(lp[0].toDouble(), 2);
    EXPECT_EQ(lp[1].toDouble(), -3);
    EXPECT_EQ(lp[2].toDouble(), 10);
    EXPECT_EQ(lp[3].toDouble(), 5);
    EXPECT_EQ(circle.value(QStringLiteral("color")).toInt(), 1);
    // The third value of a circle is its radius: 6 / 12 = 0.5.
    EXPECT_EQ(circle.value(QStringLiteral("points")).toArray()[2].toDouble(), 0.5);
    EXPECT_EQ(text.value(QStringLiteral("text")).toString(), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(text.value(QStringLiteral("halign")).toInt(), 1) << "centred";
    // The third value of a text is its height, scaled like any length: 24 / 12 = 2.
    EXPECT_EQ(text.value(QStringLiteral("points")).toArray()[2].toDouble(), 2);
}

// Files of other programs with inserts seen from below, grids of inserts,
// polyface and mesh polylines and unequal scales, opened and saved as DXF
// whole: the recovering reader finds nothing to mend in them.
TEST(DxfReadBack, OpenedMirroredInsertsGridsAndMeshesSaveAsFilesThatAuditWithoutErrors) {
    if (!ezdxfAvailable()) {
        if (underCi()) FAIL() << "CI needs Debian's python3-ezdxf";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    const fs::path dir = ownFolder();
    ASSERT_TRUE(makeEzdxfFixtures(dir));
    std::vector<std::string> paths;
    for (const std::string name : {"mirrored_inserts", "minsert", "meshes", "uneven"}) {
        TestApp app;
        AppState& s = app.s;
        ASSERT_TRUE(importDxf(s, (dir / (name + ".dxf")).string()).ok()) << name;
        // Everything that shows, selected as a window round it leaves it.
        for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
            if (s.objects[i].visible() && Kind::isDrawable(s.objects[i].kind)) s.objects[i].status = Status::Sel;
        // Saved under another name, so the fixture that was opened is not overwritten.
        paths.push_back((dir / (name + "_saved.dxf")).string());
        std::string reason;
        ASSERT_TRUE(replaceFile(paths.back(), dxfFileBytes(s), reason)) << reason;
    }
    // The recovering reader gets past damage that the strict one would stop at, so the empty lists
    // of errors and mendings below are what shows the files to be sound.
    const QJsonObject results = readBack(paths, true);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const QJsonObject r = results.value(QString::fromStdString(path)).toObject();
        ASSERT_FALSE(r.contains(QStringLiteral("exception")))
            << r.value(QStringLiteral("exception")).toString().toStdString();
        EXPECT_EQ(r.value(QStringLiteral("version")).toString(), QStringLiteral("AC1009"));
        EXPECT_TRUE(r.value(QStringLiteral("errors")).toArray().isEmpty())
            << QJsonDocument(r.value(QStringLiteral("errors")).toArray()).toJson().toStdString();
        EXPECT_TRUE(r.value(QStringLiteral("fixes")).toArray().isEmpty())
            << QJsonDocument(r.value(QStringLiteral("fixes")).toArray()).toJson().toStdString();
        // A file with nothing in it would also audit without errors, so something must have come
        // through the opening and saving.
        EXPECT_FALSE(r.value(QStringLiteral("entities")).toArray().isEmpty());
    }
}

} // namespace
} // namespace pel::test
