/*
 * Registers the base dispatcher and its two subclasses, with the shared members bound in one
 * helper so the three cannot drift apart.
 */
#include "scenery/dispatchers/dispatcher_registration.h"

#include "engine/content/component_registry.h"

#include "scenery/dispatchers/on_touch_objects_dispatcher.h"
#include "scenery/dispatchers/time_objects_dispatcher.h"

namespace tapland {

namespace {

// Returns the builder of T itself, which lets a subclass chain its own fields after the shared
// ones.
template <class T>
engine::TypeBuilder<T>& DispatcherFields(engine::TypeBuilder<T>& type) {
    return type.field("SoundOnDispatch", &ObjectsDispatcher::SoundOnDispatch)
        .field("Objects", &ObjectsDispatcher::Objects)
        .field("MaxObjectsCount", &ObjectsDispatcher::MaxObjectsCount)
        .action("DestroyAllInstantiated", &ObjectsDispatcher::DestroyAllInstantiated);
}

}  // namespace

void register_dispatcher_components(engine::ComponentRegistry& registry) {
    DispatcherFields(registry.add<ObjectsDispatcher>("ObjectsDispatcher"));
    DispatcherFields(registry.add<OnTouchObjectsDispatcher>("OnTouchObjectsDispatcher"));
    // The box is exposed as a property because content holds it as a list of vectors, whose length
    // the setter checks.
    DispatcherFields(registry.add<TimeObjectsDispatcher>("TimeObjectsDispatcher"))
        .field("DispatchFrequencyInSecond", &TimeObjectsDispatcher::DispatchFrequencyInSecond)
        .property("BoundsToDispatch", &TimeObjectsDispatcher::BoundsAsList,
                  &TimeObjectsDispatcher::SetBoundsFromList);
}

}  // namespace tapland
