#pragma once
// Recycles coroutine frames by size, per thread: a task started every frame (a touch handler, a
// one-shot sound) reuses a frame of its size instead of going to the heap each time.

#include <cstddef>

namespace engine::detail {

// Memory for a frame of `size` bytes: a recycled one of its size class when there is one.
void* acquire_frame(std::size_t size);
// Keeps the frame for the next one of its size class; very large frames go straight back to the heap.
void release_frame(void* frame, std::size_t size) noexcept;
// Frames kept for reuse on this thread, in all size classes.
std::size_t recycled_frames() noexcept;

}  // namespace engine::detail
