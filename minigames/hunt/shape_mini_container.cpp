/*
 * Builds a table of sixteen candidate placements for the scene and chooses from it so that no
 * sprite is used twice. On the first frame the scene's name selects an initialiser, which hands
 * its four places to Fill; PlacePosition supplies the positions. The choice then goes place by
 * place: a random record among the sprites still free is passed to AddShapeMini, whose list of
 * used sprites narrows the next choice. Without a table nothing is placed.
 */
#include "minigames/hunt/shape_mini_container.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/content/content_host.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace tapland {

namespace {

// Stands for no sorting order in the tables; AddShapeMini then leaves the order of the
// instantiated copy alone.
constexpr std::optional<int> keep = std::nullopt;

}  // namespace

// Falls back to the table when the index has no entry or the entry refers to no object; a missing
// offset counts as zero. An object at (3, 1, 2) with offset (0.5, -0.25, 0) gives (3.5, 0.75, 0).
// The position is copied while the table is filled, so later movement of the object has no effect
// on the shape.
engine::Vec3 ShapeMiniContainer::PlacePosition(std::size_t placeIndex, engine::Vec3 tablePosition) const {
    if (placeIndex >= HidingPlaces.size()) return tablePosition;
    const engine::SceneObject* place = HidingPlaces[placeIndex].get();
    if (!place) return tablePosition;
    const engine::Vec3 offset =
        placeIndex < HidingOffsets.size() ? HidingOffsets[placeIndex] : engine::Vec3{};
    engine::Vec3 at = place->transform().position() + offset;
    at.z = 0;
    return at;
}

// Records are laid out sprite by sprite: sprite 2 at place 1 is record 2 * 4 + 1 = 9. A sprite
// index beyond Sprites gets an empty reference, so the table still has sixteen records. A second
// call replaces the table instead of extending it.
template <class Adjust>
void ShapeMiniContainer::Fill(const Place (&places)[4], Adjust adjust) {
    std::vector<ShapeMiniLocationsDef> table;
    table.reserve(16);
    for (int sprite = 0; sprite < 4; ++sprite) {
        const engine::SpriteRef ref = sprite < static_cast<int>(Sprites.size())
                                          ? Sprites[static_cast<std::size_t>(sprite)]
                                          : engine::SpriteRef{};
        for (std::size_t p = 0; p < 4; ++p) {
            const Place& place = places[p];
            ShapeMiniLocationsDef record(
                ref, place.location, PlacePosition(p, place.position), place.rotation,
                place.layer ? std::optional<std::string>(place.layer) : std::nullopt, place.order);
            // Runs after PlacePosition and on the record alone, so a correction adds to an
            // object's position too and leaves the shared place untouched for the other sprites.
            adjust(sprite, record);
            table.push_back(std::move(record));
        }
    }
    _locationsDef = std::move(table);
}

void ShapeMiniContainer::InitializeSea() {
    // Row order matters here and in the other tables: row 0 pairs with HidingPlaces[0] and
    // HidingOffsets[0], and so on. Location names must differ within a table, because
    // on_first_frame groups by them and two rows with one name would share a single shape.
    static const Place places[4] = {{"chest", {-0.22f, -4.02f, 0}, -23.97f, nullptr, keep},
                                    {"seaAlgae", {-4.93f, -4.12f, 0}, -23.97f, nullptr, keep},
                                    {"boat", {2.83f, 3.37f, 0}, -23.97f, "seaFront", keep},
                                    {"whale", {7.46f, -1.06f, 0}, -23.97f, nullptr, keep}};
    Fill(places, [](int, ShapeMiniLocationsDef&) {});
}

void ShapeMiniContainer::InitializeJungle() {
    static const Place places[4] = {{"crocodile", {-0.97f, -3.15f, 0}, 7, "seaFront", keep},
                                    {"zebra", {6.7f, -1, 0}, -11, "seaFront", keep},
                                    {"back", {-1.42f, -1.33f, 0}, 11, "seaBack", keep},
                                    {"backRight", {7.32f, 0.64f, 0}, -11, "seaBack", keep}};
    // The fourth shape sits a little higher at the zebra and at the back.
    Fill(places, [](int sprite, ShapeMiniLocationsDef& r) {
        if (sprite != 3) return;
        // With the table's own position, y goes from -1 to -0.8 here, and from -1.33 to -1.2 at
        // the back.
        if (r.Location == "zebra") r.Position.y += 0.2f;
        if (r.Location == "back") r.Position.y += 0.13f;
    });
}

void ShapeMiniContainer::InitializeIce() {
    static const Place places[4] = {{"igloo", {-5.91f, -0.48f, 0}, 7, "seaBack", keep},
                                    {"water", {-1.2f, -1.97f, 0}, -11, "seaBack", keep},
                                    {"mountain", {5.552f, 2.08f, 0}, 41, "seaBack", keep},
                                    {"bear", {6.97f, -1.27f, 0}, -11, "seaFront", keep}};
    Fill(places, [](int, ShapeMiniLocationsDef&) {});
}

void ShapeMiniContainer::InitializeBush() {
    static const Place places[4] = {{"treeleft", {-4.82f, 1.63f, 0}, -35, "seaBack", keep},
                                    {"cave", {7.41f, 1.49f, 0}, 16, "seaBack", keep},
                                    {"mountain", {-2.55f, 0.26f, 0}, 16, "seaBack", keep},
                                    {"treeright", {3.12f, 2.41f, 0}, -5, "seaBack", keep}};
    Fill(places, [](int, ShapeMiniLocationsDef&) {});
}

void ShapeMiniContainer::InitializeForest() {
    static const Place places[4] = {{"treeleft", {-6.7f, -3.82f, 0}, 44, "seaFront", keep},
                                    {"mountain", {4.06f, 3.3f, 0}, 28, "seaBack", keep},
                                    {"bison", {-2.96f, 0.37f, 0}, -43, "default", keep},
                                    {"treeright", {6.15f, 3.56f, 0}, 44, "seaFront", keep}};
    Fill(places, [](int sprite, ShapeMiniLocationsDef& r) {
        // Sprite indices count from 0, so this moves only the second shape to the back layer at
        // this tree; the other three stay in seaFront there.
        if (sprite == 1 && r.Location == "treeright") r.SortingLayerName = "seaBack";
    });
}

void ShapeMiniContainer::InitializeFarm() {
    // The only table that sets sorting orders: the three places in the default layer use -19, the
    // mill keeps the template's.
    static const Place places[4] = {{"treeright", {5.63f, 2.65f, 0}, 30.418f, "default", -19},
                                    {"mill", {2.05f, -0.89f, 0}, -39, "seaBack", keep},
                                    {"doghouse", {7.51f, -1.15f, 0}, -29, "default", -19},
                                    {"cow", {-3.79f, 0.58f, 0}, 10, "default", -19}};
    Fill(places, [](int, ShapeMiniLocationsDef&) {});
}

void ShapeMiniContainer::on_first_frame() {
    const std::string& scene = object().scene().name();
    if (scene == "GameScene1") InitializeSea();
    if (scene == "GameScene2") InitializeJungle();
    if (scene == "GameScene3") InitializeIce();
    if (scene == "GameScene4") InitializeBush();
    if (scene == "GameScene5") InitializeForest();
    if (scene == "GameScene6") InitializeFarm();
    // A scene name outside the six leaves the table unset, and the scene gets no small shapes.
    if (!_locationsDef) return;

    // Seeded from the engine's source, so --seed repeats an arrangement and every other start differs.
    engine::Generator random(host().random().make_generator()());
    // The distinct locations in order of first appearance, which is the row order of the table.
    std::vector<std::string> places;
    for (const ShapeMiniLocationsDef& record : *_locationsDef)
        if (std::find(places.begin(), places.end(), record.Location) == places.end())
            places.push_back(record.Location);
    std::vector<const ShapeMiniLocationsDef*> free;
    for (const std::string& place : places) {
        free.clear();
        for (const ShapeMiniLocationsDef& record : *_locationsDef) {
            const bool used = std::find(_alreadyUsedSprites.begin(), _alreadyUsedSprites.end(),
                                        record.Sprite) != _alreadyUsedSprites.end();
            // With four different sprites the places have 4, 3, 2 and 1 candidates in turn, which
            // makes 24 possible arrangements. The pointers stay valid because the table isn't
            // changed during the loop.
            if (record.Location == place && !used) free.push_back(&record);
        }
        // Happens when the sprites for this place are used up, for example when Sprites holds
        // duplicates; the place then stays empty.
        if (free.empty()) continue;
        const std::size_t pick =
            free.size() == 1 ? 0 : static_cast<std::size_t>(random.next(static_cast<int>(free.size())));
        AddShapeMini(*free[pick]);
    }
}

void ShapeMiniContainer::AddShapeMini(const ShapeMiniLocationsDef& locationDef) {
    // An unset template places nothing but still uses the sprite, so the other places keep theirs.
    if (!ShapeMiniPrefab.empty()) {
        engine::SceneObject& copy = engine::content_host(*this).instantiate(ShapeMiniPrefab.name, {});
        auto* renderer = copy.get_component<engine::SpriteRenderer>();
        if (renderer) renderer->set_sprite(locationDef.Sprite);
        copy.set_name(locationDef.Sprite.name);
        copy.transform().set_position(locationDef.Position);
        // The angle goes into the z component, which turns the flat picture within the screen
        // plane.
        copy.transform().set_euler_degrees({0, 0, locationDef.RoatationY});
        if (renderer && locationDef.SortingLayerName)
            renderer->set_sorting_layer(*locationDef.SortingLayerName);
        if (renderer && locationDef.SortingOrder) renderer->set_sorting_order(*locationDef.SortingOrder);
    }
    // Recorded even when the copy has no renderer; on_first_frame reads this list before filling
    // the next place.
    _alreadyUsedSprites.push_back(locationDef.Sprite);
}

}  // namespace tapland
