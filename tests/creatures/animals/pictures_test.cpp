// Members that hide and show pictures of their children: the snake's open eye and the fox's two poses.

#include "engine/graphics/sprite_renderer.h"

#include "creatures/animals/ice_fox_controller.h"
#include "creatures/animals/snake_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

// Builds a picture with another one below it, so that Shown can check both. "Shine" is the first
// child, which is where Shown looks for it.
engine::SpriteRenderer& Picture(engine::SceneObject& parent, const std::string& name) {
    engine::SceneObject& child = parent.create_child(name);
    child.create_child("Shine").add_component<engine::SpriteRenderer>();
    return child.add_component<engine::SpriteRenderer>();
}

bool Shown(engine::SpriteRenderer& renderer) {
    // The pictures below switch with their parent.
    auto* below = renderer.object().children()[0]->get_component<engine::SpriteRenderer>();
    // Does not stop the test when it fails, so the caller still gets the parent's state. A picture
    // that switches without its child is reported under its name.
    EXPECT_EQ(below->enabled(), renderer.enabled()) << renderer.object().name();
    return renderer.enabled();
}

TEST_F(AnimalTest, SnakeHidesItsOpenEyeForTheWholeReaction) {
    auto& snake = Animal<tapland::SnakeController>("Snake");
    engine::SpriteRenderer& eye = Picture(snake.object(), "SnakeEyeOpen");
    // Longer than the 3400 ms timer, so the eye must stay hidden for the full 4000 ms of the
    // sound.
    snake.OnClickSound = Clip("hiss", 4.0);
    sim.advance_frames(1);

    Tap("Snake");
    EXPECT_FALSE(Shown(eye));
    sim.advance_ms(3980);
    EXPECT_FALSE(Shown(eye)) << "the sound outlasts the 3400 ms timer";
    sim.advance_ms(20);
    EXPECT_TRUE(Shown(eye));
    EXPECT_EQ(Timeline(), (Lines{"0 Snake Main", "0 sound hiss 1.0", "4000 Snake Empty"}));
}

TEST_F(AnimalTest, SnakeWithAShortSoundRestsAfter3400Ms) {
    auto& snake = Animal<tapland::SnakeController>("Snake");
    // Now the timer is the longer one. The snake has no eye child here, and its reaction plays all
    // the same.
    snake.OnClickSound = Clip("hiss", 1.0);
    sim.advance_frames(1);
    Tap("Snake");
    sim.advance_ms(4000);
    EXPECT_EQ(Timeline(), (Lines{"0 Snake Main", "0 sound hiss 1.0", "3400 Snake Empty"}));
}

TEST_F(AnimalTest, FoxShowsItsSecondPoseFor4000Ms) {
    auto& fox = Animal<tapland::iceFoxController>("Fox");
    engine::SpriteRenderer& rest = Picture(fox.object(), "iceFox1");
    engine::SpriteRenderer& call = Picture(fox.object(), "iceFox2");
    fox.OnClickSound = Clip("yip", 6.0);
    sim.advance_frames(1);
    // Both pictures were added visible; by the end of the first frame the second pose is hidden.
    EXPECT_TRUE(Shown(rest));
    EXPECT_FALSE(Shown(call)) << "one pose at rest";

    Tap("Fox");
    EXPECT_FALSE(Shown(rest));
    EXPECT_TRUE(Shown(call));
    // Both poses swap back at 4000 ms, in the same step, although the yip would go on until 6000
    // ms.
    sim.advance_ms(3980);
    EXPECT_TRUE(Shown(call));
    sim.advance_ms(20);
    EXPECT_TRUE(Shown(rest));
    EXPECT_FALSE(Shown(call));
    EXPECT_FALSE(fox.IsRunning) << "the call is never waited for";
    // The fox changes pictures and no animator state, so the sound is the timeline's single line.
    EXPECT_EQ(Timeline(), (Lines{"0 sound yip 1.0"}));
}

}  // namespace
}  // namespace animals_test
