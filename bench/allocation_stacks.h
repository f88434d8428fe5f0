#pragma once
// Where the allocations of a measured stretch come from: with TAPLAND_ALLOC_STACKS set, every
// allocation between start() and report() records its call stack (into storage taken up front), and
// report() prints the most frequent stacks to standard error, most frequent first.

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <execinfo.h>
#include <unistd.h>

#include "app/allocation_counter.h"

namespace tapland_bench {

class AllocationStacks {
public:
    static constexpr int depth = 20;
    static constexpr std::size_t capacity = 1 << 14;

    static bool wanted() { return std::getenv("TAPLAND_ALLOC_STACKS") != nullptr; }

    void start() {
        if (!wanted()) return;
        stacks().resize(capacity);
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside the first observed allocation
        count() = 0;
        tapland::allocation_observer.store(&record);
    }

    void report(const char* label) {
        if (!wanted()) return;
        tapland::allocation_observer.store(nullptr);
        auto& all = stacks();
        const std::size_t n = std::min(count(), all.size());
        std::vector<std::pair<std::size_t, std::size_t>> groups;  // (times, first index)
        std::vector<bool> seen(n, false);
        for (std::size_t i = 0; i < n; ++i) {
            if (seen[i]) continue;
            std::size_t times = 0;
            for (std::size_t j = i; j < n; ++j)
                if (!seen[j] && all[j] == all[i]) {
                    seen[j] = true;
                    ++times;
                }
            groups.emplace_back(times, i);
        }
        std::sort(groups.rbegin(), groups.rend());
        std::fprintf(stderr, "== allocation stacks of %s: %zu allocations\n", label, count());
        for (std::size_t g = 0; g < std::min<std::size_t>(groups.size(), 12); ++g) {
            const Stack& s = all[groups[g].second];
            std::fprintf(stderr, "-- %zu times\n", groups[g].first);
            if (s.size > 2)
                backtrace_symbols_fd(const_cast<void**>(s.frames.data() + 2), s.size - 2, STDERR_FILENO);
        }
    }

private:
    struct Stack {
        std::array<void*, depth> frames{};
        int size = 0;
        bool operator==(const Stack&) const = default;
    };
    static std::vector<Stack>& stacks() {
        static std::vector<Stack> all;
        return all;
    }
    static std::size_t& count() {
        static std::size_t n = 0;
        return n;
    }
    static void record(std::size_t) {
        static bool inside = false;
        if (inside) return;
        inside = true;
        auto& all = stacks();
        if (count() < all.size()) {
            Stack& s = all[count()];
            s.frames.fill(nullptr);
            s.size = backtrace(s.frames.data(), depth);
        }
        ++count();
        inside = false;
    }
};

}  // namespace tapland_bench
