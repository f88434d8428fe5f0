#include "scenery/vehicles/vehicles_dispatcher.h"

#include <algorithm>
#include <string>

#include "engine/content/content_host.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/list_helper.h"

namespace tapland {

void VehiclesDispatcher::on_first_frame() {
    ListHelper::Shuffle(VehicleControllers);
    InstaniateCurrent();
}

void VehiclesDispatcher::InstaniateCurrent() {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(VehicleControllers.size())) return;
    const engine::TemplateRef& original = VehicleControllers[static_cast<std::size_t>(currentIndex)];
    if (original.empty()) return;
    engine::SceneObject& copy =
        engine::content_host(*this).instantiate(original.name, _startPosition, {}, &transform());
    copy.set_name(copy.name() + std::to_string(instantiatedNo));
    ++instantiatedNo;
    Instantiated = engine::Ref<engine::SceneObject>(copy);
}

void VehiclesDispatcher::InstaniateNext() {
    ++currentIndex;
    if (currentIndex >= static_cast<int>(VehicleControllers.size())) currentIndex = 0;
    InstaniateCurrent();
}

void VehiclesDispatcher::InstaniatePrev() {
    --currentIndex;
    if (currentIndex < 0) currentIndex = std::max(0, static_cast<int>(VehicleControllers.size()) - 1);
    InstaniateCurrent();
}

void VehiclesDispatcher::on_trigger_enter(engine::Collider& other) { Arrived(other.object()); }

void VehiclesDispatcher::on_collision_enter(const engine::Collision& collision) {
    if (collision.other) Arrived(collision.other->object());
}

void VehiclesDispatcher::Arrived(const engine::SceneObject& part) {
    // A vehicle meets the end with its body and each wheel in the same step; only the first contact of
    // the vehicle on the road counts, or one arrival would bring several vehicles and orphan all but one.
    engine::SceneObject* vehicle = Instantiated.get();
    if (!vehicle) return;
    if (&part != vehicle && !part.transform().is_child_of(vehicle->transform())) return;
    host().destroy(*vehicle);
    Instantiated = {};
    InstaniateNext();
}

}  // namespace tapland
