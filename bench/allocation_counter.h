#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can show its timed loop makes none.
// Include it in exactly one file per benchmark program: it replaces the global allocation functions.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tapland_bench {

inline std::atomic<std::uint64_t> allocations{0};

// Out of line, so the compiler does not pair our malloc with the built-in operator new and warn.
[[gnu::noinline]] inline void* acquire(std::size_t size) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }

inline std::uint64_t allocation_count() { return allocations.load(std::memory_order_relaxed); }

}  // namespace tapland_bench

void* operator new(std::size_t size) {
    if (void* p = tapland_bench::acquire(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tapland_bench::acquire(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tapland_bench::acquire(size);
}
void operator delete(void* p) noexcept { tapland_bench::release(p); }
void operator delete[](void* p) noexcept { tapland_bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { tapland_bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { tapland_bench::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { tapland_bench::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { tapland_bench::release(p); }
