// After warm-up, a frame of the farm under taps on its creatures allocates nothing: reactions, click
// sounds on their throw-away objects, bubbles popping in and out, touch handlers and tag searches all
// reuse memory. (Copies of templates, such as the butterflies a tap on the meadow sends up, are read
// from content and allocate; those spawners, the butterflies, chicks, worms and snails, are off here.)
// Counted through the sanitizer's allocation hook, so only the sanitizer build counts.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/backend/headless/scripted_input.h"
#include "engine/backend/headless/silent_mixer.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "app/game_content.h"
#include "app/process_state.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

// Heap allocations of this thread while counting is on (other threads' work is not the frame's).
thread_local bool counting = false;
thread_local std::size_t counted = 0;

#if defined(__SANITIZE_ADDRESS__)
void on_malloc(const volatile void*, std::size_t) {
    if (counting) ++counted;
}
void on_free(const volatile void*) {}
#endif

bool hook_installed() {
#if defined(__SANITIZE_ADDRESS__)
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free) != 0;
    return installed;
#else
    return false;
#endif
}

constexpr engine::Micros frame_us = 16'667;

// Finger `finger` down on `at`, up one frame later, then `rest` frames without input.
void tap(engine::Engine& e, int finger, engine::Vec2 at, int rest) {
    for (engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
        e.input().begin_frame();
        e.input().add_touch({finger, at, phase});
        e.run_frame(frame_us);
    }
    for (int i = 0; i < rest; ++i) {
        e.input().begin_frame();
        e.run_frame(frame_us);
    }
}

TEST(FarmSteadyFrame, TapsOnCreaturesAllocateNothingOnceWarm) {
    if (!hook_installed()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    tapland::reset_process_state();
    {
        engine::Engine e;
        e.log().set_echo(std::nullopt);
        tapland::load_game_content(e);
        e.audio().set_mixer(std::make_unique<engine::SilentMixer>(e.clock()));
        e.load_scene("GameScene6");
        for (const char* spawner : {"MeadowButterflies", "ButterflyDispatcher", "ChickDispatcher",
                                    "WormDispatcher", "SnailDispatcher", "BalloonRelease"})
            if (engine::SceneObject* o = e.find(spawner)) o->set_active(false);
        for (int i = 0; i < 120; ++i) e.run_frame(frame_us);
        std::vector<engine::Vec2> targets;
        for (const char* name :
             {"horse", "cow", "sheep", "dog", "pig", "rabbit", "stork", "OwlTree", "sunflower"}) {
            std::optional<engine::Vec2> at = engine::screen_point_of_object(e, name);
            ASSERT_TRUE(at) << name;
            targets.push_back(*at);
        }
        // Two rounds to warm up, one counted: every creature reacts, plays its click, shows its bubble.
        std::size_t first_round = 0;
        for (int round = 0; round < 3; ++round) {
            counting = round != 1;
            counted = 0;
            for (std::size_t i = 0; i < targets.size(); ++i) tap(e, static_cast<int>(i % 3), targets[i], 40);
            tap(e, 0, targets[0], 400);  // everything plays out
            if (round == 0) first_round = counted;
        }
        counting = false;
        EXPECT_GT(first_round, 0u) << "the first taps fill the pools: the count sees them";
        EXPECT_EQ(counted, 0u);
    }
    tapland::reset_process_state();
}

}  // namespace
