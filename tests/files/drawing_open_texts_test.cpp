// Open Drawing measures the texts of the file together, on as many threads as
// the drawing area paints with, to find the drawing's extents: the view it
// fits must be the one measuring each text alone fits, on the real surface
// with real fonts.
#include "file_test_support.h"

#include "files/drawing_file.h"
#include "qt/qt_surface.h"

#include <gtest/gtest.h>

using namespace pel;

namespace {

struct Opened {
    ScaleRect view;
    float viewRight, viewBottom;
    std::vector<DrawingObject> rows;
};

Opened openWith(int bands, const std::string& path) {
    test::TestApp app;
    QtSurface pic(640, 400);
    pic.setPaintBands(bands);
    app.s.platform.pic1 = &pic;
    EXPECT_EQ(readDrawing(app.s, path).outcome, FileOutcome::Done);
    const ObjectTable& t = app.s.objects;
    return {pic.scale(), app.s.view.viewRight, app.s.view.viewBottom, {&t[1], &t[0] + t.nextObjectIndex}};
}

} // namespace

TEST(DrawingOpenTexts, TextsMeasuredTogetherFitTheViewAsMeasuredOneByOne) {
    test::TestApp app;
    // The texts reach farthest right and down, so their widths fix the view;
    // two faces, shared and odd heights, repeated and unique strings.
    test::addRow(app.s, test::line(0, 0, 500, 300));
    for (int i = 0; i < 700; ++i) {
        DrawingObject o;
        o.kind = Kind::Text;
        o.x1 = static_cast<float>(i % 10 * 40), o.y1 = static_cast<float>(i / 10 * 5);
        o.x2 = i % 11 == 0 ? 3.0f + static_cast<float>(i) / 100 : 6;
        o.startAngle = i % 13 == 0 ? 90 : 0;
        o.fontName = i % 2 ? "Arial" : "Garamond";
        o.text = (i % 3 ? "Door D" : "Wall W") + std::to_string(i % 250 * 7919);
        o.colour = Colour::Green;
        test::addRow(app.s, o);
    }
    const std::string path = (test::testFolder() / "texts.pmd").string();
    ASSERT_TRUE(writeDrawing(app.s, path));

    const Opened one = openWith(1, path);
    ASSERT_EQ(one.rows.size(), 701u);
    for (int bands : {2, 6}) {
        const Opened many = openWith(bands, path);
        EXPECT_EQ(many.view, one.view) << bands << " threads";
        EXPECT_EQ(many.viewRight, one.viewRight) << bands << " threads";
        EXPECT_EQ(many.viewBottom, one.viewBottom) << bands << " threads";
        EXPECT_EQ(many.rows, one.rows) << bands << " threads";
    }
}
