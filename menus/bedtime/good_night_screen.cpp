#include "menus/bedtime/good_night_screen.h"

#include "engine/scene/scene_object.h"

#include "menus/bedtime/bedtime_service.h"
#include "menus/calculator_manager.h"

namespace tapland {

void GoodNightScreen::OpenGate() {
    engine::Ref<GoodNightScreen> self(*this);
    CalculatorManager::OnSucces = [self] {
        if (self) self->ShowChoices();
    };
    if (engine::SceneObject* gate = Calculator.get()) gate->set_active(true);
}

void GoodNightScreen::ShowChoices() {
    if (engine::SceneObject* choices = Choices.get()) choices->set_active(true);
}

void GoodNightScreen::ChooseAnotherPeriod() {
    if (BedtimeService* bedtime = BedtimeService::Instance()) bedtime->ExtendPlayTime();
}

void GoodNightScreen::ChooseMenu() {
    if (BedtimeService* bedtime = BedtimeService::Instance()) bedtime->GoBackToMenu();
}

}  // namespace tapland
