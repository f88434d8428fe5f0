#pragma once
// Counts every heap allocation of a program (the game for --stats, the benchmarks for their loops).
// Include it in exactly one file per program: it replaces the global allocation functions. Works
// under AddressSanitizer, which still sees every block through malloc and free.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tapland {

inline std::atomic<std::uint64_t> heap_allocation_total{0};

// Called on every allocation while set (the benchmarks' stack sampling); it must not allocate.
using AllocationObserver = void (*)(std::size_t size);
inline std::atomic<AllocationObserver> allocation_observer{nullptr};

// Out of line, so the compiler does not pair our malloc with the built-in operator new and warn.
[[gnu::noinline]] inline void* counted_acquire(std::size_t size) noexcept {
    heap_allocation_total.fetch_add(1, std::memory_order_relaxed);
    if (AllocationObserver observer = allocation_observer.load(std::memory_order_relaxed)) observer(size);
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] inline void counted_release(void* p) noexcept { std::free(p); }

// Allocations since the program started.
inline std::uint64_t heap_allocations() { return heap_allocation_total.load(std::memory_order_relaxed); }

}  // namespace tapland

// Replacement allocation functions may not be inline; one file per program includes this header.
// NOLINTBEGIN(misc-definitions-in-headers)
void* operator new(std::size_t size) {
    if (void* p = tapland::counted_acquire(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return tapland::counted_acquire(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tapland::counted_acquire(size);
}
void operator delete(void* p) noexcept { tapland::counted_release(p); }
void operator delete[](void* p) noexcept { tapland::counted_release(p); }
void operator delete(void* p, std::size_t) noexcept { tapland::counted_release(p); }
void operator delete[](void* p, std::size_t) noexcept { tapland::counted_release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { tapland::counted_release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { tapland::counted_release(p); }
// NOLINTEND(misc-definitions-in-headers)
