// The creatures and props that the worlds gained late, as shipped: each is tapped in its own scene and
// answers with its states, its sound and its word at exact virtual times; the background walkers of
// each kind come, eat and go; balloons and bubbles rise, pop when tapped and go once out of sight.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/physics/body_2d.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "scenery/fruit/falling_fruit_controller.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;
using Lines = std::vector<std::string>;

// Clip lengths set here, so that the times below do not hang on the generated sounds.
void SetClips(Simulation& sim, const std::vector<std::pair<std::string, double>>& clips) {
    for (const auto& [name, seconds] : clips) sim.engine().audio().add({name, "", seconds, 22050, 1});
}

// The timeline since `from` of one object's own states and of the given clips.
Lines Of(const Simulation& sim, long from, std::string_view path, const std::vector<std::string>& clips) {
    Lines out;
    for (const std::string& line : sim.states_and_sounds_since(from)) {
        const std::size_t space = line.find(' ');
        const std::string rest = line.substr(space + 1);
        const bool own = rest.starts_with(std::string(path) + " ");
        const bool sound = std::any_of(clips.begin(), clips.end(), [&](const std::string& c) {
            return rest.starts_with("sound " + c + " ");
        });
        if (own || sound) out.push_back(line);
    }
    return out;
}

// The time of the frame in which the last touch was lifted, in ms as the trace gives it.
long LiftMs(const Simulation& sim) {
    long at = -1;
    for (const auto& l : sim.trace_of("touch"))
        if (l.value("phase", "") == "Ended") at = std::lround(l["t"].template get<double>() * 1000);
    return at;
}

bool HasLine(const Simulation& sim, std::string_view kind, std::string_view key, std::string_view value) {
    const auto lines = sim.trace_of(kind);
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.value(key, "") == value; });
}

// A turn about the view axis in degrees, from -180 to 180.
float Turn(const engine::SceneObject& o) {
    return static_cast<float>(std::remainder(o.transform().local_euler_degrees().z, 360.0));
}

struct TapCase {
    const char* scene;
    const char* object;
    std::vector<std::pair<std::string, double>> clips;
    Lines expected;              // from the lift of the tap, the object's states and its clips
    const char* word = nullptr;  // what its bubble says, when it talks
};

const TapCase kTaps[] = {
    {"GameScene5",
     "bat",
     {{"Sounds/bat_squeak", 1.0}},
     {"0 bat Main", "0 sound Sounds/bat_squeak 1.0", "4000 bat Empty"},
     "bat"},
    {"GameScene4",
     "spider",
     {{"Sounds/spider_tiptoe", 2.5}},
     {"0 spider Main", "0 sound Sounds/spider_tiptoe 1.0", "1800 spider Empty"}},
    {"GameScene3",
     "iceHole",
     {{"Sounds/fish_jump", 1.5}},
     // No busy guard: the second tap jumps again, and the first clip's end already rests it.
     {"0 iceHole Main", "0 sound Sounds/fish_jump 1.0", "533 iceHole Main", "533 sound Sounds/fish_jump 1.0",
      "1500 iceHole Empty", "2033 iceHole Empty"}},
    // The bush's scenery: a ghost gum's crown rustles (the shake is shorter than the sound, so it rests
    // before the sound's end rests it again); the big gum's crown, behind its koala, in the road tests.
    {"GameScene4",
     "SideLeft/SideGum/Crown",
     {{"Sounds/leaves_rustle", 1.5}},
     {"0 SideLeft/SideGum/Crown Main", "0 sound Sounds/leaves_rustle 1.0", "533 SideLeft/SideGum/Crown Main",
      "533 sound Sounds/leaves_rustle 1.0", "1233 SideLeft/SideGum/Crown Empty",
      "1500 SideLeft/SideGum/Crown Empty", "2033 SideLeft/SideGum/Crown Empty"}},
    {"GameScene4",
     "SideRight/SideGum/Crown",
     {{"Sounds/leaves_rustle", 1.5}},
     {"0 SideRight/SideGum/Crown Main", "0 sound Sounds/leaves_rustle 1.0",
      "533 SideRight/SideGum/Crown Main", "533 sound Sounds/leaves_rustle 1.0",
      "1233 SideRight/SideGum/Crown Empty", "1500 SideRight/SideGum/Crown Empty",
      "2033 SideRight/SideGum/Crown Empty"}},
    {"GameScene6",
     "tulip",
     {{"Sounds/bloom", 1.8}},
     {"0 tulip Main", "0 sound Sounds/bloom 1.0", "533 tulip Main", "533 sound Sounds/bloom 1.0",
      "1800 tulip Empty", "2333 tulip Empty"}},
};

class PlacedParts : public ::testing::TestWithParam<TapCase> {};

TEST_P(PlacedParts, ATapGetsTheThingsOwnAnswerInItsWorld) {
    const TapCase& c = GetParam();
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    SetClips(sim, c.clips);
    if (c.word) SetClips(sim, {{std::string("Talks/") + c.word + "_english", 0.8}});
    sim.load_scene(c.scene);
    sim.advance_frames(2);
    sim.tap_object(c.object);
    const long at = LiftMs(sim);
    sim.advance_ms(500);
    sim.tap_object(c.object);  // while it acts
    sim.advance_ms(6000);
    std::vector<std::string> clips;
    for (const auto& [name, seconds] : c.clips) clips.push_back(name);
    EXPECT_EQ(Of(sim, at, c.object, clips), c.expected);
    if (c.word) {
        // Its bubble is up for a while after the tap; a tap on it says the word.
        Simulation talk(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
        SetClips(talk, c.clips);
        SetClips(talk, {{std::string("Talks/") + c.word + "_english", 0.8}});
        talk.load_scene(c.scene);
        talk.advance_frames(2);
        talk.tap_object(c.object);
        talk.advance_ms(1100);
        talk.tap_object(std::string(c.object) + "/talkBubble");
        talk.advance_frames(2);
        EXPECT_TRUE(HasLine(talk, "sound", "clip", std::string("Talks/") + c.word + "_english"));
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlacedParts, ::testing::ValuesIn(kTaps), [](const auto& info) {
    std::string name = info.param.object;
    std::ranges::replace(name, '/', '_');
    return name;
});

// The ostrich: the first tap flaps and puts the head down, frozen there; the second brings it up.
TEST(PlacedOstrich, FlapsAndPutsItsHeadDownThenBringsItUpOnTheNextTap) {
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    SetClips(sim, {{"Sounds/ostrich_boom", 1.2},
                   {"Sounds/pop", 0.3},
                   {"Sounds/ostrich_peep", 0.6},
                   {"Talks/ostrich_english", 0.8}});
    sim.load_scene("GameScene4");
    sim.advance_frames(2);
    sim.tap_object("ostrich");
    const long at = LiftMs(sim);
    sim.advance_ms(5000);
    engine::SceneObject* ostrich = sim.engine().find("ostrich");
    ASSERT_NE(ostrich, nullptr);
    EXPECT_FALSE(ostrich->get_component<engine::Animator>()->enabled()) << "frozen with its head down";
    engine::SceneObject* neck = sim.engine().find("ostrich/Figure/Neck");
    ASSERT_NE(neck, nullptr);
    EXPECT_NEAR(Turn(*neck), -150, 0.01);
    const std::vector<std::string> clips{"Sounds/ostrich_boom", "Sounds/pop", "Sounds/ostrich_peep"};
    EXPECT_EQ(Of(sim, at, "ostrich", clips), (Lines{"0 ostrich Wings", "0 sound Sounds/ostrich_boom 1.0",
                                                    "1200 ostrich HeadDown", "1700 sound Sounds/pop 1.0"}));
    sim.tap_object("ostrich");
    const long again = LiftMs(sim);
    sim.advance_ms(2000);
    EXPECT_EQ(Of(sim, again, "ostrich", clips),
              (Lines{"0 ostrich HeadUp", "0 sound Sounds/ostrich_peep 1.0", "1000 ostrich Empty"}));
    EXPECT_TRUE(ostrich->get_component<engine::Animator>()->enabled());
    EXPECT_NEAR(Turn(*neck), 0, 5);
}

// "ms sprite" for every picture change of one renderer since `from`.
Lines SpritesOf(const Simulation& sim, long from, std::string_view path) {
    Lines out;
    for (const auto& l : sim.trace_of("render"))
        if (l.value("path", "") == path && l.value("op", "") == "sprite") {
            const long ms = std::lround(l["t"].template get<double>() * 1000) - from;
            if (ms >= 0) out.push_back(std::to_string(ms) + " " + l.value("sprite", ""));
        }
    return out;
}

// The tulip opens while its tune plays and closes again; the fish of the ice hole is another kind at
// each jump, after it has gone back under.
TEST(PlacedPictures, TheTulipOpensWhileItPlaysAndTheIceHoleFishChangesKindUnderWater) {
    {
        Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
        SetClips(sim, {{"Sounds/bloom", 1.8}});
        sim.load_scene("GameScene6");
        sim.advance_frames(2);
        sim.tap_object("tulip");
        const long at = LiftMs(sim);
        sim.advance_ms(2500);
        EXPECT_EQ(SpritesOf(sim, at, "tulip"), (Lines{"0 tulip_open", "1800 tulip_bud"}));
    }
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    SetClips(sim, {{"Sounds/fish_jump", 1.5}});
    sim.load_scene("GameScene3");
    sim.advance_frames(2);
    Lines seen;
    for (int jump = 0; jump < 4; ++jump) {
        sim.tap_object("iceHole");
        const long at = LiftMs(sim);
        sim.advance_ms(2000);
        for (const std::string& line : SpritesOf(sim, at, "iceHole/JumpingFish"))
            if (std::stol(line) < 2000) seen.push_back(line);
    }
    EXPECT_EQ(seen, (Lines{"1250 hole_fish_tropical", "1250 hole_fish_blow", "1250 hole_fish",
                           "1250 hole_fish_tropical"}));
}

struct WalkerCase {
    const char* scene;
    engine::Vec3 tap;                  // a bare spot of the walkers' ground
    std::vector<const char*> animals;  // the kinds that may come
    const char* food;
    const char* eat;    // the state at the food
    const char* leave;  // and the one it leaves with
    bool munch;         // the land kinds' tap sound
    long stop_ms;       // how long it stays at the food
};

const WalkerCase kWalkers[] = {
    {"GameScene2", {4.0f, -0.75f, 0}, {"Tiger", "Gorilla", "Rhino"}, "Leaves", "eat", "move", true, 2000},
    {"GameScene3", {9.6f, -4.25f, 0}, {"Seal", "SnowHare"}, "Fish", "eat", "move", true, 2000},
    {"GameScene1", {3.75f, -4.3f, 0}, {"Octopus", "Squid", "Jellyfish"}, "Shrimp", "eat", "swim", false, -1},
};

class PlacedWalkers : public ::testing::TestWithParam<WalkerCase> {};

TEST_P(PlacedWalkers, ATapOnBareGroundBringsAnAnimalThatEatsThereAndLeavesBeyondTheRight) {
    const WalkerCase& w = GetParam();
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    SetClips(sim, {{"Sounds/munch", 0.6}});
    sim.load_scene(w.scene);
    sim.advance_frames(2);
    const engine::Vec3 screen = sim.engine().main_camera()->world_to_screen(w.tap);
    sim.tap({screen.x, screen.y});
    const long at = LiftMs(sim);
    // The newest objects of those names are the pair the tap brought.
    engine::SceneObject* animal = nullptr;
    engine::SceneObject* food = nullptr;
    sim.engine().for_each_object([&](engine::SceneObject& o) {
        if (std::any_of(w.animals.begin(), w.animals.end(), [&](const char* n) { return o.name() == n; }))
            animal = &o;
        if (o.name() == w.food) food = &o;
    });
    ASSERT_NE(animal, nullptr) << "no animal came";
    ASSERT_NE(food, nullptr) << "no food was put down";
    const engine::Ref<engine::SceneObject> eaten = *food;
    const std::string kind = animal->name();
    const engine::Ref<engine::SceneObject> held = *animal;
    float last_x = -1000;
    for (int i = 0; i < 30 * 60 && held; ++i) {
        last_x = held->transform().position().x;
        sim.advance_frames(1);
    }
    EXPECT_FALSE(held) << kind << " is gone once it has left";
    const float right = sim.engine().main_camera()->screen_to_world({2400, 540, 0}).x;
    EXPECT_GT(last_x, right) << kind << " left beyond the right edge";
    EXPECT_FALSE(eaten) << "its food is eaten";

    Lines eat_and_leave;
    long eat_at = -1;
    long leave_at = -1;
    for (const std::string& line : Of(sim, at, kind, {"Sounds/munch"})) {
        const long ms = std::stol(line);
        if (line.ends_with(std::string(" ") + w.eat) && eat_at < 0) eat_at = ms;
        if (line.ends_with(std::string(" ") + w.leave)) leave_at = ms;
    }
    ASSERT_GE(eat_at, 0) << kind << " never ate";
    ASSERT_GE(leave_at, eat_at);
    if (w.stop_ms >= 0) {
        EXPECT_EQ(leave_at - eat_at, w.stop_ms) << kind << " stops at the food";
    }
    EXPECT_EQ(HasLine(sim, "sound", "clip", "Sounds/munch"), w.munch);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlacedWalkers, ::testing::ValuesIn(kWalkers),
                         [](const auto& info) { return std::string(info.param.scene); });

// The destroy line of a path, in ms; -1 when there is none.
long DestroyedAt(const Simulation& sim, std::string_view path) {
    for (const auto& l : sim.trace_of("object"))
        if (l.value("op", "") == "destroy" && l.value("path", "") == path)
            return std::lround(l["t"].template get<double>() * 1000);
    return -1;
}

long CreatedAt(const Simulation& sim, std::string_view path) {
    for (const auto& l : sim.trace_of("object"))
        if (l.value("op", "") == "rename" && l.value("path", "") == path)
            return std::lround(l["t"].template get<double>() * 1000);
    return -1;
}

// Balloons rise on either side of the hunt's question, clear of the corners: on the left one every
// 20 s, on the right one every 30 s. At the tablet's tall view a tapped one pops and goes 4 s later,
// one left alone is past the top of the view when it goes.
TEST(PlacedBalloons, RiseNowAndThenPopWhenTappedAndGoPastTheTop) {
    Simulation sim(SimulationOptions{.screen = {2048, 1536}, .load_content = true});
    SetClips(sim, {{"Sounds/pop", 0.3}, {"Sounds/balloon_squeak", 0.4}});
    sim.load_scene("GameScene6");
    sim.advance_ms(21000);
    EXPECT_NEAR(CreatedAt(sim, "BalloonRelease/Left/Balloon0"), 20000, 17);
    engine::SceneObject* first = sim.engine().find("BalloonRelease/Left/Balloon0");
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->get_component<engine::Body2D>()->velocity().y, 0.9f);
    sim.advance_ms(5000);  // well into the view
    sim.tap_object("BalloonRelease/Left/Balloon0");
    const long popped = LiftMs(sim);
    EXPECT_FALSE(first->get_component<engine::Collider>()->enabled()) << "a burst balloon takes no more taps";
    EXPECT_TRUE(HasLine(sim, "sound", "clip", "Sounds/pop"));
    sim.advance_ms(4200);
    EXPECT_EQ(DestroyedAt(sim, "BalloonRelease/Left/Balloon0"), popped + 4000);
    sim.advance_ms(31000 - sim.now_ms());
    EXPECT_NEAR(CreatedAt(sim, "BalloonRelease/Right/Balloon0"), 30000, 17);

    // The next one is left alone: it lives 18 s and is out of sight above the view by then.
    sim.advance_ms(40100 - sim.now_ms());
    engine::SceneObject* next = sim.engine().find("BalloonRelease/Left/Balloon1");
    ASSERT_NE(next, nullptr);
    const engine::Ref<engine::SceneObject> second = *next;
    const float top = sim.engine().main_camera()->screen_to_world({1024, 1536, 0}).y;
    float lowest_edge = 0;
    while (second) {
        const engine::Bounds2 b = second->get_component<engine::Collider>()->world_bounds();
        lowest_edge = b.min.y;
        // Clear of the lock in the corner and of the hunt's question in the middle.
        EXPECT_GE(b.min.x, -3.95f);
        EXPECT_LE(b.max.x, -0.95f);
        sim.advance_frames(1);
    }
    const long lived =
        DestroyedAt(sim, "BalloonRelease/Left/Balloon1") - CreatedAt(sim, "BalloonRelease/Left/Balloon1");
    EXPECT_GE(lived, 18000);
    EXPECT_LE(lived, 18050);
    EXPECT_GT(lowest_edge, top);
}

// Big bubbles rise from the sea floor every 5 s at the wide phone's right side, clear of the creatures; a tap
// pops one (its sound, and it is gone from view), one left alone goes at the surface.
TEST(PlacedBubbles, RiseFromTheSeaFloorAndPopWhenTapped) {
    Simulation sim(SimulationOptions{.screen = {2400, 1080}, .load_content = true});
    SetClips(sim, {{"Sounds/bubble_pop", 0.2}});
    sim.load_scene("GameScene1");
    sim.advance_ms(7000);
    EXPECT_NEAR(CreatedAt(sim, "RightSeaStrip/BubbleVent/SeaBubble0"), 5000, 17);
    engine::SceneObject* first = sim.engine().find("RightSeaStrip/BubbleVent/SeaBubble0");
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->get_component<engine::Body2D>()->velocity().y, 0.3f) << "it rises";
    sim.tap_object("RightSeaStrip/BubbleVent/SeaBubble0");
    EXPECT_TRUE(HasLine(sim, "sound", "clip", "Sounds/bubble_pop"));
    EXPECT_FALSE(first->active_in_hierarchy()) << "popped";

    sim.advance_ms(10100 - sim.now_ms());
    engine::SceneObject* next = sim.engine().find("RightSeaStrip/BubbleVent/SeaBubble1");
    ASSERT_NE(next, nullptr);
    const engine::Ref<engine::SceneObject> second = *next;
    float y = 0;
    while (second) {
        y = second->transform().position().y;
        sim.advance_frames(1);
    }
    // Its life counts down from its first frame; it goes in the frame after the one it runs out in.
    const long lived = DestroyedAt(sim, "RightSeaStrip/BubbleVent/SeaBubble1") -
                       CreatedAt(sim, "RightSeaStrip/BubbleVent/SeaBubble1");
    EXPECT_GE(lived, 6500);
    EXPECT_LE(lived, 6550);
    EXPECT_GT(y, -1.0f) << "it went near the surface";
    EXPECT_LT(y, 0.5f);
}

// The ice land's things beyond the middle: the wide phone's sides and the tablet's lowest snow and top
// sky show only where the screen has room, wholly on it, and each answers a tap with its act and sound.
struct EdgeThing {
    const char* path;
    const char* sound;
    bool wide, usual, tablet;  // shown at 20:9, at 16:9, at 4:3
};

const EdgeThing kEdgeThings[] = {
    {"EdgeLeft/leftPeak", "Sounds/wind_blow", true, false, false},
    {"EdgeLeft/leftFloe", "Sounds/honk", true, false, false},
    {"EdgeLeft/leftCloud", "Sounds/cloud_whoosh", true, false, false},
    {"EdgeRight/rightPeak", "Sounds/wind_blow", true, false, false},
    {"EdgeBottom/hockeyStick", "Sounds/shell_knock", false, false, true},
    {"EdgeBottom/mittens", "Sounds/boing", false, false, true},
    {"EdgeBottom/iceCubes", "Sounds/shell_knock", false, false, true},
    {"EdgeBottom/skates", "Sounds/whoosh", false, false, true},
    {"EdgeTop/topCloud", "Sounds/cloud_whoosh", false, false, true},
};

TEST(IceLandEdges, ShowOnlyWhereTheScreenHasRoomAndAnswerATap) {
    const std::pair<engine::Vec2, int> screens[] = {{{2400, 1080}, 0}, {{1920, 1080}, 1}, {{2048, 1536}, 2}};
    for (const auto& [screen, shape] : screens) {
        Simulation sim(SimulationOptions{.screen = screen, .load_content = true});
        sim.load_scene("GameScene3");
        sim.advance_frames(2);
        const engine::Bounds2 view = sim.engine().main_camera()->world_view();
        for (const EdgeThing& t : kEdgeThings) {
            const bool shown = shape == 0 ? t.wide : shape == 1 ? t.usual : t.tablet;
            engine::SceneObject* thing = sim.engine().find(t.path);
            const std::string at = std::string(t.path) + " at " + std::to_string(static_cast<int>(screen.x)) +
                                   "x" + std::to_string(static_cast<int>(screen.y));
            EXPECT_EQ(thing != nullptr && thing->active_in_hierarchy(), shown) << at;
            if (!shown || !thing) continue;
            const engine::Bounds2 box = thing->get_component<engine::Collider>()->world_bounds();
            EXPECT_TRUE(view.contains(box.min) && view.contains(box.max)) << at << ": wholly on screen";
            const long from = static_cast<long>(sim.engine().clock().now() / 1000);
            sim.tap_object(t.path);
            sim.advance_ms(100);
            const Lines lines = sim.states_and_sounds_since(from);
            const auto has = [&](const std::string& what) {
                return std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.find(what) != std::string::npos; });
            };
            EXPECT_TRUE(has(std::string(t.path) + " Main")) << at;
            EXPECT_TRUE(has(std::string("sound ") + t.sound + " ")) << at;
            sim.advance_ms(1500);
        }
    }
}

}  // namespace

// The farm's pond cherries, plain falling fruit: a tap drops one into the water with its falling sound, it
// splashes there fading from splash to splash and drifts to the bank, where it floats wholly in view; the
// upper cherry falling onto the one below knocks that one down too.
TEST(PlacedPondCherries, FallIntoThePondSplashFadingAndFloatInView) {
    for (const engine::Vec2 screen :
         {engine::Vec2{2400, 1080}, engine::Vec2{2048, 1536}, engine::Vec2{2160, 1440}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" +
                     std::to_string(static_cast<int>(screen.y)));
        Simulation sim(SimulationOptions{.screen = screen, .load_content = true});
        SetClips(sim, {{"Sounds/fruit_fall", 0.5}, {"Sounds/splash", 0.3}});
        sim.load_scene("GameScene6");
        sim.advance_frames(2);
        engine::SceneObject* cherry = sim.engine().find("Cherry2");
        engine::SceneObject* above = sim.engine().find("Cherry1");
        ASSERT_NE(cherry, nullptr);
        ASSERT_NE(above, nullptr);
        const engine::Vec3 hanging = above->transform().position();
        sim.advance_ms(1000);
        sim.tap_object("Cherry2");
        sim.advance_ms(12000);

        Lines sounds;
        for (const auto& l : sim.trace_of("sound")) {
            const std::string clip = l.value("clip", "");
            if (clip != "Sounds/fruit_fall" && clip != "Sounds/splash") continue;
            char volume[16];
            std::snprintf(volume, sizeof volume, "%.2f", l["volume"].template get<double>());
            sounds.push_back(clip + " " + volume);
        }
        const Lines fading = {"Sounds/fruit_fall 1.00", "Sounds/splash 1.00", "Sounds/splash 1.00",
                              "Sounds/splash 0.50",     "Sounds/splash 0.33", "Sounds/splash 0.25",
                              "Sounds/splash 0.20",     "Sounds/splash 0.17", "Sounds/splash 0.14"};
        ASSERT_GE(sounds.size(), 4u) << "the fall and at least three splashes";
        ASSERT_LE(sounds.size(), fading.size());
        EXPECT_EQ(sounds, Lines(fading.begin(), fading.begin() + static_cast<long>(sounds.size())));
        EXPECT_NEAR(above->transform().position().x, hanging.x, 1e-3f) << "the other one hangs on";
        EXPECT_NEAR(above->transform().position().y, hanging.y, 1e-3f);

        // It floats on the pond, wholly on screen, and stays there.
        const engine::Vec3 floating = cherry->transform().position();
        EXPECT_LT(floating.y, -3.6f);
        EXPECT_GT(floating.y, -4.7f);
        const engine::Bounds2 view = sim.engine().main_camera()->world_view();
        const engine::Bounds2 box = cherry->get_component<engine::Collider>()->world_bounds();
        EXPECT_TRUE(view.contains(box.min) && view.contains(box.max)) << "wholly on screen";
        sim.advance_ms(30000);
        EXPECT_NEAR(cherry->transform().position().x, floating.x, 0.05f);
        EXPECT_NEAR(cherry->transform().position().y, floating.y, 0.05f);

        // The upper cherry falls onto the one below it, which falls too, with its own sound.
        Simulation chain(SimulationOptions{.screen = screen, .load_content = true});
        SetClips(chain, {{"Sounds/fruit_fall", 0.5}, {"Sounds/splash", 0.3}});
        chain.load_scene("GameScene6");
        chain.advance_frames(2);
        engine::SceneObject* below = chain.engine().find("Cherry2");
        ASSERT_NE(below, nullptr);
        const long from = chain.now_ms();
        chain.tap_object("Cherry1");
        chain.advance_ms(3000);
        EXPECT_TRUE(below->get_component<tapland::FallingFruitController>()->Fallen());
        EXPECT_LT(below->transform().position().y, -3.6f);
        long falls = 0;
        for (const std::string& line : chain.states_and_sounds_since(from))
            falls += line.find("sound Sounds/fruit_fall ") != std::string::npos;
        EXPECT_EQ(falls, 2);
    }
}
