// The cutting edits on a curve read from a DXF file (a half ellipse, which
// opens as a run of short lines): Break and Trim act on it as the one curve
// ezdxf draws for the ellipse, Stretch moves the corners in its window and
// keeps it joined, Fillet and Intersection Trim leave it whole with words.
// Never a fan of long lines or a spike.
#include "core/undo.h"
#include "cut_fixture.h"
#include "dxf/dxf_import.h"
#include "edits/fillet.h"
#include "edits/intersection_trim.h"
#include "edits/trim.h"
#include "ezdxf_curve.h"
#include "model/kinds/line.h"
#include "support/test_folder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace pel;
using namespace pel::test;

namespace {

// Each cutting edit is driven on an imported half ellipse and its result is held against the curve
// ezdxf draws for the same file. CurveEdit imports the file, finds the rows of the curve's run and
// picks it; a table of cases pairs a driver with the expected outcome, and one loop runs each case
// on a fresh CurveEdit. Rows after setUp are taken as the edit's output, so setUp must be read
// when the edit's objects are in the table and before the edit runs.
struct CurveEdit : CutEdit {
    // The curve as ezdxf draws it, the reference for nearest places, crossings and distances.
    Curve curve;
    // The run's first and last rows, both included; they stay 0 if the marks are not found.
    int32_t firstRow = 0, lastRow = 0;
    int32_t setUp = 0; // the rows once the edit's objects are there

    void open(const std::filesystem::path& dir, const Curve& drawn) {
        curve = drawn;
        const FileResult r = importDxf(s, (dir / "half_ellipse.dxf").string());
        EXPECT_TRUE(r.ok()) << r.message;
        for (int32_t i = 1; i <= rows(); ++i) {
            // The run is recognised by the text on its end rows, and the rows between them belong
            // to the same curve.
            if (row(i).text == "Beginhatch") firstRow = i;
            if (row(i).text == "Endhatch") lastRow = i;
        }
        EXPECT_GT(lastRow - firstRow, 40) << "the half ellipse opens as a run of short lines";
    }
    static PointF at(double degrees) { return Curve::at(degrees); }
    // The curve picked with Object Select at the point of its parameter.
    void pickCurve(double degrees) {
        // Counted here, so a boundary line has to be added before the pick. A driver that adds a
        // row afterwards must set this again, or that row would count as the edit's output.
        setUp = rows();
        command("funkos");
        const PointF p = at(degrees);
        press(p.x, p.y);
        // One press selects the whole run, which is checked at both ends. A failed assertion
        // leaves just this function, and the driver that called it carries on.
        ASSERT_EQ(row(firstRow).status, Status::Sel);
        ASSERT_EQ(row(lastRow).status, Status::Sel);
    }
};

// Pieces: the run is replaced by the parts that remain. Stretched: it is replaced by one joined
// run with some corners moved. Words: the rows stay as they were and a message appears in the
// entry box.
enum class Result { Pieces, Stretched, Words };

// One edit to try. The driver does its own setting up as well as the edit; pieces is called just
// for Result::Pieces, and words is compared just for Result::Words.
struct Case {
    const char* what;
    std::function<void(CurveEdit&)> drive;
    Result result;
    // Pieces: each run from and to these points of ezdxf's curve.
    std::function<std::vector<std::pair<PointF, PointF>>(const CurveEdit&)> pieces;
    std::string words;
};

// The stretch: a window round the curve's right end, moved 20 to the right.
constexpr float StretchLeft = 150, StretchRight = 250, StretchMove = 20;

} // namespace

TEST(CurveEdits, EachCuttingEditActsOnTheCurveEzdxfDrawsOrLeavesItWholeWithWords) {
    const float level = 10 * -12.0f; // a boundary across both legs of the curve
    auto trimAcross = [level](double pickedAt, float clickX) {
        // The values are captured by copy because the returned function runs later, from the
        // table, when the helper's parameters are gone.
        return [=](CurveEdit& e) {
            // The boundary is unselected, so the curve is the sole selection when Trim starts, and
            // it is added before the pick so that setUp counts it.
            e.line(0, level, 240, level, false);
            e.pickCurve(pickedAt);
            e.command("editstrim");
            e.press(clickX, level);
        };
    };
    auto breakAt = [](double first, double second) {
        return [=](CurveEdit& e) {
            e.pickCurve(90);
            e.command("editsbreak");
            // A little off the curve, outside it.
            const PointF b1 = e.at(first), b2 = e.at(second);
            // Smaller y is up, so subtracting 1 puts the press just above the curve.
            e.press(b1.x, b1.y - 1);
            e.press(b2.x, b2.y - 1);
        };
    };
    auto breakPieces = [](double first, double second) {
        return [=](const CurveEdit& e) {
            // Ordering the two parameters gives the same two pieces whichever point was pressed
            // first.
            const double lo = std::min(first, second), hi = std::max(first, second);
            const PointF a = e.at(lo), b = e.at(hi);
            // The nearest place is sought from the pressed point, 1 above the curve, not from the
            // curve point itself: where the curve slants, the two differ.
            const PointF na = e.curve.nearest({a.x, a.y - 1}).second, nb = e.curve.nearest({b.x, b.y - 1}).second;
            return std::vector<std::pair<PointF, PointF>>{{e.curve.path.front(), na}, {nb, e.curve.path.back()}};
        };
    };
    const Case cases[] = {
        {"Break, the gap between the points' nearest places", breakAt(60, 120), Result::Pieces, breakPieces(60, 120),
         ""},
        {"Break, the points the other way round", breakAt(120, 60), Result::Pieces, breakPieces(60, 120), ""},
        {"Break, a gap from the curve's start", breakAt(-20, 45), Result::Pieces,
         [](const CurveEdit& e) {
             // The press at -20 lies before the curve's start, so no piece is left on that side
             // and just the part from the second point to the end remains.
             const PointF b = e.at(45);
             return std::vector<std::pair<PointF, PointF>>{
                 {e.curve.nearest({b.x, b.y - 1}).second, e.curve.path.back()}};
         },
         ""},
        {"Trim, picked below the boundary", trimAcross(20, 174), Result::Pieces,
         [level](const CurveEdit& e) {
             // The level meets the curve twice. The pick at 20 lies on the right leg below it, so
             // the part from the start up to the crossing near x = 174 stays.
             return std::vector<std::pair<PointF, PointF>>{{e.curve.path.front(), e.curve.crossing(level, 174)}};
         },
         ""},
        {"Trim, picked above the boundary", trimAcross(90, 174), Result::Pieces,
         [level](const CurveEdit& e) {
             // The cut is at the same crossing, but the pick at the top keeps the other side: over
             // the crown and down the whole left leg, past the second crossing.
             return std::vector<std::pair<PointF, PointF>>{{e.curve.crossing(level, 174), e.curve.path.back()}};
         },
         ""},
        {"Trim, cut at the crossing nearer the click", trimAcross(90, 60), Result::Pieces,
         [level](const CurveEdit& e) {
             // The pick is again at the top, but the click is near the left crossing, so the curve
             // is cut there and the right leg stays whole.
             return std::vector<std::pair<PointF, PointF>>{{e.curve.path.front(), e.curve.crossing(level, 60)}};
         },
         ""},
        {"Trim to a boundary the curve never reaches",
         [](CurveEdit& e) {
             e.line(0, -300, 240, -300, false);
             e.pickCurve(30);
             e.command("editstrim");
             e.press(100, -300);
         },
         Result::Words,
         {},
         CurveMissesBoundaryMessage},
        {"Stretch, its right end in the window",
         [](CurveEdit& e) {
             e.pickCurve(90);
             e.command("editsstretch");
             // Two presses span the window from (150, -200) to (250, 0). The next two give the
             // displacement, from (300, 50) to (320, 50), which is 20 to the right.
             e.press(StretchLeft, -200);
             e.press(StretchRight, 0);
             e.press(300, 50);
             e.press(300 + StretchMove, 50);
         },
         Result::Stretched,
         {},
         ""},
        {"Fillet of the curve and a line",
         [](CurveEdit& e) {
             e.pickCurve(90);
             const int32_t line = e.line(0, -200, 100, -200);
             e.picked(line, 50, -200);
             // pickCurve took its count before the line was added, so it is taken again here;
             // otherwise the line would look like something Fillet appended.
             e.setUp = e.rows();
             e.command("editsfillet");
             e.press(100, -150);
         },
         Result::Words,
         {},
         FilletCurveMessage},
        {"Intersection Trim near the curve",
         [](CurveEdit& e) {
             // This edit starts without a selection, so pickCurve is not called and the count has
             // to be set here.
             e.setUp = e.rows();
             e.command("editsintersectiontrim");
             const PointF p = e.at(70);
             e.press(p.x, p.y + 2);
         },
         Result::Words,
         {},
         NoValidObjectsNearCurveMessage},
    };
    const std::filesystem::path dir = ownFolder();
    const std::optional<Curve> drawn = writeHalfEllipse(dir);
    // Without the reference curve there is nothing to compare with, so the whole test is skipped,
    // not failed.
    if (!drawn) GTEST_SKIP() << "python3-ezdxf is not installed";
    // Each row by itself: a row that stops stops only itself.
    for (const Case& k : cases)
        [&] {
            SCOPED_TRACE(k.what);
            CurveEdit e;
            e.open(dir, *drawn);
            std::vector<DrawingObject> before;
            // Copies, not references, so that later changes to the table do not reach the rows
            // compared below.
            for (int32_t i = e.firstRow; i <= e.lastRow; ++i) before.push_back(e.row(i));
            // The comparison further down finds row i at before[i - 1], which holds just when the
            // run starts at row 1.
            ASSERT_EQ(e.firstRow, 1);
            k.drive(e);
            EXPECT_EQ(e.countStatus(Status::Sel), 0);
            if (k.result == Result::Words) {
                EXPECT_EQ(e.s.ui.entry, k.words);
                EXPECT_EQ(e.rows(), e.setUp) << "nothing appended";
                for (int32_t i = e.firstRow; i <= e.lastRow; ++i) {
                    EXPECT_EQ(e.row(i).status, Status::On) << i;
                    EXPECT_EQ(LineFields{e.row(i)}.start().x, LineFields{before[static_cast<size_t>(i - 1)]}.start().x);
                }
                // The edit made no step of its own, so the undo below would take back part of the
                // setting up instead.
                return;
            }
            // A successful edit does not change the curve's rows in place: it retires them and
            // appends new ones, which is what lets one undo bring them back.
            for (int32_t i = e.firstRow; i <= e.lastRow; ++i) EXPECT_EQ(e.row(i).status, Status::Out) << i;
            const std::vector<std::vector<PointF>> runs = runsFrom(e.s, e.setUp + 1);
            if (k.result == Result::Stretched) {
                ASSERT_EQ(runs.size(), 1u) << "one curve, still joined";
                // A joined run of n lines has n + 1 corners, so a lost, doubled or detached corner
                // shows here.
                ASSERT_EQ(runs[0].size(), before.size() + 1);
                int moved = 0;
                for (const PointF p : runs[0]) {
                    const PointF was{p.x - StretchMove, p.y};
                    // The corner is put back by 20 and must then lie on the curve to the right of
                    // the window's left edge. One now at x = 190 came from 170, which is past 150,
                    // so it counts as moved.
                    const bool inside = e.curve.off(was) < CornerOnCurve && was.x > StretchLeft;
                    // A corner that was not moved must itself lie on the curve and no further
                    // right than 150; one stranded between the two states fails both halves.
                    EXPECT_TRUE(inside || (e.curve.off(p) < CornerOnCurve && p.x <= StretchLeft))
                        << p.x << ", " << p.y << ": on the curve, or moved from it inside the window";
                    moved += inside;
                }
                // With the next check this asks for at least 6 moved corners and at least 7
                // unmoved, so a run shifted whole or not at all does not pass.
                EXPECT_GT(moved, 5);
                EXPECT_LT(moved, static_cast<int>(before.size()) - 5);
            } else {
                const std::vector<std::pair<PointF, PointF>> expected = k.pieces(e);
                // Stops the case on a wrong number of pieces, since the loop below indexes both
                // lists together.
                ASSERT_EQ(runs.size(), expected.size());
                for (size_t j = 0; j < runs.size(); ++j)
                    expectAlong(e.curve, runs[j], expected[j].first, expected[j].second);
            }
            undo(e.s);
            for (int32_t i = e.firstRow; i <= e.lastRow; ++i) EXPECT_EQ(e.row(i).status, Status::On) << "undone: " << i;
        }();
}
