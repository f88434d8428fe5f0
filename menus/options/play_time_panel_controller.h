#pragma once
// The play-time panel of the options: four clock buttons (no limit, 10, 20 and 30 minutes), the chosen
// one marked. It takes the place of the options content while open, as the language panel does.

#include <vector>

#include "engine/base/subscription.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"

namespace engine {
class SceneObject;
}

namespace tapland {

// On the panel's root, a sibling of the options content "GameScrollPanel". Its buttons are the children
// "PlayTime0", "PlayTime10", "PlayTime20" and "PlayTime30", each with a check mark "Mark".
class PlayTimePanelController : public engine::Component {
public:
    PlayTimePanelController() : _eventAggregator(&Events::EventAggregator::Instance()) {}

    void ShowPanel();
    void HidePanel();
    // Stores a choice of the options (other numbers are ignored), publishes it, and closes the panel.
    void ChoosePlayTime(int minutes);

protected:
    void on_first_frame() override;

private:
    void ShowMark();
    engine::SceneObject* Content() const;

    Events::IEventAggregator* _eventAggregator;
    std::vector<engine::Subscription> _clickListeners;
};

}  // namespace tapland
