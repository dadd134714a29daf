// Memory for the paint list's long arrays, in large pages where the system gives
// them, kept for the next list.
#include "qt/list_memory.h"

#include <array>
#include <cstdint>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pel::listmemory {

namespace {

// A region is carved into blocks of one size; the system backs a region of
// this size and alignment with one large page where it can.
constexpr std::size_t RegionBytes = std::size_t{2} << 20;
// Blocks of SmallestBlock, twice that, ... up to a whole region.
constexpr int Sizes = 4;
static_assert((SmallestBlock << (Sizes - 1)) == RegionBytes);

std::size_t roundedToRegions(std::size_t bytes) { return (bytes + RegionBytes - 1) / RegionBytes * RegionBytes; }

// Fresh memory of `bytes` (whole regions), aligned to a region.
void* mapRegions(std::size_t bytes) {
#if defined(__linux__)
    void* p = ::mmap(nullptr, bytes + RegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + RegionBytes - 1) & ~(RegionBytes - 1);
    if (aligned > start) ::munmap(p, aligned - start);
    const std::uintptr_t end = start + bytes + RegionBytes;
    if (end > aligned + bytes) ::munmap(reinterpret_cast<void*>(aligned + bytes), end - (aligned + bytes));
#if defined(MADV_HUGEPAGE)
    // Advice only: where large pages are off, the memory is merely slower to
    // meet the first time.
    ::madvise(reinterpret_cast<void*>(aligned), bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
#else
    return ::operator new (bytes, std::align_val_t{RegionBytes});
#endif
}

void unmapRegions(void* p, std::size_t bytes) noexcept {
#if defined(__linux__)
    ::munmap(p, bytes);
#else
    ::operator delete (p, bytes, std::align_val_t{RegionBytes});
#endif
}

struct Pool {
    std::mutex mutex;
    std::array<std::vector<void*>, Sizes> kept; // by size
    Held held;
};

Pool& pool() {
    // Never destroyed: a surface may give its blocks back as the program ends.
    static Pool* const p = new Pool;
    return *p;
}

// The size a block of `bytes` is taken from: -1 past a region.
int sizeFor(std::size_t bytes) {
    for (int k = 0; k < Sizes; ++k)
        if (bytes <= SmallestBlock << k) return k;
    return -1;
}

} // namespace

void* take(std::size_t bytes) {
    const int k = sizeFor(bytes);
    Pool& p = pool();
    if (k < 0) {
        void* block = mapRegions(roundedToRegions(bytes));
        std::lock_guard lock(p.mutex);
        ++p.held.ownMappings;
        return block;
    }
    std::lock_guard lock(p.mutex);
    std::vector<void*>& kept = p.kept[static_cast<std::size_t>(k)];
    if (kept.empty()) {
        char* region = static_cast<char*>(mapRegions(RegionBytes));
        ++p.held.regions;
        const std::size_t size = SmallestBlock << k;
        kept.reserve(kept.size() + RegionBytes / size);
        // Handed out from the region's start, the first block's pages first.
        for (std::size_t at = RegionBytes; at > 0; at -= size) kept.push_back(region + at - size);
        p.held.kept += RegionBytes / size;
    }
    void* block = kept.back();
    kept.pop_back();
    --p.held.kept;
    return block;
}

void giveBack(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const int k = sizeFor(bytes);
    Pool& p = pool();
    if (k < 0) {
        unmapRegions(block, roundedToRegions(bytes));
        std::lock_guard lock(p.mutex);
        --p.held.ownMappings;
        return;
    }
    std::lock_guard lock(p.mutex);
    try {
        p.kept[static_cast<std::size_t>(k)].push_back(block);
        ++p.held.kept;
    } catch (...) {
        // No room to remember it: the block is lost to the program, not freed twice.
    }
}

Held held() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    return p.held;
}

} // namespace pel::listmemory
