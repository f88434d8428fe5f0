#pragma once
// Placed in the scene selector: asks for an interstitial when the selector is reached from a game scene.

#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"

namespace tapland {

// "Interstital" is a given name and stays so, beside the rightly spelled event ShowInterstitialAd.
class InterstitalAdController : public engine::Component {
public:
    InterstitalAdController();

protected:
    void on_first_frame() override;

private:
    Events::IEventAggregator* _eventAggregator;
};

}  // namespace tapland
