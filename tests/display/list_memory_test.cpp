// The paint list's long arrays live in blocks kept for the next list: a block
// given back is the next one taken of its size, blocks never overlap, and an
// array keeps its items as it grows from the usual allocator into blocks and
// past a whole region.
#include "qt/list_memory.h"

#include <QLineF>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using namespace pel;

namespace {

TEST(ListMemory, ABlockGivenBackIsTheNextTakenOfItsSizeAndBlocksNeverOverlap) {
    using listmemory::SmallestBlock;
    // Every size a list asks for, from the smallest block to past a region.
    const std::size_t sizes[] = {SmallestBlock,     SmallestBlock + 1,     2 * SmallestBlock, 4 * SmallestBlock,
                                 8 * SmallestBlock, 8 * SmallestBlock + 1, 20 * SmallestBlock};
    std::vector<std::pair<char*, std::size_t>> taken;
    for (const std::size_t bytes : sizes) {
        for (int twice = 0; twice < 2; ++twice) {
            char* block = static_cast<char*>(listmemory::take(bytes));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % SmallestBlock, 0u) << bytes;
            // Each byte is the block's own: written whole, read back whole.
            std::memset(block, static_cast<int>(taken.size() + 1), bytes);
            taken.emplace_back(block, bytes);
        }
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const auto [block, bytes] = taken[i];
        for (std::size_t at = 0; at < bytes; at += 4096)
            ASSERT_EQ(block[at], static_cast<char>(i + 1)) << "block " << i << " was written over at " << at;
        ASSERT_EQ(block[bytes - 1], static_cast<char>(i + 1)) << "block " << i;
    }

    const listmemory::Held before = listmemory::held();
    for (const auto& [block, bytes] : taken) listmemory::giveBack(block, bytes);
    const listmemory::Held back = listmemory::held();
    EXPECT_EQ(back.ownMappings + 4, before.ownMappings) << "a block past a region goes back to the system";
    EXPECT_EQ(back.regions, before.regions) << "a region is kept";

    // Taken again, the blocks of a region's size or less come from those kept.
    for (const std::size_t bytes : sizes) {
        if (bytes > 8 * SmallestBlock) continue;
        void* again = listmemory::take(bytes);
        listmemory::giveBack(again, bytes);
    }
    EXPECT_EQ(listmemory::held().regions, back.regions) << "no fresh region for sizes already given back";
}

TEST(ListMemory, AnArrayKeepsItsItemsAsItGrowsIntoBlocksAndIsSwapped) {
    // From the usual allocator into blocks of each size and past a region.
    const std::size_t count = 5 * listmemory::SmallestBlock / sizeof(QLineF);
    ListArray<QLineF> lines;
    for (std::size_t i = 0; i < count; ++i) lines.emplace_back(i, -static_cast<double>(i), i + 0.5, 2.0 * i);
    ListArray<QLineF> other(3, QLineF(1, 2, 3, 4));
    std::swap(lines, other);
    ASSERT_EQ(other.size(), count);
    for (std::size_t i = 0; i < count; i += 977)
        ASSERT_EQ(other[i], QLineF(i, -static_cast<double>(i), i + 0.5, 2.0 * i)) << i;
    EXPECT_EQ(other.back(), QLineF(count - 1, -static_cast<double>(count - 1), count - 0.5, 2.0 * (count - 1)));
    EXPECT_EQ(lines, ListArray<QLineF>(3, QLineF(1, 2, 3, 4)));
    // Emptied, an array keeps its room for the next list.
    const std::size_t room = other.capacity();
    other.clear();
    EXPECT_EQ(other.capacity(), room);
}

} // namespace
