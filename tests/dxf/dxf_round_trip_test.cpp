// What Save DXF writes, Open DXF brings back in place: each plain kind, a
// hatch as its run of lines, and each dimension kind as lines and a text.
#include "dxf_support.h"
#include "dxf_test_support.h"

#include "files/drawing_file.h"
#include "model/angles.h"
#include "model/bounds.h"
#include "model/kinds/line.h"
#include "model/kinds/text.h"

#include <algorithm>
#include <cmath>

using namespace pel;

// One drawing holds a sample of the kinds, goes out as DXF bytes and is opened in a second, fresh
// app. Rows are then looked up by what tells them apart, mostly kind or colour, so a new sample
// that reuses Brown or Yellow would disturb the checks on the ellipse and the point.
TEST(DxfRoundTrip, SavedObjectsOpenInPlace) {
    test::TestApp from;
    AppState& s = from.s;
    s.layers.rows[2].layerName = "WALLS";
    DrawingObject wall = test::lineRow(0, 0, 144, -24);
    // Line style 1 is what the lookup below goes by. The angular dimension has that style too, but
    // the wall is added first and the lookup takes the first match.
    wall.layer = 2, wall.colour = Colour::Red, wall.lineStyle = 1;
    test::add(s, wall);
    test::add(s, {.x1 = 300, .y1 = 0, .radius = 24, .colour = Colour::Purple, .kind = Kind::Circle});
    DrawingObject arc{.x1 = 500,
                      .y1 = 0,
                      .radius = 24,
                      .startAngle = 0,
                      .endAngle = HalfPi,
                      .colour = Colour::Aqua,
                      .kind = Kind::Arc};
    test::add(s, arc);
    // The centre is (700, 0), the end of the long axis (748, 0) and the ratio 0.5, so the half
    // axes are 48 and 24, the divisors used in the curve check below.
    test::add(s, {.x1 = 748, .y1 = 0, .x2 = 700, .y2 = 0, .x3 = 0.5f, .colour = Colour::Brown, .kind = Kind::Ellipse});
    test::add(s, {.x1 = 900, .y1 = 12, .colour = Colour::Yellow, .kind = Kind::Point});
    test::add(s, test::textRow(0, 120, 24, 0, "Hi"));
    const char* marks[] = {"Beginhatch", "Hatch", "Endhatch"};
    for (int i = 0; i < 3; ++i) {
        // The three lines join end to end at y -60: 120 to 144, 144 to 168 and 168 to 192. The
        // mark in the text is what makes them a hatch run.
        DrawingObject h = test::lineRow(120 + 24.f * i, -60, 144 + 24.f * i, -60);
        h.text = marks[i];
        h.colour = Colour::Red;
        test::add(s, h);
    }
    test::add(s, {.x1 = 0,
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
    test::add(s, {.x1 = 0,
                  .y1 = 300,
                  .x2 = 120,
                  .y2 = 300,
                  .x3 = 144,
                  .y3 = 300,
                  .x5 = 0,
                  .y5 = 300,
                  .arrowStyle = 0,
                  .arrowSize = 48,
                  .kind = Kind::Leader,
                  .text = "note"});
    // The arms meet at (120, 540), one running right to x 240 and one up to y 420, since y grows
    // downward. That is the quarter turn from 0 to 1.5707963 which the label "90" names.
    test::add(s, {.x1 = 120,
                  .y1 = 540,
                  .x2 = 240,
                  .y2 = 540,
                  .x3 = 120,
                  .y3 = 420,
                  .x5 = 0,
                  .y5 = 400,
                  .arrowStyle = 48,
                  .arrowSize = 24,
                  .radius = 72,
                  .startAngle = 0,
                  .endAngle = 1.5707963,
                  .textAngle = 0,
                  .colour = Colour::Red,
                  .lineStyle = 1,
                  .kind = Kind::AngularDimension,
                  .text = "90"});
    const std::string bytes = dxfFileBytes(s);

    test::TestApp to;
    ASSERT_TRUE(test::importBytes(to.s, bytes, "saved.dxf").ok());
    std::vector<DrawingObject> rows;
    // Rows that are not On are dropped here, so the lookups and counts below never see them.
    for (const DrawingObject& o : test::objectRows(to.s))
        if (o.status == Status::On) rows.push_back(o);
    // This leans on the order of the Kind values: whatever stands up to Text passes, and Line is
    // let through by name. A kind inserted before Text would pass unnoticed.
    for (const DrawingObject& o : rows) EXPECT_TRUE(o.kind == Kind::Line || o.kind <= Kind::Text) << o.kind;

    // ASSERT cannot be used in a lambda that returns a value, so a miss is recorded with EXPECT
    // and a default object is handed back. The checks after it then fail on plain values and the
    // end iterator is never dereferenced.
    const auto find = [&](auto pred) {
        const auto it = std::find_if(rows.begin(), rows.end(), pred);
        EXPECT_NE(it, rows.end());
        return it == rows.end() ? DrawingObject{} : *it;
    };
    const DrawingObject line =
        find([](const auto& o) { return o.kind == Kind::Line && o.lineStyle == 1 && o.x2 > 140; });
    // Exact comparison works because 144 and -24 are 12 and 2 in the file, with nothing to round.
    // A zero that comes back as minus zero still compares equal.
    EXPECT_EQ(std::tie(line.x1, line.y1, line.x2, line.y2), std::make_tuple(0.f, 0.f, 144.f, -24.f));
    // The row holds only an index, so the layer is checked by the name found through it.
    EXPECT_EQ(to.s.layers.rows[static_cast<size_t>(line.layer)].layerName, "WALLS");
    EXPECT_EQ(line.colour, Colour::Red);

    const DrawingObject circle = find([](const auto& o) { return o.kind == Kind::Circle; });
    EXPECT_EQ(std::tie(circle.x1, circle.y1, circle.radius, circle.colour),
              std::make_tuple(300.f, 0.f, 24.f, Colour::Purple));
    const DrawingObject back = find([](const auto& o) { return o.kind == Kind::Arc; });
    EXPECT_NEAR(back.x1, 500, 1e-3);
    EXPECT_NEAR(back.y1, 0, 1e-3);
    EXPECT_NEAR(back.radius, 24, 1e-3);
    EXPECT_NEAR(back.endAngle, HalfPi, 1e-5);
    // The arc above was given no y3. The reading fills it from the end angle: a quarter turn on
    // radius 24 about y 0 ends at -24, upward being negative.
    EXPECT_NEAR(back.y3, -24, 1e-3);

    // The ellipse comes back as the 48 sides it was written as, on its curve.
    int sides = 0;
    for (const DrawingObject& o : rows)
        if (o.kind == Kind::Line && o.colour == Colour::Brown) {
            ++sides;
            // Scaled by the half axes, a point on the ellipse satisfies u² + v² = 1; (748, 0), for
            // one, gives u = 1 and v = 0.
            const double u = (o.x1 - 700) / 48.0, v = o.y1 / 24.0;
            EXPECT_NEAR(u * u + v * v, 1, 1e-4);
        }
    EXPECT_EQ(sides, 48);
    // Looked up by colour alone, because the kind changes on the way: the point returns as a line
    // whose two ends are both (900, 12).
    const DrawingObject point = find([](const auto& o) { return o.colour == Colour::Yellow; });
    EXPECT_EQ(std::tie(point.kind, point.x1, point.y1, point.x2, point.y2),
              std::make_tuple(Kind::Line, 900.f, 12.f, 900.f, 12.f));

    const DrawingObject text = find([](const auto& o) { return o.kind == Kind::Text && o.text == "Hi"; });
    EXPECT_NEAR(text.x1, 0, 1e-3);
    EXPECT_NEAR(text.y1, 120, 1e-3);
    // A text row keeps its height in x2.
    EXPECT_EQ(text.x2, 24.f);

    // Marks are collected in row order, so the comparison below also fails if the run is shuffled,
    // doubled or broken off.
    std::vector<std::string> run;
    for (const DrawingObject& o : rows)
        if (o.text == "Beginhatch" || o.text == "Hatch" || o.text == "Endhatch") {
            run.push_back(o.text);
            EXPECT_NEAR(o.y1, -60, 1e-3);
            EXPECT_NEAR(o.x2 - o.x1, 24, 1e-3);
            EXPECT_EQ(o.colour, Colour::Red);
        }
    EXPECT_EQ(run, (std::vector<std::string>{"Beginhatch", "Hatch", "Endhatch"}));
    const DrawingObject first = find([](const auto& o) { return o.text == "Beginhatch"; });
    EXPECT_NEAR(first.x1, 120, 1e-3);

    // Each dimension: its lines and its one text.
    for (const char* label : {"12'", "note", "90"})
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [&](const auto& o) { return o.kind == Kind::Text && o.text.find(label) == 0; }),
                  1)
            << label;

    // What the import makes, the drawing file keeps and opens again.
    const std::string pmd = (test::workFolder() / "again.pmd").string();
    // The drawing is read back into the state it was written from, so the layer list checked next
    // shows what came out of the file.
    ASSERT_TRUE(writeDrawing(to.s, pmd).ok());
    ASSERT_TRUE(readDrawing(to.s, pmd).ok());
    EXPECT_EQ(to.s.ui.list1.at(2), "Yes:On :WALLS");
}

// A line comes back as the row it was, far from the origin too: each value
// is written in as many digits as the reading needs to give back its drawing
// units, and in the seven files always had where those do.
TEST(DxfRoundTrip, LinesComeBackAsTheRowsTheyWereHoweverFarOut) {
    // What Open DXF makes of a file's x or y: drawing units, y downward.
    const auto fromFileX = [](double v) { return static_cast<float>(v) * 12.0f; };
    // The value is narrowed to float before it is multiplied, which gives the cases coordinates
    // that a reading can really produce. 1768911.667 becomes 1768911.625, the nearest float, and
    // only then is scaled by -12.
    const auto fromFileY = [](double v) { return static_cast<float>(v) * -12.0f; };
    const struct {
        const char* what;
        PointF start, end;
        // Kept as strings to pin the digits. "1768911.6" reads as the float 1768911.625, where
        // seven digits would give 1768912. 1000000.25 needs nine, as neither 1000000.2 nor
        // 1000000.3 leads back to 12000003 drawing units.
        const char *startX, *startY; // the start's values in the file
    } cases[] = {
        {"whole and half inches near the origin", {6, -30}, {1200, 600}, "0.5", "2.5"},
        {"a survey's point, a sixth of an inch its detail",
         {fromFileX(635660), fromFileY(1768911.667)},
         {fromFileX(635672.5), fromFileY(1768920.333)},
         "635660",
         "1768911.6"},
        {"a line 1.5 inches long a million inches out",
         {fromFileX(1000000.25), fromFileY(2000000.5)},
         {fromFileX(1000001.75), fromFileY(2000000.5)},
         "1000000.25",
         "2000000.5"},
        {"the farthest points a drawing holds",
         {static_cast<float>(-CoordinateBound), static_cast<float>(CoordinateBound)},
         {static_cast<float>(CoordinateBound), static_cast<float>(-CoordinateBound)},
         "-8.3333336E+07",
         "-8.3333336E+07"},
        {"a line of a millionth of a unit beside the origin", {1e-6f, 0}, {2e-6f, 1e-6f}, "8.333333E-08", "0"},
    };
    // At the bound both start values are negative, since x is negative and y changes sign.
    // 8.3333336E+07 times 12 rounds to 1000000000 as a float, while 8.333333E+07 would give
    // 999999936. In the last case a y of 0 must be written "0", without a minus sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestApp from;
        DrawingObject o = test::lineRow(c.start.x, c.start.y, c.end.x, c.end.y);
        test::add(from.s, o);
        const std::string bytes = dxfFileBytes(from.s);
        const std::vector<test::Entity> written = test::entitiesOf(bytes);
        ASSERT_EQ(written.size(), 1u);
        // Groups 10 and 20 hold the x and y of a LINE's start.
        EXPECT_EQ(written[0].get(10), c.startX);
        EXPECT_EQ(written[0].get(20), c.startY);

        test::TestApp to;
        const FileResult r = test::importBytes(to.s, bytes, "saved.dxf");
        ASSERT_TRUE(r.ok()) << r.message;
        const std::vector<DrawingObject> rows = test::objectRows(to.s);
        ASSERT_EQ(rows.size(), 1u);
        const LineFields back{rows[0]};
        // Exact on purpose: a result one float step away means too few digits were written.
        EXPECT_EQ(back.start().x, c.start.x);
        EXPECT_EQ(back.start().y, c.start.y);
        EXPECT_EQ(back.end().x, c.end.x);
        EXPECT_EQ(back.end().y, c.end.y);
    }
}

TEST(DxfRoundTrip, TextsComeBackAsTheyWereWhateverReadersTakeForCodes) {
    // Apart from the first, these are literal characters that look wholly or partly like codes,
    // such as %%d for a degree sign or \U+0041 for "A". The first is split into pieces because a
    // hex escape takes in any hex digits after it: \x98 followed by 20 would be read as one
    // number.
    const std::string texts[] = {
        "45\xC2\xB0 \xC3\x98"
        "20 \xC2\xB1"
        "0.05", // the program's own signs
        "50%%d",
        "100%",
        "100%%%",
        "%%u%%176",
        "C:\\U+0041\\plans",
        "a\\b",
        "\\U+00e9%%d",
    };
    test::TestApp from;
    AppState& s = from.s;
    for (size_t i = 0; i < std::size(texts); ++i)
        test::add(s, test::textRow(0, 48.f * static_cast<float>(i), 24, 0, texts[i]));
    const std::string bytes = dxfFileBytes(s);
    // Signs the code page holds go out as its bytes, as Release 12 readers take them.
    EXPECT_NE(bytes.find("\r\n45\xB0 \xD8"
                         "20 \xB1"
                         "0.05\r\n"),
              std::string::npos);

    test::TestApp to;
    const FileResult r = test::importBytes(to.s, bytes, "saved.dxf");
    ASSERT_TRUE(r.ok());
    // An import can succeed and still carry a message, so this is checked apart from ok().
    EXPECT_EQ(r.message, "");
    const std::vector<DrawingObject> rows = test::objectRows(to.s);
    ASSERT_EQ(rows.size(), std::size(texts));
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].text, texts[i]);
}

// A text as long as a text holds comes back whole however its characters
// are written: a "%" of a text holding "%%" takes three bytes of its line,
// an escape's backslash seven, a letter beyond ASCII one in the file and two
// in the program.
TEST(DxfRoundTrip, TextsAsLongAsATextHoldsComeBackWhole) {
    std::string accents;
    // The limit counts characters: 65535 of these take 131070 bytes in the program and 65535 in
    // the file.
    for (int i = 0; i < 65535; ++i) accents += "\xC3\xA9";
    // 22000 signs are well under the limit, yet their line takes 66000 bytes, more than 65535. The
    // full 65535 signs take 196605, the longest line of the four. The third text is 7 characters
    // and 65528 signs, 65535 again.
    const std::string texts[] = {
        std::string(22000, '%'),
        std::string(65535, '%'),
        "\\U+0041" + std::string(65528, '%'),
        accents,
    };
    test::TestApp from;
    for (size_t i = 0; i < std::size(texts); ++i)
        test::add(from.s, test::textRow(0, 48.f * static_cast<float>(i), 24, 0, texts[i]));
    const std::string bytes = dxfFileBytes(from.s);
    // With line ends on both sides, the run has to be exactly MaxLineBytes long; a longer or
    // shorter line would not match.
    EXPECT_NE(bytes.find("\r\n" + std::string(DxfPairs::MaxLineBytes, '%') + "\r\n"), std::string::npos)
        << "the longest line the writer writes";

    test::TestApp to;
    const FileResult r = test::importBytes(to.s, bytes, "saved.dxf");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.message, "");
    const std::vector<DrawingObject> rows = test::objectRows(to.s);
    ASSERT_EQ(rows.size(), std::size(texts));
    // Comparing inside EXPECT_TRUE keeps a failure down to the index instead of printing texts of
    // up to 65535 characters.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_TRUE(TextFields{rows[i]}.string() == texts[i]) << i;
}

TEST(DxfRoundTrip, JustifiedTextsComeBackWhereTheyWere) {
    // Left, right and centred texts, level and turned, each kept by its top
    // as the program keeps texts: written with both points, read back on the
    // one their justification uses.
    constexpr float CharWidth = 0.6f; // of the height, on the quiet surface
    test::TestApp from;
    std::vector<DrawingObject> written;
    for (const double degrees : {0.0, 30.0}) {
        for (const float justification : {0.f, 1.f, 2.f}) {
            const std::string name =
                "J" + std::to_string(static_cast<int>(justification)) + "@" + std::to_string(static_cast<int>(degrees));
            DrawingObject t = test::textRow(120, -240, 24, degrees, name);
            const TextFields text{t};
            // TextFields works on the row it is given, so what is assigned through it lands in t,
            // which is added and kept below.
            text.justification() = justification;
            const double a = degrees * RadiansPerDegree, w = CharWidth * 24 * static_cast<double>(name.size());
            // Justification 1 steps back by the whole width, 2 by half, and 0 not at all. "J1@30"
            // has five characters, so w is 0.6 × 24 × 5 = 72.
            const double back = justification == 1 ? w : justification == 2 ? w / 2 : 0;
            // The step back runs along the turned baseline, with plus for y because y grows
            // downward. For "J1@30" the output point is about (57.65, -204), while the insertion
            // point stays at (120, -240).
            text.outputPoint() =
                PointF{static_cast<float>(120 - back * std::cos(a)), static_cast<float>(-240 + back * std::sin(a))};
            test::add(from.s, t);
            written.push_back(t);
        }
    }
    test::TestApp to;
    ASSERT_TRUE(test::importBytes(to.s, dxfFileBytes(from.s), "saved.dxf").ok());
    const std::vector<DrawingObject> rows = test::objectRows(to.s);
    ASSERT_EQ(rows.size(), written.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const TextFields was{written[i]};
        const TextFields is{rows[i]};
        SCOPED_TRACE(was.string());
        EXPECT_EQ(is.string(), was.string());
        EXPECT_EQ(is.justification(), was.justification());
        // Both points are compared: the insertion point shows that the justified point was kept,
        // the output point that the text's width and turn were worked out again the same way.
        EXPECT_NEAR(is.insertionPoint().x, was.insertionPoint().x, 1e-3);
        EXPECT_NEAR(is.insertionPoint().y, was.insertionPoint().y, 1e-3);
        EXPECT_NEAR(is.outputPoint().x, was.outputPoint().x, 1e-3);
        EXPECT_NEAR(is.outputPoint().y, was.outputPoint().y, 1e-3);
        EXPECT_EQ(is.height(), was.height());
        EXPECT_NEAR(is.angle(), was.angle(), 1e-9);
    }
}
