/*
 * Describes the menu components to the content system: for each type the name content uses, the
 * fields it can fill and the actions it can call. The strings are separate from the C++ names, so
 * renaming a member leaves its string as it was, and changing a string breaks content that still
 * uses the old one.
 */
#include "menus/menu_registration.h"

#include <string>

#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

#include "core/game_manager.h"
#include "menus/calculator_manager.h"
#include "menus/lock_button_controller.h"
#include "menus/selector/scene_tile_controller.h"
#include "menus/splash_controller.h"
#include "menus/ui_pulse_controller.h"

namespace tapland {

void register_menu_components(engine::ComponentRegistry& registry) {
    registry.add<CalculatorManager>("CalculatorManager")
        .field("Question", &CalculatorManager::Question)
        .field("Buttons", &CalculatorManager::Buttons);
    // The two actions are the answers of the confirmation panel. SetLock and ShowLockInformation
    // are not registered, so they are reached from code only.
    registry.add<LockButtonController>("LockButtonController")
        .field("lockedSprite", &LockButtonController::lockedSprite)
        .field("unlockedSprite", &LockButtonController::unlockedSprite)
        .field("lockedSpriteTarget", &LockButtonController::lockedSpriteTarget)
        .field("unlockedSpriteTarget", &LockButtonController::unlockedSpriteTarget)
        .field("DisabledSound", &LockButtonController::DisabledSound)
        .field("DebugText", &LockButtonController::DebugText)
        .action("SetLockAndClosePanel", &LockButtonController::SetLockAndClosePanel)
        .action("ClosePanel", &LockButtonController::ClosePanel);
    // Bounce is offered as an action, while the pulse is set up through fields alone.
    registry.add<UiPulseController>("UiPulseController")
        .field("PulseAmount", &UiPulseController::PulseAmount)
        .field("PulsePeriodInMs", &UiPulseController::PulsePeriodInMs)
        .field("PulseUntilTapped", &UiPulseController::PulseUntilTapped)
        .field("BounceAmount", &UiPulseController::BounceAmount)
        .field("BounceLengthInMs", &UiPulseController::BounceLengthInMs)
        .action("Bounce", &UiPulseController::Bounce);
    // Choose takes no argument here; which scene a tile stands for comes from its own SceneName
    // field.
    registry.add<SceneTileController>("SceneTileController")
        .field("SceneName", &SceneTileController::SceneName)
        .field("Navigation", &SceneTileController::Navigation)
        .field("LoadDelayInMs", &SceneTileController::LoadDelayInMs)
        .action("Choose", &SceneTileController::Choose);
    // The cast on SetColor picks the overload that takes a string and returns bool, since the bare
    // name of an overloaded method does not say which one is meant.
    registry.add<SplashController>("SplashController")
        .field("Sprites", &SplashController::Sprites)
        .field("Sound", &SplashController::Sound)
        .action("SetColor",
                static_cast<bool (SplashController::*)(const std::string&)>(&SplashController::SetColor))
        .action("SetRandomSplash", &SplashController::SetRandomSplash)
        .action("PlaySound", &SplashController::PlaySound);
}

}  // namespace tapland
