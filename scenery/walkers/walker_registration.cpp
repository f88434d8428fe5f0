/*
 * Binds content names to the walker component types and their editable fields, so that content can
 * create and fill them. The two touch-driven controllers share one field list, while
 * BackgroundObjectsController registers just its two fields.
 */
#include "scenery/walkers/walker_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/walkers/background_objects_controller.h"
#include "scenery/walkers/background_objects_farm_controller.h"

namespace tapland {

namespace {

// T must offer every member listed here, or the instantiation does not compile. A field added to
// the list is registered for the farm and the jungle alike.
template <class T>
void TouchWalkers(engine::ComponentRegistry& registry, const char* name) {
    registry.add<T>(name)
        .field("Entities", &T::Entities)
        .field("OnClickEntity", &T::OnClickEntity)
        .field("OnClickSound", &T::OnClickSound)
        .field("MinY", &T::MinY)
        .field("MaxY", &T::MaxY)
        .field("MaxAmplitudeYEntryInPercent", &T::MaxAmplitudeYEntryInPercent)
        .field("MaxAmplitudeYExitInPercent", &T::MaxAmplitudeYExitInPercent)
        .field("MaxAmplitudeXEntryInPercent", &T::MaxAmplitudeXEntryInPercent)
        .field("MaxAmplitudeXExitInPercent", &T::MaxAmplitudeXExitInPercent)
        .field("IncludedClickAreas", &T::IncludedClickAreas);
}

}  // namespace

// The quoted names are the keys content uses, so renaming a C++ class or member must leave them
// unchanged.
void register_walker_components(engine::ComponentRegistry& registry) {
    registry.add<BackgroundObjectsController>("BackgroundObjectsController")
        .field("Entities", &BackgroundObjectsController::Entities)
        .field("OnClickEntity", &BackgroundObjectsController::OnClickEntity);
    TouchWalkers<BackgroundObjectsFarmController>(registry, "BackgroundObjectsFarmController");
    TouchWalkers<BackgroundObjectsJungleController>(registry, "BackgroundObjectsJungleController");
}

}  // namespace tapland
