/*
 * Animates the sleeper from the engine clock and leads a grown-up from the gate to the choices
 * panel. Each choice is handed to the live BedtimeService, which ends the night and has this
 * screen destroyed.
 */
#include "menus/bedtime/good_night_screen.h"

#include <cmath>
#include <numbers>

#include "engine/base/clock.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_rect.h"

#include "menus/bedtime/bedtime_service.h"
#include "menus/calculator_manager.h"

namespace tapland {

void GoodNightScreen::on_first_frame() {
    // The resting size and position are kept because each frame is worked out from them; building
    // on the current values would let the picture drift.
    if (engine::UiRect* sleeper = Sleeper.get()) _sleeperSize = sleeper->size();
    if (engine::UiRect* zzz = Zzz.get()) _zzzPosition = zzz->position();
}

void GoodNightScreen::on_frame() {
    if (BreathSeconds <= 0) return;
    // With BreathSeconds at 4, one second in gives a quarter turn and breath 1: width times 1.01,
    // height times 1.035, the Zzz offset by 14.
    const double phase = host().clock().now_seconds() / BreathSeconds * 2 * std::numbers::pi;
    const float breath = static_cast<float>(std::sin(phase));
    if (engine::UiRect* sleeper = Sleeper.get())
        sleeper->set_size({_sleeperSize.x * (1 + 0.01f * breath), _sleeperSize.y * (1 + 0.035f * breath)});
    if (engine::UiRect* zzz = Zzz.get()) zzz->set_position({_zzzPosition.x, _zzzPosition.y + 14 * breath});
}

void GoodNightScreen::OpenGate() {
    // The stored callback can outlive this screen, so it holds a handle and checks it.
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
