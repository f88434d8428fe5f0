#pragma once
// Turns recipes into samples.

#include <cstddef>
#include <span>
#include <vector>

#include "tools/synth/recipe.h"

namespace tapland::synth {

// Every clip is written at this rate, the rate the mixer runs at.
inline constexpr int sample_rate = 48000;

// Whole samples in a stretch of time, rounded to the nearest.
std::size_t sample_count(double seconds);

// How long one sounding of the layer lasts; a tune's length is the sum of its notes.
double sounding_length(const Layer& layer);

// The clip's length: its own seconds, or the end of its last layer's last sounding.
double clip_length(const Recipe& recipe);

// A tone's frequency at time t into one sounding, before vibrato: `from` at 0, `to` at the end.
double sweep_frequency(const Layer& layer, double t);

// Adds the layer's soundings into the clip's samples; whatever runs past the end is cut.
void mix_layer(const Layer& layer, std::span<float> clip);

// The clip's samples: all layers mixed, scaled by the clip's gain and clamped to [-1, 1].
std::vector<float> render(const Recipe& recipe);

}  // namespace tapland::synth
