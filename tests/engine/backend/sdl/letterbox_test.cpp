/*
 * Checks the mapping between window pixels, with y down, and game pixels, with y up, when a
 * 1280x720 game is fitted into windows of other shapes. Letterbox::fit() makes the box, to_game()
 * refuses points outside the picture, and to_game_unchecked() maps them all the same.
 */
#include "engine/backend/sdl/letterbox.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct MapCase {
    const char* name;
    Vec2 window;
    Vec2 window_point;
    // Empty when the point lies on a bar or outside the window.
    std::optional<Vec2> game_point;
};

class LetterboxMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(LetterboxMapping, MapsInsideAndDropsBars) {
    const MapCase& c = GetParam();
    Letterbox box = Letterbox::fit({1280, 720}, c.window);
    auto got = box.to_game(c.window_point);
    // Fatal, because the lines below read c.game_point whenever got holds a value.
    ASSERT_EQ(got.has_value(), c.game_point.has_value());
    if (got) {
        EXPECT_NEAR(got->x, c.game_point->x, 1e-3);
        EXPECT_NEAR(got->y, c.game_point->y, 1e-3);
        // Mapping back must return to the starting point, so the two directions are checked
        // against each other.
        Vec2 back = box.to_window(*got);
        EXPECT_NEAR(back.x, c.window_point.x, 1e-3);
        EXPECT_NEAR(back.y, c.window_point.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxMapping,
                         ::testing::Values(
                             // Same aspect, twice the size: y flips, scale halves.
                             MapCase{"exact_top_left", {2560, 1440}, {0, 0}, Vec2{0, 720}},
                             MapCase{"exact_centre", {2560, 1440}, {1280, 720}, Vec2{640, 360}},
                             // A square window: bars of 218.75 px above and below the 1000x562.5 picture.
                             MapCase{"square_inside_bottom_left", {1000, 1000}, {0, 773.4375f}, Vec2{0, 10}},
                             MapCase{"square_top_bar", {1000, 1000}, {500, 100}, std::nullopt},
                             MapCase{"square_bottom_bar", {1000, 1000}, {500, 900}, std::nullopt},
                             // A very wide window: bars left and right of the 1280x720 picture.
                             MapCase{"wide_inside", {1920, 720}, {320, 720 - 10}, Vec2{0, 10}},
                             MapCase{"wide_left_bar", {1920, 720}, {319, 360}, std::nullopt},
                             MapCase{"wide_right_bar", {1920, 720}, {1600, 360}, std::nullopt},
                             MapCase{"outside_window", {1280, 720}, {-5, 100}, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Letterbox, EmptyWindowMapsNothing) {
    Letterbox box = Letterbox::fit({1280, 720}, {0, 0});
    EXPECT_FALSE(box.to_game({0, 0}).has_value());
}

TEST(Letterbox, HeldPointsBeyondTheEdgeAreNotClamped) {
    Letterbox box = Letterbox::fit({1280, 720}, {1920, 720});
    // The bars are (1920 - 1280) / 2 = 320 px wide, so x is 100 - 320 = -220.
    Vec2 p = box.to_game_unchecked({100, 360});
    EXPECT_FLOAT_EQ(p.x, -220);
    EXPECT_FLOAT_EQ(p.y, 360);
}

TEST(FingerToWindow, ScalesNormalisedCoordinates) {
    // The inputs are fractions of the window: 0.25 of 800 is 200.
    Vec2 p = finger_to_window(0.25f, 0.5f, {800, 600});
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 300);
}

}  // namespace
}  // namespace engine
