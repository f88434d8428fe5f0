#include "engine/backend/sdl/sdl_lock_task.h"

#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/sdl/sdl_context.h"
#include "engine/backend/sdl/sdl_window.h"

namespace engine {
namespace {

TEST(SdlLockTaskTest, GivesTheWindowBackAtItsSizeWhenUnpinned) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SdlContext sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SdlWindow window({"test", {1280, 720}, false});
    SdlLockTask kiosk(window.window());
    std::string error;
    // The stand-in driver may or may not let the window grab the keyboard; either way the window
    // ends as it was.
    if (kiosk.start(&error)) {
        EXPECT_TRUE(window.fullscreen());
        EXPECT_FALSE(kiosk.close_allowed());
        EXPECT_TRUE(kiosk.stop(&error)) << error;
    } else {
        EXPECT_NE(error.find("Lock-task mode is not available"), std::string::npos) << error;
    }
    EXPECT_TRUE(kiosk.close_allowed());
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window.window_size(), (Vec2{1280, 720}));
}

}  // namespace
}  // namespace engine
