/*
 * Lists the pictures a scene would draw by walking its active objects the way drawing would,
 * without drawing. World sprites are mapped to the screen through the main camera, while UI images
 * are asked to prepare themselves against a Planner, a Painter that only records. Both routes end
 * in Planner::prepare_sprite, which appends to the caller's list.
 */
#include "engine/runtime/scene_pictures.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/screen_map.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

const Camera* main_camera_of(Scene& scene) {
    const Camera* found = nullptr;
    scene.walk([&](SceneObject& o) {
        // The first match in walk order wins. The walk itself goes on, but later objects return
        // here at once.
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
        // Keeps the sprite's address, so the asset must outlive the list. Repeats are not merged:
        // a sprite used twice gives two entries.
        out_.push_back({&sprite, corners});
    }
    void clear(Color) override {}
    void draw_sprite(const SpriteAsset&, const std::array<Vec2, 4>&, Color) override {}
    void draw_triangles(const SpriteAsset*, std::span<const Vertex>, std::span<const int>) override {}
    void draw_text(std::string_view, Vec2, const TextStyle&) override {}
    // Reports no width and the font size as height, as no text is laid out here.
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
        // Without a main camera world sprites have no place on the screen and are skipped, while
        // canvases are still planned. The default map above is then never used.
        if (camera) {
            if (const SpriteRenderer* r = o.get_component<SpriteRenderer>(); r && r->enabled()) {
                const SpriteAsset* sprite = r->asset();
                if (sprite && sprite->source != SpriteSource::Shape && map.visible(r->world_bounds())) {
                    std::array<Vec2, 4> corners = r->world_corners();
                    // World corners become screen pixels here, after the visibility test, which
                    // works on world bounds.
                    for (Vec2& c : corners) c = map.to_screen(c);
                    planner.prepare_sprite(*sprite, corners);
                }
            }
        }
        if (const Canvas* canvas = o.get_component<Canvas>(); canvas && canvas->enabled()) {
            // The canvas supplies each element and its rectangle, so only the image's own enabled
            // flag is tested here.
            canvas->for_each_drawn([&](const SceneObject& element, const Bounds2& rect) {
                if (const UiImage* image = element.get_component<UiImage>(); image && image->enabled())
                    image->prepare(planner, rect);
            });
        }
    });
}

}  // namespace engine
