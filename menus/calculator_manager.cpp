/*
 * Draws one sum from a fixed list, writes it and its four answers on the screen, and checks the
 * button pressed. A press hides the gate screen, and a right answer then runs the shared OnSucces
 * callback.
 */
#include "menus/calculator_manager.h"

#include <random>

#include "engine/base/random.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"

namespace tapland {

namespace {

engine::UiText* LabelOf(const engine::Button& button) {
    engine::Transform* label = button.transform().find("Label");
    return label ? label->object().get_component<engine::UiText>() : nullptr;
}

}  // namespace

// Each row holds the question, the four button texts and last the right answer, which must equal
// one of the four letter for letter, as texts are compared and nothing is calculated.
CalculatorManager::CalculatorManager()
    : _questions{
          {"2+3=", "4", "5", "6", "7", "5"}, {"1+2=", "3", "2", "4", "5", "3"},
          {"4+4=", "6", "9", "8", "7", "8"}, {"3+3=", "5", "7", "9", "6", "6"},
          {"2+5=", "7", "6", "4", "8", "7"}, {"1+3=", "5", "4", "3", "2", "4"},
          {"4+5=", "6", "8", "7", "9", "9"},
      } {}

void CalculatorManager::on_first_frame() {
    // A fresh generator per draw, seeded from the engine's source, so seeded runs repeat.
    std::mt19937 generator = host().random().make_generator();
    // Both bounds are included, so seven rows give 0 to 6; an empty list would make size() - 1
    // wrap round.
    std::uniform_int_distribution<std::size_t> pick(0, _questions.size() - 1);
    _selectedSet = _questions[pick(generator)];

    if (engine::SceneObject* question = Question.get()) {
        if (auto* text = question->get_component<engine::UiText>()) text->set_text(_selectedSet.Question);
    }
    const std::string* answers[] = {&_selectedSet.Answer1, &_selectedSet.Answer2, &_selectedSet.Answer3,
                                    &_selectedSet.Answer4};
    // Buttons pair with answers by position, and the shorter of the two lists ends the loop.
    for (std::size_t i = 0; i < Buttons.size() && i < std::size(answers); ++i) {
        if (engine::Button* button = Buttons[i].get()) {
            if (engine::UiText* label = LabelOf(*button)) label->set_text(*answers[i]);
        }
    }
    const engine::Ref<CalculatorManager> self(this);
    for (const engine::Ref<engine::Button>& ref : Buttons) {
        engine::Button* button = ref.get();
        if (button == nullptr) continue;
        // The listener keeps the button's name as it is now; ValidateAnswer looks it up again, so
        // a later rename would leave the press without a match. The subscriptions are stored with
        // the component.
        _clickListeners.push_back(button->add_click_listener([self, name = button->object().name()] {
            if (CalculatorManager* gate = self.get()) gate->ValidateAnswer(name);
        }));
    }
}

void CalculatorManager::ValidateAnswer(const std::string& name) {
    std::string answer;
    bool found = false;
    for (const engine::Ref<engine::Button>& ref : Buttons) {
        engine::Button* button = ref.get();
        if (button == nullptr || button->object().name() != name) continue;
        if (engine::UiText* label = LabelOf(*button)) answer = label->text();
        found = true;
        break;
    }
    // The label has been read by now, and the gate hides before the callback runs, so what the
    // callback opens appears after the gate has closed.
    if (engine::SceneObject* screen = object().parent()) screen->set_active(false);
    // A name of no button is no answer at all, however its (empty) label compares.
    if (found && answer == _selectedSet.GoodAnswer && OnSucces) OnSucces();
}

}  // namespace tapland
