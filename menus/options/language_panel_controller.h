#pragma once
// The language panel: one button per language ("EnglishButton", ...), each with a check mark "Mark".

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace tapland {

// A choice sets the spoken language and the translated texts' language, marks its button and may
// close the panel through the OptionsManager beside it.
class LanguagePanelController : public engine::Component {
public:
    LanguagePanelController();

    // `name` is a button's object name or a language name; the first language containing it (with
    // "Button" removed, in lower case) is chosen, English when none does.
    void ChangeLanguage(const std::string& name, bool raiseEvent, bool closePanel);

    // The mark objects found on the first frame, in the languages' order.
    const std::vector<engine::Ref<engine::SceneObject>>& Marks() const { return _marks; }

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> _marks;
    Events::IEventAggregator* _eventAggregator;
    std::vector<engine::Subscription> _clickListeners;
};

}  // namespace tapland
