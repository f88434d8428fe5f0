#pragma once
// Orthographic camera: maps screen pixels (y up) to world units and back.

#include <optional>

#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

class Camera : public Component {
public:
    // Half the visible world height.
    float half_height() const;
    // A fixed half height; ends a fit to the aspect.
    void set_half_height(float h);
    // From now on the half height follows the screen: `narrow` while the aspect is below `threshold`,
    // `wide` from it on, so a resized window is fitted in the frame it changes. On a screen taller than
    // wide the width decides instead: at least `portrait_half_width` stays visible across (0: no such rule),
    // with the bottom edge where the aspect rule puts it and the extra height above.
    void fit_to_aspect(float narrow, float wide, float threshold, float portrait_half_width = 0);
    // Width over height of the screen it draws to.
    float aspect() const;
    // Marks the camera that screen queries and drawing use.
    bool is_main() const { return main_; }
    void set_main(bool main) { main_ = main; }
    Color background() const { return background_; }
    void set_background(Color c) { background_ = c; }

    Vec3 screen_to_world(Vec3 screen) const;     // z of the result: the camera plane's z
    Vec3 world_to_screen(Vec3 world) const;      // z: distance in front of the camera
    Vec3 screen_to_viewport(Vec3 screen) const;  // 0..1 across the screen
    Vec3 viewport_to_world(Vec3 viewport) const;
    Vec3 world_to_viewport(Vec3 world) const;
    // Visible world rectangle.
    Bounds2 world_view() const;

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    Vec2 screen_size() const;
    // How far the view's centre sits above the camera's object (a screen taller than wide shows more sky).
    float view_lift() const;

    struct AspectFit {
        float narrow;
        float wide;
        float threshold;
        float portrait_half_width;
    };

    float half_height_ = 5.0f;
    std::optional<AspectFit> fit_;
    bool main_ = true;
    Color background_{0.53f, 0.81f, 0.98f, 1};
};

}  // namespace engine
