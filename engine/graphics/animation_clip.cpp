/*
 * Finds the keys around a play time by binary search, for blending or stepping, and finds states
 * by name. The searches need keys that are in time order and not empty.
 */
#include "engine/graphics/animation_clip.h"

#include <algorithm>

namespace engine {

namespace {

// First key later than `seconds`.
std::vector<AnimationKey>::const_iterator after(const std::vector<AnimationKey>& keys, float seconds) {
    return std::upper_bound(keys.begin(), keys.end(), seconds,
                            [](float t, const AnimationKey& k) { return t < k.time; });
}

}  // namespace

std::array<float, 4> AnimationTrack::sample(float seconds) const {
    auto hi = after(keys, seconds);
    if (hi == keys.begin()) return keys.front().value;
    // When keys share a time the last of them wins at that moment, which makes a jump.
    if (hi == keys.end()) return keys.back().value;
    const AnimationKey& a = *(hi - 1);
    const AnimationKey& b = *hi;
    // With keys at 1 s and 3 s holding 10 and 20, 1.5 s gives f = 0.25 and the value 12.5.
    float f = (seconds - a.time) / (b.time - a.time);  // b.time > a.time: hi is the first later key
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

const AnimationKey& AnimationTrack::step(float seconds) const {
    auto hi = after(keys, seconds);
    return hi == keys.begin() ? keys.front() : *(hi - 1);
}

int AnimatorController::state_index(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
