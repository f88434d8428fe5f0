/*
 * Checks envelope_level at chosen times against levels worked out by hand. The three tests cover
 * an envelope that fits inside its sound, a sound that ends before its attack is done, and stages
 * of zero length.
 */
#include "tools/synth/envelope.h"

#include <gtest/gtest.h>

namespace tapland::synth {
namespace {

struct LevelCase {
    const char* what;
    double t;
    double expected;
};

TEST(EnvelopeTest, FollowsAttackDecaySustainRelease) {
    const Envelope envelope{.attack = 0.1, .decay = 0.2, .sustain = 0.5, .release = 0.4};
    const double length = 1.0;
    // The decay ends at 0.1 + 0.2 = 0.3 s and the release starts at 1.0 - 0.4 = 0.6 s. At 0.8 s
    // half of the release is left, so the level is 0.5 * 0.5 = 0.25.
    const LevelCase cases[] = {
        {"silent at the start", 0.0, 0.0},
        {"half way up the attack", 0.05, 0.5},
        {"full at the attack's end", 0.1, 1.0},
        {"half way down the decay", 0.2, 0.75},
        {"sustaining", 0.45, 0.5},
        {"release starts from sustain", 0.6, 0.5},
        {"half released", 0.8, 0.25},
        {"silent at the end", 1.0, 0.0},
        {"silent before", -0.1, 0.0},
        {"silent after", 1.5, 0.0},
    };
    for (const LevelCase& c : cases) {
        EXPECT_NEAR(envelope_level(envelope, c.t, length), c.expected, 1e-9) << c.what;
    }
}

TEST(EnvelopeTest, ShortSoundReleasesFromWhereTheAttackGotTo) {
    // The release of 0.1 s begins at 0.05 s, half way up a 0.1 s attack.
    const Envelope envelope{.attack = 0.1, .decay = 0, .sustain = 1, .release = 0.1};
    EXPECT_NEAR(envelope_level(envelope, 0.05, 0.15), 0.5, 1e-9);
    EXPECT_NEAR(envelope_level(envelope, 0.10, 0.15), 0.25, 1e-9);
    EXPECT_LT(envelope_level(envelope, 0.149, 0.15), 0.01);
}

TEST(EnvelopeTest, ZeroTimesJumpStraightToTheirLevel) {
    const Envelope envelope{.attack = 0, .decay = 0, .sustain = 0.8, .release = 0};
    EXPECT_DOUBLE_EQ(envelope_level(envelope, 0.0, 1.0), 0.8);
    EXPECT_DOUBLE_EQ(envelope_level(envelope, 0.999, 1.0), 0.8);
    // The end time itself lies outside the sound, so the level is 0 there even without a release.
    EXPECT_DOUBLE_EQ(envelope_level(envelope, 1.0, 1.0), 0.0);
}

}  // namespace
}  // namespace tapland::synth
