/*
 * Exposes the dispatcher's template list and start point, and the vehicle's sounds, speed and
 * tires, to content. The dispatcher's index, counter and current vehicle are left out because they
 * are running state that it changes itself.
 */
#include "scenery/vehicles/vehicle_registration.h"

#include "engine/content/component_registry.h"
#include "engine/physics/wheel_joint.h"

#include "scenery/vehicles/vehicle_controller.h"
#include "scenery/vehicles/vehicles_dispatcher.h"

namespace tapland {

void register_vehicle_components(engine::ComponentRegistry& registry) {
    registry.add<VehiclesDispatcher>("VehiclesDispatcher")
        .field("VehicleControllers", &VehiclesDispatcher::VehicleControllers)
        .field("_startPosition", &VehiclesDispatcher::_startPosition);
    registry.add<VehicleController>("VehicleController")
        .field("BeepSound", &VehicleController::BeepSound)
        .field("StartEngineSound", &VehicleController::StartEngineSound)
        .field("Speed", &VehicleController::Speed)
        .field("Tires", &VehicleController::Tires)
        .field("PlaySoundOnEnter", &VehicleController::PlaySoundOnEnter);
}

}  // namespace tapland
