// Open DXF measures a file's texts together, and Save DXF the selected
// texts, on as many threads as the drawing area paints with: the rows, the
// view and the file they make must be those of measuring each text alone, on
// the real surface with real fonts.
#include "dxf_support.h"
#include "dxf_test_support.h"

#include "display/redraw.h"
#include "display/view.h"
#include "qt/qt_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace pel;
using test::Pairs;

namespace {

struct Imported {
    std::vector<DrawingObject> rows;
    ScaleRect view;
};

Imported importWith(int bands, const std::string& bytes) {
    test::TestApp app;
    QtSurface pic(640, 400);
    pic.setPaintBands(bands);
    app.s.platform.pic1 = &pic;
    EXPECT_EQ(test::importBytes(app.s, bytes).outcome, FileOutcome::Done);
    return {test::objectRows(app.s), pic.scale()};
}

// Every justification, heights that share sizes and some that do not,
// strings that repeat and strings that shaping treats apart.
Pairs textsOfEveryKind() {
    const char* words[] = {"Room ", "Caf\xe9 ", "fi ffl AV ", "Tab\t", ""};
    Pairs body;
    for (int i = 0; i < 900; ++i) {
        const std::string x = std::to_string(i % 30 * 4), y = std::to_string(i / 30 * 2);
        const std::string height = i % 7 == 0 ? std::to_string(0.1 + i * 0.001) : (i % 2 ? "0.25" : "0.125");
        body = body + Pairs{{0, "TEXT"},
                            {8, "0"},
                            {10, x},
                            {20, y},
                            {40, height},
                            {1, words[i % 5] + std::to_string(i % 300)},
                            {50, i % 9 == 0 ? "30" : "0"},
                            {72, std::to_string(i % 3)},
                            {11, x},
                            {21, y}};
    }
    return body;
}

} // namespace

TEST(DxfMeasuredTexts, TextsMeasuredTogetherLandAsMeasuredOneByOne) {
    const std::string bytes = test::dxfFile(test::layerTable({"0"}) + test::entitiesSection(textsOfEveryKind()));
    const Imported one = importWith(1, bytes);
    ASSERT_EQ(one.rows.size(), 900u);
    for (int bands : {2, 7}) {
        const Imported many = importWith(bands, bytes);
        EXPECT_EQ(many.view, one.view) << bands << " threads";
        ASSERT_EQ(many.rows.size(), one.rows.size());
        for (size_t i = 0; i < one.rows.size(); ++i)
            ASSERT_EQ(many.rows[i], one.rows[i]) << bands << " threads, row " << i + 1 << ": " << one.rows[i].text;
    }
}

// The texts are measured while the file is read: a file that breaks off
// after hundreds of them is refused as before, the drawing as it was, and
// the drawing area goes on measuring and painting as ever.
TEST(DxfMeasuredTexts, AFileCutShortAfterItsTextsLeavesTheDrawingAndTheAreaAsTheyWere) {
    const std::string whole = test::dxfFile(test::layerTable({"0"}) + test::entitiesSection(textsOfEveryKind()));
    const std::string cut = whole.substr(0, whole.size() * 9 / 10);
    const Imported one = importWith(1, whole);
    test::TestApp app;
    QtSurface pic(640, 400);
    pic.setPaintBands(3);
    app.s.platform.pic1 = &pic;
    test::add(app.s, test::lineRow(10, 10, 200, 100));
    const std::vector<DrawingObject> before = test::objectRows(app.s);
    const FileResult refused = test::importBytes(app.s, cut);
    EXPECT_EQ(refused.outcome, FileOutcome::NotADrawing);
    EXPECT_NE(refused.message.find("breaks off before its end"), std::string::npos) << refused.message;
    EXPECT_EQ(test::objectRows(app.s), before);
    redrawAll(app.s);
    ASSERT_EQ(test::importBytes(app.s, whole).outcome, FileOutcome::Done);
    EXPECT_EQ(test::objectRows(app.s), one.rows);
}

TEST(DxfMeasuredTexts, SavedTextsMeasuredTogetherGiveTheFileOfOneByOne) {
    // The extents of the header come from the texts' measured boxes: the
    // longest texts reach furthest, turned ones reach up and down.
    const char* words[] = {"Room ", "Caf\xc3\xa9 ", "fi ffl AV ", "A much longer name ", ""};
    const char* fonts[] = {"DejaVu Sans", "DejaVu Serif"};
    auto save = [&](int bands) {
        test::TestApp app;
        QtSurface pic(640, 400);
        pic.setPaintBands(bands);
        app.s.platform.pic1 = &pic;
        for (int i = 0; i < 700; ++i) {
            DrawingObject t = test::textRow(static_cast<float>(i % 25 * 40), static_cast<float>(i / 25 * 30),
                                            i % 7 == 0 ? 9.5f + static_cast<float>(i % 5) : 12.0f, i % 11 == 0 ? 30 : 0,
                                            words[i % 5] + std::to_string(i % 350));
            t.fontName = fonts[i % 3 == 0];
            if (i % 50 == 0) t.status = Status::On; // not selected: not measured
            test::add(app.s, t);
        }
        return dxfFileBytes(app.s);
    };
    const std::string one = save(1);
    for (int bands : {2, 7}) {
        const std::string many = save(bands);
        const size_t at =
            static_cast<size_t>(std::mismatch(one.begin(), one.end(), many.begin(), many.end()).first - one.begin());
        EXPECT_TRUE(many == one) << bands << " threads: \"" << many.substr(at, 40) << "\" in place of \""
                                 << one.substr(at, 40) << "\"";
    }
}
