// Memory for the paint list's long arrays. A repaint of a full drawing
// fills megabytes of them, and the first repaint on a new surface (the first
// open in a new window) would otherwise meet every one of those pages for
// the first time: on some machines each such page costs the system ten
// microseconds and more, a quarter of the repaint for a full drawing. Here
// they come in blocks carved from regions the system is asked to back with
// large pages, and a block given back is kept for the next list, of this
// surface or of another one, rather than returned to the system.
//
// Threads: blocks are taken and given back under a lock, from any thread.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace pel {

namespace listmemory {

// An array smaller than this is left to the usual allocator.
inline constexpr std::size_t SmallestBlock = std::size_t{256} << 10;

// A block of at least `bytes` (at least SmallestBlock), aligned to
// SmallestBlock; throws std::bad_alloc when the system has no room.
void* take(std::size_t bytes);
// Gives back a block taken with the same `bytes`.
void giveBack(void* block, std::size_t bytes) noexcept;

// What the blocks have cost so far: for the tests.
struct Held {
    std::size_t regions = 0;     // regions carved into blocks, never given back
    std::size_t kept = 0;        // blocks kept for the next taker
    std::size_t ownMappings = 0; // blocks larger than a region, each mapped alone
};
Held held();

} // namespace listmemory

template <class T>
struct ListAllocator {
    using value_type = T;
    ListAllocator() = default;
    template <class U>
    ListAllocator(const ListAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < listmemory::SmallestBlock) return std::allocator<T>{}.allocate(n);
        return static_cast<T*>(listmemory::take(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < listmemory::SmallestBlock) return std::allocator<T>{}.deallocate(p, n);
        listmemory::giveBack(p, n * sizeof(T));
    }
    friend bool operator==(const ListAllocator&, const ListAllocator&) { return true; }
};

template <class T>
using ListArray = std::vector<T, ListAllocator<T>>;

} // namespace pel
