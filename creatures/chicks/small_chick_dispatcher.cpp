#include "creatures/chicks/small_chick_dispatcher.h"

#include <string>

#include "engine/base/clock.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"

#include "kit/objects_dispatcher.h"

namespace tapland {

void SmallChickDispatcher::on_first_frame() {
    _objectsDispatcher = engine::Ref<ObjectsDispatcher>(object().get_component<ObjectsDispatcher>());
    if (const engine::Camera* camera = engine::graphics_host(*this).main_camera()) {
        _screenHeight = 2 * camera->half_height();
        _screenWidth = _screenHeight * camera->aspect();
    }
    _timer = DelayToShowInSec;
}

void SmallChickDispatcher::on_frame() {
    ObjectsDispatcher* dispatcher = _objectsDispatcher.get();
    if (!dispatcher || _bringing || dispatcher->InstantiatedCount() != 0) return;
    _timer -= host().clock().delta_seconds();
    if (_timer <= 0) Bring().detach();
}

engine::Task<> SmallChickDispatcher::Bring() {
    // The copy may take frames to come (the dispatcher keeps its limit first); one chick at a time.
    _bringing = true;
    ObjectsDispatcher* dispatcher = _objectsDispatcher.get();
    engine::Ref<engine::SceneObject> copy =
        co_await dispatcher->InstaniateNext({_screenWidth * 0.6f, -4.5f, 0}, &object(), false);
    if (engine::SceneObject* chick = copy.get()) {
        // The dispatcher numbers its copies; for the first ten this gives back the template's name.
        std::string name = chick->name();
        if (!name.empty()) name.pop_back();
        chick->set_name(name);
    }
    _timer = DelayToShowInSec;
    _bringing = false;
}

}  // namespace tapland
