/*
 * Checks the event records on their own, without a hub: how two of them derive IsGameScene from a
 * scene name, and how each describes itself through TypeName and Fields. Scene names run as a
 * parameterized test, one test per name. The descriptions are turned into text and compared whole,
 * so a renamed, missing or reordered field fails.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/events/game_scene_being_changed.h"
#include "core/events/game_started.h"
#include "core/events/global_settings_changed.h"
#include "core/events/hide_photo_request.h"
#include "core/events/screen_being_changed.h"
#include "core/events/shape_looking_for_changed.h"
#include "core/events/show_interstitial_ad.h"
#include "core/events/show_lock_information.h"
#include "core/events/show_photo_request.h"

namespace {

struct SceneCase {
    const char* scene;
    bool isGameScene;
};

class GameSceneNameTest : public ::testing::TestWithParam<SceneCase> {};

// The prefix must stand at the very start and match in case: "Game" alone is enough, while
// "gameScene1", "MyGameScene" and the empty name are not game scenes. Both records must agree. For
// a scene change the new scene decides, not the previous one.
TEST_P(GameSceneNameTest, IsGameSceneMeansTheNameStartsWithGame) {
    const SceneCase& c = GetParam();
    EXPECT_EQ(Events::GameSceneBeingChanged(c.scene, "Menu").IsGameScene, c.isGameScene) << c.scene;
    EXPECT_EQ(Events::GameStarted(c.scene).IsGameScene, c.isGameScene) << c.scene;
}

INSTANTIATE_TEST_SUITE_P(Names, GameSceneNameTest,
                         ::testing::Values(SceneCase{"GameScene1", true}, SceneCase{"GameScene6", true},
                                           SceneCase{"Game", true}, SceneCase{"Menu", false},
                                           SceneCase{"SceneSelector", false}, SceneCase{"gameScene1", false},
                                           SceneCase{"MyGameScene", false}, SceneCase{"", false}));

// The record's type name and its fields as JSON text.
template <class TEvent>
std::string Describe(const TEvent& e) {
    // TypeName is made a std::string first so that + joins text. dump() without arguments writes
    // compact JSON on one line, which is why the expected strings have no spaces after colons or
    // commas.
    return std::string(TEvent::TypeName) + " " + e.Fields().dump();
}

TEST(EventRecordsTest, TypeNameAndFieldsNameEveryValueInDeclarationOrder) {
    struct Case {
        std::string described;
        const char* expected;
    };
    // The records have different types, so each is reduced to text here and one table can hold
    // them. Records without values must still give an object, {}, and not null.
    const Case cases[] = {
        {Describe(Events::GameSceneBeingChanged("GameScene3", "SceneSelector")),
         "GameSceneBeingChanged "
         R"({"IsGameScene":true,"NewSceneName":"GameScene3","PrevSceneName":"SceneSelector"})"},
        {Describe(Events::GameStarted("Menu")), R"(GameStarted {"IsGameScene":false,"SceneName":"Menu"})"},
        {Describe(Events::ScreenBeingChanged("RateUs")), R"(ScreenBeingChanged {"NewScreenName":"RateUs"})"},
        {Describe(Events::GlobalSettingsChanged(false)), R"(GlobalSettingsChanged {"FromSettings":false})"},
        {Describe(Events::ShowInterstitialAd()), "ShowInterstitialAd {}"},
        {Describe(Events::ShowLockInformation()), "ShowLockInformation {}"},
        {Describe(Events::ShapeLookingForChanged("Star")), R"(ShapeLookingForChanged {"ShapeName":"Star"})"},
        {Describe(Events::ShowPhotoRequest("Frame1")), R"(ShowPhotoRequest {"PhotoName":"Frame1"})"},
        {Describe(Events::HidePhotoRequest()), "HidePhotoRequest {}"},
    };
    // EXPECT lets the remaining records be checked after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(c.described, c.expected);
}

}  // namespace
