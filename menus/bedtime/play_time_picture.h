#pragma once
// A clock picture of the chosen play time on its object's UI image, following every settings change.

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/events/subscriber.h"

namespace tapland {

class PlayTimePicture : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    // The pictures of no limit and of 10, 20 and 30 minutes.
    engine::SpriteRef OffSprite{"clock_off"};
    engine::SpriteRef TenSprite{"clock_10"};
    engine::SpriteRef TwentySprite{"clock_20"};
    engine::SpriteRef ThirtySprite{"clock_30"};

    const engine::SpriteRef& PictureOf(int minutes) const;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    void Show();

    Events::IEventAggregator* _eventAggregator = nullptr;
};

}  // namespace tapland
