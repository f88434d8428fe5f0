// Worms and snails on the virtual clock: the pop, the crawl, the turn, the shell and the hurried leave.

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/circle_collider.h"

#include "creatures/animals/animal_fixture.h"
#include "creatures/crawlers/snail_controller.h"
#include "creatures/crawlers/worm_controller.h"

#include "kit/responders/destroyable.h"

namespace animals_test {
namespace {

// Adds crawlers to the animal fixture, along with a controller that has the shell state "Hide".
// Tests press and lift in separate steps because crawlers react to the finger coming down.
class CrawlerTest : public AnimalTest {
protected:
    CrawlerTest() { AddController("Crawler", {"Empty", "Main", "Hide"}); }

    template <class T>
    T& Crawler(const std::string& name, engine::Vec3 at = {}) {
        // The crawler is added last, when the sprite, body, collider, animator and Destroyable it
        // works with are already on the object. Its clips are assigned before the first frame, in
        // which the pop plays.
        engine::SceneObject& object = sim.make_object(name, at);
        object.add_component<engine::SpriteRenderer>();
        auto& body = object.add_component<engine::Body2D>();
        // Without gravity, and with a trigger collider that pushes nothing, the velocity stays
        // what the crawler sets.
        body.set_gravity_scale(0);
        object.add_component<engine::CircleCollider>().set_is_trigger(true);
        object.add_component<engine::Animator>().set_controller({"Crawler"});
        object.add_component<tapland::Destroyable>();
        T& crawler = object.add_component<T>();
        crawler.PopSound = Clip("pop", 0.1);
        crawler.OnClickSound = Clip("touch", 0.3);
        // Zero is taken before the first two frames, so what happens in the very first one stands
        // at 20 ms.
        tapAt = sim.now_ms();
        sim.advance_frames(2);
        return crawler;
    }
    // A finger coming down on the crawler and staying there.
    void PressOn(const std::string& name) { sim.touch_down(1, sim.screen_point_of(name)); }
    void Lift(const std::string& name) { sim.touch_up(1, sim.screen_point_of(name)); }
    static float VelocityX(const engine::Component& c) {
        return c.object().get_component<engine::Body2D>()->velocity().x;
    }
    static bool Mirrored(const engine::Component& c) {
        return c.object().get_component<engine::SpriteRenderer>()->flip_x();
    }
};

// Each press reverses the worm, so the second one brings it back to the left, unmirrored. Speeds
// are read without extra frames between, so the turn has to be immediate.
TEST_F(CrawlerTest, AWormPopsInCrawlsLeftAndTurnsWhenAFingerComesDown) {
    auto& worm = Crawler<tapland::WormController>("W");
    EXPECT_FLOAT_EQ(VelocityX(worm), -0.5f);
    PressOn("W");
    EXPECT_FLOAT_EQ(VelocityX(worm), 0.5f) << "the finger coming down is enough";
    EXPECT_TRUE(Mirrored(worm));
    Lift("W");
    EXPECT_FLOAT_EQ(VelocityX(worm), 0.5f) << "lifting does nothing more";
    PressOn("W");
    Lift("W");
    EXPECT_FLOAT_EQ(VelocityX(worm), -0.5f);
    EXPECT_FALSE(Mirrored(worm));
    const Lines timeline = Timeline();
    EXPECT_NE(std::find(timeline.begin(), timeline.end(), "20 sound pop 1.0"), timeline.end())
        << "a pop as it comes";
    EXPECT_NE(std::find(timeline.begin(), timeline.end(), "20 W Main"), timeline.end());
    // Only the number of touch sounds is checked: two presses give two, and the lifts add none.
    EXPECT_EQ(
        std::count_if(timeline.begin(), timeline.end(),
                      [](const std::string& line) { return line.find("sound touch") != std::string::npos; }),
        2);
}

TEST_F(CrawlerTest, AWormThatLeavesTheViewIsDestroyed) {
    auto& worm = Crawler<tapland::WormController>("W", {-8.85f, 0, 0});
    // Watches the object without keeping it alive; the worm reference itself must not be used once
    // the clock has moved on.
    engine::Ref<engine::SceneObject> object(worm.object());
    // Four seconds at 0.5 take the worm 2 units, from -8.85 to -10.85, which is well out of view.
    sim.advance_ms(4000);  // 0.5 units a second carries its picture past the left edge (x -8.89)
    EXPECT_FALSE(object) << "gone once no camera sees it";
}

TEST_F(CrawlerTest, ASnailHidesForThreeSecondsAndComesOutTheOtherWay) {
    auto& snail = Crawler<tapland::SnailController>("S");
    snail.WhenHiddenSound = Clip("knock", 0.1);
    PressOn("S");
    Lift("S");
    EXPECT_TRUE(snail.IsHidden());
    EXPECT_FLOAT_EQ(VelocityX(snail), 0);
    // The second touch comes about 1000 ms into the hiding. Had it started the three seconds
    // again, the snail would still be inside after the 2100 ms that follow.
    sim.advance_ms(1000);
    PressOn("S");
    Lift("S");
    EXPECT_TRUE(snail.IsHidden()) << "a touch in the shell does not lengthen the three seconds";
    sim.advance_ms(2100);
    EXPECT_FALSE(snail.IsHidden());
    EXPECT_FLOAT_EQ(VelocityX(snail), 0.5f);
    EXPECT_TRUE(Mirrored(snail));
    const Lines t = Timeline();
    // Gives the time of the first line containing the text, or -1 if there is none; std::stol
    // reads the leading milliseconds and stops at the space.
    auto at = [&](const std::string& what) {
        for (const auto& line : t)
            if (line.find(what) != std::string::npos) return std::stol(line);
        return -1L;
    };
    EXPECT_GE(at("sound touch"), 0);
    EXPECT_EQ(at("S Hide"), at("sound touch"));
    EXPECT_GT(at("sound knock"), at("S Hide"));
    // Runs on to the last match on purpose: the first "S Main" belongs to the snail's arrival, the
    // last to its coming out.
    long mainAgain = -1;
    for (const auto& line : t)
        if (line.find("S Main") != std::string::npos) mainAgain = std::stol(line);
    EXPECT_EQ(mainAgain - at("S Hide"), 3000) << "out of the shell three seconds later";
}

TEST_F(CrawlerTest, ARetiredSnailHurriesOffAndIsGoneEightSecondsLater) {
    auto& snail = Crawler<tapland::SnailController>("S");
    engine::Ref<engine::SceneObject> object(snail.object());
    // Used through the interface its dispatcher works with, so the test covers what a dispatcher
    // would see.
    tapland::IDestroyable& destroyable = snail;
    EXPECT_FALSE(destroyable.DestroyInProgress());
    destroyable.Destroy().detach();
    EXPECT_TRUE(destroyable.DestroyInProgress()) << "its dispatcher must not ask again";
    // Ten times the crawling speed, and set at once by the call.
    EXPECT_FLOAT_EQ(VelocityX(snail), -5.0f);
    // At 5 units a second the snail is almost 40 units away by now, far out of view, yet it still
    // exists; a worm would be gone. The next 200 ms carry the clock over the eight seconds.
    sim.advance_ms(7900);
    EXPECT_TRUE(object) << "a snail out of view stays until its time is up";
    sim.advance_ms(200);
    EXPECT_FALSE(object);
}

TEST_F(CrawlerTest, ASnailThatMayNotHideTurnsLikeAWorm) {
    auto& snail = Crawler<tapland::SnailController>("S");
    // Set after the snail has already started, so the flag has to be read when the touch comes.
    snail.HideOnClick = false;
    PressOn("S");
    Lift("S");
    EXPECT_FALSE(snail.IsHidden());
    EXPECT_FLOAT_EQ(VelocityX(snail), 0.5f);
    EXPECT_TRUE(Mirrored(snail));
}

}  // namespace
}  // namespace animals_test
