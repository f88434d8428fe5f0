#pragma once
// A running engine at 1280x720 with a canvas at the root, and a helper that places UI elements on it.

#include <string>

#include <gtest/gtest.h>

#include "engine/math/vec.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

#include "support/simulation.h"

namespace ui_test {

struct Layout {
    engine::Vec2 anchor_min{0.5f, 0.5f};
    engine::Vec2 anchor_max{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{0, 0};
    engine::Vec2 size{100, 100};
};

inline void expect_rect(const engine::Bounds2& got, const engine::Bounds2& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.min.x, want.min.x) << what;
    EXPECT_FLOAT_EQ(got.min.y, want.min.y) << what;
    EXPECT_FLOAT_EQ(got.max.x, want.max.x) << what;
    EXPECT_FLOAT_EQ(got.max.y, want.max.y) << what;
}

class UiTest : public testing::Test {
protected:
    UiTest() : canvas_object_(sim_.make_object("Canvas")) {
        canvas_ = &canvas_object_.add_component<engine::Canvas>();
    }

    engine::Engine& engine() { return sim_.engine(); }
    // A child of `parent` (the canvas when null) with a UiRect laid out as given.
    engine::SceneObject& element(std::string name, const Layout& layout,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = (parent ? *parent : canvas_object_).create_child(std::move(name));
        auto& rect = o.add_component<engine::UiRect>();
        rect.set_anchor_min(layout.anchor_min);
        rect.set_anchor_max(layout.anchor_max);
        rect.set_pivot(layout.pivot);
        rect.set_position(layout.position);
        rect.set_size(layout.size);
        return o;
    }
    engine::Bounds2 rect_of(const engine::SceneObject& o) const {
        return o.get_component<engine::UiRect>()->screen_rect();
    }

    tapland::testing::Simulation sim_;
    engine::SceneObject& canvas_object_;
    engine::Canvas* canvas_ = nullptr;
};

}  // namespace ui_test
