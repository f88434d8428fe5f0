/*
 * Feeds small JSON recipes through parse_recipes and render, then measures the samples that come
 * out: how many there are, how often they cross zero, how loud they get and whether they repeat
 * from run to run. The last two tests stop at the parser and check that faulty recipes throw
 * RecipeError with a message that says where the fault is.
 */
#include "tools/synth/render.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tapland::synth {
namespace {

// Returns a copy of the first recipe, so the parsed list may go away. A document without clips
// makes at(0) throw, which fails the calling test.
Recipe recipe_from(const char* text) { return parse_recipes(nlohmann::json::parse(text)).at(0); }

// Zero crossings upward in a stretch of samples, a rough frequency meter.
int rising_crossings(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    // Each step looks back one sample, hence the start at from + 1. `to` is exclusive and must not
    // pass the end of the samples.
    for (std::size_t i = from + 1; i < to; ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

TEST(RenderTest, LengthInSamplesIsSecondsTimesTheRate) {
    struct LengthCase {
        const char* what;
        const char* clip;
        std::size_t samples;
    };
    // The counts assume 48000 samples a second: 0.25 s gives 12000, and 6 beats at 120 a minute
    // last 3 s, which gives 144000.
    const LengthCase cases[] = {
        {"one layer", R"({"layers": [{"seconds": 0.25}]})", 12000},
        {"ends with the last sounding, 0.5 + 2 * 0.3 + 0.1 s",
         R"({"layers": [{"start": 0.5, "seconds": 0.1, "repeat": 3, "every": 0.3}]})", sample_count(1.2)},
        {"own length cuts what runs past it", R"({"seconds": 2, "layers": [{"seconds": 3}]})", 96000},
        {"a tune lasts its beats, 6 at 120 a minute",
         R"({"layers": [{"type": "tune", "tempo": 120, "notes": "C4:2 R:1 E4:3"}]})", 144000},
    };
    for (const LengthCase& c : cases) {
        const std::string document = std::string(R"({"clips": {"a": )") + c.clip + "}}";
        EXPECT_EQ(render(recipe_from(document.c_str())).size(), c.samples) << c.what;
    }
}

TEST(RenderTest, SweepRunsFromStartToEndFrequency) {
    const Recipe linear =
        recipe_from(R"({"clips": {"a": {"layers": [{"from": 200, "to": 800, "seconds": 2}]}}})");
    const Layer& layer = linear.layers[0];
    EXPECT_DOUBLE_EQ(sweep_frequency(layer, 0), 200);
    // Half way through, the linear sweep is at 200 + 600 * 1 / 2 = 500 Hz. Past its end, at 5 s,
    // it stays at 800 instead of climbing on.
    EXPECT_DOUBLE_EQ(sweep_frequency(layer, 1), 500);
    EXPECT_DOUBLE_EQ(sweep_frequency(layer, 2), 800);
    EXPECT_DOUBLE_EQ(sweep_frequency(layer, 5), 800);

    Layer exponential = layer;
    exponential.curve = SweepCurve::Exponential;
    EXPECT_DOUBLE_EQ(sweep_frequency(exponential, 0), 200);
    EXPECT_NEAR(sweep_frequency(exponential, 1), 400, 1e-9);  // half way in pitch is the geometric mean
    EXPECT_NEAR(sweep_frequency(exponential, 2), 800, 1e-9);

    // The rendered wave really speeds up: about 0.1 s * 200 Hz crossings at the start, 0.1 s * 800 at the
    // end.
    const std::vector<float> samples = render(linear);
    // The sweep gains 300 Hz a second. The first 0.1 s runs from 200 to 230 Hz, about 21.5
    // crossings, and the last from 770 to 800 Hz, about 78.5.
    EXPECT_NEAR(rising_crossings(samples, 0, 4800), 21, 2);
    EXPECT_NEAR(rising_crossings(samples, samples.size() - 4800, samples.size()), 79, 2);
}

TEST(RenderTest, EnvelopeShapesTheLoudness) {
    const std::vector<float> samples = render(recipe_from(R"({"clips": {"a": {"layers": [{
        "wave": "square", "from": 100, "seconds": 1,
        "envelope": {"attack": 0.2, "decay": 0.2, "sustain": 0.5, "release": 0.2}}]}}})"));
    // Largest absolute sample between two times in seconds, the end excluded. A square wave
    // reaches the envelope's level in every half cycle, so this peak reads the envelope itself.
    auto peak = [&](double from, double to) {
        float most = 0;
        for (std::size_t i = sample_count(from); i < sample_count(to); ++i)
            most = std::max(most, std::abs(samples[i]));
        return most;
    };
    EXPECT_EQ(samples.front(), 0.0f);
    // At 0.1 s the 0.2 s attack is half way up, so 0.5 is the most this window can hold. The next
    // window spans the full level at 0.2 s, and the third lies in the sustain, between 0.4 and 0.8
    // s.
    EXPECT_NEAR(peak(0.0, 0.1), 0.5, 0.01);
    EXPECT_NEAR(peak(0.15, 0.25), 1.0, 0.01);
    EXPECT_NEAR(peak(0.45, 0.75), 0.5, 0.01);
    // With 0.01 s of the 0.2 s release left, the level is at most 0.5 * 0.01 / 0.2 = 0.025.
    EXPECT_LT(peak(0.99, 1.0), 0.03);
}

TEST(RenderTest, MixIsScaledByTheClipGainAndClamped) {
    const std::vector<float> samples = render(recipe_from(R"({"clips": {"a": {"gain": 3, "layers": [
        {"wave": "square", "seconds": 0.1, "envelope": {"attack": 0, "release": 0}},
        {"wave": "square", "seconds": 0.1, "envelope": {"attack": 0, "release": 0}}]}}})"));
    // Two equal square waves at full level, times the gain of 3, would reach 6, so exact limits of
    // 1 and -1 show the clamp at work.
    EXPECT_EQ(*std::max_element(samples.begin(), samples.end()), 1.0f);
    EXPECT_EQ(*std::min_element(samples.begin(), samples.end()), -1.0f);
}

TEST(RenderTest, NoiseIsTheSameEveryRunAndChangesWithTheSeed) {
    const char* text =
        R"({"clips": {"a": {"layers": [{"type": "noise", "seconds": 0.05, "lowpass": 2000}]}}})";
    const char* other =
        R"({"clips": {"a": {"layers": [{"type": "noise", "seconds": 0.05, "lowpass": 2000, "seed": 2}]}}})";
    EXPECT_EQ(render(recipe_from(text)), render(recipe_from(text)));
    EXPECT_NE(render(recipe_from(text)), render(recipe_from(other)));
}

TEST(RenderTest, RejectsRecipesThatCannotBeRendered) {
    // Each recipe breaks one rule. For example, "lowpas" is an unknown key, a repeat of 2 lacks
    // "every", and 500 seconds is over the limit of 120.
    const char* bad[] = {
        R"({"clips": {"a": {"layers": []}}})",
        R"({"clips": {"Bad Name": {"layers": [{"seconds": 1}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 0}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 1, "from": 0}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 1, "lowpas": 100}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 1, "wave": "organ"}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 1, "repeat": 2}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 1, "envelope": {"sustain": 2}}]}}})",
        R"({"clips": {"a": {"layers": [{"type": "tune", "notes": "A4:1 Q:1"}]}}})",
        R"({"clips": {"a": {"layers": [{"type": "tune", "notes": ""}]}}})",
        R"({"clips": {"a": {"layers": [{"seconds": 500}]}}})",
    };
    for (const char* text : bad)
        EXPECT_THROW(parse_recipes(nlohmann::json::parse(text)), RecipeError) << text;
}

TEST(RenderTest, ErrorsNameTheClipAndLayer) {
    try {
        parse_recipes(
            nlohmann::json::parse(R"({"clips": {"moo": {"layers": [{"seconds": 1}, {"seconds": -1}]}}})"));
        FAIL() << "expected an error";
    } catch (const RecipeError& error) {
        // Layers are counted from zero, so the second one, with the negative length, is layer 1.
        EXPECT_NE(std::string(error.what()).find("clip \"moo\", layer 1"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace tapland::synth
