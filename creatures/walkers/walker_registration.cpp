/*
 * Registers four walking animal components through one template, which adds the shared entity
 * fields and then Speed before the caller adds any field of its own.
 */
#include "creatures/walkers/walker_registration.h"

#include "engine/content/component_registry.h"

#include "creatures/walkers/hedgehog_controller.h"
#include "creatures/walkers/kangaroo_cotroller.h"
#include "creatures/walkers/pinguin_controller.h"
#include "creatures/walkers/turtle_controller.h"

namespace tapland {

namespace {

// The builder is returned so that a caller can chain a field only its type has, as
// PinguinController does with OnClickSound2.
template <class T>
engine::TypeBuilder<T>& Walker(engine::ComponentRegistry& registry, const char* name) {
    return EntityBase::AddEntityFields(registry.add<T>(name)).field("Speed", &T::Speed);
}

}  // namespace

void register_walking_animal_components(engine::ComponentRegistry& registry) {
    Walker<PinguinController>(registry, "PinguinController")
        .field("OnClickSound2", &PinguinController::OnClickSound2);
    Walker<TurtleController>(registry, "TurtleController");
    Walker<HedgehogController>(registry, "HedgehogController");
    Walker<KangarooCotroller>(registry, "KangarooCotroller");
}

}  // namespace tapland
