/*
 * Ties the name of each sea component to its class, and field names to the members behind them.
 * Classes built on EntityBase go through AddEntityFields, whose result takes the creature's own
 * fields in the same chain. The strings are not checked against the C++ names, so renaming a class
 * or member leaves them as they are.
 */
#include "creatures/sea/sea_registration.h"

#include "engine/content/component_registry.h"

#include "creatures/sea/plain_sea_creatures.h"
#include "creatures/sea/sea_bear_controller.h"
#include "creatures/sea/sea_buoy_controller.h"
#include "creatures/sea/sea_chest_controller.h"
#include "creatures/sea/sea_controller.h"
#include "creatures/sea/sea_crab_controller.h"
#include "creatures/sea/sea_dolphin_controller.h"
#include "creatures/sea/sea_nemo_controller.h"
#include "creatures/sea/sea_pemo_controller.h"
#include "creatures/sea/sea_puffer_controller.h"
#include "creatures/sea/seal_alge_controller.h"
#include "creatures/sea/ship_lifebuoy_controller.h"

#include "kit/talk/localized_sounds_field.h"

namespace tapland {

void register_sea_components(engine::ComponentRegistry& registry) {
    // Derives from engine::Component directly, so it takes no entity fields. The swing time is 0
    // unless set, which ends a rocking almost at once. A SwingSpeed of 2 gives the bands a period
    // of 4 / 2 = 2 seconds.
    registry.add<SeaController>("SeaController")
        .field("SwingTimeInMiliseconds", &SeaController::SwingTimeInMiliseconds)
        .field("SwingSpeed", &SeaController::SwingSpeed)
        .field("MaxRotate", &SeaController::MaxRotate);

    EntityBase::AddEntityFields(registry.add<SeaTurtleController>("SeaTurtleController"));
    EntityBase::AddEntityFields(registry.add<SeaWhaleController>("SeaWhaleController"));
    EntityBase::AddEntityFields(registry.add<SeaDuckSmallController>("SeaDuckSmallController"));
    EntityBase::AddEntityFields(registry.add<SeaDolphinController>("SeaDolphinController"));
    EntityBase::AddEntityFields(registry.add<SeaChestController>("SeaChestController"));
    EntityBase::AddEntityFields(registry.add<SealAlgeController>("SealAlgeController"));
    EntityBase::AddEntityFields(registry.add<SeaBearController>("SeaBearController"))
        .field("Talks", &SeaBearController::Talks);
    // Shrinking ends when the x scale is back at its resting value, so the down speed needs a
    // positive x. Growth lasts 1.5 seconds: 0.2 a second adds 0.3, which a down speed of 0.3 takes
    // off in about one second.
    EntityBase::AddEntityFields(registry.add<SeaPufferController>("SeaPufferController"))
        .field("CurrentScaleUpSpeed", &SeaPufferController::CurrentScaleUpSpeed)
        .field("CurrentScaleDownSpeed", &SeaPufferController::CurrentScaleDownSpeed);

    EntityBase::AddEntityFields(registry.add<SeaCrabController>("SeaCrabController"))
        .field("Speed", &SeaCrabController::Speed);
    // The way home runs at -2 times Speed, so -1 going out means 2 coming back.
    EntityBase::AddEntityFields(registry.add<SeaNemoController>("SeaNemoController"))
        .field("Speed", &SeaNemoController::Speed)
        .field("KissSound", &SeaNemoController::KissSound);
    EntityBase::AddEntityFields(registry.add<SeaPemoController>("SeaPemoController"));
    EntityBase::AddEntityFields(registry.add<ShipLifebuoyController>("ShipLifebuoyController"))
        .field("RotateSpeed", &ShipLifebuoyController::RotateSpeed)
        .field("Duration", &ShipLifebuoyController::Duration);
    EntityBase::AddEntityFields(registry.add<seaBuoyController>("seaBuoyController"));
}

}  // namespace tapland
