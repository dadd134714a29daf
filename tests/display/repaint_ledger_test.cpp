// The ledger behind repainting part of the picture, on its own: which mark
// the backing image answers for and with what box, what a part being
// repainted admits, and what each stretch of drawing calls reaches, whether
// drawn, only reached or left out of the part.
#include "qt/repaint_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace pel;

namespace {

constexpr int Width = 100, Height = 80;

struct Box {
    double left, top, right, bottom;
};

// The pixels the boxes' bounds touch, floor(left) to ceil(right) and
// floor(top) to ceil(bottom), within the picture.
PixelBox touched(const std::vector<Box>& boxes) {
    if (boxes.empty()) return {};
    Box all = boxes.front();
    for (const Box& b : boxes)
        all = {std::min(all.left, b.left), std::min(all.top, b.top), std::max(all.right, b.right),
               std::max(all.bottom, b.bottom)};
    auto within = [](double v, int most) { return std::clamp(static_cast<int>(v), 0, most); };
    return {within(std::floor(all.left), Width), within(std::floor(all.top), Height),
            within(std::ceil(all.right) + 1, Width), within(std::ceil(all.bottom) + 1, Height)};
}

bool meets(const PixelBox& a, const PixelBox& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool admit(RepaintLedger& l, const Box& b) { return l.admit(b.left, b.top, b.right, b.bottom); }

// A full repaint as the redraw does it: cleared, drawn, marked, copied back.
uint64_t repaintWhole(RepaintLedger& l, const std::vector<Box>& rows) {
    l.cleared();
    for (const Box& b : rows) EXPECT_TRUE(admit(l, b));
    const uint64_t mark = l.markFullPicture(Width, Height);
    l.copiedToBacking(Width, Height);
    return mark;
}

TEST(RepaintLedger, TheBackingImageAnswersForItsLatestMarkWithWhatWasDrawnOverIt) {
    RepaintLedger l;
    const uint64_t first = l.markFullPicture(Width, Height);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(l.changedSince(first), std::nullopt) << "the backing image holds the picture only once copied";
    l.copiedToBacking(Width, Height);
    EXPECT_EQ(l.changedSince(first), PixelBox{}) << "what the full repaint drew is the marked picture";

    // A line drawn over the picture and copied back counts; a preview drawn
    // and restored away does not.
    const Box over{10.5, 20.2, 30.5, 25};
    EXPECT_TRUE(admit(l, over));
    l.copiedToBacking(Width, Height);
    EXPECT_EQ(l.changedSince(first), touched({over}));
    EXPECT_TRUE(admit(l, {50, 50, 90, 70}));
    l.restoredFromBacking();
    l.copiedToBacking(Width, Height);
    EXPECT_EQ(l.changedSince(first), touched({over}));
    EXPECT_EQ(l.changedSince(0), std::nullopt);

    const uint64_t second = repaintWhole(l, {{1, 1, 5, 5}});
    EXPECT_NE(second, first);
    EXPECT_EQ(l.changedSince(first), std::nullopt) << "an older mark";
    EXPECT_EQ(l.changedSince(second), PixelBox{});

    l.resized();
    EXPECT_EQ(l.changedSince(second), std::nullopt) << "neither picture is whole at the new size";
}

// Admitted into a part is exactly what touches one of its pixels, edges and
// boxes beyond the picture alike. Clearing the part keeps the backing
// image's mark; a text that may not join the rest exactly makes the
// repainted picture count as changed everywhere; the copy ends the part.
TEST(RepaintLedger, APartAdmitsWhatTouchesItsPixelsAndTheCopyEndsIt) {
    RepaintLedger l;
    const uint64_t before = repaintWhole(l, {});
    const PixelBox part{20, 10, 60, 40};
    for (const bool unsure : {false, true}) {
        SCOPED_TRACE(unsure ? "with a text unsure to join" : "plain part");
        l.repaintOnly(part, Width, Height);
        EXPECT_FALSE(l.plain());
        EXPECT_EQ(l.clip(Width, Height), QRect(20, 10, 40, 30));
        const int parts = l.partsRepainted();
        l.cleared();
        EXPECT_EQ(l.partsRepainted(), parts + 1);

        std::mt19937 rng(unsure ? 7 : 3);
        // Ends on and about the part's edges, in whole and half pixels,
        // and beyond the picture.
        auto edge = [&](int a, int b) {
            const int pick = std::uniform_int_distribution<int>(0, 3)(rng);
            const double at = pick < 2 ? a : b, step = std::uniform_int_distribution<int>(-4, 4)(rng) * 0.5;
            return pick == 3 ? std::uniform_real_distribution<double>(-30, 130)(rng) : at + step;
        };
        std::vector<Box> traced;
        for (int i = 0; i < 400; ++i) {
            double x1 = edge(part.left, part.right), x2 = edge(part.left, part.right);
            double y1 = edge(part.top, part.bottom), y2 = edge(part.top, part.bottom);
            const Box b{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
            traced.push_back(b);
            ASSERT_EQ(admit(l, b), meets(touched({b}), part))
                << b.left << ", " << b.top << " to " << b.right << ", " << b.bottom;
        }
        EXPECT_EQ(l.reachedSinceLast(Width, Height), touched(traced)) << "what was left out counts as reached";

        if (unsure) l.partUnsure();
        const uint64_t mark = l.markFullPicture(Width, Height);
        l.copiedToBacking(Width, Height);
        EXPECT_EQ(l.changedSince(before), std::nullopt);
        const PixelBox changed = unsure ? PixelBox{0, 0, Width, Height} : PixelBox{};
        EXPECT_EQ(l.changedSince(mark), changed);
        EXPECT_TRUE(l.plain());
        EXPECT_EQ(l.clip(Width, Height), QRect(0, 0, Width, Height));
    }
    // Unsure only counts while a part is repainted.
    l.partUnsure();
    EXPECT_EQ(l.changedSince(repaintWhole(l, {})), PixelBox{});
}

// Each stretch of calls reaches the union of its boxes, whether they were
// drawn row by row, only reached, or drawn again; reaching draws nothing.
TEST(RepaintLedger, EachStretchOfCallsReachesTheUnionOfItsBoxesDrawnOrNot) {
    RepaintLedger l;
    l.cleared();
    const std::vector<Box> row1{{3.5, 4, 9, 6.25}, {8, 2, 12, 3}};
    for (const Box& b : row1) EXPECT_TRUE(admit(l, b));
    EXPECT_EQ(l.reachedSinceLast(Width, Height), touched(row1));
    EXPECT_EQ(l.reachedSinceLast(Width, Height), PixelBox{}) << "nothing since";

    l.beginReach();
    const std::vector<Box> reached{{-20, -20, -5, -3}, {40, 30, 140, 95}};
    for (const Box& b : reached) EXPECT_FALSE(admit(l, b));
    EXPECT_EQ(l.endReach(Width, Height), touched(reached));
    EXPECT_TRUE(l.plain());

    const std::vector<Box> row2{{60, 60, 61, 61}};
    for (const Box& b : row2) EXPECT_TRUE(admit(l, b));
    std::vector<Box> both = reached;
    both.insert(both.end(), row2.begin(), row2.end());
    EXPECT_EQ(l.reachedSinceLast(Width, Height), touched(both));

    // Only what was drawn, not what was only reached, is drawn over the
    // backing image.
    const uint64_t mark = l.markFullPicture(Width, Height);
    l.copiedToBacking(Width, Height);
    const Box over{70, 5, 72, 9};
    EXPECT_TRUE(admit(l, over));
    l.beginReach();
    EXPECT_FALSE(admit(l, {0, 70, 10, 79}));
    l.endReach(Width, Height);
    l.copiedToBacking(Width, Height);
    EXPECT_EQ(l.changedSince(mark), touched({over}));
}

} // namespace
