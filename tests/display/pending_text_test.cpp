// The text being typed or edited, drawn over the clean picture at the current
// scale: placement, justification, font size and what the drawers leave in
// the registers.
#include "dimensions/dimension_functions.h"
#include "dimensions/function_memory.h"
#include "display_fixture.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "text/pending_text.h"

using namespace pel;
using namespace pel::test;

namespace {

class PendingText : public DisplayTest {
protected:
    // Two drawing units to the pixel. The recording surface measures a
    // string as 0.6 font sizes per character, in pixels.
    PendingText() {
        setView(0, 0, 1200, 800);
        s.ui.text1 = "abcd";
        s.settings.textSize = 40;
        s.settings.fontName = "Garamond";
        pic.setForeColor(Colour::Aqua);
        pic.clear();
    }
};

} // namespace

TEST_F(PendingText, PlaceTextJustifiesAtTheAnchorAndKeepsOriginAndWidthInDrawingUnits) {
    struct Case {
        int16_t justification;
        double rotation;
        float px, py; // the origin in pixels; the anchor is at (200, 100)
    } cases[] = {{0, 0, 200, 100},   {1, 0, 152, 100},  {2, 0, 176, 100}, {1, 90, 200, 148},
                 {1, 180, 248, 100}, {1, 270, 200, 52}, {7, 0, 152, 100}};
    for (const Case& c : cases) {
        pic.clear();
        s.settings.textJustification = c.justification;
        s.settings.textRotation = c.rotation;
        s.cmd.anchorX = 400, s.cmd.anchorY = 200;
        appendTypedLine(s);
        SCOPED_TRACE(::testing::Message() << c.justification << " at " << c.rotation);
        const auto texts = pic.texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].x1, c.px);
        EXPECT_EQ(texts[0].y1, c.py);
        EXPECT_DOUBLE_EQ(texts[0].fontSize, 20);
        EXPECT_EQ(texts[0].fontName, "Garamond");
        EXPECT_EQ(texts[0].colour, Colour::Aqua) << "the drawing area's pen colour";
        EXPECT_DOUBLE_EQ(texts[0].a1, c.rotation);
        const TextFields row{s.objects[s.objects.nextObjectIndex]};
        EXPECT_FLOAT_EQ(row.outputPoint().x, 2 * c.px);
        EXPECT_FLOAT_EQ(row.outputPoint().y, 2 * c.py);
        EXPECT_FLOAT_EQ(row.width(), 96);
        EXPECT_EQ(s.cmd.anchorX, 400);
        EXPECT_EQ(s.cmd.anchorY, 200);
        EXPECT_EQ(pic.scale(), (ScaleRect{0, 0, 1200, 800}));
        EXPECT_FALSE(pic.has(SurfaceCall::ToBacking));
    }
}

TEST_F(PendingText, PlaceTextUnderlinesWhenUnderlinedTextIsChecked) {
    setTextUnderline(s, true);
    drawPendingText(s);
    setTextUnderline(s, false);
    drawPendingText(s);
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].underline);
    EXPECT_FALSE(texts[1].underline);
}

TEST_F(PendingText, EditedTextTakesTheRowsOwnSettingsInWhite) {
    DrawingObject& t = addRow(Kind::Text, Colour::Red);
    t.x4 = 400, t.y4 = 200, t.x2 = 40, t.y2 = 2, t.x3 = 1, t.fontName = "Courier";
    t.x1 = t.y1 = 0; // the old origin is not read
    DrawingObject& d = addRow(Kind::AngularDimension, Colour::Red);
    d.x5 = 100, d.y5 = 60, d.arrowSize = 24, d.textAngle = 33, d.startAngle = 5, d.fontName = "Times";

    s.cmd.pickedIndex = 1;
    drawEditedText(s);
    s.cmd.pickedIndex = 2;
    drawEditedText(s);
    s.cmd.pickedIndex = -1;
    drawEditedText(s);

    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].x1, 176) << "centred on the insertion point";
    EXPECT_EQ(texts[0].y1, 100);
    EXPECT_EQ(texts[0].colour, Colour::White);
    EXPECT_TRUE(texts[0].underline);
    EXPECT_EQ(texts[0].fontName, "Courier");
    EXPECT_EQ(texts[1].x1, 50);
    EXPECT_EQ(texts[1].y1, 30);
    EXPECT_DOUBLE_EQ(texts[1].fontSize, 12);
    EXPECT_DOUBLE_EQ(texts[1].a1, 33);
    EXPECT_FALSE(texts[1].underline);
    EXPECT_EQ(s.cmd.anchorX, 400) << "the anchor is left at the text's insertion point";
    EXPECT_EQ(pic.scale(), (ScaleRect{0, 0, 1200, 800}));
    s.cmd.pickedIndex = 1;
    EXPECT_FLOAT_EQ(drawReplacingText(s).x, 352) << "the origin in drawing units";
}

// The leader's text, drawn again by a zoom, stands level at the tip whatever
// an earlier routine left in the angle registers, and the tip is not moved
// to the pixel the text was drawn at.
TEST_F(PendingText, PendingLeaderTextIsDrawnLevelAtTheTipAtTheArrowSize) {
    s.settings.arrowSize = 48;
    dimensionMemory(s).leader.tip = {100.3f, 60.6f};
    s.work.workAngle[1] = 15;
    pic.setFontUnderline(true);
    drawPendingLeaderText(s);
    const auto texts = pic.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x1, 50);
    EXPECT_EQ(texts[0].y1, 30);
    EXPECT_DOUBLE_EQ(texts[0].fontSize, 24);
    EXPECT_DOUBLE_EQ(texts[0].a1, 0);
    EXPECT_FALSE(texts[0].underline);
    EXPECT_EQ(texts[0].fontName, "Garamond");
    EXPECT_EQ(dimensionMemory(s).leader.tip.x, 100.3f);
    EXPECT_EQ(dimensionMemory(s).leader.tip.y, 60.6f);
    EXPECT_EQ(pic.scale(), (ScaleRect{0, 0, 1200, 800}));
}
