/*
 * Checks that start-up components can be built and driven purely by name from scene data. The
 * fixture parses the JSON text, adds the scene to the content library and loads it; the tests then
 * read the fields back or invoke actions by string. No test advances a frame, so the values seen
 * are those that loading itself produced.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/actions.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"

#include "core/startup/log_display_controller.h"
#include "core/startup/menu_object_hide_controller.h"
#include "core/startup/note.h"
#include "core/startup/performance_controller.h"
#include "menus/splash_controller.h"

#include "support/simulation.h"

namespace {

// The components as a scene file writes them.
constexpr const char* scene_json = R"({"name": "Startup", "objects": [
  {"name": "Picture", "components": [
    {"type": "SpriteRenderer", "sprite": "cat"},
    {"type": "SplashController", "Sprites": ["dog", "chick"], "Sound": "Sounds/pop"},
    {"type": "Note"}]},
  {"name": "Rate", "components": [{"type": "MenuObjectHideController", "ShowAfterRunCnt": 3},
                                  {"type": "Note", "Notes": "Shown to returning players."}]},
  {"name": "Diagnostics", "children": [
    {"name": "Fps", "components": [{"type": "UiText"}, {"type": "PerformanceController", "FpsText": "Fps"}]},
    {"name": "Log", "components": [{"type": "UiText"}, {"type": "LogDisplayController", "Text": "Log"}]}]},
  {"name": "Fit", "components": [{"type": "CameraFitScript"}, {"type": "SceneSelectorCameraFit"}]}
]})";

class StartupRegistrationTest : public ::testing::Test {
protected:
    StartupRegistrationTest() {
        sim_.engine().content().add_scene(
            engine::parse_scene(nlohmann::json::parse(scene_json), "startup.json"));
        // The name must match the one inside the JSON. Loading also has to cope with the two
        // camera components on Fit, which no test looks at afterwards.
        sim_.load_scene("Startup");
    }
    // Dereferences without a check, so the path must lead to an object in the scene; children are
    // reached with a slash, as in Diagnostics/Fps.
    engine::SceneObject& find(const char* path) { return *sim_.engine().find(path); }

    tapland::testing::Simulation sim_;
};

TEST_F(StartupRegistrationTest, ContentSetsTheFields) {
    auto& splash = *find("Picture").get_component<tapland::SplashController>();
    EXPECT_EQ(splash.Sprites, (std::vector<engine::SpriteRef>{{"dog"}, {"chick"}}));
    EXPECT_EQ(splash.Sound, engine::ClipRef{"Sounds/pop"});
    // This Note has no Notes entry in the JSON, so the component's own default text shows through.
    EXPECT_EQ(find("Picture").get_component<tapland::Note>()->Notes, "Comment Here.");
    EXPECT_EQ(find("Rate").get_component<tapland::Note>()->Notes, "Shown to returning players.");
    EXPECT_EQ(find("Rate").get_component<tapland::MenuObjectHideController>()->ShowAfterRunCnt, 3);
    auto* fps = find("Diagnostics/Fps").get_component<tapland::PerformanceController>();
    // The JSON gives only the object name "Fps"; comparing pointers proves it was resolved to the
    // UiText on that very object.
    EXPECT_EQ(fps->FpsText.get(), find("Diagnostics/Fps").get_component<engine::UiText>());
    auto* log = find("Diagnostics/Log").get_component<tapland::LogDisplayController>();
    EXPECT_EQ(log->Text.get(), find("Diagnostics/Log").get_component<engine::UiText>());
}

TEST_F(StartupRegistrationTest, SplashActionsRunByName) {
    engine::SceneObject& picture = find("Picture");
    auto& renderer = *picture.get_component<engine::SpriteRenderer>();
    EXPECT_TRUE(engine::invoke_action(picture, "SplashController", "SetColor", "#00000080"));
    EXPECT_EQ(renderer.color().r, 0);
    // The last hex pair is the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(renderer.color().a, 128 / 255.0f, 1e-6);
    EXPECT_TRUE(engine::invoke_action(picture, "SplashController", "SetRandomSplash"));
    // The starting sprite "cat" is not in the Sprites list, so whichever of "dog" and "chick" is
    // picked, the name must differ.
    EXPECT_NE(renderer.sprite().name, "cat");
    EXPECT_TRUE(engine::invoke_action(picture, "SplashController", "PlaySound"));
}

}  // namespace
