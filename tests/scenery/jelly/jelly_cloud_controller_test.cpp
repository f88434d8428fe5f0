/*
 * Tests a soft cloud that is squeezed by a held finger, rains or thunders on a tap, and follows a
 * drag sideways. The fixture builds the cloud with its hooks paused, adds a centre and two rim
 * points as separate objects found by name, then wakes them all; most tests run one more frame so
 * that the controller can collect the points. A touch starts pulling the rim points to the centre,
 * and what follows depends on how it goes on: holding ends in a burst and a return, lifting early
 * brings weather, and dragging freezes the squeeze. Results are read from point positions, the
 * mesh's visibility and the timeline of animation states and sounds.
 */
#include "scenery/jelly/jelly_cloud_controller.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/circle_collider.h"
#include "engine/softbody/soft_body.h"

#include "kit/talk/creature_fixture.h"

namespace tapland::testing {
namespace {

using engine::Body2D;
using engine::Vec2;

// The states loop, so the cloud stays in one until the controller switches it. A switch appears in
// the timeline as the object's name and the state's name, such as "Cloud Rain".
inline constexpr const char* kCloudController = R"({"defaultState": "Empty", "states": [
    {"name": "Empty", "loop": true, "length": 1},
    {"name": "Rain", "loop": true, "length": 1},
    {"name": "Thunders", "loop": true, "length": 1},
    {"name": "Appear", "loop": true, "length": 1}]})";

// 0.6 / 1.206 of the way per 20 ms step: the 101st piece passes the end, the step after it arrives.
constexpr float kSecondRimDistance = 1.206f;

// A cloud "Cloud" at the origin with plain kinematic reference points, 20 ms frames (one physics
// step each) and burst particles that live 1 s.
class JellyCloudTest : public CreatureFixture {
protected:
    // The clip lengths set the length of the weather: rain lasts as long as its 2 s sound, and
    // thunder 1.5 s longer than its 1 s sound.
    JellyCloudTest() {
        engine().animations().add(
            engine::parse_controller(nlohmann::json::parse(kCloudController), "cloud.json", "Cloud"));
        AddClip("Sounds/rain", 2.0);
        AddClip("Sounds/thunder", 1.0);
    }

    // Wakes the cloud first and then its points, after the pause in Build has ended. Points that a
    // test left out are skipped.
    JellyCloudController& MakeCloud(const std::function<void(JellyCloudController&)>& setUp = {},
                                    bool withPoints = true) {
        JellyCloudController& controller = Build(setUp, withPoints);
        engine().wake(controller.object());
        for (const char* name : {"Cloud Central Ref Point", "Cloud Ref Point 0", "Cloud Ref Point 1"})
            if (engine::SceneObject* point = engine().find(name)) engine().wake(*point);
        return controller;
    }
    // Fields are set before the creation hooks run.
    JellyCloudController& Build(const std::function<void(JellyCloudController&)>& setUp, bool withPoints) {
        // Holds back the creation hooks until this function returns, so the components first see
        // the object with its fields set and its children in place.
        engine::Engine::BuildPause pause(engine());
        engine::SceneObject& cloud = sim.make_object("Cloud");
        cloud.add_component<engine::BoxCollider>().set_size({3, 2});
        mesh = &cloud.add_component<engine::MeshRenderer>();
        cloud.add_component<engine::Animator>().set_controller({"Cloud"});
        auto& controller = cloud.add_component<JellyCloudController>();
        // This is the highest rim index, not a count: 1 stands for the points 0 and 1, which with
        // the centre makes three bodies.
        controller.JellyPointsNumber = 1;
        controller.ThudnersEnabled = true;
        controller.RainEnabled = true;
        controller.ThunderSound = {"Sounds/thunder"};
        controller.RainSound = {"Sounds/rain"};
        // Runs after the defaults, so a test can override any of them, and before the children are
        // made.
        if (setUp) setUp(controller);
        engine::SceneObject& burst = cloud.create_child("Cloud Particle Explosion");
        particles = &burst.add_component<engine::ParticleSystem>();
        // With this off, the plays in the trace are bursts and not the start of the scene.
        particles->play_on_awake = false;
        particles->looping = false;
        particles->start_lifetime = 1.0f;
        for (const char* name : {"Rain", "Thunder"}) cloud.create_child(name).set_active(false);
        if (withPoints) {
            MakePoint("Cloud Central Ref Point", {0, 0});
            MakePoint("Cloud Ref Point 0", {0, -0.9f});
            MakePoint("Cloud Ref Point 1", {kSecondRimDistance, 0});
        }
        return controller;
    }
    Body2D& MakePoint(const std::string& name, Vec2 at) {
        auto& body = sim.make_object(name, {at.x, at.y, 0}).add_component<Body2D>();
        // A kinematic body ignores gravity and forces, so a point stays exactly where the
        // controller put it and positions can be compared without tolerance. It also means that a
        // squeezed point does not spring back.
        body.set_type(engine::BodyType::Kinematic);
        return body;
    }
    // The named point must exist and have a body, since neither lookup is checked.
    Body2D& Point(const std::string& name) { return *engine().find(name)->get_component<Body2D>(); }
    // Where the cloud last put a point (its body takes it up at the next physics step).
    Vec2 At(const std::string& name) {
        engine::Vec3 p = engine().find(name)->transform().position();
        return {p.x, p.y};
    }
    engine::SceneObject& Child(const char* name) {
        // Searches the cloud's direct children, whether active or not, and throws on a wrong name
        // so that a test fails there.
        for (const auto& child : engine().find("Cloud")->children())
            if (child->name() == name) return *child;
        throw std::runtime_error("no child");
    }
    // Worked out afresh on each call, so it follows a cloud that has moved.
    Vec2 CloudPoint() { return sim.screen_point_of("Cloud"); }
    // Holds finger 0 on the cloud until `frames` frames after the touch-down frame.
    void Hold(int frames) {
        sim.touch_down(0, CloudPoint());
        sim.advance_frames(frames);
    }
    int ParticlePlays() const {
        int plays = 0;
        for (const auto& line : sim.trace_of("particles")) plays += line["op"] == "play" ? 1 : 0;
        return plays;
    }

    engine::MeshRenderer* mesh = nullptr;
    engine::ParticleSystem* particles = nullptr;
};

TEST_F(JellyCloudTest, FindsTheCentreAndTheRimPointsByName) {
    JellyCloudController& cloud = MakeCloud();
    // Waking alone does not collect the points; that takes the first frame.
    EXPECT_FALSE(cloud.IsInitialized());
    sim.advance_frames(1);
    ASSERT_TRUE(cloud.IsInitialized());
    ASSERT_EQ(cloud.PointsRigids.size(), 3u);
    EXPECT_EQ(cloud.PointsRigids[0].get(), &Point("Cloud Central Ref Point"));
    EXPECT_EQ(cloud.PointsRigids[1].get(), &Point("Cloud Ref Point 0"));
    EXPECT_EQ(cloud.PointsRigids[2].get(), &Point("Cloud Ref Point 1"));
    // Rain and thunder hang at the first rim point.
    EXPECT_EQ(Child("Rain").transform().position(), (engine::Vec3{0, -0.9f, 0}));
}

TEST_F(JellyCloudTest, MissingPointsAreSkippedAndAMissingCentreIsWaitedFor) {
    JellyCloudController& cloud = MakeCloud([](JellyCloudController& c) { c.JellyPointsNumber = 3; }, false);
    MakePoint("Cloud Ref Point 0", {0, -1});
    sim.make_object("Cloud Ref Point 2", {1, 0, 0}).add_component<Body2D>();
    sim.make_object("Cloud Ref Point 3", {-1, 0, 0});  // no body
    // The centre is still absent, so even the rim points that exist are not collected yet.
    sim.advance_frames(3);
    EXPECT_FALSE(cloud.IsInitialized());
    EXPECT_TRUE(cloud.PointsRigids.empty());

    MakePoint("Cloud Central Ref Point", {0, 0});
    sim.advance_frames(1);
    ASSERT_TRUE(cloud.IsInitialized());
    // Of the indices 0 to 3, point 1 does not exist and point 3 has no body. The list closes up
    // over them: centre, 0, 2.
    ASSERT_EQ(cloud.PointsRigids.size(), 3u);
    EXPECT_EQ(cloud.PointsRigids[1].get(), &Point("Cloud Ref Point 0"));
    EXPECT_EQ(cloud.PointsRigids[2].get(), &Point("Cloud Ref Point 2"));
}

TEST_F(JellyCloudTest, AHeldFingerBurstsTheCloudWhenTheSecondRimPointArrivesAndItComesBack) {
    MakeCloud();
    sim.advance_frames(1);
    // The touch-down frame moves the first piece, so 100 pieces are done here. At 0.012 units a
    // piece they cover 1.2 of the 1.206 units.
    Hold(99);
    EXPECT_GT(At("Cloud Ref Point 1").x, 0) << "one piece short of the centre";
    sim.advance_frames(1);
    EXPECT_EQ(At("Cloud Ref Point 1"), (Vec2{0, 0}));
    EXPECT_TRUE(mesh->enabled()) << "arrival is the step after the last piece";
    sim.advance_frames(1);
    EXPECT_FALSE(mesh->enabled());
    EXPECT_EQ(At("Cloud Ref Point 1"), (Vec2{0, 0}));
    EXPECT_EQ(ParticlePlays(), 1);
    const std::int64_t burst = sim.now_ms();
    // The first rim point, 0.9 away, got there first.
    EXPECT_EQ(At("Cloud Ref Point 0"), (Vec2{0, 0}));

    sim.touch_up(0, CloudPoint());
    // Particles' lifetime (1 s), then 3 s away, then "Appear" for 450 ms.
    sim.advance_ms(4000 - 20 - (sim.now_ms() - burst));
    EXPECT_FALSE(mesh->enabled());
    sim.advance_frames(1);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_EQ(Timeline(burst), (std::vector<std::string>{std::to_string(burst + 4000) + " Cloud Appear"}));
    sim.advance_ms(500);
    // "Appear" lasts 450 ms, but the change happens on a frame: the first 20 ms frame at or after
    // 4450 is 4460.
    EXPECT_EQ(Timeline(burst).back(), std::to_string(burst + 4460) + " Cloud Empty");
    EXPECT_NE(engine().find("Cloud"), nullptr);
}

TEST_F(JellyCloudTest, WithoutAppearAfterExplodeTheCloudIsGoneOnceItsParticlesAre) {
    MakeCloud([](JellyCloudController& c) { c.AppearAfterExplode = false; });
    sim.advance_frames(1);
    Hold(101);
    ASSERT_FALSE(mesh->enabled());
    // One frame short of the particles' lifetime of 1 s. The cloud has to outlive its particles,
    // so it is removed at 1000 ms and not at the burst.
    sim.advance_ms(980);
    EXPECT_NE(engine().find("Cloud"), nullptr);
    sim.advance_frames(1);
    EXPECT_EQ(engine().find("Cloud"), nullptr);
}

TEST_F(JellyCloudTest, WithoutExplodeOnSqueezeTheSqueezeOnlyPullsThePointsIn) {
    JellyCloudController& cloud = MakeCloud([](JellyCloudController& c) { c.ExplodeOnSqueeze = false; });
    sim.advance_frames(1);
    // Well past the 101 frames that end in a burst in the other tests, so the points have arrived
    // and nothing followed.
    Hold(150);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_FALSE(cloud.ExplosionIsRunning());
    EXPECT_EQ(At("Cloud Ref Point 1"), (Vec2{0, 0}));
}

TEST_F(JellyCloudTest, AQuickTapRainsOrThundersAndStopsTheSqueezeWithoutABurst) {
    JellyCloudController& cloud = MakeCloud();
    sim.advance_frames(1);
    sim.tap(CloudPoint());
    // With both kinds of weather enabled, any draw brings one of them, so this holds whatever
    // number came up.
    EXPECT_TRUE(cloud.FaceAnimIsOn());
    const float left = At("Cloud Ref Point 1").x;
    EXPECT_LT(left, kSecondRimDistance) << "the squeeze began";
    sim.advance_ms(3000);
    EXPECT_EQ(At("Cloud Ref Point 1").x, left) << "and stopped at the touch's end";
    EXPECT_TRUE(mesh->enabled());
    EXPECT_EQ(ParticlePlays(), 0);
}

// One setting of the two flags. The last two fields say whether that weather must turn up at least
// once in twelve taps or not at all.
struct EnableCase {
    const char* name;
    bool thunders;
    bool rain;
    bool anyRain;
    bool anyThunder;
};

TEST_F(JellyCloudTest, TheEnableFlagsDecideWhatATapMayDo) {
    const EnableCase cases[] = {
        {"rain only: every tap rains", false, true, true, false},
        {"thunder only: even draws thunder, odd ones nothing", true, false, false, true},
        {"neither: taps only squeeze", false, false, false, false},
    };
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(c.name);
        JellyCloudController& cloud = MakeCloud([&](JellyCloudController& j) {
            j.ThudnersEnabled = c.thunders;
            j.RainEnabled = c.rain;
            // Without sounds the weather is shorter: thunder keeps just its extra 1.5 s, so the
            // 1600 ms wait after a tap outlasts it.
            j.ThunderSound = {};
            j.RainSound = {};
        });
        sim.advance_frames(1);
        int rains = 0, thunders = 0, idle = 0;
        for (int i = 0; i < 12; ++i) {
            // Taken before the tap, so the timeline read from here holds the lines of this tap and
            // none from earlier ones.
            const std::int64_t t = sim.now_ms();
            sim.tap(CloudPoint());
            bool rained = false, thundered = false;
            for (const std::string& line : Timeline(t)) {
                rained |= line.find("Cloud Rain") != std::string::npos;
                thundered |= line.find("Cloud Thunders") != std::string::npos;
            }
            rains += rained;
            thunders += thundered;
            idle += !rained && !thundered;
            sim.advance_ms(1600);
            EXPECT_FALSE(cloud.FaceAnimIsOn());
        }
        EXPECT_EQ(rains > 0, c.anyRain);
        EXPECT_EQ(thunders > 0, c.anyThunder);
        if (c.rain) {
            EXPECT_EQ(idle, 0);
        }
        if (!c.rain && !c.thunders) {
            EXPECT_EQ(idle, 12);
        }
        if (c.thunders && !c.rain) {
            EXPECT_GT(idle, 0) << "odd draws do nothing";
        }
        // The points are objects of their own and do not go with the cloud. Left behind, they
        // would share their names with those of the next case, and the lookup by name could return
        // the old ones.
        engine().destroy_now(cloud.object());
        for (const char* name : {"Cloud Central Ref Point", "Cloud Ref Point 0", "Cloud Ref Point 1"})
            engine().destroy_now(*engine().find(name));
    }
}

TEST_F(JellyCloudTest, BothEnabledATapThundersOnAnEvenDrawFromOneToNineAndRainsOtherwise) {
    MakeCloud([](JellyCloudController& j) {
        j.ThunderSound = {};
        j.RainSound = {};
    });
    sim.advance_frames(1);
    // Seeded after the first frame, so that draws made during start-up cannot put the game out of
    // step with the mirror.
    engine::host_as<engine::SceneHost>(engine()).random().seed(7);
    // The same draws, made beside the game from a source seeded alike: one fresh generator a tap.
    engine::Random mirror(7);
    const int taps = 45;
    int thunders = 0;
    for (int i = 0; i < taps; ++i) {
        std::mt19937 generator = mirror.make_generator();
        // One to nine holds four even numbers and five odd ones, so rain is slightly more likely.
        // A draw of 4 thunders and a draw of 7 rains.
        const int draw = std::uniform_int_distribution<int>(1, 9)(generator);
        const std::int64_t t = sim.now_ms();
        sim.tap(CloudPoint());
        const std::vector<std::string> lines = Timeline(t);
        ASSERT_FALSE(lines.empty());
        const bool thundered = lines.front().find("Cloud Thunders") != std::string::npos;
        EXPECT_EQ(thundered, draw % 2 == 0) << "tap " << i << " drew " << draw;
        thunders += thundered;
        // Lets the weather end before the next tap. A tap during weather brings no new weather,
        // and the mirror's draw would then have nothing to match.
        sim.advance_ms(1600);
    }
    EXPECT_GT(thunders, 0);
    EXPECT_LT(thunders, taps);
}

TEST_F(JellyCloudTest, ATapDuringThunderSqueezesButBringsNoNewWeather) {
    JellyCloudController& cloud = MakeCloud([](JellyCloudController& j) { j.RainEnabled = false; });
    sim.advance_frames(1);
    // Tap until a draw thunders (odd draws do nothing).
    for (int i = 0; i < 40 && !cloud.FaceAnimIsOn(); ++i) {
        sim.tap(CloudPoint());
        // Time passes only after a tap that did nothing, so that the moment noted below is still
        // the start of the thunder.
        if (!cloud.FaceAnimIsOn()) sim.advance_ms(100);
    }
    ASSERT_TRUE(cloud.FaceAnimIsOn());
    const std::int64_t t = sim.now_ms();
    // Half a second into 2.5 s of thunder, so the next tap falls well inside it.
    sim.advance_ms(500);
    const float before = At("Cloud Ref Point 1").x;
    sim.tap(CloudPoint());
    EXPECT_LT(At("Cloud Ref Point 1").x, before) << "a brief squeeze";
    // Thunder: its 1 s sound and 1.5 s more, then "Empty" and nothing else.
    sim.advance_ms(3000);
    // Reaches back over the 40 ms tap that started the thunder. A second weather would add lines,
    // so exactly three shows that the later tap brought none.
    std::vector<std::string> lines = Timeline(t - 40);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("Cloud Thunders"), std::string::npos);
    EXPECT_NE(lines[1].find("sound Sounds/thunder"), std::string::npos);
    EXPECT_NE(lines[2].find("Cloud Empty"), std::string::npos);
    EXPECT_FALSE(cloud.FaceAnimIsOn());
    EXPECT_FALSE(Child("Thunder").active_self());
}

TEST_F(JellyCloudTest, RainShowsItsChildForTheLengthOfTheRainSound) {
    JellyCloudController& cloud = MakeCloud([](JellyCloudController& j) { j.ThudnersEnabled = false; });
    sim.advance_frames(1);
    const std::int64_t t = sim.now_ms();
    sim.tap(CloudPoint());
    EXPECT_TRUE(Child("Rain").active_self());
    // A tap takes two frames, and the weather starts when the finger lifts, not when it lands.
    const std::int64_t up = t + 40;
    EXPECT_EQ(Timeline(t), (std::vector<std::string>{std::to_string(up) + " Cloud Rain",
                                                     std::to_string(up) + " sound Sounds/rain"}));
    // Checks both sides of the end: still raining at 1980 ms, over one frame later at 2000 ms, the
    // length of the sound.
    sim.advance_ms(1980);
    EXPECT_TRUE(cloud.FaceAnimIsOn());
    sim.advance_frames(1);
    EXPECT_FALSE(cloud.FaceAnimIsOn());
    EXPECT_FALSE(Child("Rain").active_self());
    EXPECT_EQ(Timeline(t).back(), std::to_string(up + 2000) + " Cloud Empty");
}

TEST_F(JellyCloudTest, ADragThatStartsOnTheCloudMovesItSidewaysOnly) {
    JellyCloudController& cloud = MakeCloud();
    sim.advance_frames(1);
    const Vec2 start = CloudPoint();
    sim.touch_down(0, start);
    // Ends 144 px to the right and 96 px up. The upward part would be 1.33 units if the cloud
    // followed it.
    for (int i = 1; i <= 12; ++i) sim.touch_move(0, start + Vec2{12.0f * i, 8.0f * i});
    sim.advance_frames(2);
    EXPECT_TRUE(cloud.IsSwipe);
    // 144 px at 72 px a unit: two units to the right, none up.
    const Vec2 centre = At("Cloud Central Ref Point");
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_EQ(centre.y, 0);
    // The tolerance leaves room for the short squeeze between touch-down and the moment the
    // movement counts as a drag.
    EXPECT_NEAR(At("Cloud Ref Point 0").y, -0.9f, 0.1f);
    const Vec2 rim = At("Cloud Ref Point 1");
    sim.touch_up(0, start + Vec2{144, 96});
    EXPECT_FALSE(cloud.IsSwipe);
    sim.advance_ms(3000);
    EXPECT_EQ(At("Cloud Ref Point 1"), rim) << "the drag's end also stopped the squeeze";
    EXPECT_FALSE(cloud.FaceAnimIsOn()) << "a drag is not a tap";
    EXPECT_TRUE(mesh->enabled());
}

// A finger that slides off the glass leaves the cloud whole at the edge of the view.
TEST_F(JellyCloudTest, ADragOffTheScreenStopsTheCloudAtTheEdge) {
    MakeCloud();
    sim.advance_frames(1);
    const Vec2 start = CloudPoint();
    sim.touch_down(0, start);
    // Ends 1200 px, or 16.7 units, to the right, while the edge of the view is about 8.9 units
    // from the middle.
    for (int i = 1; i <= 20; ++i) sim.touch_move(0, start + Vec2{60.0f * i, 0});
    sim.advance_frames(2);
    float rightmost = -1e9f;
    for (const char* name : {"Cloud Central Ref Point", "Cloud Ref Point 0", "Cloud Ref Point 1"})
        rightmost = std::max(rightmost, At(name).x);
    const engine::Bounds2 view = sim.engine().main_camera()->world_view();
    EXPECT_LE(rightmost, view.max.x + 1e-3f);
    EXPECT_GT(At("Cloud Central Ref Point").x, 4) << "it still followed the finger to the edge";
    sim.touch_up(0, start + Vec2{1200, 0});
}

// Its touch area is wider than its points (and far wider once a squeeze pulls them in): the whole
// area stays on screen, or the cloud stops with half of itself beyond the edge.
TEST_F(JellyCloudTest, ADragOffTheScreenKeepsTheCloudsWholeWidthInView) {
    MakeCloud();
    sim.advance_frames(1);
    const Vec2 start = CloudPoint();
    sim.touch_down(0, start);
    for (int i = 1; i <= 20; ++i) sim.touch_move(0, start + Vec2{-60.0f * i, 0});
    sim.advance_frames(2);
    const engine::Bounds2 view = sim.engine().main_camera()->world_view();
    // Half of the 3 unit wide touch area has to fit between the centre and the edge. With the edge
    // near -8.9, the centre stops at about -7.4.
    EXPECT_GE(At("Cloud Central Ref Point").x, view.min.x + 1.5f - 1e-3f);
    sim.touch_up(0, start + Vec2{-1200, 0});
}

// The real soft body's rim points are springy and lag a fast drag: a finger flung from one side of
// the screen to beyond the other left them so far behind that the cloud seemed wider than the view,
// and it was let slide off the edge, out of reach for good.
TEST_F(JellyCloudTest, AFlungDragLeavesTheSoftCloudsTouchAreaInView) {
    JellyCloudController& cloud = MakeCloud(
        [](JellyCloudController& c) {
            c.JellyPointsNumber = 7;
            // Starts near the right edge: the touch area reaches to 8.8 and the view to about 8.9,
            // so the fling crosses almost the whole screen.
            c.object().transform().set_position({7.3f, 0, 0});
            auto& soft = c.object().add_component<engine::SoftBody>();
            soft.opposite_pairs = true;
        },
        false);
    // The soft body supplies the points here, which is why the fixture adds none. The nine bodies
    // are the centre and the rim points 0 to 7.
    sim.advance_frames(2);
    ASSERT_EQ(cloud.PointsRigids.size(), 9u);
    const engine::Bounds2 view = sim.engine().main_camera()->world_view();
    const Vec2 start = CloudPoint();
    sim.touch_down(0, start);
    sim.advance_frames(1);
    // Off the left edge in one jump, on beyond it a frame at a time, and lifted while the rim lags.
    for (int i = 0; i < 3; ++i) {
        sim.touch_move(0, {-40.0f * static_cast<float>(i + 1), start.y});
        sim.advance_frames(1);
    }
    sim.touch_up(0, {-120, start.y});
    // Gives the springy rim time to catch up, so the check sees where the cloud comes to rest.
    sim.advance_ms(2000);
    const engine::Bounds2 area = engine().find("Cloud")->get_component<engine::BoxCollider>()->world_bounds();
    EXPECT_GE(area.min.x, view.min.x - 1e-3f);
    // The touch area is 3 units wide, so its right side may be at most half a unit further in than
    // a cloud resting against the edge.
    EXPECT_LT(area.max.x, view.min.x + 3.5f) << "it still followed the finger to the edge";
}

TEST_F(JellyCloudTest, ADragThatStartsBesideTheCloudLeavesItAlone) {
    JellyCloudController& cloud = MakeCloud();
    sim.advance_frames(1);
    // 300 px is 4.2 units, well outside the touch area's half width of 1.5. The swipe ends on the
    // cloud, which shows that its starting point decides.
    const Vec2 beside = CloudPoint() + Vec2{-300, 0};
    sim.swipe(beside, CloudPoint(), 0.3);
    sim.advance_frames(2);
    EXPECT_FALSE(cloud.IsSwipe);
    EXPECT_EQ(At("Cloud Central Ref Point"), (Vec2{0, 0}));
    // Unchanged to the last digit, so the finger's arrival did not start a squeeze either.
    EXPECT_EQ(At("Cloud Ref Point 1"), (Vec2{kSecondRimDistance, 0}));
}

TEST_F(JellyCloudTest, ADragFreezesASqueezeInProgress) {
    MakeCloud();
    sim.advance_frames(1);
    const Vec2 start = CloudPoint();
    sim.touch_down(0, start);
    for (int i = 0; i < 3; ++i) sim.touch_move(0, start + Vec2{30, 0});
    // Measured from the centre because the drag shifts both points alike; just a squeeze changes
    // the distance between them.
    const float frozen = At("Cloud Ref Point 1").x - At("Cloud Central Ref Point").x;
    for (int i = 0; i < 150; ++i) sim.touch_move(0, start + Vec2{30, 0});
    const float now = At("Cloud Ref Point 1").x - At("Cloud Central Ref Point").x;
    EXPECT_NEAR(now, frozen, 1e-4f);
    EXPECT_TRUE(mesh->enabled()) << "held long enough to burst, but the drag held the squeeze";
}

TEST_F(JellyCloudTest, TheStartDriftRunsOnceEvenWhenStopped) {
    JellyCloudController& cloud = MakeCloud([](JellyCloudController& j) {
        j.MoveOnStartDistanceX = 1.5f;
        j.MoveOnStartSpeed = 0.5f;
    });
    // At 0.5 units a second the whole 1.5 units take 3 s, so after one second the cloud is about
    // 0.5 along.
    sim.advance_ms(1000);
    const float x = At("Cloud Central Ref Point").x;
    EXPECT_GT(x, 0.4f);
    EXPECT_LT(x, 0.6f);
    cloud.StopMoveCloud();
    // Longer than a full drift, so one that resumed or started over would show.
    sim.advance_ms(4000);
    EXPECT_EQ(At("Cloud Central Ref Point").x, x) << "no second drift";
}

TEST_F(JellyCloudTest, TheStartDriftEndsWhereItWasSent) {
    MakeCloud([](JellyCloudController& j) {
        j.MoveOnStartDistanceX = -1.5f;
        j.MoveOnStartSpeed = 0.5f;
    });
    // A little over the 3 s needed. The cloud must end exactly on its target, without a last step
    // carrying it past.
    sim.advance_ms(3200);
    EXPECT_EQ(At("Cloud Central Ref Point"), (Vec2{-1.5f, 0}));
}

TEST_F(JellyCloudTest, ASecondSqueezeWhileAwayDoesNotBurstItAgain) {
    JellyCloudController& cloud = MakeCloud();
    sim.advance_frames(1);
    Hold(101);
    ASSERT_TRUE(cloud.ExplosionIsRunning());
    const std::int64_t burst = sim.now_ms();
    sim.touch_up(0, CloudPoint());
    sim.advance_ms(600);
    // The points sprang back in the real cloud; here they are put back by hand.
    Point("Cloud Ref Point 1").transform().set_position({kSecondRimDistance, 0, 0});
    // Long enough to pull the rim point in again while the cloud is still away, which would burst
    // it if nothing held that back.
    Hold(150);
    EXPECT_EQ(ParticlePlays(), 1);
    sim.touch_up(0, CloudPoint());
    // Counted from the first burst: the second squeeze must not delay the return.
    sim.advance_ms(4000 - (sim.now_ms() - burst));
    EXPECT_TRUE(mesh->enabled()) << "back on time";
    // Covers the 450 ms of "Appear", rounded up to whole frames, after which the explosion counts
    // as over.
    sim.advance_ms(460);
    EXPECT_FALSE(cloud.ExplosionIsRunning());
    EXPECT_EQ(ParticlePlays(), 1);
}

TEST_F(JellyCloudTest, AColliderEnteringTheTriggerIsAnnounced) {
    JellyCloudController& cloud = MakeCloud();
    engine().find("Cloud")->get_component<engine::BoxCollider>()->set_is_trigger(true);
    int entered = 0;
    cloud.OnColision = [&](JellyCloudController& sender, engine::Collider&) {
        EXPECT_EQ(&sender, &cloud);
        ++entered;
    };
    engine::SceneObject& ball = sim.make_object("Ball", {0, 3, 0});
    ball.add_component<engine::CircleCollider>().set_radius(0.2f);
    ball.add_component<Body2D>();
    // Time enough for the ball to fall from y 3 into the cloud, whose top is at y 1. A trigger
    // does not stop it, and its stay inside must count as a single entry.
    sim.advance_ms(1500);
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace tapland::testing
