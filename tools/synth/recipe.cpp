/*
 * Turns the JSON recipe file into checked Recipe values. load_recipes reads the file,
 * parse_recipes walks the clips, and read_layer fills one layer with the help of small readers
 * that supply defaults and check types. A Place travels down through these calls and grows at each
 * level, so that a fault anywhere can say where it is. The first fault throws RecipeError and no
 * partial list is returned.
 */
#include "tools/synth/recipe.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tapland::synth {
namespace {

using nlohmann::json;

// Longer than any clip we make; a typo such as 300 instead of 3.0 should fail, not fill the disk.
constexpr double max_seconds = 120;

// Where in the file a value is, for messages: clip "moo", layer 2.
struct Place {
    std::string text;

    // Never returns, so callers can use a value straight after their check without an else branch.
    [[noreturn]] void fail(std::string_view what) const {
        throw RecipeError(text + ": " + std::string(what));
    }
};

// Refuses keys outside the list, so a misspelled optional key fails instead of quietly leaving its
// default in force. It also makes sure the value is an object, which the lookups that follow it
// count on. A new key must be added to the caller's list as well as read.
void only_keys(const json& object, std::initializer_list<std::string_view> allowed, const Place& place) {
    if (!object.is_object()) place.fail("must be an object");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (std::string_view name : allowed) known = known || key == name;
        if (!known) place.fail("unknown key \"" + key + "\"");
    }
}

// A missing key gives the fallback, but a key that is present with another type, null included, is
// an error.
double number(const json& object, std::string_view key, double fallback, const Place& place) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) place.fail("\"" + std::string(key) + "\" must be a number");
    const double value = found->get<double>();
    if (!std::isfinite(value)) place.fail("\"" + std::string(key) + "\" must be finite");
    return value;
}

void require(bool ok, const Place& place, std::string_view what) {
    if (!ok) place.fail(what);
}

Envelope read_envelope(const json& object, const Place& outer) {
    const Place place{outer.text + ", envelope"};
    only_keys(object, {"attack", "decay", "sustain", "release"}, place);
    // Starts from the struct's defaults and passes each as the fallback, so an envelope that sets
    // only "sustain" keeps the 0.005 s attack and 0.01 s release.
    Envelope envelope;
    envelope.attack = number(object, "attack", envelope.attack, place);
    envelope.decay = number(object, "decay", envelope.decay, place);
    envelope.sustain = number(object, "sustain", envelope.sustain, place);
    envelope.release = number(object, "release", envelope.release, place);
    require(envelope.attack >= 0 && envelope.decay >= 0 && envelope.release >= 0, place,
            "times must not be negative");
    require(envelope.sustain >= 0 && envelope.sustain <= 1, place, "sustain must be in [0, 1]");
    return envelope;
}

// `name` is used only in messages, as vibrato and tremolo have the same two keys. A key left out
// counts as 0.
Modulation read_modulation(const json& object, std::string_view name, const Place& outer) {
    const Place place{outer.text + ", " + std::string(name)};
    only_keys(object, {"rate", "depth"}, place);
    Modulation modulation{number(object, "rate", 0, place), number(object, "depth", 0, place)};
    require(modulation.rate >= 0 && modulation.depth >= 0, place, "rate and depth must not be negative");
    return modulation;
}

std::string text(const json& object, std::string_view key, std::string_view fallback, const Place& place) {
    const auto found = object.find(key);
    if (found == object.end()) return std::string(fallback);
    if (!found->is_string()) place.fail("\"" + std::string(key) + "\" must be a string");
    return found->get<std::string>();
}

// Reads the keys first, with defaults for those left out, and then checks the ranges: first the
// rules for every layer, then those that differ between a tune and the other kinds.
Layer read_layer(const json& object, const Place& place) {
    only_keys(object,
              {"type", "wave", "start", "seconds", "gain", "from", "to", "curve", "envelope", "vibrato",
               "tremolo", "lowpass", "lowpassTo", "highpass", "repeat", "every", "tempo", "notes", "seed"},
              place);
    Layer layer;
    const std::string type = text(object, "type", "tone", place);
    if (type == "tone") {
        layer.kind = LayerKind::Tone;
    } else if (type == "noise") {
        layer.kind = LayerKind::Noise;
    } else if (type == "tune") {
        layer.kind = LayerKind::Tune;
    } else {
        place.fail("unknown type \"" + type + "\"");
    }
    const std::string wave = text(object, "wave", "sine", place);
    const auto waveform = waveform_named(wave);
    // The wave is looked up for every kind of layer, so an unknown name fails even where the type
    // is noise.
    if (!waveform) place.fail("unknown wave \"" + wave + "\"");
    layer.wave = *waveform;

    layer.start = number(object, "start", 0, place);
    layer.seconds = number(object, "seconds", 0, place);
    layer.gain = number(object, "gain", 1, place);
    layer.from = number(object, "from", 440, place);
    // Falls back to the value just read for "from", so a layer without "to" holds one pitch. The
    // two lines must stay in this order.
    layer.to = number(object, "to", layer.from, place);
    const std::string curve = text(object, "curve", "linear", place);
    if (curve == "linear") {
        layer.curve = SweepCurve::Linear;
    } else if (curve == "exponential") {
        layer.curve = SweepCurve::Exponential;
    } else {
        place.fail("unknown curve \"" + curve + "\"");
    }
    // The key has to be tested first: operator[] on a const json object requires that the key
    // exists. Without it the layer keeps its default envelope.
    if (object.contains("envelope")) layer.envelope = read_envelope(object["envelope"], place);
    if (object.contains("vibrato")) layer.vibrato = read_modulation(object["vibrato"], "vibrato", place);
    if (object.contains("tremolo")) layer.tremolo = read_modulation(object["tremolo"], "tremolo", place);
    layer.low_pass = number(object, "lowpass", 0, place);
    layer.low_pass_to = number(object, "lowpassTo", 0, place);
    layer.high_pass = number(object, "highpass", 0, place);
    const double repeat = number(object, "repeat", 1, place);
    // Checked while still a double, so 2.5 is refused and not cut to 2, and the cast to int below
    // can't overflow.
    require(repeat >= 1 && repeat <= 1000 && repeat == std::floor(repeat), place,
            "repeat must be a whole number from 1 to 1000");
    layer.repeat = static_cast<int>(repeat);
    layer.every = number(object, "every", 0, place);
    layer.tempo = number(object, "tempo", 120, place);
    const double seed = number(object, "seed", 1, place);
    // The upper limit is 2^32 - 1. A double holds every whole number up to there exactly, so the
    // seed survives the trip through number().
    require(seed >= 0 && seed <= 4294967295.0 && seed == std::floor(seed), place,
            "seed must be a whole number");
    layer.seed = static_cast<std::uint64_t>(seed);

    require(layer.start >= 0 && layer.start <= max_seconds, place, "start must be in [0, 120] seconds");
    require(layer.gain >= 0, place, "gain must not be negative");
    require(layer.from > 0 && layer.to > 0, place, "frequencies must be positive");
    require(layer.low_pass >= 0 && layer.low_pass_to >= 0 && layer.high_pass >= 0, place,
            "filter cutoffs must not be negative");
    // "every" defaults to 0, so it may be left out only when the layer sounds once.
    require(layer.repeat == 1 || layer.every > 0, place, "a repeated layer needs \"every\" > 0");
    if (layer.kind == LayerKind::Tune) {
        require(layer.tempo > 0, place, "tempo must be positive");
        try {
            // parse_notes names the bad token but knows nothing of clips, so its error is thrown
            // again with the place in front.
            layer.notes = parse_notes(text(object, "notes", "", place));
        } catch (const std::invalid_argument& error) {
            place.fail(error.what());
        }
        // Blank text parses without an error into an empty list, and so does a missing "notes"
        // key; both are caught here.
        require(!layer.notes.empty(), place, "a tune needs notes");
        // Looks at the object and not at layer.seconds, where a written 0 would look the same as a
        // missing key.
        require(!object.contains("seconds"), place, "a tune's length comes from its notes");
    } else {
        // The default of 0 fails this test, which makes "seconds" compulsory for tones and noise.
        require(layer.seconds > 0 && layer.seconds <= max_seconds, place, "seconds must be in (0, 120]");
        require(!object.contains("notes"), place, "only a tune has notes");
    }
    return layer;
}

// Accepts names such as "moo_2" and refuses the empty name, capitals, spaces, dots and slashes.
bool valid_clip_name(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

}  // namespace

std::vector<Recipe> parse_recipes(const json& document) {
    // Runs before the lookup so that a document that is not an object gets a clear message.
    only_keys(document, {"clips"}, Place{"recipe file"});
    const auto clips = document.find("clips");
    if (clips == document.end() || !clips->is_object())
        throw RecipeError("recipe file: \"clips\" must be an object");
    std::vector<Recipe> recipes;
    // The json type keeps object keys sorted, so recipes come out in order of name, not in the
    // order of the file.
    for (const auto& [name, object] : clips->items()) {
        const Place place{"clip \"" + name + "\""};
        // Clip names become file names in the build.
        require(valid_clip_name(name), place, "name must be lower-case letters, digits and underscores");
        only_keys(object, {"seconds", "gain", "layers"}, place);
        Recipe recipe;
        recipe.name = name;
        // 0 also stands for a clip that sets no length of its own, which is why the range check
        // below lets it through.
        recipe.seconds = number(object, "seconds", 0, place);
        recipe.gain = number(object, "gain", 1, place);
        require(recipe.seconds >= 0 && recipe.seconds <= max_seconds, place, "seconds must be in [0, 120]");
        require(recipe.gain >= 0, place, "gain must not be negative");
        const auto layers = object.find("layers");
        // The order of these tests matters: the iterator may be dereferenced only once it is known
        // not to be the end.
        require(layers != object.end() && layers->is_array() && !layers->empty(), place,
                "\"layers\" must be a non-empty array");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            // Layers are numbered from zero in messages, as in the array.
            recipe.layers.push_back(
                read_layer((*layers)[i], Place{place.text + ", layer " + std::to_string(i)}));
        }
        recipes.push_back(std::move(recipe));
    }
    return recipes;
}

std::vector<Recipe> load_recipes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw RecipeError("cannot open " + file.string());
    json document;
    try {
        document = json::parse(in);
    } catch (const json::parse_error& error) {
        throw RecipeError(file.string() + ": " + error.what());
    }
    try {
        // Only the file name is added here. A full message reads like: sounds.json: clip "moo",
        // layer 1: seconds must be in (0, 120].
        return parse_recipes(document);
    } catch (const RecipeError& error) {
        throw RecipeError(file.string() + ": " + error.what());
    }
}

}  // namespace tapland::synth
