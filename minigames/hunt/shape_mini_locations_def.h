#pragma once
// One possible placement of a small shape: which picture, at which hiding place, in which pose and layer.

#include <optional>
#include <string>
#include <utility>

#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"

namespace tapland {

class ShapeMiniLocationsDef {
public:
    ShapeMiniLocationsDef(engine::SpriteRef sprite, std::string location, engine::Vec3 position,
                          float roatationY, std::optional<std::string> sortingLayerName,
                          std::optional<int> sortingOrder)
        : Sprite(std::move(sprite)),
          Location(std::move(location)),
          Position(position),
          RoatationY(roatationY),
          SortingLayerName(std::move(sortingLayerName)),
          SortingOrder(sortingOrder) {}

    engine::SpriteRef Sprite;
    std::string Location;
    engine::Vec3 Position;
    // Degrees about the view axis, whatever the name says.
    float RoatationY;
    // Empty: the template's layer and order stay.
    std::optional<std::string> SortingLayerName;
    std::optional<int> SortingOrder;
};

}  // namespace tapland
