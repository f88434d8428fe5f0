/*
 * Checks how animators and the shared animation system work together. Controllers reach the system
 * one at a time through add() or from a folder through load(), and animators refer to them by
 * name, so a controller may arrive or be replaced after the animator exists. The tests follow that
 * binding through enabling, disabling, waking and destroying objects. They also check that broken
 * controller files are skipped with a logged error, and that the shipped controllers load and play
 * to their end.
 */
#include "engine/graphics/animator_system.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/animation_registration.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_fixture.h"
#include "engine/platform/temp_folder.h"

namespace animator_test {
namespace {

using engine::Animator;

// The name serves twice: as the controller name handed to the parser and, with ".json" added, as
// the file named in its errors.
engine::AnimatorController controller_from(const char* text, const char* name) {
    return engine::parse_controller(nlohmann::json::parse(text), std::string(name) + ".json", name);
}

TEST_F(AnimatorTest, LiveAnimatorsJoinAndLeaveTheSystem) {
    engine::AnimatorSystem& system = engine().animations();
    Animator& a = make_cow("A");
    Animator& b = make_cow("B");
    EXPECT_EQ(system.live_count(), 2u);
    // Two ways to leave the system: the component is disabled, or its whole object is made
    // inactive.
    a.set_enabled(false);
    b.object().set_active(false);
    EXPECT_EQ(system.live_count(), 0u);
    b.object().set_active(true);
    // Only b returns, because a is still disabled by its own switch.
    EXPECT_EQ(system.live_count(), 1u);
    engine().destroy(b.object());
    // The count is read after a frame has run, so the test does not demand that destroy() takes
    // effect at once.
    sim_.advance_frames(1);
    EXPECT_EQ(system.live_count(), 0u);
}

TEST_F(AnimatorTest, ReplacingAControllerRebindsItsAnimators) {
    Animator& live = make_cow("Live");
    Animator& resting = make_cow("Resting");
    live.play("Spin");
    resting.play("Hold");
    // Disabled while in "Hold", a state the new controller lacks, so this animator cannot simply
    // carry on by name.
    resting.set_enabled(false);
    // Adding a controller under a name already in use replaces the old one. No default state is
    // given here, and "Idle", the first in the list, takes that role.
    engine().animations().add(controller_from(R"({"name": "Cow", "states": [
        {"name": "Idle", "loop": true, "length": 1},
        {"name": "Spin", "loop": true, "length": 2,
         "tracks": [{"property": "rotation", "keys": [[0, 0], [2, 10]]}]}]})",
                                              "Cow"));
    // The live one keeps its state by name; the resting one binds when it comes back and, its state gone,
    // starts the new default.
    EXPECT_EQ(live.current_state(), "Spin");
    // The length of 2 comes from the new controller, which shows that the state was bound again
    // and not just its name kept.
    EXPECT_FLOAT_EQ(live.current_state_length(), 2.0f);
    // While disabled it still reports the old state; the switch waits until it is enabled.
    EXPECT_EQ(resting.current_state(), "Hold");
    resting.set_enabled(true);
    EXPECT_EQ(resting.current_state(), "Idle");
    // The two "Empty" entries come from the two cows starting. "Spin" appears once, so binding the
    // live animator again does not announce its state a second time.
    EXPECT_EQ(anim_states(), (std::vector<std::string>{"Empty", "Empty", "Spin", "Hold", "Idle"}));
}

TEST_F(AnimatorTest, AnimatorWaitingForItsControllerStartsWhenItArrives) {
    engine::SceneObject& pig = sim_.make_object("Pig");
    Animator& animator = pig.add_component<Animator>();
    animator.set_controller({"Pig"});
    // A play request made before the controller exists is not remembered: once "Pig" arrives, the
    // animator starts in the default "Idle", not in "Main".
    animator.play("Main");
    EXPECT_EQ(animator.current_state(), "");
    EXPECT_FALSE(animator.has_state("Main"));
    engine().animations().add(controller_from(R"({"name": "Pig", "defaultState": "Idle",
        "states": [{"name": "Idle", "loop": true, "length": 1}, {"name": "Main"}]})",
                                              "Pig"));
    EXPECT_EQ(animator.current_state(), "Idle");
    EXPECT_TRUE(animator.has_state("Main"));
}

TEST_F(AnimatorTest, ContentSetsControllerAndSpeed) {
    engine::Engine& e = engine();
    // Registers the component type only if it is not there yet, so the test works whether or not
    // the engine has done so.
    if (!e.registry().find("Animator")) engine::register_animation_components(e.registry());
    engine::ObjectData data = engine::parse_object(nlohmann::json::parse(R"({
        "name": "Calf", "components": [{"type": "Animator", "controller": "Cow", "speed": 0.5}]})"),
                                                   "calf.json");
    engine::SceneObject* built = nullptr;
    {
        // The inner block ends the pause before wake() is called, so the object is woken only
        // after its controller and speed have been set from the content.
        engine::Engine::BuildPause pause(e);
        built = &engine::build_object(e, data, e.active_scene(), nullptr);
    }
    e.wake(*built);
    auto* animator = built->get_component<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller().name, "Cow");
    EXPECT_FLOAT_EQ(animator->speed(), 0.5f);
    EXPECT_EQ(animator->current_state(), "Empty");
}

TEST_F(AnimatorTest, LoadSkipsBrokenFilesAndKeepsTheFirstOfTwins) {
    tapland::platform_testing::TempFolder dir;
    dir.write("Duck.json", R"({"name": "Duck", "states": [{"name": "Quack", "length": 0.5}]})");
    // Subfolders are searched too. This twin has a different state, so the first state of "Duck"
    // tells which file won.
    dir.write("More/Duck2.json", R"({"name": "Duck", "states": [{"name": "Other"}]})");
    // Well-formed JSON, but "next" names a state that does not exist, so the file is refused as a
    // whole.
    dir.write("Broken.json", R"({"name": "Broken", "states": [{"name": "A", "next": "B"}]})");
    dir.write("Garbled.json", "{ not json");
    dir.write("Notes.txt", "not a controller");
    engine().animations().load(dir.path(), engine().log());

    const engine::AnimatorController* duck = engine().animations().find("Duck");
    ASSERT_NE(duck, nullptr);
    EXPECT_EQ(duck->states.front().name, "Quack");
    EXPECT_EQ(engine().animations().find("Broken"), nullptr);
    // "Cow" was there before the load and remains: loading a folder adds to the known controllers
    // and does not clear them.
    EXPECT_EQ(engine().animations().names(), (std::vector<std::string>{"Cow", "Duck"}));
    EXPECT_TRUE(sim_.log_contains("Broken.json: /states/0/next: unknown state \"B\""));
    EXPECT_TRUE(sim_.log_contains("Garbled.json: /: not valid JSON"));
    EXPECT_TRUE(sim_.log_contains("Duck is defined twice"));
    // Scene fields naming a controller are now checked against the catalogue.
    EXPECT_TRUE(engine().content().asset_known(engine::AssetKind::Controller, "Duck"));
    // A refused file leaves its name unknown, so a scene that uses it can be reported.
    EXPECT_FALSE(engine().content().asset_known(engine::AssetKind::Controller, "Broken"));
}

TEST_F(AnimatorTest, LoadSkipsAFileWithANumberBeyondADouble) {
    tapland::platform_testing::TempFolder dir;
    dir.write("Far.json", R"({"name": "Far", "states": [{"name": "A", "length": 1e400}]})");
    dir.write("Near.json", R"({"name": "Near", "states": [{"name": "A", "length": 1}]})");
    engine().animations().load(dir.path(), engine().log());

    EXPECT_EQ(engine().animations().find("Far"), nullptr);
    EXPECT_NE(engine().animations().find("Near"), nullptr);
    // Named where it stands.
    EXPECT_TRUE(sim_.log_contains("Far.json: /states/0/length: not valid JSON"));
    // Column 52, counted from 1, is where 1e400 starts in Far.json.
    EXPECT_TRUE(sim_.log_contains("at line 1, column 52"));
}

TEST_F(AnimatorTest, ShippedControllersLoadAndFinishInTheirDefaultState) {
    engine().animations().load(std::filesystem::path(TAPLAND_CONTENT_DIR) / "animations", engine().log());
    for (const char* name : {"Bounce", "Wiggle", "Spin", "Pulse", "FadeIn", "FadeOut"}) {
        SCOPED_TRACE(name);
        const engine::AnimatorController* c = engine().animations().find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GE(c->state_index("Main"), 0);
    }
    // A warning would fail this as well as an error, and the entry's text is printed to show which
    // file caused it.
    for (const engine::LogEntry& entry : sim_.log())
        EXPECT_EQ(entry.level, engine::LogLevel::Info) << entry.message;
    // Position and scale differ from 0 and 1 on purpose: an animation that ended by writing plain
    // defaults, not the object's own values, would fail the last two checks.
    engine::SceneObject& hen = sim_.make_object("Hen", {2, 1, 0});
    hen.transform().set_local_scale({2, 2, 1});
    Animator& animator = hen.add_component<Animator>();
    animator.set_controller({"Bounce"});
    animator.play("Main");
    // Long enough for "Main" to finish and for the animator to return to "Empty"; a longer
    // "Bounce" would need more frames here.
    sim_.advance_frames(80);
    EXPECT_EQ(animator.current_state(), "Empty");
    EXPECT_NEAR(hen.transform().local_scale().x, 2.0f, 1e-4);
    EXPECT_NEAR(hen.transform().local_position().y, 1.0f, 1e-4);
}

}  // namespace
}  // namespace animator_test
