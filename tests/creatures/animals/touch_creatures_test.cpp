// The small touch creatures outside the family: the spider, the animal in a tree, the standing flower.

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"

#include "creatures/animals/flower_standing_controller.h"
#include "creatures/animals/spider_controller.h"

#include "animal_fixture.h"
#include "kit/animal_in_tree_controller.h"

namespace animals_test {
namespace {

class SpiderTest : public AnimalTest {
protected:
    // The base constructor has already run one frame, so the spider joins a running scene. The
    // extra frame below passes after the clip is assigned and before any finger comes down.
    SpiderTest() : spider(Animal<tapland::SpiderController>("Spider")) {
        // Longer than the 1800 ms of animation on purpose, so that between 1800 and 2500 ms the
        // spider looks at rest while its sound still plays.
        spider.OnClickSound = Clip("tick", 2.5);
        sim.advance_frames(1);
    }

    tapland::SpiderController& spider;
};

// A tap takes two frames, 40 ms, and counts from the lift. The second one lifts at 2000 + 40 =
// 2040 ms, after the animation but before the sound ends at 2500, and leaves no line; the third
// lifts at 2040 + 500 + 40 = 2580 and starts everything again.
TEST_F(SpiderTest, TapRestsAfter1800MsAndTapsBeforeTheSoundEndsAreIgnored) {
    Tap("Spider");
    sim.advance_ms(2000);
    Tap("Spider");  // lifts at 2040 ms, while the sound still plays
    sim.advance_ms(500);
    Tap("Spider");  // lifts at 2580 ms
    EXPECT_EQ(Timeline(), (Lines{"0 Spider Main", "0 sound tick 1.0", "1800 Spider Empty", "2580 Spider Main",
                                 "2580 sound tick 1.0"}));
}

TEST_F(SpiderTest, SwipesAndTapsBegunElsewhereDoNothing) {
    // No Tap() is used here, so the zero of the timeline has to be set by hand.
    tapAt = sim.now_ms();
    // The unit box is 72 px wide around x 640, so it covers 604 to 676. The swipe starts and ends
    // outside it; the second touch starts outside at 685 and lifts inside at 670, so a lift on the
    // spider alone is not enough.
    sim.swipe({560, 360}, {720, 360}, 0.2);  // across the spider
    sim.touch_down(0, {685, 360});           // 9 px right of its edge
    sim.touch_move(0, {670, 360});
    sim.touch_up(0, {670, 360});  // a plain tap lifting on the spider
    sim.advance_ms(100);
    EXPECT_EQ(Timeline(), Lines{});
}

// The call is made directly, without a touch, and its task is detached so that the test can go on
// moving the clock. The 3.5 s clip sets the length of the first show, so the call at 1000 ms adds
// no line and the one at 4000 ms starts a new show.
TEST_F(AnimalTest, AnimalInTreeShowsItselfWhenItsTreeAsks) {
    auto& owl = Animal<tapland::AnimalInTreeController>("Owl");
    owl.SoundOntouch = Clip("hoot", 3.5);
    owl.SoundVolume = 0.6f;
    sim.advance_frames(1);
    tapAt = sim.now_ms();
    owl.PlayMainAnimation().detach();
    sim.advance_ms(1000);
    owl.PlayMainAnimation().detach();  // ignored while playing
    sim.advance_ms(3000);
    owl.PlayMainAnimation().detach();  // at 4000 ms
    sim.advance_ms(4000);
    EXPECT_EQ(Timeline(), (Lines{"0 Owl Main", "0 sound hoot 0.6", "3500 Owl Empty", "4000 Owl Main",
                                 "4000 sound hoot 0.6", "7500 Owl Empty"}));
}

// With half a second of sound the show still lasts 3000 ms, while the 3500 ms clip above stretches
// it to 3500: the longer of the two decides.
TEST_F(AnimalTest, AnimalInTreeWithAShortSoundWaits3000Ms) {
    auto& owl = Animal<tapland::AnimalInTreeController>("Owl");
    owl.SoundOntouch = Clip("hoot", 0.5);
    sim.advance_frames(1);
    tapAt = sim.now_ms();
    owl.PlayMainAnimation().detach();
    sim.advance_ms(3500);
    EXPECT_EQ(Timeline(), (Lines{"0 Owl Main", "0 sound hoot 1.0", "3000 Owl Empty"}));
}

class FlowerStandingTest : public AnimalTest {
protected:
    // Builds the flower but runs no frame after adding the controller, so each test can still
    // change its fields before the first frame reads them.
    FlowerStandingTest() {
        engine::SceneObject& root = sim.make_object("Flower");
        root.add_component<engine::BoxCollider>();
        // An inactive head first: only an active one counts.
        engine::SceneObject& old = root.create_child("FlowerHead");
        old.add_component<engine::SpriteRenderer>().set_sprite({"wilted"});
        old.set_active(false);
        // The active head sits one level deeper than the inactive one, so the flower has to search
        // below its direct children.
        head = &root.create_child("Stem").create_child("FlowerHead").add_component<engine::SpriteRenderer>();
        head->set_sprite({"daisy"});
        flower = &root.add_component<tapland::FlowerStandingController>();
        flower->MainSound = Clip("ring", 0.2);
        flower->OnShowSound = Clip("pop", 0.2);
        flower->Flowers = {{"rose"}, {"tulip"}};
        tapAt = sim.now_ms() + 20;  // the first frame of the flower comes next
    }

    engine::SpriteRenderer* head = nullptr;
    tapland::FlowerStandingController* flower = nullptr;
};

// Two frames per tap put the lifts at 20 + 20 = 40 and at 80 ms. The ring lasts 200 ms, so the
// second one starts while the first is still playing.
TEST_F(FlowerStandingTest, FirstFrameDrawsAPictureAndEveryTapRings) {
    sim.advance_frames(1);
    const std::string picture = head->sprite().name;
    EXPECT_TRUE(picture == "rose" || picture == "tulip") << picture;
    sim.tap_object("Flower");
    sim.tap_object("Flower");  // no busy guard: the ring plays again at once
    EXPECT_EQ(Timeline(), (Lines{"0 sound pop 1.0", "40 sound ring 1.0", "80 sound ring 1.0"}));
}

TEST_F(FlowerStandingTest, WithoutRandomFlowerTheScenePictureStays) {
    // Takes effect because the flower has not had its first frame yet; the pop of its appearance
    // stays.
    flower->ShowRandomFlower = false;
    sim.advance_frames(1);
    EXPECT_EQ(head->sprite().name, "daisy");
    EXPECT_EQ(Timeline(), (Lines{"0 sound pop 1.0"}));
}

TEST_F(FlowerStandingTest, DrawsFromAllOfTheFlowers) {
    // Over many flowers both pictures turn up.
    std::set<std::string> drawn;
    // If both pictures are equally likely, twenty draws would all agree about once in 500,000
    // runs. The objects share one name, which does no harm, as each picture is read through its
    // own reference.
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject& root = sim.make_object("More");
        auto& picture = root.create_child("FlowerHead").add_component<engine::SpriteRenderer>();
        root.add_component<tapland::FlowerStandingController>().Flowers = {{"rose"}, {"tulip"}};
        sim.advance_frames(1);
        drawn.insert(picture.sprite().name);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"rose", "tulip"}));
}

}  // namespace
}  // namespace animals_test
