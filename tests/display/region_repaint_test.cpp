// Undo and Redo repaint only the pixels the rows they turn on or off can
// reach. Step after step, the picture, the backing image and everything
// else the full repaint leaves (work registers, zoom history, pen, font,
// scale) must be exactly what a full repaint leaves.
#include "core/undo.h"
#include "display/redraw.h"
#include "display/view.h"
#include "geometry/commit.h"
#include "model/kinds/circle.h"
#include "model/object_table.h"
#include "model/state.h"
#include "qt/qt_surface.h"
#include "support/rows.h"
#include "support/scripted.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace pel;

namespace {

constexpr int Width = 403, Height = 301;

// A surface that never repaints part of its picture: every repaint is whole.
class WholeSurface : public QtSurface {
public:
    using QtSurface::QtSurface;
    uint64_t markFullPicture() override {
        QtSurface::markFullPicture();
        return 0;
    }
};

// Rows of every kind, overlapping in every colour and style (and a style the
// pen does not know, which keeps the style before it), texts turned,
// underlined and in characters other fonts supply, a few selected, some
// beyond the view. Lines cut into pieces, circles and arcs drawn in chords
// and texts of no height (drawn in the size before) each leave registers or
// a font size that only they write. Each is its own undo step.
void fillDense(AppState& s, int count) {
    std::mt19937 rng(31);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const int32_t pens[] = {Colour::Blue,   Colour::Green, Colour::Aqua,   Colour::Red,
                            Colour::Purple, Colour::Brown, Colour::Yellow, Colour::White};
    const char* words[] = {"Kitchen", "12'-6\"", "Wg", "Ay", "Door D3", "Caf\xc3\xa9", "Tab\there"};
    for (int i = 0; i < count; ++i) {
        const float x = uni(-60, Width + 60), y = uni(-60, Height + 60);
        DrawingObject o;
        switch (i % 10) {
        case 0: {
            const float reach = i % 30 == 0 ? 500.0f : 120.0f;
            o = test::shape(Kind::Line,
                            {x, y, x + uni(-reach, reach), y + (i % 30 == 0 ? 450.0f : uni(-reach, reach))});
            break;
        }
        case 1: o = test::shape(Kind::Circle, {x, y}, uni(1, i % 7 == 0 ? 180 : 30)); break;
        case 2: {
            o = test::shape(Kind::Arc, {x, y}, i % 4 == 2 ? uni(310, 420) : uni(5, 120));
            o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
            o.x2 = x + o.radius * std::cos(static_cast<float>(o.startAngle));
            o.y2 = y - o.radius * std::sin(static_cast<float>(o.startAngle));
            break;
        }
        case 3: o = test::shape(Kind::Ellipse, {x + uni(10, 80), y + uni(-20, 20), x, y, uni(0.2f, 1.5f)}); break;
        case 4: o = test::shape(Kind::Point, {x, y}); break;
        case 5:
        case 6:
            o = test::shape(Kind::Text, {x, y, i % 11 == 5 ? 0.0f : uni(6, 30), 0, i % 4 == 0 ? 1.0f : 0.0f}, 400);
            o.startAngle = i % 3 == 0 ? uni(-180, 180) : 0;
            break;
        case 7: {
            const float len = uni(20, 150);
            o = test::shape(Kind::OrthoDimension,
                            {x, y + 30, x + len, y + 30, x + len, y, x, y, x + len / 2 - 20, y - 18});
            o.arrowStyle = static_cast<float>(1 + i % 3), o.arrowSize = 8, o.endAngle = 8;
            break;
        }
        case 8:
            o = test::shape(Kind::Leader, {x, y, x + 30, y - 40, x + 60, y - 40, 0, 0, x + 62, y - 48});
            o.arrowStyle = static_cast<float>(1 + i % 2), o.endAngle = 8, o.arrowSize = 8;
            break;
        default:
            o = test::shape(Kind::AngularDimension, {x, y, x + 60, y, x, y - 60, x + 40, y, x + 30, y - 30}, 40);
            o.startAngle = 0, o.endAngle = 1.5707963, o.textAngle = 45, o.arrowStyle = 8, o.arrowSize = 8;
            break;
        }
        o.colour = pens[rng() % 8];
        o.lineStyle = static_cast<int16_t>(i % 13 == 0 ? 9 : i % 5);
        o.fontName = i % 2 ? "Arial" : "Garamond";
        o.text = words[rng() % 7];
        if (i % 17 == 0) o.status = Status::Sel;
        test::add(s, o);
    }
}

// The same drawing in two programs: one whose surface repaints parts, one
// whose surface always repaints whole.
struct Twins {
    test::TestApp partApp, wholeApp;
    QtSurface part{Width, Height};
    WholeSurface whole{Width, Height};

    explicit Twins(const std::function<void(AppState&)>& fill = [](AppState& s) { fillDense(s, 700); }) {
        for (auto [app, pic] : {std::pair<test::TestApp*, QtSurface*>{&partApp, &part}, {&wholeApp, &whole}}) {
            pic->setPaintBands(3);
            app->s.platform.pic1 = pic;
            pic->setScale({0, 0, Width, Height});
            updateViewBox(app->s);
            app->s.zoom.zoomViewRecorded = 0;
            fill(app->s);
            redrawAll(app->s);
        }
    }
    void both(const std::function<void(AppState&, QtSurface&)>& f) {
        f(partApp.s, part);
        f(wholeApp.s, whole);
    }

    void expectSame(const std::string& step) {
        SCOPED_TRACE(step);
        const AppState &a = partApp.s, &b = wholeApp.s;
        const QImage& pa = part.image();
        const QImage& pb = whole.image();
        int differing = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) differing += pa.pixel(x, y) != pb.pixel(x, y);
        EXPECT_EQ(differing, 0) << "pixels";
        EXPECT_TRUE(part.backing() == whole.backing()) << "backing image";
        EXPECT_TRUE(a.work == b.work) << "work registers";
        EXPECT_EQ(a.zoom.zoomLeft, b.zoom.zoomLeft);
        EXPECT_EQ(a.zoom.zoomTop, b.zoom.zoomTop);
        EXPECT_EQ(a.zoom.zoomWidth, b.zoom.zoomWidth);
        EXPECT_EQ(a.zoom.zoomHeight, b.zoom.zoomHeight);
        EXPECT_EQ(a.zoom.zoomWritePosition, b.zoom.zoomWritePosition);
        EXPECT_EQ(a.zoom.zoomReadPosition, b.zoom.zoomReadPosition);
        EXPECT_EQ(a.zoom.zoomViewRecorded, b.zoom.zoomViewRecorded);
        EXPECT_EQ(a.settings.fontName, b.settings.fontName);
        EXPECT_EQ(part.foreColor(), whole.foreColor());
        EXPECT_EQ(part.drawStyle(), whole.drawStyle());
        EXPECT_EQ(part.drawWidth(), whole.drawWidth());
        EXPECT_EQ(part.fontName(), whole.fontName());
        EXPECT_EQ(part.fontSize(), whole.fontSize());
        EXPECT_EQ(part.fontUnderline(), whole.fontUnderline());
        EXPECT_EQ(part.scale(), whole.scale());
        for (int32_t row = 1; row < a.objects.nextObjectIndex; ++row)
            ASSERT_EQ(a.objects[row].status, b.objects[row].status) << "row " << row;
    }
};

} // namespace

TEST(RegionRepaint, UndoAndRedoOfSingleRowsLeaveWhatAFullRepaintLeaves) {
    Twins t;
    t.expectSame("opened");
    std::mt19937 rng(4);
    int undone = 0;
    for (int step = 0; step < 120; ++step) {
        const bool back = undone == 0 || (rng() % 3 != 0 && undone < 500);
        t.both([&](AppState& s, QtSurface&) { back ? undo(s) : redo(s); });
        undone += back ? 1 : -1;
        t.expectSame((back ? "undo, step " : "redo, step ") + std::to_string(step));
        if (step % 25 == 10) {
            // Something drawn over the clean picture and kept, as a function
            // marks what it made: a full repaint would clear it away.
            t.both([&](AppState&, QtSurface& pic) {
                pic.setForeColor(Colour::Yellow);
                pic.setDrawStyle(PenStyle::Solid);
                pic.line(static_cast<float>(step), 20, 380, static_cast<float>(step) + 200);
                pic.copyToBacking();
            });
        }
        if (step % 25 == 20) {
            // A preview left on the picture only; the backing stays clean.
            t.both([&](AppState&, QtSurface& pic) {
                pic.restoreFromBacking();
                pic.setForeColor(Colour::White);
                pic.line(0, 0, Width, Height);
            });
        }
    }
    EXPECT_GT(t.part.partsRepainted(), 60) << "most steps repaint only part of the picture";
    EXPECT_EQ(t.whole.partsRepainted(), 0);
}

TEST(RegionRepaint, ARowDrawnOverThePictureAndUndoneLeavesWhatAFullRepaintLeaves) {
    Twins t;
    // As a drawing function commits its row: drawn over the clean picture
    // in its own pen, not repainted. Then undone and redone.
    t.both([](AppState& s, QtSurface& pic) {
        const bool made = commitObject(
            s,
            [](AppState& app) {
                appendLine(app, {30, 40}, {250, 180});
            },
            [&] {
                pic.setForeColor(Colour::Red);
                pic.setDrawStyle(PenStyle::Dash);
                pic.line(30, 40, 250, 180);
            });
        ASSERT_TRUE(made);
    });
    const int before = t.part.partsRepainted();
    t.both([](AppState& s, QtSurface&) { undo(s); });
    t.expectSame("undo of the row drawn last");
    t.both([](AppState& s, QtSurface&) { redo(s); });
    t.expectSame("redo");
    EXPECT_EQ(t.part.partsRepainted(), before + 2);
}

// Rows a function drew over the picture one after another, from a few rows
// before the end of one run of the walk into the next, in a small part of
// the picture among lines, circles and arcs in every style (no text: one
// underlined would have the part drawn again whole). Then the last of them
// undone and redone, or a row before them all turned off: the rows added
// since the picture was whole, in both runs, are drawn again where the part
// repainted meets them, and hand on what they leave.
TEST(RegionRepaint, RowsDrawnOverThePictureAcrossARunsEndLeaveWhatAFullRepaintLeaves) {
    constexpr int Filled = PictureRows::RowRunLength - 8;
    auto fill = [](AppState& s) {
        std::mt19937 rng(7);
        auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        for (int i = 0; i < Filled; ++i) {
            const float x = uni(0, Width), y = uni(0, Height);
            DrawingObject o = i % 3 == 0   ? test::shape(Kind::Line, {x, y, x + uni(-60, 60), y + uni(-60, 60)})
                              : i % 3 == 1 ? test::shape(Kind::Circle, {x, y}, uni(2, 30))
                                           : test::shape(Kind::Arc, {x, y}, uni(5, 40));
            if (o.kind == Kind::Arc) {
                o.startAngle = uni(0, 6.28f), o.endAngle = uni(0, 6.28f);
                o.x2 = x + o.radius * std::cos(static_cast<float>(o.startAngle));
                o.y2 = y - o.radius * std::sin(static_cast<float>(o.startAngle));
            }
            o.colour = Colour::Pens[i % 8];
            o.lineStyle = static_cast<int16_t>(i % 5);
            test::add(s, o);
        }
    };
    auto drawOver = [](AppState& s, QtSurface& pic) {
        for (int i = 0; i < 16; ++i) {
            // Fanned out from the left: each meets the next ones there.
            const float x1 = 20, y1 = 30 + static_cast<float>(i), x2 = 200, y2 = 30 + 4 * static_cast<float>(i);
            const bool made = commitObject(
                s,
                [&](AppState& app) {
                    appendLine(app, {x1, y1}, {x2, y2});
                },
                [&] {
                    pic.setForeColor(i % 2 ? Colour::Red : Colour::Aqua);
                    pic.setDrawStyle(i % 3 ? PenStyle::Solid : PenStyle::Dash);
                    pic.line(x1, y1, x2, y2);
                });
            ASSERT_TRUE(made);
        }
    };
    {
        SCOPED_TRACE("the last row undone");
        Twins t(fill);
        t.both(drawOver);
        ASSERT_EQ(t.partApp.s.objects.nextObjectIndex, Filled + 17);
        const int before = t.part.partsRepainted();
        for (const char* step : {"undo", "undo", "redo", "undo"}) {
            t.both([&](AppState& s, QtSurface&) { std::string(step) == "undo" ? undo(s) : redo(s); });
            t.expectSame(step);
        }
        EXPECT_EQ(t.part.partsRepainted(), before + 4) << "a part repainted each time";
    }
    {
        SCOPED_TRACE("a row before them turned off");
        Twins t(fill);
        t.both(drawOver);
        // The first row of the fill that lies in the part they were drawn in.
        auto inPart = [&](int32_t row) {
            const DrawingObject& o = t.partApp.s.objects[row];
            return o.kind == Kind::Circle && CircleFields{o}.centre().x < 180 && CircleFields{o}.centre().y < 80;
        };
        int32_t row = 1;
        while (!inPart(row)) ++row;
        const int before = t.part.partsRepainted();
        t.both([&](AppState& s, QtSurface&) {
            s.objects[row].status = Status::Out;
            const int32_t changed[] = {row};
            redrawChanged(s, changed);
        });
        t.expectSame("turned off");
        EXPECT_EQ(t.part.partsRepainted(), before + 1) << "a part repainted";
    }
}

// A circle in the first run of the walk, a run's worth of short lines far
// from it, and one row drawn over the picture by its function, the only row
// added since the picture was whole, in the next run; then the circle beneath
// that row turned off: the part repainted is drawn again with the row in it,
// as a full repaint draws it.
TEST(RegionRepaint, TheOnlyRowAddedSinceThePictureWasWholeIsDrawnAgainInThePart) {
    auto fill = [](AppState& s) {
        DrawingObject circle = test::shape(Kind::Circle, {80, 80}, 30);
        circle.colour = Colour::Green;
        test::add(s, circle);
        for (int i = 0; i < PictureRows::RowRunLength; ++i) {
            const float x = 300 + static_cast<float>(i % 16) * 6, y = 20 + static_cast<float>(i / 16) * 16;
            DrawingObject o = test::shape(Kind::Line, {x, y, x + 4, y + 10});
            o.colour = Colour::Pens[i % 8];
            test::add(s, o);
        }
    };
    Twins t(fill);
    ASSERT_EQ(t.partApp.s.objects.nextObjectIndex, PictureRows::RowRunLength + 2);
    t.both([](AppState& s, QtSurface& pic) {
        const bool made = commitObject(
            s,
            [](AppState& app) {
                appendLine(app, {40, 60}, {130, 100});
            },
            [&] {
                pic.setForeColor(Colour::Red);
                pic.setDrawStyle(PenStyle::Solid);
                pic.line(40, 60, 130, 100);
            });
        ASSERT_TRUE(made);
    });
    const int before = t.part.partsRepainted();
    t.both([](AppState& s, QtSurface&) {
        s.objects[1].status = Status::Out;
        const int32_t changed[] = {1};
        redrawChanged(s, changed);
    });
    t.expectSame("the circle turned off");
    EXPECT_EQ(t.part.partsRepainted(), before + 1) << "a part repainted";
}

// Rows that alone set a register, a pen style or a font size, far apart, and
// a small row drawn last near the top-left corner that is undone and redone:
// a part of the picture is repainted, yet the registers, the pen and the font
// must come out as the whole walk leaves them, and rows redrawn in the part
// must be drawn in the style and size the walk has in force at them, set by
// rows outside the part, more rows back than one run of the walk holds.
TEST(RegionRepaint, RowsOutsideThePartStillSetWhatTheWalkLeavesAndHandsOn) {
    auto arc = [](float cx, float cy, float r, double start, double end) {
        DrawingObject o = test::shape(
            Kind::Arc,
            {cx, cy, cx + r * static_cast<float>(std::cos(start)), cy - r * static_cast<float>(std::sin(start))}, r);
        o.startAngle = start, o.endAngle = end;
        return o;
    };
    auto text = [](float x, float y, float height, const char* face) {
        DrawingObject o = test::shape(Kind::Text, {x, y, height}, 60);
        o.text = "Wg", o.fontName = face;
        return o;
    };
    auto styled = [](DrawingObject o, int16_t style) {
        o.lineStyle = style;
        return o;
    };
    const DrawingObject corner = test::shape(Kind::Line, {8, 6, 24, 30});
    struct Case {
        const char* what;
        std::vector<DrawingObject> early, late; // before and after the rows that fill the run
    };
    const Case cases[] = {
        // Chords of an arc larger than the view: only the corner's piece shows.
        {"arc chords", {arc(200, 2100, 1900, 1.45, 1.7)}, {arc(-1000, -1000, 1430, 5.3, 5.7)}},
        {"circle chords",
         {test::shape(Kind::Circle, {200, -300}, 400)},
         {test::shape(Kind::Circle, {-200, -200}, 290)}},
        {"a style the pen does not know",
         {styled(test::shape(Kind::Line, {350, 280, 390, 290}), 1)},
         {styled(test::shape(Kind::Line, {10, 10, 60, 40}), 9), text(300, 60, 30, "Arial"), styled(corner, 0)}},
        {"a text of no height",
         {text(300, 250, 20, "Arial")},
         {text(12, 8, 0, "Arial"), text(300, 60, 30, "Arial"), corner}},
        {"the last text", {text(300, 250, 25, "Arial")}, {text(10, 8, 12, "Garamond")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Twins t([&](AppState& s) {
            for (const DrawingObject& o : c.early) test::add(s, o);
            for (int i = 0; i < 300; ++i) test::add(s, test::shape(Kind::Point, {395, 295}));
            for (const DrawingObject& o : c.late) test::add(s, o);
        });
        const int before = t.part.partsRepainted();
        t.both([](AppState& s, QtSurface&) { undo(s); });
        t.expectSame("undo");
        t.both([](AppState& s, QtSurface&) { redo(s); });
        t.expectSame("redo");
        EXPECT_EQ(t.part.partsRepainted(), before + 2) << "a part repainted each time";
    }
}

TEST(RegionRepaint, AChangedViewOrAResizedPictureRepaintsWhole) {
    Twins t;
    t.both([](AppState& s, QtSurface& pic) {
        // The view moved without a repaint: the picture no longer shows it.
        pic.setScale({10, 5, Width, Height});
        updateViewBox(s);
        undo(s);
    });
    t.expectSame("undo after the view moved");
    const int before = t.part.partsRepainted();
    t.both([](AppState& s, QtSurface& pic) {
        pic.resizePixels(Width, Height - 20);
        pic.resizePixels(Width, Height);
        redo(s);
    });
    t.expectSame("redo after a resize");
    EXPECT_EQ(t.part.partsRepainted(), before);
}
