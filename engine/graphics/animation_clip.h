#pragma once
// Animator controllers as data: named states, each a clip of keyframed tracks on the object or its children.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

// What a track drives. Position, scale, rotation, colour and alpha interpolate; sprite and active step.
enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Sprite, Active };

// One key. `value` holds x, y, z (position, scale), degrees (rotation), r, g, b, a (colour),
// alpha, or 0/1 (active) in its first slots; `sprite` only for sprite swaps.
struct AnimationKey {
    float time = 0;  // seconds from the start of the state
    std::array<float, 4> value{};
    std::string sprite;
};

// Keys in time order for one property of one target ("" = the animator's object, else a child path).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<AnimationKey> keys;  // never empty, times non-decreasing
    // Colour tracks whose keys give no alpha leave the alpha to others.
    bool color_has_alpha = true;
    // Position, scale and rotation keys taken from the object's own pose when the animator first went
    // live (added, multiplied, added), so one controller suits objects placed and sized anywhere.
    bool relative = false;

    // The value at `seconds`: held before the first and after the last key, linear between keys.
    std::array<float, 4> sample(float seconds) const;
    // The key in force at `seconds` for stepped properties: the last key at or before it (the first
    // key before any).
    const AnimationKey& step(float seconds) const;
};

// A call content makes at a moment of a state: `action` of the first `component` (registered type name)
// on `target`, an object reference as component fields write them ("" = the animator's object).
struct AnimationEvent {
    float time = 0;  // seconds from the start of the state
    std::string target;
    std::string component;
    std::string action;
    std::string argument;
};

// A state: its clip, its length, and what follows it.
struct AnimatorState {
    std::string name;
    bool loop = false;
    float length = 0;  // seconds; "length" as given, else the last key time
    std::string next;  // state entered when a non-looping state ends; empty: hold the last pose
    int next_index = -1;
    std::vector<AnimationTrack> tracks;
    // In time order (equal times as written); each fires once per pass of the state.
    std::vector<AnimationEvent> events;
};

struct AnimatorController {
    std::string name;
    std::string default_state;
    int default_index = 0;
    std::vector<AnimatorState> states;

    // -1 when there is no such state.
    int state_index(std::string_view state) const;
};

}  // namespace engine
