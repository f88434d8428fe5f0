/*
 * Binds text names to members of four bedtime components, so that the registry can reach them by
 * name. Fields are the values and object links a component works with; actions are its methods
 * without arguments. The strings stand apart from the C++ names, so renaming a member does not
 * change the name it is registered under.
 */
#include "menus/bedtime/bedtime_registration.h"

#include "engine/content/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include "menus/bedtime/bedtime_service.h"
#include "menus/bedtime/good_night_screen.h"
#include "menus/bedtime/play_time_picture.h"
#include "menus/options/play_time_panel_controller.h"

namespace tapland {

void register_bedtime_components(engine::ComponentRegistry& registry) {
    // WindDownInMs is in milliseconds (60000 is one minute) and ReturnWithinMinutes in minutes;
    // WindDownVolume and WindDownSpeed are factors, with 1 the value WakeUp puts back.
    registry.add<BedtimeService>("BedtimeService")
        .field("LullabyClip", &BedtimeService::LullabyClip)
        .field("LullabyVolume", &BedtimeService::LullabyVolume)
        .field("WindDownInMs", &BedtimeService::WindDownInMs)
        .field("WindDownVolume", &BedtimeService::WindDownVolume)
        .field("WindDownSpeed", &BedtimeService::WindDownSpeed)
        .field("ReturnWithinMinutes", &BedtimeService::ReturnWithinMinutes)
        .field("GoodNightScreen", &BedtimeService::GoodNightScreen);
    // ShowChoices gets no action: it runs from the callback that OpenGate stores, after a right
    // answer.
    registry.add<GoodNightScreen>("GoodNightScreen")
        .field("Calculator", &GoodNightScreen::Calculator)
        .field("Choices", &GoodNightScreen::Choices)
        .field("Sleeper", &GoodNightScreen::Sleeper)
        .field("Zzz", &GoodNightScreen::Zzz)
        .field("BreathSeconds", &GoodNightScreen::BreathSeconds)
        .action("OpenGate", &GoodNightScreen::OpenGate)
        .action("ChooseAnotherPeriod", &GoodNightScreen::ChooseAnotherPeriod)
        .action("ChooseMenu", &GoodNightScreen::ChooseMenu);
    registry.add<PlayTimePicture>("PlayTimePicture")
        .field("OffSprite", &PlayTimePicture::OffSprite)
        .field("TenSprite", &PlayTimePicture::TenSprite)
        .field("TwentySprite", &PlayTimePicture::TwentySprite)
        .field("ThirtySprite", &PlayTimePicture::ThirtySprite);
    registry.add<PlayTimePanelController>("PlayTimePanelController")
        .action("ShowPanel", &PlayTimePanelController::ShowPanel)
        .action("HidePanel", &PlayTimePanelController::HidePanel);
}

}  // namespace tapland
