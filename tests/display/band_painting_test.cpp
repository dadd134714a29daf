// Which lists go to the band threads while they are built: a surface's
// first list of the whole picture and every part being repainted, never a
// later list of the whole picture (built first, then painted), nor one for
// too few rows to split, nor any with one band. What is streamed, the rest
// handed over at the end too, is the picture one pass paints.
#include "qt/band_painting.h"
#include "qt/text_cache.h"

#include <QImage>
#include <QLineF>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace pel;

namespace {

constexpr int Size = 240;

// Lines of one pen across the picture, as one run.
void addLines(PaintList& list, int count, unsigned seed) {
    std::mt19937 rng(seed);
    auto at = [&] { return std::uniform_real_distribution<double>(-10, Size + 10)(rng); };
    const uint32_t first = static_cast<uint32_t>(list.lines.size());
    Op op{OpKind::Lines, {0x00FFFF, PenStyle::Solid, 1}, first, 0, Unbounded, -Unbounded};
    for (int i = 0; i < count; ++i) {
        op.count += 1;
        widenRows(op, lineRows(list.lines.emplace_back(at(), at(), at(), at()), op.pen.width));
    }
    list.ops.push_back(op);
}

struct Picture {
    QImage image{Size, Size, QImage::Format_RGB32};
    StampTable stamps;
    std::vector<FontSpec> fonts;
    Picture() { image.fill(Qt::black); }
    PaintTarget target(const QRect& clip, bool part) {
        return {image, clip, part, fonts.data(), fonts.size(), 1, stamps, true};
    }
};

TEST(BandPainting, OnlyTheFirstWholeListAndPartsBeingRepaintedGoToTheBandsWhileBuilt) {
    const QRect whole(0, 0, Size, Size), part(20, 40, 150, 100), thin(0, 100, Size, 63);
    BandPainting painting;
    painting.setBands(4);
    PaintList list;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "the first whole list" : "a part after it");
        const QRect clip = pass == 0 ? whole : part;
        Picture streamed;
        ASSERT_TRUE(painting.mayStream(pass == 1));
        addLines(list, 300, 1);
        ASSERT_TRUE(painting.handOver(list, streamed.target(clip, pass == 1)));
        EXPECT_TRUE(list.empty()) << "the list goes on being built empty";
        EXPECT_TRUE(painting.streaming());
        addLines(list, 300, 2);
        ASSERT_TRUE(painting.handOver(list, streamed.target(clip, pass == 1)));
        addLines(list, 300, 3); // the rest, handed over at the end
        painting.endStream(false, list, 0);
        list.clear();
        EXPECT_FALSE(painting.streaming());

        // The same list painted in one pass, within the same clip.
        Picture one;
        BandPainting onePass;
        onePass.setBands(1);
        EXPECT_FALSE(onePass.mayStream(false));
        EXPECT_FALSE(onePass.mayStream(true));
        for (const unsigned seed : {1u, 2u, 3u}) {
            addLines(list, 300, seed);
            onePass.paint(list, one.target(clip, pass == 1));
            list.clear();
        }
        EXPECT_NE(one.image, Picture().image) << "the lines were painted";
        EXPECT_EQ(streamed.image, one.image);
    }

    EXPECT_FALSE(painting.mayStream(false)) << "a later whole list is built first";
    EXPECT_TRUE(painting.mayStream(true));
    addLines(list, 300, 4);
    Picture small;
    EXPECT_FALSE(painting.handOver(list, small.target(thin, true))) << "too few rows for two bands";
    EXPECT_FALSE(list.empty());
    EXPECT_FALSE(painting.streaming());
}

} // namespace
