// The shipped sea holds what its creatures look up, its talkers speak every language, its water
// moves by itself, and its dolphin bounces the sea ball.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/language_enum.h"
#include "creatures/sea/sea_bear_controller.h"

#include "support/simulation.h"

#include "kit/talk/talk_bubble_controller.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// Every test gets a freshly built fixture, so each starts from a newly loaded sea that has run two
// frames, and no tap carries over. At 50 frames a second one frame is 20 ms, which turns the frame
// counts below into time: 150 frames are 3 s and 100 are 2 s.
class SeaContent : public ::testing::Test {
protected:
    SeaContent() : sim(SimulationOptions{.fps = 50, .screen = {2400, 1080}, .load_content = true}) {
        sim.load_scene("GameScene1");
        sim.advance_frames(2);
    }

    Simulation sim;
};

TEST_F(SeaContent, HoldsTheObjectsTheCreaturesLookUp) {
    // EXPECT rather than ASSERT, so one run reports each missing path. The names must match the
    // scene letter for letter, "Colider" included.
    for (const char* path :
         {"Sea/seaBack", "Sea/seaFront", "Sea/seaBuoy", "Sea/ship", "Sea/ship/ShipLifebuoy", "seaDolphin",
          "SeaBall", "seaNemoStartPoint", "seaCrabBoxColiderLeft", "seaCrabBoxColiderRight",
          "SeaChest/FX_StarParticle/Stars", "SeaPemo/FX_HeartParticle/Hearts",
          "SeaPufferReef/FX_BubbleParticle/Bubbles", "SeaBear/textBubble", "SeaBear/shapeSmall"})
        EXPECT_NE(sim.engine().find(path), nullptr) << path;
    // The buoy's flags wait inactive, one of them shown at each dip.
    const engine::Transform& buoy = sim.engine().find("Sea/seaBuoy")->transform();
    for (const char* flag : {"1", "2", "3", "4"}) {
        const engine::Transform* child = buoy.find(flag);
        // Has to stop the test here, because the next check reads through the pointer.
        ASSERT_NE(child, nullptr) << flag;
        EXPECT_FALSE(child->object().active_self()) << flag;
    }
    // The fish that the swimming fish and the loop fish react to carry the engine tag.
    EXPECT_EQ(sim.engine().find("SeaNemo")->tag(), "fish");
    EXPECT_EQ(sim.engine().find("SeaPemo")->tag(), "fish");
    // The swimmers meet their triggers on dynamic bodies that ignore gravity.
    for (const char* swimmer : {"SeaNemo", "SeaCrab"}) {
        const auto* body = sim.engine().find(swimmer)->get_component<engine::Body2D>();
        ASSERT_NE(body, nullptr) << swimmer;
        EXPECT_EQ(body->gravity_scale(), 0) << swimmer;
    }
}

TEST_F(SeaContent, EveryTalkerSpeaksInAllNineLanguages) {
    std::vector<std::string> words;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (const auto* bubble = o.get_component<tapland::TalkBubbleController>())
            words.push_back(bubble->Talks.AudioFileName);
        if (const auto* bear = o.get_component<tapland::SeaBearController>())
            words.push_back(bear->Talks.AudioFileName);
    });
    // The whale, the turtle, the duck, the dolphin, the crab and the bear.
    EXPECT_GE(words.size(), 6u);
    // The count above matters to this loop too: with no talkers found it would run zero times and
    // prove nothing. It is a lower bound, so the sea may gain talkers.
    for (const std::string& word : words) {
        ASSERT_FALSE(word.empty());
        // Relies on the language values running from 0 without gaps and on Italian being the last.
        // A language placed after Italian would not be checked until this bound moves.
        for (int l = 0; l <= static_cast<int>(LanguageEnum::Italian); ++l) {
            const std::string clip = "Talks/" + word + "_" + LanguageSuffix(static_cast<LanguageEnum>(l));
            EXPECT_NE(sim.engine().audio().find(clip), nullptr) << clip;
        }
    }
}

TEST_F(SeaContent, WaterMovesGentlyWithNobodyTapping) {
    const engine::Transform& front = sim.engine().find("Sea/seaFront/Water")->transform();
    // A copy of the starting position, while `front` is a reference and is read anew in each
    // frame.
    const engine::Vec3 start = front.local_position();
    float furthest = 0;
    // Keeps the largest sideways distance from the start over 3 s. The absolute value makes a
    // drift to the left count like one to the right.
    for (int i = 0; i < 150; ++i) {
        sim.advance_frames(1);
        furthest = std::max(furthest, std::abs(front.local_position().x - start.x));
    }
    EXPECT_GT(furthest, 0.2f) << "the waves drift to and fro";
    EXPECT_LT(furthest, 1.0f) << "gently: the band still reaches past every edge";
}

TEST_F(SeaContent, TheDolphinsJumpBouncesTheSeaBall) {
    engine::SceneObject* seaBall = sim.engine().find("SeaBall");
    ASSERT_NE(seaBall, nullptr);
    auto* ball = seaBall->get_component<engine::Body2D>();
    ASSERT_NE(ball, nullptr);
    sim.advance_ms(1000);  // settled on the water
    // The ball's own settled height is the baseline, so the test doesn't depend on where the water
    // lies. The velocity check below confirms that it really is at rest.
    const float resting = ball->position().y;
    EXPECT_NEAR(ball->velocity().y, 0, 0.05f);
    // Marks where the trace ends before the tap, so that sounds played while the ball settled are
    // not counted.
    const std::size_t before = sim.trace().size();
    sim.tap_object("seaDolphin");
    float highest = resting;
    for (int i = 0; i < 100; ++i) {
        sim.advance_frames(1);
        highest = std::max(highest, ball->position().y);
    }
    EXPECT_GT(highest, resting + 0.5f) << "the jump kicks the ball up";
    int bounces = 0;
    for (std::size_t i = before; i < sim.trace().size(); ++i)
        if (sim.trace()[i].value("kind", "") == "sound" &&
            sim.trace()[i].value("clip", "") == "Sounds/bounce")
            ++bounces;
    // Exactly one: a kick that played its sound again on a repeated contact within the 2 s would
    // give 2 and fail.
    EXPECT_EQ(bounces, 1) << "one bounce, one sound";
}

}  // namespace
