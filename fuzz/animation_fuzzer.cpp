// Animator controllers: a controller file read into the catalogue as a run reads the animation folder,
// then played on an object with the children its tracks name, every state, at several speeds and steps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

#include "app/process_state.h"

#include "fuzz_support.h"

namespace {

using namespace tapland;

// Makes the object at each slash-separated step of `path` below `root` that is not there yet.
void make_path(engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* at = &root;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string name(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (name.empty()) continue;
        engine::Transform* child = at->transform().find(name);
        at = child ? &child->object() : &at->create_child(name);
    }
}

void play(engine::Engine& e, const engine::AnimatorController& controller) {
    engine::SceneObject& object = e.active_scene().create_object("Animated");
    object.add_component<engine::SpriteRenderer>();
    for (const auto& state : controller.states)
        for (const auto& track : state.tracks) {
            make_path(object, track.path);
            if (engine::Transform* target = object.transform().find(track.path);
                target && !track.path.empty())
                if (!target->object().get_component<engine::SpriteRenderer>())
                    target->object().add_component<engine::SpriteRenderer>();
        }
    auto& animator = object.add_component<engine::Animator>();
    animator.set_controller(engine::ControllerRef{controller.name});

    // Frame steps, a long stall, and speeds up to far beyond any state's length.
    for (float speed : {1.0f, 1000.0f, 0.0f, -1.0f}) {
        animator.set_speed(speed);
        for (const auto& state : controller.states) {
            animator.play(state.name);
            e.run_frame(engine::millis(16));
            e.run_frame(engine::millis(250));
            (void)animator.current_state_length();
            (void)animator.state_time();
        }
        e.run_frame(engine::millis(5000));
    }
    animator.reset();
    e.run_frame(engine::millis(16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path folder = fuzz::work_folder() / "animations";
    fuzz::write_text(folder / "Fuzz.json", fuzz::as_text(data, size));

    reset_process_state();
    {
        auto e = fuzz::make_engine(fuzz::Setup::Components);
        fuzz::report_logged_exceptions(*e);
        e->animations().load(folder, e->log());
        e->reset_scene("Animation");
        for (const std::string& name : e->animations().names())
            if (const engine::AnimatorController* controller = e->animations().find(name))
                play(*e, *controller);
    }
    reset_process_state();
    return 0;
}
