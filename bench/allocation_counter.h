#pragma once
// The benchmarks count allocations with the program's counter; include it in one file per benchmark.

#include "app/allocation_counter.h"

namespace tapland_bench {

inline std::uint64_t allocation_count() { return tapland::heap_allocations(); }

}  // namespace tapland_bench
