/*
 * Steps the real window loop by hand on SDL's dummy video driver and checks what one frame does
 * with window changes and input. Key presses and resizes are made between steps, and the very next
 * step must bring the window, the engine's screen size, the letterbox and the camera into line.
 * The last test feeds touches from a script through the loop's hooks until the script runs out.
 */
#include "engine/backend/sdl/sdl_app_loop.h"

#include <optional>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/headless/input_script.h"
#include "engine/backend/headless/scripted_input.h"
#include "engine/backend/sdl/sdl_context.h"
#include "engine/backend/sdl/sdl_painter.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/graphics/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The window on SDL's stand-in video driver: no display needed, and its desktop is 1024x768.
class SdlAppLoopTest : public ::testing::Test {
protected:
    // The order matters: the driver hint must be set before SDL starts, and the loop is built last
    // because it takes the engine and the window.
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        sdl_.emplace(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        engine_.emplace();
        SceneObject& holder = engine_->active_scene().create_object("Main Camera");
        camera_ = &holder.add_component<Camera>();
        // Expected half heights follow from the aspect: 1280 / 720 is about 1.78, above 1.5, and
        // gives 5; 1024 / 768 and 800 / 600 are about 1.33 and give 6.
        camera_->fit_to_aspect(6, 5, 1.5f);
        window_.emplace(WindowOptions{"test", {1280, 720}, false});
        loop_.emplace(*engine_, *window_);
    }
    // The reverse of SetUp, so nothing outlives what it was built on.
    void TearDown() override {
        loop_.reset();
        window_.reset();
        engine_.reset();
        sdl_.reset();
    }
    static void press_f11() {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_F11;
        key.key.keysym.sym = SDLK_F11;
        // Only queued here; it takes effect when the next step reads the events.
        SDL_PushEvent(&key);
    }
    // The picture fills the window: no bars, one window pixel per game pixel.
    void expect_laid_out_for(Vec2 size) {
        EXPECT_EQ(engine_->screen_size(), size);
        const Letterbox& drawn = loop_->painter().letterbox();
        EXPECT_EQ(drawn.logical, size);
        EXPECT_FLOAT_EQ(drawn.scale, 1);
        EXPECT_EQ(drawn.offset, (Vec2{0, 0}));
    }

    std::optional<SdlContext> sdl_;
    std::optional<Engine> engine_;
    Camera* camera_ = nullptr;
    std::optional<SdlWindow> window_;
    std::optional<SdlAppLoop> loop_;
};

TEST_F(SdlAppLoopTest, FullScreenAndBackAreLaidOutInTheFrameThatShowsThem) {
    // Steps are given in microseconds: 16'667 is one frame at 60 a second.
    ASSERT_TRUE(loop_->step(16'667));
    expect_laid_out_for({1280, 720});
    EXPECT_FLOAT_EQ(camera_->half_height(), 5);

    press_f11();
    ASSERT_TRUE(loop_->step(16'667));
    EXPECT_TRUE(window_->fullscreen());
    expect_laid_out_for({1024, 768});
    EXPECT_FLOAT_EQ(camera_->half_height(), 6) << "a 4:3 screen sees more of the scene vertically";

    press_f11();
    ASSERT_TRUE(loop_->step(16'667));
    EXPECT_FALSE(window_->fullscreen());
    EXPECT_EQ(window_->window_size(), (Vec2{1280, 720})) << "the window comes back at its size";
    expect_laid_out_for({1280, 720});
    EXPECT_FLOAT_EQ(camera_->half_height(), 5);
}

TEST_F(SdlAppLoopTest, AResizedWindowIsLaidOutAtOnce) {
    ASSERT_TRUE(loop_->step(16'667));
    // Resized through SDL behind the loop's back, so the loop has to notice the change by itself.
    SDL_SetWindowSize(window_->window(), 800, 600);
    ASSERT_TRUE(loop_->step(16'667));
    expect_laid_out_for({800, 600});
    EXPECT_FLOAT_EQ(camera_->half_height(), 6);
}

TEST_F(SdlAppLoopTest, APinnedGameStaysFullScreen) {
    SDL_SetWindowFullscreen(window_->window(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    // A guard that refuses closing must also keep F11 from leaving full screen.
    loop_->set_close_guard([] { return false; });
    press_f11();
    ASSERT_TRUE(loop_->step(16'667));
    EXPECT_TRUE(window_->fullscreen());
    expect_laid_out_for({1024, 768});
}

TEST_F(SdlAppLoopTest, AScriptPlaysInTheWindowAndThenTheDevicesTakeOver) {
    ScriptedInput script(*engine_);
    // Finger 3 goes down at 0 s and up at 0.05 s. With 20 ms steps the release falls in the third
    // one, between 40 and 60 ms, and the fourth clears the finger.
    script.add_all(parse_input_script("0 down 3 100 100\n0.05 up 3 100 100\n", "replay.txt"));
    int scripted_frames = 0;
    loop_->set_scripted_input(
        [&](Micros frame_end) {
            // Returning false leaves the frame to the real devices and keeps it out of the count.
            if (script.idle()) return false;
            script.prepare_frame(frame_end);
            ++scripted_frames;
            return true;
        },
        [&] { script.finish_frame(); });
    ASSERT_TRUE(loop_->step(20'000));
    ASSERT_EQ(engine_->input().raw_touches().size(), 1u);
    EXPECT_EQ(engine_->input().raw_touches()[0].finger_id, 3);
    // Six steps in all with the one above, two more than the script needs, so the hand-over back
    // to the devices is covered too.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(loop_->step(20'000));
    EXPECT_TRUE(script.idle());
    EXPECT_EQ(scripted_frames, 4) << "down, held, up, the finger gone; then the devices' input again";
    EXPECT_TRUE(engine_->input().raw_touches().empty());
}

}  // namespace
}  // namespace engine
