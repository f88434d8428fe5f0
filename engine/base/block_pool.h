#pragma once
// Recycles memory blocks by size, per thread: what the game makes and drops while it plays (a touch
// handler's coroutine frame, a one-shot sound's object and component, their lifetime flags) reuses a
// block of its size instead of going to the heap each time. Blocks are kept up to the peak in use.

#include <cstddef>
#include <new>

namespace engine::detail {

// A block of at least `size` bytes: a recycled one of its size class when there is one.
void* acquire_block(std::size_t size);
// Keeps the block for the next one of its size class (of this thread); very large blocks go straight
// back to the heap. `size` is the size it was acquired with.
void release_block(void* block, std::size_t size) noexcept;
// Blocks kept for reuse on this thread, in all size classes.
std::size_t recycled_blocks() noexcept;

// For standard containers and allocate_shared.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    // T may itself be a pointer: its size is what each element takes.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    T* allocate(std::size_t n) { return static_cast<T*>(acquire_block(n * sizeof(T))); }
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    void deallocate(T* p, std::size_t n) noexcept { release_block(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
