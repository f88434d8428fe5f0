#pragma once
// Hides the scene's four small shapes at four of its hiding places, a different arrangement per start.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

#include "minigames/hunt/shape_mini_locations_def.h"

namespace engine {
class SceneObject;
}

namespace tapland {

// The tables hold one record per sprite and place, places in the scene's order. A place whose object
// is named in HidingPlaces (same position in the order) follows that object: its world position plus
// the matching HidingOffsets entry replaces the table's position, so the shapes stay beside the
// objects wherever a scene's layout puts them.
class ShapeMiniContainer : public engine::Component {
public:
    engine::TemplateRef ShapeMiniPrefab;
    std::vector<engine::SpriteRef> Sprites;
    std::vector<engine::Ref<engine::SceneObject>> HidingPlaces;
    std::vector<engine::Vec3> HidingOffsets;

    void InitializeSea();
    void InitializeJungle();
    void InitializeIce();
    void InitializeBush();
    void InitializeForest();
    void InitializeFarm();
    void AddShapeMini(const ShapeMiniLocationsDef& locationDef);

    // The table of the last initialiser, empty before.
    const std::optional<std::vector<ShapeMiniLocationsDef>>& LocationsDef() const { return _locationsDef; }
    const std::vector<engine::SpriteRef>& AlreadyUsedSprites() const { return _alreadyUsedSprites; }

protected:
    void on_first_frame() override;

private:
    struct Place {
        const char* location;
        engine::Vec3 position;
        float rotation;
        const char* layer;  // null: keep
        std::optional<int> order;
    };
    // Sixteen records: for each sprite index the four places in order; `adjust` changes one record.
    template <class Adjust>
    void Fill(const Place (&places)[4], Adjust adjust);
    engine::Vec3 PlacePosition(std::size_t placeIndex, engine::Vec3 tablePosition) const;

    std::optional<std::vector<ShapeMiniLocationsDef>> _locationsDef;
    std::vector<engine::SpriteRef> _alreadyUsedSprites;
};

}  // namespace tapland
