#pragma once
// The storm of the touch benchmarks: screen points of what can be touched, and fingers that tap and
// drag over them on a fixed script (ten: five tapping, five dragging).

#include <cstddef>
#include <vector>

#include "engine/base/input.h"
#include "engine/graphics/camera.h"
#include "engine/math/vec.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_hit.h"

#include "kit/talk/talk_bubble_controller.h"

namespace tapland_bench {

// The six worlds and the menu, by scene.
struct World {
    const char* scene;
    const char* name;
};
inline constexpr World worlds[] = {
    {"GameScene1", "sea"},    {"GameScene2", "jungle"}, {"GameScene3", "ice"}, {"GameScene4", "outback"},
    {"GameScene5", "forest"}, {"GameScene6", "farm"},   {"Menu", "menu"},
};

// Screen points of the colliders to aim at (the lock button and the heads-up display left out), and on
// a screen with none of those, a grid over what no button covers.
inline std::vector<engine::Vec2> target_points(engine::Engine& e) {
    std::vector<engine::Vec2> points;
    engine::Camera* camera = e.main_camera();
    if (!camera) return points;
    for (const auto& root : e.active_scene().roots()) {
        if (root->name() == "LockButton" || root->name() == "Hud") continue;
        root->walk([&](engine::SceneObject& o) {
            auto* collider = o.get_component<engine::Collider>();
            if (!collider) return;
            if (!o.active_in_hierarchy() && o.get_component<tapland::TalkBubbleController>() == nullptr)
                return;
            const engine::Vec2 at =
                camera->world_to_screen(engine::Vec3(collider->world_bounds().center(), 0)).xy();
            if (engine::ui_top_at(at) == nullptr) points.push_back(at);
        });
    }
    const engine::Vec2 screen = e.screen_size();
    for (int y = 1; y < 6 && points.size() < 4; ++y)
        for (int x = 1; x < 8; ++x) {
            const engine::Vec2 at{screen.x * static_cast<float>(x) / 8, screen.y * static_cast<float>(y) / 6};
            if (engine::ui_top_at(at) == nullptr) points.push_back(at);
        }
    return points;
}

// One finger's script: tappers go down and up a frame later; draggers go down, move six frames, lift.
class Finger {
public:
    Finger(int id, const std::vector<engine::Vec2>& targets)
        : id_(id), drag_(id % 2 == 1), targets_(&targets), frame_(-id), target_(id) {}

    void add_touch(engine::InputState& input) {
        const int period = drag_ ? 9 : 4;
        const int at = frame_++ % period;
        if (frame_ <= 0 || at < 0) return;
        if (at == 0) {
            position_ = (*targets_)[static_cast<std::size_t>(target_++) % targets_->size()];
            input.add_touch({id_, position_, engine::TouchPhase::Began});
        } else if (drag_ && at <= 6) {
            position_.x += 6;
            input.add_touch({id_, position_, engine::TouchPhase::Moved});
        } else if (at == (drag_ ? 7 : 1)) {
            input.add_touch({id_, position_, engine::TouchPhase::Ended});
        }
    }

private:
    int id_;
    bool drag_;
    const std::vector<engine::Vec2>* targets_;
    int frame_;
    int target_;
    engine::Vec2 position_;
};

}  // namespace tapland_bench
