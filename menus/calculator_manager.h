#pragma once
// The parental gate: a simple sum with four answer buttons in front of every screen meant for adults.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

#include "core/parental_gate_success.h"
#include "menus/question_set.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace tapland {

// Sits on a child of the gate screen, so that closing deactivates the whole screen. The question is
// drawn once per life of the component: reopening the gate shows the same one until the scene reloads.
class CalculatorManager : public engine::Component {
public:
    CalculatorManager();

    // The object whose UI text shows the question.
    engine::Ref<engine::SceneObject> Question;
    // The answer buttons; each has a direct child "Label" with a UI text, and a unique object name.
    std::vector<engine::Ref<engine::Button>> Buttons;

    // Run after a right answer; navigation stores it before opening the gate, and it is never cleared.
    static inline std::function<void()>& OnSucces = ParentalGateSuccess::Action;

    // `name` is the object name of the pressed button. Any answer closes the gate.
    void ValidateAnswer(const std::string& name);

    const std::vector<QuestionSet>& Questions() const { return _questions; }
    const QuestionSet& SelectedSet() const { return _selectedSet; }

protected:
    void on_first_frame() override;

private:
    std::vector<QuestionSet> _questions;
    QuestionSet _selectedSet;
    std::vector<engine::Subscription> _clickListeners;
};

}  // namespace tapland
