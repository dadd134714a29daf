// A repaint painted in parallel bands, its texts drawn from kept layouts,
// must be the very picture one pass paints shaping each text anew: a dense
// drawing of overlapping objects in every colour and style,
// texts turned and underlined, lines and circles crossing many bands.
#include "display/redraw.h"
#include "display/view.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "qt/text_cache.h"
#include "support/scripted.h"

#include <QImage>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace pel;

namespace {

// Rows straight into the table, as a file would leave them.
void fillDense(AppState& s, int count, float width, float height) {
    std::mt19937 rng(77);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                            Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
    const char* words[] = {"Kitchen", "12'-6\"", "Wg", "Tab\there", "Caf\xc3\xa9", "\xe2\x88\x85 40", "Ay"};
    for (int i = 0; i < count; ++i) {
        DrawingObject& o = s.objects[s.objects.nextObjectIndex++];
        o = DrawingObject{};
        o.status = i % 23 == 0 ? Status::Sel : Status::On;
        o.colour = pens[rng() % 8];
        o.lineStyle = static_cast<int16_t>(i % 5);
        o.fontName = i % 2 ? "Arial" : "Garamond";
        o.text = words[rng() % 7];
        const float x = uni(-50, width + 50), y = uni(-50, height + 50);
        switch (i % 6) {
        case 0: // long and short lines, some right across the picture
            o.kind = Kind::Line;
            o.x1 = x, o.y1 = y;
            o.x2 = i % 12 == 0 ? uni(0, width) : x + uni(-60, 60);
            o.y2 = i % 12 == 0 ? (y < height / 2 ? height + 20 : -20) : y + uni(-60, 60);
            break;
        case 1: o.kind = Kind::Circle, o.x1 = x, o.y1 = y, o.radius = uni(1, i % 7 == 0 ? 200 : 30); break;
        case 2:
            o.kind = Kind::Arc, o.x1 = x, o.y1 = y, o.radius = uni(5, 120);
            o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
            o.x2 = x + o.radius * std::cos(static_cast<float>(o.startAngle));
            o.y2 = y - o.radius * std::sin(static_cast<float>(o.startAngle));
            break;
        case 3:
            o.kind = Kind::Ellipse, o.x1 = x + uni(10, 80), o.y1 = y + uni(-20, 20), o.x2 = x, o.y2 = y;
            o.x3 = uni(0.2f, 1.5f);
            break;
        case 4: o.kind = Kind::Point, o.x1 = x, o.y1 = y; break;
        default:
            o.kind = Kind::Text, o.x1 = x, o.y1 = y, o.x2 = uni(6, 40), o.radius = 400;
            o.x3 = i % 4 == 0 ? 1 : 0;
            o.startAngle = (i / 6) % 3 == 0 ? uni(-180, 180) : 0;
            break;
        }
    }
}

int differingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

QImage repaint(int bands, bool reuseLayouts = true, int objects = 6000, int times = 1) {
    test::TestApp app;
    AppState& s = app.s;
    QtSurface pic(403, 301);
    pic.setPaintBands(bands);
    pic.setReuseTextLayouts(reuseLayouts);
    s.platform.pic1 = &pic;
    pic.setScale({0, 0, 403, 301});
    updateViewBox(s);
    s.zoom.zoomViewRecorded = 1;
    fillDense(s, objects, 403, 301);
    for (int i = 0; i < times; ++i) redrawAll(s);
    EXPECT_EQ(pic.backing(), pic.image());
    return pic.image();
}

} // namespace

TEST(BandedPaint, BandsJoinIntoThePictureOfOnePass) {
    const QImage one = repaint(1);
    int lit = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) lit += (one.pixel(x, y) & 0xFFFFFF) != 0;
    ASSERT_GT(lit, one.width() * one.height() / 2) << "the drawing is dense";
    for (int bands : {2, 3, 7, QtSurface::MaxBands}) {
        EXPECT_EQ(differingPixels(one, repaint(bands)), 0) << bands << " bands";
    }
}

// A new surface's first long list passes through the few parts the bands
// have already painted, emptied and handed back while the rest is built:
// every part painted is the one handed over. The next list is built whole
// and then painted in bands, after the streamed parts were given back.
TEST(BandedPaint, AListOfManyPartsPassesThroughPartsPaintedBefore) {
    const QImage one = repaint(1, true, 40000, 2);
    EXPECT_EQ(differingPixels(one, repaint(2, true, 40000, 2)), 0);
    EXPECT_EQ(differingPixels(one, repaint(7, true, 40000, 2)), 0) << "streamed in three bands, then built whole";
}

TEST(BandedPaint, KeptTextLayoutsDrawTheTextsAsShapingAnewDoes) {
    EXPECT_EQ(differingPixels(repaint(1, false), repaint(1)), 0);
    EXPECT_EQ(differingPixels(repaint(1, false), repaint(5)), 0);
}

namespace {

// Long runs of crossing lines in every colour and style, as a repaint hands
// them over, with texts among them.
void drawRun(QtSurface& pic, std::mt19937& rng, int count, bool texts = false) {
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < count; ++i) {
        pic.setForeColor(static_cast<int32_t>(rng() % 0xFFFFFF));
        pic.setDrawStyle(static_cast<PenStyle>(i % 5));
        const float x = uni(-20, 320), y = uni(-20, 220);
        if (i % 9 == 0) pic.circle(x, y, uni(1, 80));
        else pic.line(x, y, x + uni(-90, 90), y + uni(-90, 90));
        if (texts && i % 3 == 0) pic.drawRotatedText("Wall W12", x, y, i % 4 ? 0 : 30, Colour::Yellow);
    }
}

// The same calls on a surface painting in one pass and on one painting in
// bands, whatever it has been handed when it must stop.
struct TwoSurfaces {
    QtSurface one{300, 200}, banded{300, 200};
    TwoSurfaces() {
        one.setPaintBands(1);
        banded.setPaintBands(7);
        for (QtSurface* p : {&one, &banded}) p->setScaleModePixels();
    }
    template <typename F>
    void both(F f) {
        for (QtSurface* p : {&one, &banded}) f(*p);
    }
};

} // namespace

TEST(BandedPaint, AListDroppedWhileTheBandsPaintItLeavesOnlyWhatStays) {
    TwoSurfaces t;
    t.both([](QtSurface& pic) {
        std::mt19937 rng(5);
        drawRun(pic, rng, 3000);
        pic.copyToBacking();
        // Far more than the bands are first handed, then dropped.
        drawRun(pic, rng, 20000, true);
        pic.restoreFromBacking();
        EXPECT_EQ(pic.image(), pic.backing());
        drawRun(pic, rng, 20000);
        pic.cls();
        drawRun(pic, rng, 9000, true);
        // Texts measured ahead by the same threads, while they paint.
        std::vector<std::string> words;
        for (int i = 0; i < 400; ++i) words.push_back("Door D" + std::to_string(i));
        std::vector<TextAhead> ahead;
        for (const std::string& word : words) ahead.push_back({"Arial", 10, word});
        pic.measureAhead(ahead);
        pic.setFontName("Arial");
        pic.setFontSize(10);
        EXPECT_GT(pic.textWidth(words[7]), 0);
        drawRun(pic, rng, 9000, true);
    });
    EXPECT_EQ(differingPixels(t.one.image(), t.banded.image()), 0);
    EXPECT_GT(differingPixels(t.one.image(), t.one.backing()), 0);
}

TEST(BandedPaint, FontsStartingOverWhileTheBandsPaintKeepEveryText) {
    TwoSurfaces t;
    t.both([](QtSurface& pic) {
        std::mt19937 rng(9);
        pic.setFontName("Arial");
        // More faces and sizes than the surface remembers: it starts its
        // fonts over in the middle of the list.
        for (int i = 0; i < 4200; ++i) {
            pic.setFontSize(6 + (i % 4200) * 0.001);
            pic.drawRotatedText(i % 2 ? "Kitchen" : "12'-6\"", static_cast<float>(i % 290), static_cast<float>(i % 190),
                                i % 5 ? 0 : 90, Colour::Aqua);
            drawRun(pic, rng, 1);
        }
    });
    EXPECT_EQ(differingPixels(t.one.image(), t.banded.image()), 0);
}

// A text drawn again is blended from the coverage kept of its glyphs: over
// lines in every colour, at many angles and sizes, and cut by the picture's
// top and left edges, where the glyphs' places are negative.
TEST(BandedPaint, TextsDrawnAgainBlendAsTheEngineDrawsThem) {
    auto paint = [](bool reuse, int bands) {
        QtSurface pic(120, 90);
        pic.setPaintBands(bands);
        pic.setReuseTextLayouts(reuse);
        pic.setScaleModePixels();
        std::mt19937 rng(3);
        drawRun(pic, rng, 400);
        pic.setFontName("Arial");
        for (int round = 0; round < 3; ++round)
            for (double angle : {0.0, 90.0, -45.0, 137.5, 30.0})
                for (int at = -14; at <= 60; at += 37) {
                    pic.setFontSize(angle == 0 ? 14 : 9.75);
                    pic.drawRotatedText("Wall W12", static_cast<float>(at + round), static_cast<float>(at - 2 * round),
                                        angle, round == 1 ? Colour::Red : Colour::Yellow);
                }
        return pic.image();
    };
    const QImage shapedAnew = paint(false, 1);
    EXPECT_EQ(differingPixels(shapedAnew, paint(true, 1)), 0);
    EXPECT_EQ(differingPixels(shapedAnew, paint(true, 3)), 0);
}

// The stamps must be kept, not merely refused quietly: a text's second
// drawing at an angle has one, in a face and size of any shape, and every
// other thread's cache draws from that very stamp.
TEST(BandedPaint, ATextDrawnAgainKeepsOneStampForEveryThread) {
    StampTable table;
    TextCache texts, other;
    for (TextCache* t : {&texts, &other}) t->follow(1, 2, table.generation());
    const FontSpec fonts[] = {{QStringLiteral("Arial"), 9.75, false, 0, 0, 0},
                              {QStringLiteral("Garamond"), 30, false, 0, 0, 0}};
    const QString word = QStringLiteral("Wall W12 Kitchen");
    for (int font : {0, 1})
        for (double angle : {0.0, 90.0, 33.0}) {
            EXPECT_EQ(texts.stamp(table, font, fonts[font], word, angle), nullptr);
            const Stamp* stamp = texts.stamp(table, font, fonts[font], word, angle);
            ASSERT_NE(stamp, nullptr) << font << " at " << angle;
            EXPECT_FALSE(stamp->spans.empty());
            EXPECT_EQ(other.stamp(table, font, fonts[font], word, angle), stamp);
        }
}

// A band stamps a text the first time it meets it, as it would the second:
// which band meets a text first then changes nothing of the picture.
TEST(BandedPaint, ABandStampsATextTheFirstTimeItMeetsIt) {
    StampTable table;
    TextCache lone, band;
    for (TextCache* t : {&lone, &band}) t->follow(1, 1, table.generation());
    const FontSpec font{QStringLiteral("Arial"), 60, false, 0, 0, 0};
    EXPECT_EQ(lone.stamp(table, 0, font, QStringLiteral("Kitchen"), 0), nullptr);
    const Stamp* first = band.stamp(table, 0, font, QStringLiteral("Wall W12"), 90, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(lone.stamp(table, 0, font, QStringLiteral("Wall W12"), 90), first);
}

// A stamp's blend is the engine's, pixel by pixel, however many pixels of a
// run the processor blends at once: runs of every length, starting anywhere
// in a row and cut by the target's left and right edges, coverage of 0, 255
// and between, over pixels of every colour.
TEST(BandedPaint, AStampBlendsEachPixelAsTheEngineBlendsIt) {
    std::mt19937 rng(815);
    constexpr int W = 97, H = 40;
    Stamp stamp;
    for (int row = 0; row < H; ++row) {
        const uint32_t length = 1 + rng() % 60;
        stamp.spans.push_back(
            {static_cast<int32_t>(rng() % 50) - 10, row, static_cast<uint32_t>(stamp.coverage.size()), length});
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t pick = rng() % 4;
            stamp.coverage.push_back(static_cast<uint8_t>(pick == 0 ? 0 : pick == 1 ? 255 : rng() % 256));
        }
    }
    stamp.bottom = H;
    std::vector<uint32_t> picture(W * H);
    for (uint32_t& p : picture) p = 0xff000000u | (rng() & 0xffffff);
    for (const bool wide : {true, false})
        for (const uint32_t colour : {0xff0000ffu, 0xffffff00u, 0xff808080u, 0xff123456u}) {
            const Tint tint(colour);
            std::vector<uint32_t> blended = picture, expected = picture;
            const int left = 3, right = 90;
            stamp.paint({blended.data(), W, W, H, 0, H, left, right}, 0, 0, tint, wide);
            for (const Stamp::Span& s : stamp.spans)
                for (uint32_t i = 0; i < s.length; ++i) {
                    const int x = s.dx + static_cast<int>(i);
                    if (x < left || x >= right) continue;
                    const uint8_t c = stamp.coverage[s.first + i];
                    uint32_t& p = expected[static_cast<size_t>(s.dy * W + x)];
                    p = c == 255 ? colour : scaledBytes(colour, c) + scaledBytes(p, 255u - c);
                }
            EXPECT_EQ(blended, expected) << std::hex << colour << (wide ? " eight at a time" : " four at a time");
        }
}
