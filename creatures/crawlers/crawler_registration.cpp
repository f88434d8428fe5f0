/*
 * Binds the crawler components to the names and fields that content uses. A shared template
 * registers the fields both kinds have and hands back the builder, so the snail can chain its own
 * two after them.
 */
#include "creatures/crawlers/crawler_registration.h"

#include "engine/content/component_registry.h"

#include "creatures/crawlers/snail_controller.h"
#include "creatures/crawlers/worm_controller.h"

namespace tapland {

namespace {

template <class T>
engine::TypeBuilder<T>& Crawler(engine::ComponentRegistry& registry, const char* name) {
    // T needs these three members under these names; SnailController inherits them from
    // WormController.
    return registry.add<T>(name)
        .field("VelocityLeft", &T::VelocityLeft)
        .field("PopSound", &T::PopSound)
        .field("OnClickSound", &T::OnClickSound);
}

}  // namespace

void register_crawler_components(engine::ComponentRegistry& registry) {
    Crawler<WormController>(registry, "WormController");
    Crawler<SnailController>(registry, "SnailController")
        .field("HideOnClick", &SnailController::HideOnClick)
        .field("WhenHiddenSound", &SnailController::WhenHiddenSound);
}

}  // namespace tapland
