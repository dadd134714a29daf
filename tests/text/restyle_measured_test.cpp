// Change Select Font measures the restyled texts together, on as many threads
// as the drawing area paints with: each copy must land where measuring its
// text alone puts it, on the real surface with real fonts.
#include "display/view.h"
#include "model/object_table.h"
#include "qt/qt_surface.h"
#include "support/scripted.h"
#include "support/undo_step.h"
#include "text/restyle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pel;

namespace {

std::vector<DrawingObject> restyledWith(int bands) {
    test::TestApp app;
    AppState& s = app.s;
    QtSurface pic(640, 400);
    pic.setPaintBands(bands);
    s.platform.pic1 = &pic;
    assignScale(s, 0, 0, 6400, 4000);
    // Every justification, heights that share sizes and some that do not,
    // strings that repeat and strings that shaping treats apart, a few rows
    // that are not texts.
    const char* words[] = {"Room ", "Caf\xc3\xa9 ", "fi ffl AV ", "Tab\t", ""};
    for (int i = 0; i < 700; ++i) {
        DrawingObject& o = newRow(s);
        o.kind = i % 50 == 0 ? Kind::Line : Kind::Text;
        o.status = i % 11 == 0 ? Status::On : Status::Sel;
        o.x4 = o.x1 = static_cast<float>(i % 30 * 200), o.y4 = o.y1 = static_cast<float>(i / 30 * 160);
        o.x2 = i % 7 == 0 ? 40.0f + static_cast<float>(i) * 0.1f : (i % 2 ? 96.0f : 48.0f);
        o.y2 = static_cast<float>(i % 3);
        o.startAngle = i % 9 == 0 ? 30 : 0;
        o.text = words[i % 5] + std::to_string(i % 300);
        o.fontName = "Arial";
        commitNewRow(s);
    }
    closeUndoStep(s);
    app.dialogs.fontAnswers.push_back(FontChoice{"Garamond"});
    changeSelectFont(s);
    EXPECT_EQ(app.dialogs.fontRequests, 1);
    s.platform.pic1 = &app.surface;
    return {s.objects.rows.begin() + 1, s.objects.rows.begin() + s.objects.nextObjectIndex};
}

} // namespace

TEST(RestyleMeasuredTexts, CopiesOfTextsMeasuredTogetherLandAsMeasuredOneByOne) {
    const std::vector<DrawingObject> one = restyledWith(1);
    ASSERT_GT(one.size(), 1200u) << "the texts were copied";
    for (int bands : {2, 7}) {
        const std::vector<DrawingObject> many = restyledWith(bands);
        ASSERT_EQ(many.size(), one.size());
        for (size_t i = 0; i < one.size(); ++i)
            ASSERT_EQ(many[i], one[i]) << bands << " threads, row " << i + 1 << ": " << one[i].text;
    }
}
