#pragma once
// Draws a frame: every enabled renderer of an active object, sorted and culled, then the overlays.
// Also advances what moves on its own between frames (particles, trails).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/graphics/screen_map.h"
#include "engine/math/vec.h"

namespace engine {

class Camera;
class ContentLibrary;
class Painter;
class StageRenderer;

// Something drawn in screen space on top of the scene (the UI canvas, advertising).
class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void draw_overlay(Painter& painter) = 0;
};

class DrawStage {
public:
    // The project's sorting layers come from `content`.
    explicit DrawStage(const ContentLibrary& content);
    DrawStage(const DrawStage&) = delete;
    DrawStage& operator=(const DrawStage&) = delete;

    // Particles and trails of every registered renderer, by `delta` of engine time.
    void advance(Micros delta);
    // Time advanced so far; trails stamp their points with it.
    Micros time() const { return time_; }
    // Clears to the main camera's background (black without a camera), draws the renderers by
    // sorting layer, then sorting order, then registration order, skipping those outside the
    // camera's view, then the overlays in registration order.
    void draw(Painter& painter);
    // Renderers drawn by the last draw(), after culling.
    std::size_t drawn_last_frame() const { return drawn_last_frame_; }

    // Renderers register while enabled (StageRenderer does it), so drawing needs no scene walk.
    void add_renderer(StageRenderer& renderer);
    void remove_renderer(StageRenderer& renderer);
    void add_overlay(Overlay& overlay);
    void remove_overlay(Overlay& overlay);
    // In drawing order: later ones are on top.
    const std::vector<Overlay*>& overlays() const { return overlays_; }

    // The enabled camera marked main; null when none. Cameras register while enabled, so this needs no walk.
    Camera* main_camera() const;

    // Position of the sorting layer in the project's declared order; unknown layers sort as "Default".
    int sorting_layer_index(const std::string& layer) const;

private:
    friend class Camera;
    void add_camera(Camera& camera);
    void remove_camera(Camera& camera);

    struct Entry {
        StageRenderer* renderer;
        std::uint64_t serial;  // registration order, the last tie-break
        int layer = 0;
        int order = 0;
        bool visible = false;  // inside the main camera's view at the last advance
    };

    // Calls the visibility hooks of objects whose renderer entered or left the view.
    void notify_visibility();
    // Closes the gaps renderers that left have made, keeping the order of the rest.
    void compact();

    const ContentLibrary& content_;
    std::vector<Camera*> cameras_;
    std::vector<Entry> entries_;  // a null renderer: one that left, until the next compact()
    std::size_t gaps_ = 0;
    std::vector<Entry> sorted_;  // last frame's drawing order, kept while no renderer joins or leaves
    bool sorted_stale_ = true;
    std::vector<Overlay*> overlays_;
    std::uint64_t next_serial_ = 0;
    std::size_t drawn_last_frame_ = 0;
    Micros time_ = 0;
};

}  // namespace engine
