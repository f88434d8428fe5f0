/*
 * Holds the one generator that Shuffle draws from, created on first use so that an engine current
 * by then can seed it.
 */
#include "core/list_helper.h"

#include <chrono>
#include <optional>

#include "engine/base/random.h"
#include "engine/scene/scene_host.h"

namespace {

// Empty means not seeded yet.
std::optional<std::mt19937>& Shared() {
    static std::optional<std::mt19937> generator;
    return generator;
}

}  // namespace

std::mt19937& ListHelper::Generator() {
    std::optional<std::mt19937>& generator = Shared();
    if (!generator) {
        if (engine::SceneHost* e = engine::SceneHost::current()) {
            generator = e->random().make_generator();
        } else {
            auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
            generator.emplace(static_cast<std::uint32_t>(ticks));
        }
    }
    return *generator;
}

// Replaces any existing generator; called before the first shuffle, it keeps Generator() from
// choosing its own source.
void ListHelper::Seed(std::uint32_t seed) { Shared().emplace(seed); }

void ListHelper::ResetGenerator() { Shared().reset(); }
