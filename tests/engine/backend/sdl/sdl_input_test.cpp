/*
 * Feeds hand-made SDL events to SdlInput and checks the touches, mouse and back key that
 * InputState then shows. handle() takes events as they arrive, together with the letterbox, and
 * prepare_frame() turns them into at most one phase per finger. What does not fit waits for the
 * next frame, so the expected phases depend on where the frame() calls fall between the events.
 */
#include "engine/backend/sdl/sdl_input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A 1280x720 game in a 1280x1000 window: 140 px bars above and below.
class SdlInputTest : public ::testing::Test {
protected:
    void finger(Uint32 type, SDL_FingerID id, float window_x, float window_y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, so window y 160 is sent as 0.16.
        // Mouse events below carry window pixels instead.
        e.tfinger.x = window_x / box.window.x;
        e.tfinger.y = window_y / box.window.y;
        input.handle(e, box);
    }
    void mouse_button(Uint32 type, float x, float y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(x);
        e.button.y = static_cast<Sint32>(y);
        input.handle(e, box);
    }
    // The result refers to the list inside state, which the next frame changes, so tests that look
    // at it for longer take a copy.
    const std::vector<TouchPoint>& frame() {
        input.prepare_frame();
        return state.touches();
    }

    Letterbox box = Letterbox::fit({1280, 720}, {1280, 1000});
    InputState state;
    // Built on state, which therefore has to be declared before it.
    SdlInput input{state};
};

TEST_F(SdlInputTest, FingerLifecycleInGamePixelsYUp) {
    // 20 px below the top of the picture once the 140 px bar is taken off, so the game's y is 720
    // - 20 = 700.
    finger(SDL_FINGERDOWN, 7, 100, 140 + 20);
    auto t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].finger_id, 0);
    EXPECT_EQ(t[0].phase, TouchPhase::Began);
    EXPECT_NEAR(t[0].position.x, 100, 1e-3);
    EXPECT_NEAR(t[0].position.y, 700, 1e-3);

    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Stationary);

    // Two moves in one frame merge; the lift waits for the next frame.
    finger(SDL_FINGERMOTION, 7, 110, 160);
    finger(SDL_FINGERMOTION, 7, 120, 160);
    finger(SDL_FINGERUP, 7, 130, 160);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(t[0].position.x, 120, 1e-3);
    t = frame();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].phase, TouchPhase::Ended);
    EXPECT_NEAR(t[0].position.x, 130, 1e-3);
    EXPECT_TRUE(frame().empty());
}

TEST_F(SdlInputTest, QuickTapKeepsBothPhases) {
    finger(SDL_FINGERDOWN, 1, 640, 500);
    finger(SDL_FINGERUP, 1, 640, 500);
    // Both events came before the first frame, yet each phase gets its own. at() throws on an
    // empty list, so a lost phase fails the test.
    EXPECT_EQ(frame().at(0).phase, TouchPhase::Began);
    EXPECT_EQ(frame().at(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(frame().empty());
}

TEST_F(SdlInputTest, PressInTheBarsIsIgnoredWithItsMovesAndLift) {
    // Row 50 is in the top bar (0 to 140) and row 990 below is in the bottom one (860 to 1000).
    // The move to row 500 enters the picture, but a finger that began on a bar stays ignored until
    // it lifts.
    finger(SDL_FINGERDOWN, 3, 640, 50);
    finger(SDL_FINGERMOTION, 3, 640, 500);
    finger(SDL_FINGERUP, 3, 640, 500);
    mouse_button(SDL_MOUSEBUTTONDOWN, 640, 990);
    EXPECT_TRUE(frame().empty());
    EXPECT_FALSE(state.mouse().pressed);
    EXPECT_EQ(input.fingers_held(), 0u);
}

TEST_F(SdlInputTest, FingerIdsAreTheSmallestFree) {
    finger(SDL_FINGERDOWN, 100, 100, 500);
    finger(SDL_FINGERDOWN, 200, 200, 500);
    frame();
    finger(SDL_FINGERUP, 100, 100, 500);
    // Shows the lift of the first finger, after which its id 0 is free again.
    frame();
    finger(SDL_FINGERDOWN, 300, 300, 500);
    auto t = frame();
    ASSERT_EQ(t.size(), 2u);
    // The finger still held keeps id 1 and its earlier place in the list. The new one takes the
    // free id 0 but comes last, so the list is not sorted by id.
    EXPECT_EQ(t[0].finger_id, 1);
    EXPECT_EQ(t[1].finger_id, 0);
    EXPECT_EQ(t[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, MouseIsThePrimaryButtonWithoutTouchEchoes) {
    // SDL marks mouse events it makes up from touches with this id. Taking them would count one
    // touch twice.
    mouse_button(SDL_MOUSEBUTTONDOWN, 640, 500, SDL_TOUCH_MOUSEID);
    frame();
    EXPECT_FALSE(state.mouse().held);

    mouse_button(SDL_MOUSEBUTTONDOWN, 640, 500);
    mouse_button(SDL_MOUSEBUTTONUP, 640, 500);
    // The press and release arrived together, so the first frame shows the press and the second
    // the release.
    frame();
    EXPECT_TRUE(state.mouse().pressed);
    EXPECT_NEAR(state.mouse().position.y, 360, 1e-3);
    frame();
    EXPECT_TRUE(state.mouse().released);
    EXPECT_FALSE(state.mouse().held);
}

TEST_F(SdlInputTest, FocusLossCancelsHeldFingers) {
    finger(SDL_FINGERDOWN, 1, 640, 500);
    // Lets the touch be seen as begun before it is canceled.
    frame();
    input.cancel_touches();
    EXPECT_EQ(frame().at(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(frame().empty());
}

TEST_F(SdlInputTest, EscapeAndAndroidBackArePressedOnce) {
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        input.handle(e, box);
        // No key-up event is sent: the press shows for this frame and is gone in the next by
        // itself.
        frame();
        EXPECT_TRUE(state.back_pressed());
        frame();
        EXPECT_FALSE(state.back_pressed());
    }
}

}  // namespace
}  // namespace engine
