#pragma once
// A world played the way a toddler plays it (taps, double taps, holds, swipes and ten-finger bursts at
// the things on screen and at open ground), seeded, on the virtual clock, with the world's invariants
// checked every second: what stays stays on screen and in its place, what leaves comes back or is
// replaced, speeds stay sane, nothing leaks, nothing unseen answers a tap and a free creature answers
// its own. A finding names the world, the object, the time and the seed; the script played can be
// written out and replayed with the program's --input.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/vec.h"

namespace tapland::testing {

struct HealthCheckOptions {
    std::string scene;
    engine::Vec2 screen{2400, 1080};
    std::uint64_t seed = 1;
    double seconds = 60;
    int fps = 60;
};

struct HealthFinding {
    double time = 0;
    std::string object;
    std::string invariant;
    std::string detail;
};

struct HealthReport {
    std::vector<HealthFinding> findings;
    // The touches played, in the program's --input format.
    std::string script;
    int gestures = 0;
    int judged_taps = 0;
    // Times a tap left the world (its way out) and the check went back in.
    int reentries = 0;
    int objects_at_reference = 0;
    int objects_at_end = 0;
};

// Plays and checks; each invariant reports an object once.
HealthReport run_health_check(const HealthCheckOptions& options);

// One line naming world, shape, seed, time, object and invariant, and how to replay it.
std::string describe(const HealthCheckOptions& options, const HealthFinding& finding);

// Seconds and seeds for a long run by hand: TAPLAND_HEALTH_SECONDS (default `fallback_seconds`) and
// TAPLAND_HEALTH_SEEDS ("1-5" or "1,2,7"; default `fallback_seed` alone).
double health_seconds(double fallback_seconds);
std::vector<std::uint64_t> health_seeds(std::uint64_t fallback_seed);

}  // namespace tapland::testing
