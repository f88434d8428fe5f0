#pragma once
// Recipes: how each sound effect or tune is built from layers of tones, noise and notes.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/synth/envelope.h"
#include "tools/synth/notes.h"
#include "tools/synth/waveform.h"

namespace tapland::synth {

enum class LayerKind { Tone, Noise, Tune };
enum class SweepCurve { Linear, Exponential };

// A slow sine wobble: vibrato depth is in Hz, tremolo depth is the fraction of loudness it takes away.
struct Modulation {
    double rate = 0;
    double depth = 0;
};

// One voice of a clip. A tone sweeps from `from` to `to` Hz over its length; noise is white before
// its filters; a tune plays `notes` at `tempo` beats a minute with the envelope on every note.
struct Layer {
    LayerKind kind = LayerKind::Tone;
    Waveform wave = Waveform::Sine;
    double start = 0;
    double seconds = 0;
    double gain = 1;
    double from = 440;
    double to = 440;
    SweepCurve curve = SweepCurve::Linear;
    Envelope envelope;
    Modulation vibrato;
    Modulation tremolo;
    double low_pass = 0;     // cutoff Hz at the start; 0 is no filter
    double low_pass_to = 0;  // cutoff Hz at the end; 0 keeps the start cutoff
    double high_pass = 0;
    int repeat = 1;    // soundings of the layer
    double every = 0;  // seconds from one sounding's start to the next
    double tempo = 120;
    std::vector<Note> notes;
    std::uint64_t seed = 1;
};

// A clip: its layers mixed, scaled by gain and clamped. A zero length lasts until the last layer ends.
struct Recipe {
    std::string name;
    double seconds = 0;
    double gain = 1;
    std::vector<Layer> layers;
};

// A recipe file that cannot be used; the message names the clip, the layer and the fault.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads {"clips": {"name": {"seconds", "gain", "layers": [...]}}}. Unknown keys are errors, so a
// misspelt field cannot silently fall back to its default.
std::vector<Recipe> parse_recipes(const nlohmann::json& document);
std::vector<Recipe> load_recipes(const std::filesystem::path& file);

}  // namespace tapland::synth
