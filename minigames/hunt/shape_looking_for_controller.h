#pragma once
// The indicator of the shape asked for: shows that shape's picture on every ShapeLookingForChanged.

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/shape_looking_for_changed.h"

namespace tapland {

class ShapeLookingForController : public engine::Component,
                                  public Events::ISubscriber<Events::ShapeLookingForChanged> {
public:
    std::vector<engine::SpriteRef> Sprites;

    void OnEventHandler(const Events::ShapeLookingForChanged& e) override;

protected:
    void on_created() override;
    void on_destroyed() override;

private:
    Events::IEventAggregator* _eventAggregator = nullptr;
};

}  // namespace tapland
