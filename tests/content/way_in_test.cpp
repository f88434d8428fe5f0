// The way in, as shipped: the menu's animals answer like the worlds' and count as taps, something
// always moves, the play button is the biggest thing and calls until tapped, the grown-up buttons keep
// to the corners clear of the animals at every screen shape; the selector's tiles are pictures drawn
// from their worlds, answer a tap before the world loads, and a visible back button walks back.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"

#include "core/game_manager.h"
#include "core/global_settings.h"
#include "core/user_preferences.h"
#include "menus/quit/user_behavior.h"
#include "menus/selector/scene_tile_controller.h"
#include "menus/selector/scene_tile_pictures.h"
#include "menus/ui_pulse_controller.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

// These stand at the top level of the menu scene and are measured by their sprites with
// PictureOnScreen. The grown-up buttons below live under Canvas/Main and are measured by their
// UiRect with RectOf.
constexpr const char* kAnimals[] = {"Cow", "Sheep", "Pig", "Rabbit"};
// A button listed here may be absent from the menu; the tests that use the list skip a name they
// can't find.
constexpr const char* kGrownUp[] = {"LanguageButton", "OptionsButton", "RateButton",
                                    "MoreGames",      "OtherGame1",    "OtherGame2"};

// A missing object fails the test but still returns an empty box, so the remaining checks run. The
// path must name an object that has a UiRect.
engine::Bounds2 RectOf(Simulation& sim, const std::string& path) {
    engine::SceneObject* o = sim.engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    return o->get_component<engine::UiRect>()->screen_rect();
}

// Each side is clamped on its own. For an inverted box both sides are negative, and their bare
// product would be a large positive area instead of 0.
float Area(const engine::Bounds2& b) { return std::max(0.0f, b.size().x) * std::max(0.0f, b.size().y); }

// Strict comparisons let boxes touch: spans 0 to 10 and 10 to 20 don't overlap, because 10 < 10 is
// false.
bool Overlap(const engine::Bounds2& a, const engine::Bounds2& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string Describe(const engine::Bounds2& b) {
    return "(" + std::to_string(b.min.x) + "," + std::to_string(b.min.y) + ")-(" + std::to_string(b.max.x) +
           "," + std::to_string(b.max.y) + ")";
}

// The screen box of what is drawn for an object and its children.
engine::Bounds2 PictureOnScreen(Simulation& sim, const std::string& path) {
    engine::SceneObject* o = sim.engine().find(path);
    EXPECT_NE(o, nullptr) << path;
    // Starts inside out, so the first corner added replaces both limits. If nothing is drawn it
    // stays that way, and then Area gives 0 and Overlap gives false against any box on the screen.
    engine::Bounds2 box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    if (!o) return box;
    const engine::Camera* camera = sim.engine().drawing().main_camera();
    const auto add = [&](const engine::SceneObject& part) {
        const auto* renderer = part.get_component<engine::SpriteRenderer>();
        if (!renderer || !part.active_in_hierarchy()) return;
        const engine::Bounds2 w = renderer->world_bounds();
        const engine::Vec3 lo = camera->world_to_screen({w.min.x, w.min.y, 0});
        const engine::Vec3 hi = camera->world_to_screen({w.max.x, w.max.y, 0});
        // Both corners go into the minimum and the maximum, so the box comes out right whichever
        // way the camera maps an axis.
        box.min = {std::min({box.min.x, lo.x, hi.x}), std::min({box.min.y, lo.y, hi.y})};
        box.max = {std::max({box.max.x, lo.x, hi.x}), std::max({box.max.y, lo.y, hi.y})};
    };
    add(*o);
    // Goes one level down only: sprites on grandchildren are not part of the box.
    for (const auto& child : o->children()) add(*child);
    return box;
}

// Looks for a trace line of this kind and value from the given moment on, with no upper time
// limit. Trace times are in seconds and `from_ms` in milliseconds, hence the factor 1000; the 1 ms
// of slack absorbs rounding. With `from_ms` 2000, a line at 1.9995 s counts and one at 1.99 s
// doesn't.
bool Tracked(const Simulation& sim, const char* kind, const std::string& field, const std::string& value,
             std::int64_t from_ms) {
    for (const auto& line : sim.trace())
        if (line["kind"] == kind && line.value(field, "") == value &&
            line["t"].get<double>() * 1000 >= from_ms - 1)
            return true;
    return false;
}

class WayIn : public ::testing::Test {
protected:
    // Loads the scene and runs three frames before the test looks at it. Tests take their starting
    // time or counters after this call, so what happens during loading stays out of their results.
    void start_in(const std::string& scene) {
        sim_.load_scene(scene);
        sim_.advance_frames(3);
    }
    std::string active_scene() { return sim_.engine().active_scene().name(); }
    Simulation sim_{SimulationOptions{.load_content = true}};
};

TEST_F(WayIn, MenuAnimalsAnswerATapAsInTheWorldsAndEachTapCounts) {
    start_in("Menu");
    const struct {
        const char* animal;
        const char* sound;
    } cases[] = {
        {"Cow", "Sounds/moo"}, {"Sheep", "Sounds/baa"}, {"Pig", "Sounds/oink"}, {"Rabbit", "Sounds/squeak"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animal);
        // The counter is static and may already hold taps from earlier, so only its growth is
        // compared.
        const int taps = tapland::UserBehavior::ClickCounter;
        // Taken anew for each animal: the "Main" state is looked up without the animal's name, so
        // an earlier animal's line would otherwise satisfy the check.
        const std::int64_t at = sim_.now_ms();
        sim_.tap_object(c.animal);
        sim_.advance_ms(1200);  // the rabbit hops before it squeaks
        EXPECT_TRUE(Tracked(sim_, "anim", "state", "Main", at)) << "the animal acts";
        EXPECT_TRUE(Tracked(sim_, "sound", "clip", c.sound, at)) << "and says its sound";
        EXPECT_EQ(tapland::UserBehavior::ClickCounter, taps + 1);
        sim_.advance_ms(2500);
    }
    EXPECT_EQ(active_scene(), "Menu");
}

TEST_F(WayIn, SomethingInTheMenuMovesWithinEveryFiveSeconds) {
    start_in("Menu");
    // What is drawn: every sprite's world position and scale.
    const auto picture = [&] {
        // Four numbers for each visible sprite. A turn or a swapped picture doesn't show up here,
        // but a sprite that appears or vanishes does, because the list changes length.
        std::vector<float> poses;
        sim_.engine().for_each_object([&](engine::SceneObject& o) {
            if (!o.active_in_hierarchy() || !o.get_component<engine::SpriteRenderer>()) return;
            const engine::Vec3 p = o.transform().position();
            const engine::Vec3 s = o.transform().world_scale();
            poses.insert(poses.end(), {p.x, p.y, s.x, s.y});
        });
        return poses;
    };
    std::vector<float> last = picture();
    std::int64_t last_change = sim_.now_ms(), longest_still = 0;
    const std::int64_t end = sim_.now_ms() + 30'000;
    while (sim_.now_ms() < end) {
        sim_.advance_frames(1);
        std::vector<float> now = picture();
        // An exact comparison, so even the slightest move ends a still stretch.
        if (now != last) {
            longest_still = std::max(longest_still, sim_.now_ms() - last_change);
            last_change = sim_.now_ms();
            last = std::move(now);
        }
    }
    // Closes the stretch still open when the 30 s run out. If the last move came at 12 s, only
    // this line records the 18 s of stillness after it.
    longest_still = std::max(longest_still, sim_.now_ms() - last_change);
    EXPECT_LT(longest_still, 5000) << "the menu stood still for " << longest_still << " ms";
}

TEST_F(WayIn, ThePlayButtonIsTheBiggestThingAndPulsesUntilTapped) {
    start_in("Menu");
    auto* pulse = sim_.engine().find("Canvas/Main/PlayButton")->get_component<tapland::UiPulseController>();
    ASSERT_NE(pulse, nullptr);
    float smallest = 1e9f, largest = 0;
    // Samples the button over 120 frames to catch both ends of its pulse. The limits below are on
    // area, which grows with the square of the scale: 1.05 on both sides gives 1.1025 and passes,
    // while 1.12 gives 1.2544 and is too much.
    for (int i = 0; i < 120; ++i) {
        sim_.advance_frames(1);
        const float area = Area(RectOf(sim_, "Canvas/Main/PlayButton"));
        smallest = std::min(smallest, area);
        largest = std::max(largest, area);
    }
    EXPECT_GT(largest, smallest * 1.05f) << "it pulses";
    EXPECT_LT(largest, smallest * 1.25f) << "gently";
    // The others are held against the button at its smallest, so it stays the biggest at every
    // sampled moment of the pulse.
    const float play = smallest;
    for (const char* other : {"Title", "LanguageButton", "OptionsButton", "RateButton", "MoreGames",
                              "OtherGame1", "OtherGame2"}) {
        const std::string path = std::string("Canvas/Main/") + other;
        if (sim_.engine().find(path)) {
            EXPECT_LT(Area(RectOf(sim_, path)), play) << other;
        }
    }
    for (const char* animal : kAnimals) EXPECT_LT(Area(PictureOnScreen(sim_, animal)), play) << animal;

    sim_.tap_object("Canvas/Main/PlayButton");
    // Read before the loop below lets the scene change, since the pulse belongs to the menu.
    EXPECT_FALSE(pulse->IsPulsing());
    for (int i = 0; i < 10 && active_scene() != "SceneSelector"; ++i) sim_.advance_frames(1);
    EXPECT_EQ(active_scene(), "SceneSelector");
}

TEST_F(WayIn, TheSelectorsTilesArePicturesDrawnFromTheirWorlds) {
    start_in("SceneSelector");
    const std::filesystem::path content = TAPLAND_CONTENT_DIR;
    // Scenes are read from the content folder, but the tile pictures are written by the build to
    // the generated one.
    const std::filesystem::path tiles = std::filesystem::path(TAPLAND_GENERATED_CONTENT_DIR) / "Tiles";
    for (int i = 1; i <= 6; ++i) {
        const std::string scene = "GameScene" + std::to_string(i);
        SCOPED_TRACE(scene);
        engine::SceneObject* picture = sim_.engine().find("Canvas/Play" + scene + "/Picture");
        ASSERT_NE(picture, nullptr);
        const std::string name = picture->get_component<engine::UiImage>()->sprite().name;
        EXPECT_EQ(name, tapland::SceneTilePictureName(scene));
        const engine::SpriteAsset* sprite = sim_.engine().sprites().find(name);
        ASSERT_NE(sprite, nullptr);
        const std::filesystem::path drawn = tiles / (scene + ".png");
        // Stops here for any other source, because the checks that follow need the drawn file
        // itself.
        ASSERT_EQ(sprite->source, engine::SpriteSource::Png) << "the build draws " << drawn;
        // The path is normalised as text, without touching the disk, so that "." and ".." parts in
        // the configured folder don't make equal paths differ.
        EXPECT_EQ(std::filesystem::path(sprite->file), drawn.lexically_normal());
        EXPECT_GE(std::filesystem::last_write_time(drawn),
                  std::filesystem::last_write_time(content / "scenes" / (scene + ".json")))
            << "a changed world gets a new tile";
        EXPECT_NE(sim_.engine().find("Canvas/Play" + scene + "/Animal"), nullptr)
            << "its animal stands in front";
    }
}

TEST_F(WayIn, ATileAnswersWithABounceAndItsAnimalThenItsWorldLoads) {
    start_in("SceneSelector");
    const std::int64_t at = sim_.now_ms();
    sim_.tap_object("Canvas/PlayGameScene6");
    auto* bounce = sim_.engine().find("Canvas/PlayGameScene6")->get_component<tapland::UiPulseController>();
    ASSERT_NE(bounce, nullptr);
    EXPECT_TRUE(bounce->IsBouncing());
    EXPECT_TRUE(Tracked(sim_, "sound", "clip", "Sounds/moo", at));
    // Were this tap obeyed, the final checks would find GameScene1 instead of GameScene6.
    sim_.tap_object("Canvas/PlayGameScene1");  // a second tile while the first answers changes nothing
    sim_.advance_ms(200);
    EXPECT_EQ(active_scene(), "SceneSelector") << "the answer shows before the world replaces it";
    // A factor of exactly 1 is the tile at rest, so this shows the bounce is still under way 200
    // ms after the second tap.
    EXPECT_NE(bounce->Factor().x, 1.0f);
    // With the 200 ms above, the world has 600 ms in all to replace the selector. `bounce` belongs
    // to the selector and is not used after this point.
    sim_.advance_ms(400);
    EXPECT_EQ(active_scene(), "GameScene6");
    EXPECT_EQ(tapland::GameManager::CurrentSceneName, "GameScene6");
}

TEST_F(WayIn, TheBackButtonsWalkBackAsTheBackKeyDoes) {
    start_in("SceneSelector");
    const engine::Bounds2 back = RectOf(sim_, "Canvas/BackButton");
    // The width is measured against the screen's height: a screen 1080 pixels high asks for at
    // least 162.
    EXPECT_GE(back.size().x, 0.15f * sim_.engine().screen_size().y) << "big enough for a child";

    // The lock is a static setting that outlives this test, so it must be released again. The
    // check in between is an EXPECT, which lets the test go on to the release even when it fails.
    GlobalSettings::IsLockActive = true;
    sim_.tap_object("Canvas/BackButton");
    sim_.advance_ms(300);
    EXPECT_EQ(active_scene(), "SceneSelector") << "the child lock holds";
    GlobalSettings::IsLockActive = false;

    sim_.tap_object("Canvas/BackButton");
    sim_.advance_ms(300);
    EXPECT_EQ(active_scene(), "Menu");

    // In the menu it asks whether to quit, as the back key does.
    auto* manager = sim_.engine().find("GameManager")->get_component<tapland::GameManager>();
    // Called directly rather than through a tap. The same call does both jobs: with no screen open
    // it brings up Quit, and with Quit open it closes it.
    manager->GoBack();
    sim_.advance_frames(1);
    EXPECT_NE(sim_.engine().find("Canvas/Quit"), nullptr);
    manager->GoBack();
    sim_.advance_frames(1);
    EXPECT_EQ(sim_.engine().find("Canvas/Quit"), nullptr) << "and closes an open screen";
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores; that is why it reads "16x9" and not "16:9". Names must also differ from each other.
struct Shape {
    const char* name;
    int width, height;
};

// Landscape screens from 1.33 to 2.33 times as wide as high. The pixel heights differ too, so
// limits in the tests are fractions of the screen.
constexpr Shape kShapes[] = {{"4x3", 2048, 1536},
                             {"3x2", 2160, 1440},
                             {"16x9", 1280, 720},
                             {"20x9", 2400, 1080},
                             {"21x9", 2520, 1080}};

class WayInShapes : public ::testing::TestWithParam<Shape> {
protected:
    // No scene is loaded here: the saved run count has to be in place first, and each test then
    // loads the scene it needs.
    WayInShapes()
        : sim_(SimulationOptions{
              .screen = {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)},
              .load_content = true}) {
        // A family that has played a few times: the rating button shows, the fullest menu.
        tapland::UserPreferences::SaveAccessKey("GlobalSettings.RunCntValue", "4");
    }
    Simulation sim_;
};

TEST_P(WayInShapes, GrownUpButtonsKeepToTheCornersClearOfTheAnimalsAndThePlayButton) {
    sim_.load_scene("Menu");
    sim_.advance_frames(3);
    const engine::Vec2 screen = sim_.engine().screen_size();
    const engine::Bounds2 play = RectOf(sim_, "Canvas/Main/PlayButton");
    std::vector<std::pair<std::string, engine::Bounds2>> child_things{
        {"PlayButton", play}, {"Title", RectOf(sim_, "Canvas/Main/Title")}};
    for (const char* animal : kAnimals) child_things.push_back({animal, PictureOnScreen(sim_, animal)});
    for (const char* name : kGrownUp) {
        SCOPED_TRACE(name);
        const std::string path = std::string("Canvas/Main/") + name;
        if (!sim_.engine().find(path)) continue;
        const engine::Bounds2 b = RectOf(sim_, path);
        // Half the play button's width and half its height make exactly a quarter of its area,
        // which already fails.
        EXPECT_LT(Area(b), Area(play) / 4) << "much smaller than the child's button";
        // The whole button must lie in the outer quarter both ways. On 2400x1080 it ends before x
        // 600 or starts after 1800, and ends below y 270 or starts above 810, with y counted
        // upwards.
        const bool left = b.max.x<0.25f * screen.x, right = b.min.x> 0.75f * screen.x;
        const bool low = b.max.y<0.25f * screen.y, high = b.min.y> 0.75f * screen.y;
        EXPECT_TRUE((left || right) && (low || high)) << "in a corner: " << Describe(b);
        for (const auto& [thing, box] : child_things)
            EXPECT_FALSE(Overlap(b, box))
                << "covers " << thing << " " << Describe(box) << " at " << Describe(b);
    }
    // Takes each pair once, but judges only pairs with the play button: animals may overlap each
    // other or the title.
    for (std::size_t i = 0; i < child_things.size(); ++i)
        for (std::size_t j = i + 1; j < child_things.size(); ++j)
            if (child_things[i].first == "PlayButton" || child_things[j].first == "PlayButton") {
                EXPECT_FALSE(Overlap(child_things[i].second, child_things[j].second))
                    << child_things[i].first << " and " << child_things[j].first;
            }
}

TEST_P(WayInShapes, TheSelectorsTilesAndBackButtonStandClearOfEachOtherAndOfTheSkysBand) {
    sim_.load_scene("SceneSelector");
    sim_.advance_frames(3);
    const engine::Vec2 screen = sim_.engine().screen_size();
    // The advertising band at the top: 50 of 720 pixels of screen height.
    const float band = 50.0f / 720.0f * screen.y;
    std::vector<std::pair<std::string, engine::Bounds2>> boxes{
        {"BackButton", RectOf(sim_, "Canvas/BackButton")}};
    for (int i = 1; i <= 6; ++i) {
        const std::string tile = "Canvas/PlayGameScene" + std::to_string(i);
        boxes.push_back({tile, RectOf(sim_, tile)});
        // Added right after its tile, so in the pair loop the tile comes first and its animal
        // second. The exemption below tests the names in that order only.
        boxes.push_back({tile + "/Animal", RectOf(sim_, tile + "/Animal")});
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [name, b] = boxes[i];
        EXPECT_TRUE(b.min.x >= 0 && b.min.y >= 0 && b.max.x <= screen.x && b.max.y <= screen.y - band)
            << name << " at " << Describe(b);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            // An animal may cover its own tile, which it stands in front of, but no other tile, no
            // other animal and not the back button.
            const bool own_animal = boxes[j].first == name + "/Animal";
            if (!own_animal) {
                EXPECT_FALSE(Overlap(b, boxes[j].second)) << name << " and " << boxes[j].first;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WayInShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             // Names each run after its shape, so that a failure shows the screen
                             // instead of an index.
                             return std::string(info.param.name);
                         });

}  // namespace
