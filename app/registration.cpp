/*
 * Fills one component registry by calling the registration function of the engine and then that of
 * each game area, all on the same object. load_game_content runs it before it reads any content.
 * The list is written out by hand, so it is the place to look when a component type is unknown at
 * load time.
 */
#include "app/registration.h"

#include "engine/content/component_registry.h"
#include "engine/runtime/engine_components.h"

#include "core/core_registration.h"
#include "core/navigation_registration.h"
#include "core/startup/startup_registration.h"
#include "creatures/animals/animal_registration.h"
#include "creatures/chicks/chick_registration.h"
#include "creatures/crawlers/crawler_registration.h"
#include "creatures/creature_registration.h"
#include "creatures/sea/sea_registration.h"
#include "creatures/walkers/walker_registration.h"
#include "input/input_registration.h"
#include "menus/bedtime/bedtime_registration.h"
#include "menus/menu_registration.h"
#include "menus/options/options_registration.h"
#include "menus/quit/quit_registration.h"
#include "menus/voices/voices_registration.h"
#include "minigames/minigame_registration.h"
#include "scenery/clouds/cloud_registration.h"
#include "scenery/dispatchers/dispatcher_registration.h"
#include "scenery/flying/flying_registration.h"
#include "scenery/fruit/fruit_registration.h"
#include "scenery/jelly/jelly_registration.h"
#include "scenery/sky/sky_registration.h"
#include "scenery/toys/toy_registration.h"
#include "scenery/vehicles/vehicle_registration.h"
#include "scenery/walkers/walker_registration.h"
#include "services/ads/ads_registration.h"
#include "services/service_registration.h"

#include "kit/layout/layout_registration.h"
#include "kit/responders/responder_registration.h"

namespace tapland {

// A new group of components needs two edits: its header among the includes and its call in this
// list. Leaving out the call still compiles, and the group's types are then simply not added by
// this function. The calls return nothing and no result is tested between them, so each one runs
// whatever the earlier ones did.
void register_all_components(engine::ComponentRegistry& registry) {
    // The engine's own types come first, ahead of the game's.
    engine::register_engine_components(registry);
    register_input_components(registry);
    register_core_components(registry);
    register_navigation_components(registry);
    register_startup_components(registry);
    register_creature_components(registry);
    register_animal_components(registry);
    register_sea_components(registry);
    register_sky_components(registry);
    register_cloud_components(registry);
    register_toy_components(registry);
    register_responder_components(registry);
    register_layout_components(registry);
    register_dispatcher_components(registry);
    register_flying_components(registry);
    register_fruit_components(registry);
    register_menu_components(registry);
    register_bedtime_components(registry);
    register_options_components(registry);
    register_voices_components(registry);
    register_quit_components(registry);
    register_service_components(registry);
    register_ads_components(registry);
    register_jelly_components(registry);
    register_minigame_components(registry);
    // Not a double of register_walker_components at the end of the list: these are two functions,
    // and both calls are needed. Two of the headers are also both called walker_registration.h,
    // one under creatures and one under scenery, so only the full include path tells them apart.
    register_walking_animal_components(registry);
    register_chick_components(registry);
    register_crawler_components(registry);
    register_vehicle_components(registry);
    register_walker_components(registry);
}

}  // namespace tapland
