/*
 * Keeps pointers to registered cameras, renderers and overlays and runs two passes over them.
 * advance() moves time on, steps the renderers, then tells objects that they entered or left the
 * main camera's view; draw() clears, sorts, draws what is in view and puts the overlays on top. A
 * renderer knows its index in entries_, so leaving only makes a gap that compact() closes at the
 * next pass. Joining or leaving also marks the sorted copy stale, so draw() rebuilds it before
 * following its pointers.
 */
#include "engine/graphics/draw_stage.h"

#include <algorithm>
#include <iterator>

#include "engine/content/content_library.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/stage_renderer.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace engine {

DrawStage::DrawStage(const ContentLibrary& content) : content_(content) {}

// When several cameras are marked main, the one registered first wins.
Camera* DrawStage::main_camera() const {
    for (Camera* c : cameras_)
        if (c->is_main()) return c;
    return nullptr;
}

void DrawStage::add_camera(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) cameras_.push_back(&camera);
}

void DrawStage::remove_camera(Camera& camera) { std::erase(cameras_, &camera); }

void DrawStage::add_renderer(StageRenderer& renderer) {
    // The slot alone proves nothing, as it may be unset or out of date; the entry must also point
    // back at this renderer.
    if (renderer.stage_slot_ < entries_.size() && entries_[renderer.stage_slot_].renderer == &renderer)
        return;
    renderer.stage_slot_ = entries_.size();
    // Serials only grow, so a renderer that leaves and returns sorts after its equals that stayed.
    entries_.push_back({&renderer, next_serial_++});
    sorted_stale_ = true;
}

void DrawStage::remove_renderer(StageRenderer& renderer) {
    // Left as a gap, closed before the next pass: a scene of any size unloads in linear time.
    const std::size_t slot = renderer.stage_slot_;
    if (slot >= entries_.size() || entries_[slot].renderer != &renderer) return;
    entries_[slot].renderer = nullptr;
    renderer.stage_slot_ = static_cast<std::size_t>(-1);
    ++gaps_;
    sorted_stale_ = true;
}

void DrawStage::compact() {
    if (gaps_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].renderer) continue;
        entries_[kept] = entries_[i];
        // The renderer must learn its new slot, or remove_renderer() would no longer find it.
        entries_[kept].renderer->stage_slot_ = kept;
        ++kept;
    }
    entries_.resize(kept);
    gaps_ = 0;
}

void DrawStage::add_overlay(Overlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end())
        overlays_.push_back(&overlay);
}

void DrawStage::remove_overlay(Overlay& overlay) { std::erase(overlays_, &overlay); }

// With layers Background, Default, UI, the name UI gives 2 and an undeclared name gives 1, the
// place of Default.
int DrawStage::sorting_layer_index(const std::string& layer) const {
    const auto& layers = content_.project().sorting_layers;
    int default_index = -1;  // "Default" sorts first when the project leaves it out
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == layer) return static_cast<int>(i);
        if (layers[i] == "Default") default_index = static_cast<int>(i);
    }
    return default_index;
}

void DrawStage::advance(Micros delta) {
    // Added first, so renderers receive the time at the end of this step.
    time_ += delta;
    compact();
    // A renderer's advance may not enable or disable others; index so a change cannot invalidate.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (StageRenderer* r = entries_[i].renderer) r->advance(delta, time_);
    notify_visibility();
}

void DrawStage::notify_visibility() {
    Camera* camera = main_camera();
    // Without a main camera no hook runs and the visible flags keep their last values.
    if (!camera) return;
    ScreenMap map = ScreenMap::of(*camera);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.renderer) continue;  // left during an earlier hook
        bool now = e.renderer->is_active_and_enabled() && map.visible(e.renderer->world_bounds());
        if (now == e.visible) continue;
        // Stored before the hooks run: a hook may register a renderer, which can reallocate
        // entries_ and leave e dangling.
        e.visible = now;
        // Every component of the object hears it; a hook may change the object, so index afresh.
        Ref<SceneObject> object(e.renderer->object());
        for (std::size_t k = 0; object && k < object->components().size(); ++k) {
            Component& c = *object->components()[k];
            if (c.destroyed()) continue;
            Lifecycle::guarded(c, now ? "on_became_visible" : "on_became_invisible", [&c, now] {
                if (now)
                    c.on_became_visible();
                else
                    c.on_became_invisible();
            });
        }
    }
}

void DrawStage::draw(Painter& painter) {
    drawn_last_frame_ = 0;
    Camera* camera = main_camera();
    painter.clear(camera ? camera->background() : Color{0, 0, 0, 1});
    compact();
    if (camera) {
        ScreenMap map = ScreenMap::of(*camera);
        // Last frame's order is kept while the same renderers draw: most frames only check it still holds.
        if (sorted_stale_) {
            // Relies on compact() having run: the loops below dereference every renderer, so the
            // copy must hold no gaps.
            sorted_.assign(entries_.begin(), entries_.end());
            sorted_stale_ = false;
        }
        // Read again each frame, as layer and order can change without a renderer joining or
        // leaving.
        for (Entry& e : sorted_) {
            e.layer = sorting_layer_index(e.renderer->sorting_layer());
            e.order = e.renderer->sorting_order();
        }
        const auto before = [](const Entry& a, const Entry& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // Serials are unique, so there are no ties and std::sort gives a repeatable order
            // although it is not stable.
            return a.serial < b.serial;
        };
        if (!std::is_sorted(sorted_.begin(), sorted_.end(), before))
            std::sort(sorted_.begin(), sorted_.end(), before);
        for (const Entry& e : sorted_) {
            StageRenderer& r = *e.renderer;
            if (!r.is_active_and_enabled() || !map.visible(r.world_bounds())) continue;
            r.draw(painter, map);
            ++drawn_last_frame_;
        }
    }
    for (std::size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->draw_overlay(painter);
}

}  // namespace engine
