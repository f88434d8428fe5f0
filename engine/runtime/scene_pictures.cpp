/*
 * Lists the pictures a scene needs, each with the screen corners that give its size, without
 * drawing anything. One pass walks the built scene and records what its main camera sees now and
 * what its canvases draw. The other walks the content data, following template names, and adds
 * sprites that could appear later at an estimated size. Both append to the caller's list, and the
 * second skips sprites already there, so running it after the first keeps the exact corners.
 */
#include "engine/runtime/scene_pictures.h"

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// The first match in walk order wins, and later visits return at once. Null when no active object
// yields an enabled main camera.
const Camera* main_camera_of(Scene& scene) {
    const Camera* found = nullptr;
    scene.walk([&](SceneObject& o) {
        if (found || !o.active_in_hierarchy()) return;
        if (const Camera* c = o.get_component<Camera>(); c && c->enabled() && c->is_main()) found = c;
    });
    return found;
}

// Collects what a painter is asked to ready, in place of readying it.
class Planner final : public Painter {
public:
    explicit Planner(std::vector<PlannedPicture>& out) : out_(out) {}
    void prepare_sprite(const SpriteAsset& sprite, const std::array<Vec2, 4>& corners) override {
        // Keeps only a pointer to the sprite, so the asset must outlive the list.
        out_.push_back({&sprite, corners});
    }
    void clear(Color) override {}
    void draw_sprite(const SpriteAsset&, const std::array<Vec2, 4>&, Color) override {}
    void draw_triangles(const SpriteAsset*, std::span<const Vertex>, std::span<const int>) override {}
    void draw_text(std::string_view, Vec2, const TextStyle&) override {}
    Vec2 measure_text(std::string_view, float size_px) override { return {0, size_px}; }

private:
    std::vector<PlannedPicture>& out_;
};

}  // namespace

void plan_scene_pictures(Scene& scene, std::vector<PlannedPicture>& out) {
    Planner planner(out);
    const Camera* camera = main_camera_of(scene);
    const ScreenMap map = camera ? ScreenMap::of(*camera) : ScreenMap{};
    scene.walk([&](SceneObject& o) {
        if (!o.active_in_hierarchy()) return;
        if (camera) {
            if (const SpriteRenderer* r = o.get_component<SpriteRenderer>(); r && r->enabled()) {
                const SpriteAsset* sprite = r->asset();
                // The bounds test is in world units, so it comes before the corners are mapped to
                // pixels.
                if (sprite && sprite->source != SpriteSource::Shape && map.visible(r->world_bounds())) {
                    std::array<Vec2, 4> corners = r->world_corners();
                    for (Vec2& c : corners) c = map.to_screen(c);
                    planner.prepare_sprite(*sprite, corners);
                }
            }
        }
        if (const Canvas* canvas = o.get_component<Canvas>(); canvas && canvas->enabled()) {
            // Needs no camera. Each image calls its own prepare on the planner, so the planner
            // receives what a real painter would be asked for.
            canvas->for_each_drawn([&](const SceneObject& element, const Bounds2& rect) {
                if (const UiImage* image = element.get_component<UiImage>(); image && image->enabled())
                    image->prepare(planner, rect);
            });
        }
    });
}

namespace {

// Walks content for the pictures it names, each template once.
class ReachablePictures {
public:
    ReachablePictures(const ContentLibrary& content, const SpriteCatalog& sprites, Vec2 pixels_per_unit,
                      std::vector<PlannedPicture>& out)
        : content_(content), sprites_(sprites), scale_(pixels_per_unit), out_(out) {
        // Seeding from the list stops a sprite already planned from being added again at an
        // estimated size.
        for (const PlannedPicture& p : out) planned_.insert(p.sprite);
    }

    void object(const ObjectData& data, Vec2 scale) {
        // Scales multiply down the tree: a child at 3 under a parent at 2 is sized at 6. Mirroring
        // by a negative scale leaves the size positive.
        scale = {scale.x * std::abs(data.scale.x), scale.y * std::abs(data.scale.y)};
        if (!data.template_name.empty()) named(data.template_name, scale);
        for (const ComponentData& c : data.components) strings(c.fields, scale);
        for (const ComponentOverride& c : data.component_overrides) strings(c.fields, scale);
        for (const PartOverride& part : data.parts) object(part.changes, scale);
        for (const ObjectData& child : data.children) object(child, scale);
    }

private:
    // Tries every string value at any depth as a name, since fields carry no type here; strings
    // that match nothing are ignored. Object keys are not tried.
    void strings(const nlohmann::json& value, Vec2 scale) {
        if (value.is_string()) {
            named(value.get_ref<const std::string&>(), scale);
        } else if (value.is_array() || value.is_object()) {
            for (const nlohmann::json& item : value) strings(item, scale);
        }
    }

    // A sprite takes precedence over a template of the same name. The first use of a sprite fixes
    // its planned size.
    void named(std::string_view name, Vec2 scale) {
        if (const SpriteAsset* sprite = sprites_.find(name)) {
            if (sprite->source == SpriteSource::Shape || !planned_.insert(sprite).second) return;
            // Size 2 by 1 at scale 1.5 and 100 pixels per unit gives 300 by 150. The position is
            // unknown, so the corners start at the origin.
            const Vec2 px{sprite->size.x * scale.x * std::abs(scale_.x),
                          sprite->size.y * scale.y * std::abs(scale_.y)};
            out_.push_back({sprite, {Vec2{0, 0}, Vec2{px.x, 0}, Vec2{px.x, px.y}, Vec2{0, px.y}}});
            return;
        }
        if (const ObjectData* made = content_.find_template(name)) {
            // Marked before descending, so templates that name each other cannot recurse forever.
            if (!templates_.insert(made).second) return;
            object(*made, scale);
        }
    }

    const ContentLibrary& content_;
    const SpriteCatalog& sprites_;
    Vec2 scale_;
    std::vector<PlannedPicture>& out_;
    std::set<const SpriteAsset*> planned_;
    std::set<const ObjectData*> templates_;
};

}  // namespace

void plan_reachable_pictures(Scene& scene, const SceneData& data, const ContentLibrary& content,
                             const SpriteCatalog& sprites, std::vector<PlannedPicture>& out) {
    // The built scene supplies only the camera; the pictures come from the data.
    const Camera* camera = main_camera_of(scene);
    // Without a camera only the UI draws: its pictures at their size in canvas units.
    const Vec2 scale = camera ? ScreenMap::of(*camera).scale : Vec2{100, 100};
    ReachablePictures walk(content, sprites, scale, out);
    for (const ObjectData& root : data.objects) walk.object(root, {1, 1});
}

}  // namespace engine
