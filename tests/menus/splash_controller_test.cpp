/*
 * Drives a splash component on a simulated engine and checks three jobs: turning hex text into the
 * sprite's tint, picking a random picture from a list, and playing a sound that can be awaited.
 * The fixture builds one object holding the sprite renderer and the component under test, so a
 * test calls the component and reads the effect from the renderer, the log or the sound trace.
 * Awaited work is timed by a small detached coroutine that stores the simulation's clock when the
 * task ends.
 */
#include "menus/splash_controller.h"

#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"

#include "support/simulation.h"

namespace {

using tapland::SplashController;

class SplashControllerTest : public ::testing::Test {
protected:
    // At 100 frames per second a frame lasts 10 ms, fine enough to tell 240 ms from 250 ms in the
    // sound test.
    SplashControllerTest() : sim_({.fps = 100}) {
        engine::SceneObject& picture = sim_.make_object("Splash");
        renderer_ = &picture.add_component<engine::SpriteRenderer>();
        renderer_->set_sprite({"start"});
        splash_ = &picture.add_component<SplashController>();
    }

    // Awaits the task and notes the engine time it finished at.
    static engine::Task<> Watch(engine::Task<> task, std::optional<std::int64_t>* done,
                                const tapland::testing::Simulation* sim) {
        // The task is held by value in this coroutine's frame, so it survives detach(). The two
        // pointers are not owned and must stay valid until the wait ends.
        co_await task;
        *done = sim->now_ms();
    }

    tapland::testing::Simulation sim_;
    engine::SpriteRenderer* renderer_ = nullptr;
    SplashController* splash_ = nullptr;
};

struct ColorCase {
    const char* text;
    std::optional<engine::Color> expected;  // empty: refused, the tint stays
};

TEST_F(SplashControllerTest, SetColorReadsHexTextAndRefusesAnythingElse) {
    const engine::Color start{0.5f, 0.5f, 0.5f, 0.5f};
    const ColorCase cases[] = {
        {"#ff000080", engine::Color{1, 0, 0, 128 / 255.0f}},
        {"#00FF00", engine::Color{0, 1, 0, 1}},  // no alpha: opaque
        {"#000000", engine::Color{0, 0, 0, 1}},
        {"red", std::nullopt},
        {"#12345", std::nullopt},
        {"#ff00000", std::nullopt},
        {"#gg0000", std::nullopt},
        {"ff000000", std::nullopt},
        {"", std::nullopt},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the same grey, which no accepted case expects, so a tint left by
        // the case before cannot pass for a result.
        renderer_->set_color(start);
        std::size_t logged = sim_.log().size();
        EXPECT_EQ(splash_->SetColor(std::string(c.text)), c.expected.has_value());
        engine::Color got = renderer_->color();
        engine::Color want = c.expected.value_or(start);
        EXPECT_NEAR(got.r, want.r, 1e-6);
        EXPECT_NEAR(got.g, want.g, 1e-6);
        EXPECT_NEAR(got.b, want.b, 1e-6);
        EXPECT_NEAR(got.a, want.a, 1e-6);
        EXPECT_EQ(sim_.log().size() > logged, !c.expected.has_value()) << "a refusal is logged";
    }
}

TEST_F(SplashControllerTest, RandomSplashShowsEachPictureOfTheListAndNothingElse) {
    splash_->Sprites = {{"cat"}, {"dog"}, {"chick"}};
    std::set<std::string> seen;
    // With even, independent picks, the chance that 60 draws miss one of three pictures is about 3
    // × (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) {
        splash_->SetRandomSplash();
        seen.insert(renderer_->sprite().name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"cat", "dog", "chick"}));
}

TEST_F(SplashControllerTest, RandomSplashWithoutPicturesKeepsTheCurrentOne) {
    splash_->SetRandomSplash();
    EXPECT_EQ(renderer_->sprite().name, "start");
}

TEST_F(SplashControllerTest, PlaySoundPlaysAtFullVolumeAndFinishesWhenTheClipHasPlayedOut) {
    sim_.engine().audio().add({"Sounds/tune", "/dev/null", 0.25, 44100, 1});
    splash_->Sound = {"Sounds/tune"};
    std::optional<std::int64_t> done;
    Watch(splash_->PlaySound(), &done, &sim_).detach();
    auto sounds = sim_.trace_of("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "Sounds/tune");
    EXPECT_EQ(sounds[0]["volume"], 1.0);
    // The 0.25 s clip spans 25 frames of 10 ms: after 24 the task must still be waiting, and the
    // next one ends it.
    sim_.advance_ms(240);
    EXPECT_FALSE(done);
    sim_.advance_ms(10);
    EXPECT_EQ(done, 250);
}

TEST_F(SplashControllerTest, PlaySoundWithoutAClipFinishesAtOnce) {
    std::optional<std::int64_t> done;
    Watch(splash_->PlaySound(), &done, &sim_).detach();
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(sim_.trace_of("sound").empty());
}

}  // namespace
