#pragma once
// The good-night screen over the sleeping game: pictures only, and one small button for grown-ups that
// opens the sum of the parental gate; a right answer offers another play time or the menu.

#include "engine/base/ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class UiRect;
}  // namespace engine

namespace tapland {

// On the screen's root. The gate ("Calculator", with the gate component on its child) and the choices
// panel start hidden.
class GoodNightScreen : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Calculator;
    engine::Ref<engine::SceneObject> Choices;
    // The sleeper breathes slowly and its "Z"s float up and down; either may be absent.
    engine::Ref<engine::UiRect> Sleeper;
    engine::Ref<engine::UiRect> Zzz;
    // Seconds of one breath.
    float BreathSeconds = 4;

    // The grown-ups' button: the gate, whose right answer shows the choices.
    void OpenGate();
    void ShowChoices();
    // The choices: another period of the same length, or the menu.
    void ChooseAnotherPeriod();
    void ChooseMenu();

protected:
    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Vec2 _sleeperSize;
    engine::Vec2 _zzzPosition;
};

}  // namespace tapland
