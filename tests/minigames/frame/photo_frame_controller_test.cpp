/*
 * Tests the photo frame of a real game scene: enlarging it by a tap, shrinking it with the cancel
 * button, and leafing through its album. The fixture loads the scene, finds the frame and keeps
 * its starting scale for comparison. Sizes are measured in world units, the frame's from its
 * sprite bounds and the screen's from the camera view. A derived fixture repeats the enlarging on
 * a tall screen, where the width is the tighter limit.
 */
#include "minigames/frame/photo_frame_controller.h"

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace tapland::testing {
namespace {

class PhotoFrame : public ::testing::Test {
protected:
    // The screen size is a parameter so that the derived fixture can turn the screen before the
    // scene is loaded.
    explicit PhotoFrame(engine::Vec2 screen = {2400, 1080}) : sim({.screen = screen, .load_content = true}) {
        sim.load_scene("GameScene6");
        sim.advance_frames(2);
        frame = sim.engine().find("PhotoFrame")->get_component<PhotoFrameController>();
        // The scale is taken before any tap, as the size to which the frame must return.
        base = frame->transform().local_scale();
    }
    engine::Vec2 Screen(engine::Vec3 world) {
        const engine::Vec3 s = sim.engine().main_camera()->world_to_screen(world);
        return {s.x, s.y};
    }
    engine::Vec2 FrameSize() {
        return frame->object().get_component<engine::SpriteRenderer>()->world_bounds().size();
    }
    engine::Vec2 View() {
        const engine::Bounds2 view = sim.engine().main_camera()->world_view();
        return view.size();
    }

    Simulation sim;
    PhotoFrameController* frame = nullptr;
    engine::Vec3 base;
};

TEST_F(PhotoFrame, ATapEnlargesItCentredAndTheCancelButtonShrinksItBack) {
    // The place on the wall is noted first, because enlarging moves the frame to the centre.
    const engine::Vec3 wall = frame->transform().position();
    sim.tap_object("PhotoFrame");
    EXPECT_TRUE(frame->Maximized);
    // A wide frame on a wide screen would be taller than the screen at 90 % of its width: 90 % of the height.
    EXPECT_NEAR(FrameSize().y, View().y * 0.9f, 1e-3);
    const engine::Vec3 centre = frame->transform().position();
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    EXPECT_TRUE(
        sim.engine().find("PhotoFrame/buttonCancel")->get_component<engine::SpriteRenderer>()->enabled());
    const float enlarged = FrameSize().y;
    sim.tap_object("PhotoFrame");
    // A frame that already fills its share gets a factor of 1, so a second tap must not make it
    // grow by the same factor again.
    EXPECT_NEAR(FrameSize().y, enlarged, 1e-3) << "the factor is taken from the current size";
    sim.tap_object("PhotoFrame/buttonCancel");
    EXPECT_FALSE(frame->Maximized);
    EXPECT_NEAR(frame->transform().position().x, wall.x, 1e-4);
    // The scale is compared exactly, so a small rounding error left by shrinking would fail here.
    EXPECT_EQ(frame->transform().local_scale(), base);
    EXPECT_FALSE(
        sim.engine().find("PhotoFrame/buttonCancel")->get_component<engine::SpriteRenderer>()->enabled());
}

TEST_F(PhotoFrame, WithoutMinimizeOnCloseTheCancelButtonDoesNothing) {
    // The flag is changed after loading, so it must be read when the button is tapped.
    frame->MinimizeOnClose = false;
    sim.tap_object("PhotoFrame");
    sim.tap_object("PhotoFrame/buttonCancel");
    EXPECT_TRUE(frame->Maximized);
}

TEST_F(PhotoFrame, TheAlbumWrapsAndRefusesWhatItDoesNotHold) {
    EXPECT_EQ(frame->SpriteName(), "photo_house");
    EXPECT_TRUE(frame->ShowSpriteFromAlbumPrev());
    EXPECT_EQ(frame->SpriteName(), "photo_flowers") << "before the first comes the last";
    EXPECT_TRUE(frame->ShowSpriteFromAlbumNext());
    EXPECT_EQ(frame->SpriteName(), "photo_house") << "after the last comes the first";
    // The album holds three pictures, so 3 is the first index past its end. A refused index
    // returns false and leaves the current picture in place.
    EXPECT_FALSE(frame->ShowSpriteFromAlbumByIndex(3));
    EXPECT_FALSE(frame->ShowSpriteFromAlbumByIndex(-1));
    EXPECT_EQ(frame->SpriteName(), "photo_house");
    // Part of a name is enough, and its case is ignored, so "PHOTO_B" finds photo_boat.
    EXPECT_TRUE(frame->ShowSpriteFromAlbumByName("PHOTO_B"));
    EXPECT_EQ(frame->SpriteName(), "photo_boat");
    EXPECT_FALSE(frame->ShowSpriteFromAlbumByName("cat"));
    EXPECT_FALSE(frame->ShowSprite({}));
}

class PhotoFrameOnATallScreen : public PhotoFrame {
protected:
    PhotoFrameOnATallScreen() : PhotoFrame({1080, 2400}) {}
};

TEST_F(PhotoFrameOnATallScreen, ItFillsNinetyPercentOfTheWidth) {
    sim.tap_object("PhotoFrame");
    // The screen is 1080 wide and 2400 high, so the frame reaches 90 % of the width long before 90
    // % of the height.
    EXPECT_NEAR(FrameSize().x, View().x * 0.9f, 1e-3);
}

}  // namespace
}  // namespace tapland::testing
