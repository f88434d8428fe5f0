/*
 * Builds a small tree of objects in the active and the persistent scene and checks the lookup by
 * name in it, with and without a parent. Names occur twice, and some branches are inactive or
 * hidden, so that a wrong order or filter shows up as a different object or an unexpected null.
 * The lookup is given no engine, so it depends on the one the fixture keeps alive.
 */
#include "core/scene_object_helper.h"

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace {

// Active scene:            Persistent scene:
//   Canvas                   Services
//     Options (inactive)       Options
//       Button
//     Panel
//       Button
//   Effects (inactive)
//     Rain
//   Rain
//   Internal (hidden)
//     Secret
class SceneObjectHelperTest : public ::testing::Test {
protected:
    // The order of creation matters: Options comes before Panel and Effects before the loose Rain,
    // because the tests expect the earliest match.
    SceneObjectHelperTest() {
        e.reset_scene("T");
        engine::Scene& scene = e.active_scene();
        canvas = &scene.create_object("Canvas");
        options = &canvas->create_child("Options");
        optionsButton = &options->create_child("Button");
        panel = &canvas->create_child("Panel");
        panelButton = &panel->create_child("Button");
        effects = &scene.create_object("Effects");
        effectsRain = &effects->create_child("Rain");
        looseRain = &scene.create_object("Rain");
        engine::SceneObject& internal = scene.create_object("Internal");
        internal.create_child("Secret");
        // Only the parent is marked hidden. Secret carries no mark of its own, so not finding it
        // shows that hiding covers the children too.
        internal.set_hidden(true);
        engine::SceneObject& services = e.persistent_scene().create_object("Services");
        serviceOptions = &services.create_child("Options");
        options->set_active(false);
        effects->set_active(false);
    }

    // Leaving out the parent passes nullopt, which asks for the search through all scenes.
    static engine::SceneObject* Find(std::string_view name,
                                     std::optional<std::string_view> parent = std::nullopt) {
        return SceneObjectHelper::FindInActiveObjectByName(name, parent);
    }

    // The pointers below are borrowed from this engine's scenes: they hold only while it lives and
    // its active scene is not reset.
    engine::Engine e;
    engine::SceneObject* canvas;
    engine::SceneObject* options;
    engine::SceneObject* optionsButton;
    engine::SceneObject* panel;
    engine::SceneObject* panelButton;
    engine::SceneObject* effects;
    engine::SceneObject* effectsRain;
    engine::SceneObject* looseRain;
    engine::SceneObject* serviceOptions;
};

TEST_F(SceneObjectHelperTest, WithoutParentFindsTheFirstInEngineOrderActiveOrNot) {
    EXPECT_EQ(Find("Options"), options) << "inactive, and before the persistent scene's copy";
    EXPECT_EQ(Find("Button"), optionsButton) << "below an inactive object";
    // The search goes depth first: the Rain below Effects is met before the loose one, although it
    // lies deeper and its parent is inactive. Going level by level would return looseRain.
    EXPECT_EQ(Find("Rain"), effectsRain);
    EXPECT_EQ(Find("Services"), serviceOptions->parent());
    EXPECT_EQ(Find("options"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Find("Secret"), nullptr) << "hidden objects are skipped";
    EXPECT_EQ(Find("Nowhere"), nullptr);
}

TEST_F(SceneObjectHelperTest, WithParentOnlyObjectsBelowItAreReturned) {
    struct Case {
        const char* name;
        const char* parent;
        engine::SceneObject* expected;
    };
    // Two objects are called Options. The active one, in the persistent scene, has no Button below
    // it, so the third row passes only if the search goes on to the inactive one.
    const Case cases[] = {
        {"Button", "Panel", panelButton},         // an earlier Button lies elsewhere
        {"Button", "Canvas/Panel", panelButton},  // the active parent by path
        {"Button", "Options", optionsButton},     // not in the active Options; in the inactive one
        {"Rain", "Effects", effectsRain},         // the parent itself inactive
        {"Panel", "Panel", panel},                // the parent itself counts
    };
    for (const Case& c : cases) EXPECT_EQ(Find(c.name, c.parent), c.expected) << c.name << " in " << c.parent;
}

TEST_F(SceneObjectHelperTest, WithParentNothingOutsideItIsReturned) {
    // Both Rain objects lie outside Canvas, so a fallback to the search without a parent would
    // wrongly return one.
    EXPECT_EQ(Find("Rain", "Canvas"), nullptr);
    EXPECT_EQ(Find("Button", "Effects"), nullptr);
    // A parent that does not exist gives null and does not lift the restriction.
    EXPECT_EQ(Find("Button", "Missing"), nullptr);
    // The active scene's Options comes earlier in engine order, yet the parent selects the
    // persistent one.
    EXPECT_EQ(Find("Options", "Services"), serviceOptions);
}

}  // namespace
