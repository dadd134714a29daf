// The real surface: golden pictures of its rendering of the primitives and of
// a repaint, the backing image, and text placed and sized (checked loosely, as
// the installed fonts vary).
#include "display/primitives.h"
#include "display/redraw.h"
#include "display/view.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "support/numbered.h"
#include "support/scripted.h"
#include "support/test_folder.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QTransform>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace pel;

namespace {

// Compares with tests/fixtures/display/<name>.png. A few pixels may differ
// (rasteriser versions); more fail the test and leave the actual picture and
// a difference image (differing pixels red) in the test output folder. With
// PELMORA_UPDATE_GOLDENS set the golden is written instead.
void expectGolden(const QImage& actualIn, const QString& name, int tolerance = 8) {
    const QString golden =
        QString::fromUtf8(PELMORA_TEST_DATA) + QStringLiteral("/display/") + name + QStringLiteral(".png");
    const QImage actual = actualIn.convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("PELMORA_UPDATE_GOLDENS")) {
        QDir().mkpath(QString::fromUtf8(PELMORA_TEST_DATA) + QStringLiteral("/display"));
        ASSERT_TRUE(actual.save(golden));
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "no golden " << golden.toStdString();
    ASSERT_EQ(expected.size(), actual.size());
    QImage diff(actual.size(), QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (a != e) ++differing;
            diff.setPixel(x, y, a != e ? qRgb(255, 0, 0) : qRgb(qGray(e) / 3, qGray(e) / 3, qGray(e) / 3));
        }
    if (differing > tolerance) {
        const QString out = QString::fromStdString(test::ownFolder().string()) + QLatin1Char('/');
        actual.save(out + name + QStringLiteral("-actual.png"));
        diff.save(out + name + QStringLiteral("-diff.png"));
        ADD_FAILURE() << differing << " pixels differ from " << golden.toStdString() << "; see " << out.toStdString();
    }
}

// The smallest rectangle holding every pixel that is not black.
QRect litBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

int countColour(const QImage& img, QRgb colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

struct QtDrawing {
    test::TestApp app;
    QtSurface pic;
    AppState& s = app.s;
    QtDrawing(int w, int h, ScaleRect view) : pic(w, h) {
        s.platform.pic1 = &pic;
        pic.setScale(view);
        updateViewBox(s);
        s.zoom.zoomViewRecorded = 1;
    }
};

} // namespace

TEST(QtSurfaceGolden, PrimitivesPenStylesCirclesArcsEllipseAndPoints) {
    QtDrawing d(160, 120, {0, 0, 320, 240});
    QtSurface& pic = d.pic;
    const int32_t colours[] = {Colour::Aqua, Colour::Green, Colour::Yellow, Colour::Purple, Colour::Blue};
    for (int style = 0; style < 5; ++style) {
        pic.setForeColor(colours[style]);
        pic.setDrawStyle(static_cast<PenStyle>(style));
        float x1 = 10, y1 = 20.0f + 20 * style, x2 = 150, y2 = y1;
        drawLineInView(d.s, x1, y1, x2, y2);
    }
    pic.setDrawStyle(PenStyle::Solid);
    pic.setForeColor(Colour::Red);
    drawCircleInView(d.s, 230, 60, 40);
    pic.setForeColor(Colour::Yellow);
    drawArcInView(d.s, 230, 170, 270, 170, 40, 0, 1.5707963); // upper right quarter
    pic.setForeColor(Colour::Green);
    drawArcInView(d.s, 80, 200, 0, 0, 30, 5.5, 0.8); // through angle 0, on the right
    pic.setForeColor(Colour::Aqua);
    drawEllipseInView(d.s, 200, 215, 160, 215, 0.4f); // first semi-axis to the right
    pic.setForeColor(Colour::White);
    for (float x : {300.0f, 304.0f, 308.0f}) drawPoint(d.s, x, 20);
    const QImage img = pic.image();
    expectGolden(img, QStringLiteral("primitives"));
    EXPECT_EQ(img.pixel(150, 10) & 0xFFFFFF, 0xFFFFFFu) << "a point is one pixel at its place";
    EXPECT_EQ(img.pixel(151, 10) & 0xFFFFFF, 0u);
    // The quarter arc from angle 0 counter-clockwise lies up and right of its
    // centre (115, 85) in pixels.
    int upperRight = 0, elsewhere = 0;
    for (int y = 60; y < 110; ++y)
        for (int x = 90; x < 140; ++x)
            if (img.pixel(x, y) == qRgb(255, 255, 0)) (x >= 115 && y <= 85 ? upperRight : elsewhere)++;
    EXPECT_GT(upperRight, 20);
    EXPECT_EQ(elsewhere, 0);
}

TEST(QtSurfaceGolden, ARepaintShowsDimensionsAndTheSelectionAndNothingHidden) {
    QtDrawing d(200, 150, {-50, -50, 400, 300});
    AppState& s = d.s;
    auto row = [&](int16_t kind, int32_t colour) -> DrawingObject& {
        DrawingObject& o = s.objects[s.objects.nextObjectIndex++];
        o.kind = kind;
        o.colour = colour;
        o.status = Status::On;
        return o;
    };
    DrawingObject& o = row(Kind::OrthoDimension, Colour::Aqua);
    o.x1 = 0, o.y1 = 60, o.x2 = 200, o.y2 = 60, o.x3 = 200, o.y3 = 0, o.x4 = 0, o.y4 = 0;
    o.arrowStyle = 1, o.arrowSize = 24;
    DrawingObject& l = row(Kind::Leader, Colour::Green);
    l.x1 = 20, l.y1 = 200, l.x2 = 80, l.y2 = 120, l.x3 = 128, l.y3 = 120, l.arrowStyle = 1, l.endAngle = 24;
    DrawingObject& r = row(Kind::RadialDimension, Colour::Yellow);
    r.x1 = 220, r.y1 = 180, r.x2 = 300, r.y2 = 120, r.x3 = 340, r.y3 = 120, r.x4 = 260, r.y4 = 150;
    r.arrowStyle = 2, r.arrowSize = 16;
    DrawingObject& c = row(Kind::Circle, Colour::Blue);
    c.x1 = 220, c.y1 = 180, c.radius = 50;
    DrawingObject& a = row(Kind::AngularDimension, Colour::Purple);
    a.x1 = 150, a.y1 = 230, a.x2 = 240, a.y2 = 230, a.x3 = 150, a.y3 = 140, a.x4 = 210, a.y4 = 230;
    a.radius = 60, a.startAngle = 0, a.endAngle = 1.5707963, a.lineStyle = 2, a.arrowStyle = 16;
    DrawingObject& sel = row(Kind::Line, Colour::Red);
    sel.x1 = -40, sel.y1 = 240, sel.x2 = 340, sel.y2 = 240, sel.status = Status::Sel;
    DrawingObject& off = row(Kind::Line, Colour::Red);
    off.x1 = -40, off.y1 = -40, off.x2 = 340, off.y2 = 240, off.status = Status::Off;
    DrawingObject& out = row(Kind::Circle, Colour::Red);
    out.x1 = 100, out.y1 = 100, out.radius = 80, out.status = Status::Out;

    redrawAll(s);
    const QImage img = d.pic.image();
    expectGolden(img, QStringLiteral("repaint"));
    EXPECT_EQ(countColour(img, qRgb(255, 0, 0)), 0) << "off and out rows are not drawn";
    EXPECT_EQ(d.pic.backing(), img) << "the clean picture is the repaint";
    // The selected line at y = 240 (pixel row 145) is white and dotted.
    int white = 0, black = 0;
    for (int x = 10; x < 190; ++x) (img.pixel(x, 145) == qRgb(255, 255, 255) ? white : black)++;
    EXPECT_GT(white, 40);
    EXPECT_GT(black, 40);
    // Where nothing is, the area stays black.
    EXPECT_EQ(litBox(img.copy(0, 0, 20, 20)), QRect());
}

TEST(QtSurface, PreviewsRestoreTheCleanPictureAndCopiesStayUntouched) {
    QtSurface pic(40, 30);
    pic.setScale({0, 0, 40, 30});
    pic.setForeColor(Colour::Green);
    pic.line(0, 5, 39, 5);
    pic.copyToBacking();
    const QImage clean = pic.image();
    pic.setForeColor(Colour::White);
    pic.line(0, 20, 39, 20); // a rubber band
    EXPECT_NE(pic.image(), clean);
    EXPECT_EQ(clean.pixel(10, 20) & 0xFFFFFF, 0u) << "a copy taken earlier is not drawn into";
    pic.restoreFromBacking();
    EXPECT_EQ(pic.image(), clean);
    pic.cls();
    EXPECT_EQ(litBox(pic.image()), QRect());
    EXPECT_EQ(pic.backing(), clean) << "clearing leaves the backing image";
}

// Repaints take turns with the memory of the picture before last: a copy
// the window still shows is never painted into, and each repaint starts
// black.
TEST(QtSurface, RepaintsInTurnNeverPaintIntoAPictureStillShown) {
    QtSurface pic(40, 30);
    pic.setScale({0, 0, 40, 30});
    auto repaint = [&](int32_t colour, float y) {
        pic.cls();
        pic.setForeColor(colour);
        pic.line(0, y, 39, y);
        pic.copyToBacking();
        return pic.image();
    };
    const QImage shown = repaint(Colour::Green, 5); // the window holds on to this one
    const QImage shownBefore = shown.copy();
    const float rows[] = {10, 15, 20, 25};
    for (float y : rows)
        EXPECT_EQ(litBox(repaint(Colour::Red, y)), QRect(0, static_cast<int>(y), 40, 1)) << "only this repaint's line";
    EXPECT_EQ(shown, shownBefore) << "the picture the window shows stays as it was";
    EXPECT_EQ(litBox(pic.backing()), QRect(0, 25, 40, 1));
    pic.resizePixels(60, 40);
    EXPECT_EQ(litBox(repaint(Colour::Aqua, 25)), QRect(0, 25, 40, 1));
}

TEST(QtSurface, ScaleRefusesEmptySizesAndResizeKeepsUnitsPerPixel) {
    QtSurface pic(100, 50);
    pic.setScale({10, 20, 200, 100});
    pic.setScale({5, 6, 0, -3});
    EXPECT_EQ(pic.scale(), (ScaleRect{5, 6, 200, 100}));
    pic.resizePixels(150, 100);
    EXPECT_EQ(pic.scale(), (ScaleRect{5, 6, 300, 200}));
    pic.setScaleModePixels();
    EXPECT_EQ(pic.scale(), (ScaleRect{0, 0, 150, 100}));
}

// A window restored and maximised again: the view comes back exactly, with
// texts drawn at the smaller size between (each switches to pixels and puts
// the scale back), where units per pixel worked out in single precision at
// each resize would drift.
TEST(QtSurface, AResizeAndBackGivesTheScaleBackExactly) {
    QtSurface pic(1904, 1000);
    const ScaleRect framed{-120.5f, 37.25f, 15198.09765625f, 7982.1f};
    pic.setScale(framed);
    pic.resizePixels(1178, 640);
    EXPECT_EQ(pic.scale().left, framed.left);
    EXPECT_EQ(pic.scale().top, framed.top);
    EXPECT_FLOAT_EQ(pic.scale().width, framed.width * 1178 / 1904);
    EXPECT_FLOAT_EQ(pic.scale().height, framed.height * 640 / 1000);
    const ScaleRect small = pic.scale();
    pic.setScaleModePixels();
    pic.drawRotatedText("x", 10, 10, 0, 0xFFFFFF);
    pic.setScale(small);
    pic.resizePixels(1904, 1000);
    EXPECT_EQ(pic.scale(), framed);

    // A scale assigned at the smaller size is the one a resize then keeps.
    pic.resizePixels(1178, 640);
    const ScaleRect zoomed{0, 0, 1178 * 3.3f, 640 * 3.3f};
    pic.setScale(zoomed);
    pic.resizePixels(1904, 1000);
    pic.resizePixels(1178, 640);
    EXPECT_EQ(pic.scale(), zoomed);
}

TEST(QtSurfaceText, TextHangsFromItsTopLeftCornerAndTurnsCounterClockwise) {
    QtSurface pic(200, 200);
    pic.setScaleModePixels();
    pic.setFontName("Garamond"); // rarely installed: the font matching falls back
    pic.setFontSize(20);
    EXPECT_EQ(pic.fontName(), "Garamond");
    ASSERT_TRUE(pic.drawRotatedText("HHHH", 40, 100, 0, Colour::White));
    const QRect flat = litBox(pic.image());
    ASSERT_FALSE(flat.isEmpty());
    EXPECT_GE(flat.left(), 40);
    EXPECT_LE(flat.left(), 45);
    EXPECT_GE(flat.top(), 100);
    EXPECT_LE(flat.top(), 112);
    EXPECT_LE(flat.bottom(), 100 + 27) << "20 points at 96 pixels to the inch";
    EXPECT_NEAR(pic.textWidth("HHHH"), flat.width(), 6);

    pic.cls();
    ASSERT_TRUE(pic.drawRotatedText("HHHH", 40, 100, 90, Colour::White));
    const QRect up = litBox(pic.image());
    ASSERT_FALSE(up.isEmpty());
    EXPECT_GE(up.left(), 100 - 60) << "the cell hangs to the right of a line read upward";
    EXPECT_GE(up.left(), 40);
    EXPECT_LE(up.bottom(), 100);
    EXPECT_LT(up.top(), 100 - flat.width() + 8);
    EXPECT_NEAR(up.height(), flat.width(), 3);

    EXPECT_FALSE(pic.drawRotatedText("HHHH", 40, 100, 3276.8, Colour::White));
}

TEST(QtSurfaceText, TheSizeInPointsScalesTheGlyphsAndUnderlineReachesBelow) {
    QtSurface pic(300, 120);
    pic.setScaleModePixels();
    auto heightAt = [&](double size, bool underline) {
        pic.cls();
        pic.setFontSize(size);
        pic.setFontUnderline(underline);
        pic.drawRotatedText("H", 10, 10, 0, Colour::White);
        return litBox(pic.image());
    };
    const QRect small = heightAt(15, false), large = heightAt(30, false), underlined = heightAt(30, true);
    ASSERT_GT(small.height(), 0);
    const double ratio = static_cast<double>(large.height()) / small.height();
    EXPECT_GT(ratio, 1.7);
    EXPECT_LT(ratio, 2.3);
    EXPECT_GT(underlined.bottom(), large.bottom());
    pic.setFontSize(0);
    pic.setFontSize(-4);
    pic.setFontSize(std::numeric_limits<double>::quiet_NaN());
    pic.setFontSize(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(pic.fontSize(), 30) << "refused sizes leave the size in force";
}

// Beyond the largest size a font is built at, a text keeps its own size: its
// width grows with it, and its strokes are drawn as large, cut off at the
// edges of the picture, at any angle, also when it hangs from farther off
// the picture than a text of an ordinary size could reach.
TEST(QtSurfaceText, ATextBeyondTheLargestFontKeepsItsOwnSize) {
    constexpr double Small = 100;
    QtSurface pic(200, 100);
    pic.setScaleModePixels();
    pic.setFontName("Arial");
    pic.setFontSize(QtSurface::MaxFontSize);
    const float atLargest = pic.textWidth("HUGE");
    pic.setFontSize(4 * QtSurface::MaxFontSize);
    EXPECT_EQ(pic.fontSize(), 4 * QtSurface::MaxFontSize);
    EXPECT_FLOAT_EQ(pic.textWidth("HUGE"), 4 * atLargest);

    // The middle of the H's first stroke at 100 points, on a picture of its own.
    QtSurface probe(300, 300);
    probe.setScaleModePixels();
    probe.setFontName("Arial");
    probe.setFontSize(Small);
    ASSERT_TRUE(probe.drawRotatedText("H", 0, 0, 0, Colour::White));
    const QImage h = probe.image();
    const QRect box = litBox(h);
    const int row = box.center().y();
    int from = box.left(), to = box.left();
    while (from < box.right() && (h.pixel(from, row) & 0xFFFFFF) == 0) ++from;
    for (to = from; to < box.right() && (h.pixel(to, row) & 0xFFFFFF) != 0;) ++to;
    ASSERT_GE(to - from, 5) << "the stroke must be wide enough to aim at";
    const QPointF stroke((from + to) / 2.0, row);

    // 40,000 points, four times the largest font, and 10,000,000 points,
    // whose first stroke lies more than a million pixels from where it hangs.
    for (double factor : {400.0, 100000.0}) {
        for (double angle : {0.0, 30.0}) {
            pic.cls();
            // Hung from far off the picture, so that its first stroke, that
            // many times as large, lies over the middle of it.
            const QPointF at = QPointF(100, 50) - QTransform().rotate(-angle).map(stroke * factor);
            pic.setFontSize(Small * factor);
            ASSERT_TRUE(
                pic.drawRotatedText("H", static_cast<float>(at.x()), static_cast<float>(at.y()), angle, Colour::White));
            EXPECT_EQ(countColour(pic.image(), qRgb(255, 255, 255)), 200 * 100)
                << factor << " times, at " << angle << " degrees";
        }
    }
}

// What the surface reports the drawing calls reach does not depend on how it
// keeps the boxes while it builds a long list: row by row in a full repaint,
// while only reaching, and in a part being repainted, each call reaches the
// same pixels, and what was drawn over the picture since its copy is their
// union. Long runs of lines in one pen, pens changing, far and non-finite
// ends, curves, points and texts, in lists long enough to be handed to the
// bands in parts.
TEST(QtSurface, WhatEachCallReachesIsTheSameDrawnReachedOrInAPart) {
    std::mt19937 rng(5);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<std::function<void(QtSurface&)>> calls;
    for (int i = 0; i < 3000; ++i) {
        const float x = uni(-40, 340), y = uni(-40, 240), r = uni(1, 90);
        const int32_t colour = i % 97 < 90 ? Colour::Green : Colour::Red; // long runs in one pen
        switch (i % 50) {
        case 0: calls.push_back([=](QtSurface& p) { p.setForeColor(colour), p.circle(x, y, r); }); break;
        case 1: calls.push_back([=](QtSurface& p) { p.setForeColor(colour), p.arc(x, y, 30, 0.5, 4); }); break;
        case 2: calls.push_back([=](QtSurface& p) { p.setForeColor(colour), p.pset(x, y); }); break;
        case 3: calls.push_back([=](QtSurface& p) { p.setForeColor(colour), p.line(x, y, 3e9f, -2e9f); }); break;
        case 4: calls.push_back([=](QtSurface& p) { p.line(x, y, std::numeric_limits<float>::infinity(), y); }); break;
        case 5: calls.push_back([=](QtSurface& p) { p.setDrawWidth(1 + i % 3), p.line(x, y, x + 9, y); }); break;
        case 6:
            calls.push_back([=](QtSurface& p) {
                p.setScaleModePixels();
                p.setFontSize(8 + i % 5);
                p.drawRotatedText(i % 2 ? "Wall W12" : "Tab\there", x, y, i % 4 ? 0 : 30, colour);
                p.setScale({0, 0, 300, 200});
            });
            break;
        default: calls.push_back([=](QtSurface& p) { p.setForeColor(colour), p.line(x, y, x + 20, y - 7); });
        }
    }
    auto startAll = [](QtSurface& p) {
        p.setScale({0, 0, 300, 200});
        p.setForeColor(Colour::Green);
        p.setDrawWidth(1);
    };
    for (int bands : {1, 4}) {
        QtSurface pic(300, 200);
        pic.setPaintBands(bands);
        startAll(pic);
        pic.cls();
        std::vector<PixelBox> drawn;
        for (const auto& call : calls) {
            call(pic);
            drawn.push_back(pic.reachedSinceLast());
        }
        const uint64_t mark = pic.markFullPicture();
        pic.copyToBacking();
        const QImage whole = pic.image();

        startAll(pic);
        std::vector<PixelBox> reached;
        for (const auto& call : calls) {
            pic.beginReach();
            call(pic);
            reached.push_back(pic.endReach());
            EXPECT_EQ(pic.reachedSinceLast(), reached.back());
        }
        EXPECT_EQ(drawn, reached) << bands << " bands";
        EXPECT_EQ(pic.image(), whole) << "reaching draws nothing";

        // A few calls drawn over the picture: the backing image has changed
        // within their boxes.
        startAll(pic);
        PixelBox over;
        for (size_t k = 100; k < 160; ++k) {
            calls[k](pic);
            over = over.united(reached[k]);
        }
        pic.copyToBacking();
        EXPECT_EQ(pic.changedSince(mark), over);

        // A part repainted: every call still counts what it reaches.
        startAll(pic);
        pic.repaintOnly({50, 40, 180, 120});
        pic.cls();
        pic.reachedSinceLast(); // from here on
        for (size_t k = 0; k < calls.size(); ++k) {
            calls[k](pic);
            ASSERT_EQ(pic.reachedSinceLast(), reached[k]) << "call " << k;
        }
        pic.copyToBacking();
    }
}

// A level text is placed by its move alone: the surface maps its cell so,
// which must be exactly what turning by nothing gives.
TEST(QtSurfaceText, ALevelCellIsMappedExactlyAsTurningByNothingMapsIt) {
    std::mt19937 rng(9);
    auto uni = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int i = 0; i < 2000; ++i) {
        const double px = std::nearbyint(uni(-1e6, 1e6)), py = i % 7 ? std::nearbyint(uni(-3e3, 3e3)) : 0.0;
        const double m = uni(4, 300);
        const QRectF cell(-m, -m, uni(1, 40) * uni(5, 900) + 2 * m, uni(1, 800) + 2 * m);
        for (double angle : {0.0, -0.0}) {
            const QRectF turned = QTransform::fromTranslate(px, py).rotate(-angle).mapRect(cell);
            const QRectF moved = cell.translated(px, py);
            ASSERT_EQ(std::memcmp(&turned, &moved, sizeof turned), 0) << px << ", " << py;
        }
    }
}

// Texts are converted once and kept by their bytes: many texts in turn,
// more than are kept, draw the same picture as the few drawn afresh.
TEST(QtSurfaceText, TextsKeptFromEarlierDrawingsDrawAsThoughNew) {
    const std::vector<std::string> few = {"Kitchen", "Tab\there", "Caf\xc3\xa9", "\xe2\x88\x85 40", "", "Kitchen "};
    auto draw = [&](QtSurface& p) {
        p.cls();
        for (size_t k = 0; k < few.size(); ++k)
            p.drawRotatedText(few[k], 10, 10 + 25 * static_cast<float>(k), 0, Colour::White);
        return p.image();
    };
    QtSurface fresh(200, 170), used(200, 170);
    for (QtSurface* p : {&fresh, &used}) {
        p->setScaleModePixels();
        p->setFontSize(14);
    }
    for (int i = 0; i < 5000; ++i) used.drawRotatedText(test::numbered("T", i), 0, 0, 0, Colour::White);
    EXPECT_EQ(draw(used), draw(fresh));
    EXPECT_EQ(draw(used), draw(fresh)) << "and drawn again";
}

// A text wholly off the picture is never laid out: its box is tested against
// the picture as QRectF::intersects tests it, edges, empty and inverted
// boxes alike.
TEST(QtSurfaceText, ATextBoxMeetsThePictureAsRectanglesIntersect) {
    std::mt19937 rng(11);
    const double edges[] = {-7.5, -1, -0.5, 0, 0.25, 1, 59.75, 60, 61, 119, 120, 120.5, 200};
    auto pick = [&](auto& from) { return from[rng() % std::size(from)]; };
    const double sizes[] = {-30, -1, -0.25, 0, 0.25, 1, 30, 1e-300};
    for (int i = 0; i < 20000; ++i) {
        const QRectF box(pick(edges), pick(edges) * 0.5, pick(sizes), pick(sizes));
        ASSERT_EQ(boxMeetsPicture(box, 120, 60), box.intersects(QRectF(0, 0, 120, 60)))
            << box.x() << ", " << box.y() << ", " << box.width() << ", " << box.height();
    }
}

// Consecutive lines in one pen join one run of the paint list, and a line
// in another pen never does: pens changed (and set again unchanged) between
// lines, with points, curves and texts in between, paint the picture that
// painting each call by itself paints.
TEST(QtSurface, LinesJoinARunOnlyInTheirOwnPen) {
    std::mt19937 rng(3);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const int32_t colours[] = {Colour::Green, Colour::Red, Colour::White};
    std::vector<std::function<void(QtSurface&)>> calls;
    for (int i = 0; i < 4000; ++i) {
        const float x = uni(0, 160), y = uni(0, 120);
        const int32_t colour = colours[rng() % 3];
        const auto style = static_cast<PenStyle>(rng() % 5);
        const int width = static_cast<int>(rng() % 3);
        switch (rng() % 12) {
        case 0: calls.push_back([=](QtSurface& p) { p.setForeColor(colour); }); break;
        case 1: calls.push_back([=](QtSurface& p) { p.setDrawStyle(style); }); break;
        case 2: calls.push_back([=](QtSurface& p) { p.setDrawWidth(width); }); break;
        case 3: calls.push_back([=](QtSurface& p) { p.pset(x, y); }); break;
        case 4: calls.push_back([=](QtSurface& p) { p.arc(x, y, 9, 0.5, 2); }); break;
        case 5: calls.push_back([=](QtSurface& p) { p.drawRotatedText("Wg", x, y, 0, colour); }); break;
        default: calls.push_back([=](QtSurface& p) { p.line(x, y, x + 14, y - 5); });
        }
    }
    QtSurface joined(160, 120), apart(160, 120);
    for (QtSurface* p : {&joined, &apart}) {
        p->setScale({0, 0, 160, 120});
        p->setPaintBands(1);
    }
    for (const auto& call : calls) {
        call(joined);
        call(apart);
        apart.image(); // painted call by call: no two calls share a run
    }
    EXPECT_EQ(joined.image(), apart.image());
}
