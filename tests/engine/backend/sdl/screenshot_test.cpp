/*
 * Renders a simulated game into PNG files and checks both the picture and the reported failures.
 * The good case loads the file again and samples pixels inside the frame and in a bar. The other
 * two aim at paths that cannot be opened or written in full, and expect an error that names the
 * path.
 */
#include "engine/backend/sdl/screenshot.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/graphics/camera.h"

#include "support/simulation.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

using tapland::testing::TempFolder;

TEST(RenderScreenshot, WritesTheFrameLetterboxedToThePngSize) {
    tapland::testing::Simulation sim;
    sim.engine().main_camera()->set_background({1, 0, 0, 1});
    sim.advance_frames(1);
    TempFolder temp{"screenshot"};
    auto png = temp / "shot.png";

    // A square picture of the 16:9 screen: bars above and below.
    Result<void> shot = render_screenshot(sim.engine(), {100, 100}, png);
    ASSERT_TRUE(shot.ok()) << shot.error();

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted so that the bytes are red, green, blue, alpha in that order, whatever format the
    // loader chose.
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 100);
    EXPECT_EQ(image->h, 100);
    auto at = [&](int x, int y) {
        return static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    };
    // At 100 wide a 16:9 frame is about 56 high, leaving bars of about 22 rows: row 50 lies in the
    // red frame, row 5 in the upper bar.
    EXPECT_EQ(at(50, 50)[0], 255);
    EXPECT_EQ(at(50, 50)[1], 0);
    EXPECT_EQ(at(50, 5)[0], 0);
    SDL_FreeSurface(image);
}

TEST(RenderScreenshot, ReportsAnUnwritablePath) {
    tapland::testing::Simulation sim;
    Result<void> shot = render_screenshot(sim.engine(), {32, 32}, "/nonexistent-folder/shot.png");
    ASSERT_FALSE(shot.ok());
    EXPECT_NE(shot.error().find("/nonexistent-folder/shot.png"), std::string::npos);
}

TEST(RenderScreenshot, ReportsAPictureCutShortByAFullDisk) {
    tapland::testing::Simulation sim;
    sim.advance_frames(1);
    // /dev/full takes the file open and refuses every byte, as a full disk does.
    Result<void> shot = render_screenshot(sim.engine(), {64, 64}, "/dev/full");
    ASSERT_FALSE(shot.ok());
    EXPECT_NE(shot.error().find("/dev/full"), std::string::npos) << shot.error();
    // The system's own reason must reach the caller along with the path.
    EXPECT_NE(shot.error().find("No space left"), std::string::npos) << shot.error();
}

}  // namespace
}  // namespace engine
