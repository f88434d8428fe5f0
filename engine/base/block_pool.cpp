#include "engine/base/block_pool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TAPLAND_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TAPLAND_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TAPLAND_POISON(p, n) static_cast<void>(0)
#define TAPLAND_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace engine::detail {

namespace {

// Small blocks by steps of 16 bytes; larger ones (the buffers of vectors that grow by doubling) by
// powers of two up to 1 MiB.
constexpr std::size_t granule = 16;
constexpr std::size_t largest_fine = 4096;
constexpr std::size_t fine_classes = largest_fine / granule;
constexpr std::size_t largest_kept = std::size_t{1} << 20;
constexpr std::size_t coarse_classes = 8;  // 8 KiB ... 1 MiB
constexpr std::size_t classes = fine_classes + coarse_classes;

std::size_t size_class(std::size_t size) {
    if (size <= largest_fine) return (size + granule - 1) / granule - 1;
    std::size_t c = fine_classes;
    for (std::size_t bytes = largest_fine * 2; bytes < size; bytes *= 2) ++c;
    return c;
}

// The bytes a block of class `c` holds.
std::size_t class_bytes(std::size_t c) {
    if (c < fine_classes) return (c + 1) * granule;
    return largest_fine << (c - fine_classes + 1);
}

struct FreeBlock {
    FreeBlock* next;
};

// Trivially destructible, so it stays usable while the thread's other objects are destroyed.
struct FreeLists {
    std::array<FreeBlock*, classes> heads{};
    std::size_t kept = 0;
    bool closed = false;  // the thread is ending: blocks go back to the heap
};

thread_local FreeLists lists;

// Hands the kept blocks back to the heap when the thread ends.
struct Drain {
    bool armed = false;
    ~Drain() {
        lists.closed = true;
        for (std::size_t c = 0; c < classes; ++c) {
            while (FreeBlock* block = lists.heads[c]) {
                TAPLAND_UNPOISON(block, class_bytes(c));
                lists.heads[c] = block->next;
                ::operator delete(block);
            }
        }
        lists.kept = 0;
    }
};

thread_local Drain drain;

}  // namespace

void* acquire_block(std::size_t size) {
    if (size == 0 || size > largest_kept || lists.closed) return ::operator new(size);
    const std::size_t c = size_class(size);
    FreeBlock* block = lists.heads[c];
    if (!block) return ::operator new(class_bytes(c));
    TAPLAND_UNPOISON(block, class_bytes(c));
    lists.heads[c] = block->next;
    --lists.kept;
    return block;
}

void release_block(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (size == 0 || size > largest_kept || lists.closed) {
        ::operator delete(memory);
        return;
    }
    // The first use on a thread registers the drain's destructor.
    if (!drain.armed) drain.armed = true;
    const std::size_t c = size_class(size);
    auto* block = static_cast<FreeBlock*>(memory);
    block->next = lists.heads[c];
    lists.heads[c] = block;
    ++lists.kept;
    // Any use of a block while it waits for reuse (a resumption into a freed frame, a destroyed object
    // read through a stale pointer) reads poisoned memory, so the sanitizer build still catches it.
    TAPLAND_POISON(block, class_bytes(c));
}

std::size_t recycled_blocks() noexcept { return lists.kept; }

}  // namespace engine::detail
