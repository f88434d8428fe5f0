#include <string>
#include <vector>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/fixed_joint.h"
#include "engine/scene/transform.h"

#include "scenery/fruit/falling_down_phisics.h"
#include "scenery/fruit/falling_down_phisics_local.h"
#include "scenery/fruit/falling_fruit_controller.h"
#include "scenery/fruit/falling_fruit_controller_local.h"
#include "scenery/props_fixture.h"

#include "kit/responders/changable_sprite.h"

namespace props_test {
namespace {

using tapland::FallingFruitController;
using tapland::FallingFruitControllerLocal;

// The fading volumes of one fall, as the trace rounds them.
const Lines kEightBounces = {"sound bounce 1.0",      "sound bounce 1.0",     "sound bounce 0.5",
                             "sound bounce 0.333333", "sound bounce 0.25",    "sound bounce 0.2",
                             "sound bounce 0.166667", "sound bounce 0.142857"};

class FallingFruitTest : public PropsTest {
protected:
    FallingFruitTest() {
        engine().declare_project({"talkBubble", "highPriorityTouch", "highPriorityTouchShapes", "fish"},
                                 {"Default", "UI", "FallingGround"});
        Clip("fall", 0.4);
        Clip("bounce", 0.1);
        tree = &sim.make_object("Tree", {0, 2, 0});
    }

    // A hanging fruit on the tree, `y` above the tree's origin.
    template <class Controller, class Fall>
    Controller& Fruit(const std::string& name, float y = 0) {
        engine::SceneObject& fruit = sim.make_object(name, {0, 4 + y, 0}, &tree->transform());
        fruit.add_component<engine::SpriteRenderer>().set_sprite({"apple"});
        fruit.add_component<engine::CircleCollider>().set_radius(0.5f);
        fruit.add_component<engine::Body2D>();
        fruit.add_component<engine::FixedJoint>();
        fruit.add_component<Fall>();
        auto& c = fruit.add_component<Controller>();
        c.FallingSound = {"fall"};
        c.BounceSound = {"bounce"};
        return c;
    }

    // A springy floor 5 units below the tree: a fallen fruit bounces on it for a long while.
    engine::SceneObject& Ground(const std::string& name, const std::string& layer = "Default") {
        engine::SceneObject& ground = sim.make_object(name, {0, -3, 0});
        ground.set_layer(engine().layer_index(layer));
        auto& box = ground.add_component<engine::BoxCollider>();
        box.set_size({20, 1});
        box.set_bounciness(1);
        return ground;
    }

    // The sounds in order, without their times.
    Lines Sounds() const {
        Lines sounds;
        for (const std::string& line : Timeline())
            if (line.find(" sound ") != std::string::npos) sounds.push_back(line.substr(line.find("sound")));
        return sounds;
    }

    // The falling sound, then at least `least` bounces that fade as they should (how many the physics
    // gives before the fruit lies still depends on the floor).
    static void ExpectFallAndFadingBounces(const Lines& sounds, std::size_t least = 3) {
        ASSERT_GE(sounds.size(), 1 + least);
        EXPECT_EQ(sounds[0], "sound fall 1.0");
        const Lines bounces(sounds.begin() + 1, sounds.end());
        ASSERT_LE(bounces.size(), kEightBounces.size());
        EXPECT_EQ(bounces,
                  Lines(kEightBounces.begin(), kEightBounces.begin() + static_cast<long>(bounces.size())));
    }

    engine::SceneObject* tree = nullptr;
};

TEST_F(FallingFruitTest, ALocalFruitFallsBouncesEightTimesFadingAndGrowsBack) {
    auto& apple = Fruit<FallingFruitControllerLocal, tapland::FallingDownPhisicsLocal>("Apple");
    Ground("Ground", "FallingGround");
    sim.advance_frames(1);
    Tap("Apple");
    EXPECT_TRUE(apple.Fallen());
    EXPECT_EQ(apple.object().parent(), nullptr);
    EXPECT_FLOAT_EQ(apple.object().get_component<engine::CircleCollider>()->radius(), 0.3f);
    // The copy hangs in the fruit's place at once, hidden.
    ASSERT_EQ(tree->transform().child_count(), 1);
    engine::SceneObject& copy = tree->transform().child(0).object();
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{0, 4, 0}));
    auto* copyPicture = copy.get_component<engine::SpriteRenderer>();
    EXPECT_FALSE(copyPicture->enabled());
    sim.advance_ms(1980);
    EXPECT_FALSE(copyPicture->enabled());
    sim.advance_ms(20);
    EXPECT_TRUE(copyPicture->enabled());
    EXPECT_FALSE(copy.get_component<FallingFruitControllerLocal>()->Fallen());

    sim.advance_ms(12000 - 2000 - 20);
    EXPECT_NE(engine().find("Apple"), nullptr);
    ExpectFallAndFadingBounces(Sounds());
    EXPECT_EQ(apple.Bounced(), static_cast<int>(Sounds().size()) - 1);
    sim.advance_ms(40);
    // The fallen fruit is gone; the copy still hangs.
    EXPECT_EQ(engine().find("Apple"), &copy);
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{0, 4, 0}));
}

TEST_F(FallingFruitTest, ATapAtTheSpotWithinTwoSecondsDropsTheHiddenCopyToo) {
    Fruit<FallingFruitControllerLocal, tapland::FallingDownPhisicsLocal>("Apple");
    sim.advance_frames(1);
    Tap("Apple");
    sim.advance_ms(100);
    sim.tap({640, 360 + 4 * 72});
    sim.advance_ms(100);
    EXPECT_EQ(Sounds(), (Lines{"sound fall 1.0", "sound fall 1.0"}));
    // The second copy hangs there now.
    ASSERT_EQ(tree->transform().child_count(), 1);
}

TEST_F(FallingFruitTest, ALocalFruitBouncesOnlyOnTheFallingGroundLayer) {
    Fruit<FallingFruitControllerLocal, tapland::FallingDownPhisicsLocal>("Apple");
    Ground("Water");
    sim.advance_frames(1);
    Tap("Apple");
    sim.advance_ms(5000);
    EXPECT_EQ(Sounds(), Lines{"sound fall 1.0"});
}

TEST_F(FallingFruitTest, ATapThatEndsOnATalkBubbleLeavesALocalFruitHanging) {
    auto& apple = Fruit<FallingFruitControllerLocal, tapland::FallingDownPhisicsLocal>("Apple");
    engine::SceneObject& bubble = sim.make_object("talkBubble", {0, 4, 0});
    bubble.set_tag("talkBubble");
    bubble.add_component<engine::BoxCollider>().set_size({2, 2});
    sim.advance_frames(1);
    sim.tap({640, 360 + 4 * 72});
    sim.advance_ms(500);
    EXPECT_FALSE(apple.Fallen());
    EXPECT_EQ(apple.transform().position(), (engine::Vec3{0, 4, 0}));
}

TEST_F(FallingFruitTest, APlainFruitBouncesOnlyOnTheNamedGroundAndASecondTapDoesNothing) {
    for (const char* name : {"Water", "Grass"}) {
        SCOPED_TRACE(name);
        auto& apple = Fruit<FallingFruitController, tapland::FallingDownPhisics>("Apple");
        engine::SceneObject& ground = Ground(name);
        sim.advance_frames(1);
        tapAt = -1;
        Tap("Apple");
        sim.advance_ms(3000);
        sim.tap_object("Apple");  // lying on the ground now
        sim.advance_ms(5000);
        EXPECT_TRUE(apple.Fallen());
        if (std::string(name) == "Water")
            ExpectFallAndFadingBounces(Sounds());
        else
            EXPECT_EQ(Sounds(), Lines{"sound fall 1.0"});
        engine().destroy_now(apple.object());
        engine().destroy_now(ground);
    }
}

TEST_F(FallingFruitTest, AFallingPlainFruitKnocksDownTheHangingFruitItHits) {
    Fruit<FallingFruitController, tapland::FallingDownPhisics>("Apple", 2);
    auto& pear = Fruit<FallingFruitController, tapland::FallingDownPhisics>("Pear", 0);
    sim.advance_frames(1);
    Tap("Apple");
    sim.advance_ms(2000);
    EXPECT_TRUE(pear.Fallen());
    EXPECT_EQ(Sounds(), (Lines{"sound fall 1.0", "sound fall 1.0"}));
}

TEST_F(FallingFruitTest, ChangeSpriteToNextHangsAPlainFruitBackWithItsNextPicture) {
    auto& apple = Fruit<FallingFruitController, tapland::FallingDownPhisics>("Apple");
    apple.object().add_component<tapland::ChangableSprite>().Sprites = {{"apple"}, {"pear"}};
    Ground("Water");
    sim.advance_frames(1);
    Tap("Apple");
    sim.advance_ms(3000);
    ASSERT_LT(apple.transform().position().y, 3);
    apple.ChangeSpriteToNext();
    EXPECT_FALSE(apple.Fallen());
    EXPECT_EQ(apple.Bounced(), 0);
    EXPECT_EQ(apple.object().parent(), tree);
    EXPECT_EQ(apple.object().get_component<engine::SpriteRenderer>()->sprite().name, "pear");
    sim.advance_ms(2000);
    // Held by its new joint where it started.
    EXPECT_NEAR(apple.transform().position().y, 4, 1e-3);
    EXPECT_NEAR(apple.transform().position().x, 0, 1e-3);
    // And it falls again on the next tap, bouncing from full volume.
    tapAt = -1;
    Tap("Apple");
    sim.advance_ms(5000);
    ExpectFallAndFadingBounces(Sounds(), 2);
}

// A ground trigger switched off and on again around a fallen fruit: every switch-on is a fresh contact.
TEST_F(FallingFruitTest, TheNinthAndLaterGroundContactsOfOneFallAreSilent) {
    auto& plain = Fruit<FallingFruitController, tapland::FallingDownPhisics>("Apple");
    auto& local = Fruit<FallingFruitControllerLocal, tapland::FallingDownPhisicsLocal>("Lime", -3);
    for (engine::Body2D* body :
         {plain.object().get_component<engine::Body2D>(), local.object().get_component<engine::Body2D>()})
        body->set_gravity_scale(0);
    engine::SceneObject& ground = Ground("Water", "FallingGround");
    auto* box = ground.get_component<engine::BoxCollider>();
    box->set_size({6, 3});
    box->set_is_trigger(true);
    box->set_enabled(false);
    sim.advance_frames(1);
    plain.FallDown();
    local.FallDown();
    sim.advance_frames(2);  // the joints break at the next step
    // Down onto the ground, away from the copy that grows back on the tree.
    plain.transform().set_position({-1.5f, -3, 0});
    local.transform().set_position({1.5f, -3, 0});
    sim.advance_frames(2);
    StartTimeline();
    for (int i = 0; i < 12; ++i) {
        // A resting body sleeps and would meet no new shape; a nudge keeps both awake.
        for (auto* fruit : {&plain.object(), &local.object()})
            fruit->get_component<engine::Body2D>()->set_velocity({0, 0.001f});
        box->set_enabled(true);
        sim.advance_frames(2);
        box->set_enabled(false);
        sim.advance_frames(2);
    }
    EXPECT_EQ(plain.Bounced(), 8);
    EXPECT_EQ(local.Bounced(), 8);
    Lines both;
    for (const std::string& line : kEightBounces) both.insert(both.end(), {line, line});
    EXPECT_EQ(Sounds(), both);
}

}  // namespace
}  // namespace props_test
