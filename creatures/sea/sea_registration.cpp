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
#include "creatures/talk/localized_sounds_field.h"

namespace tapland {

namespace {

// A sea creature under its class name with the base's scene fields.
template <class T>
engine::TypeBuilder<T>& Member(engine::ComponentRegistry& registry, const char* name) {
    return EntityBase::AddEntityFields(registry.add<T>(name));
}

}  // namespace

void register_sea_components(engine::ComponentRegistry& registry) {
    registry.add<SeaController>("SeaController")
        .field("SwingTimeInMiliseconds", &SeaController::SwingTimeInMiliseconds)
        .field("SwingSpeed", &SeaController::SwingSpeed)
        .field("MaxRotate", &SeaController::MaxRotate);

    Member<SeaTurtleController>(registry, "SeaTurtleController");
    Member<SeaWhaleController>(registry, "SeaWhaleController");
    Member<SeaDuckSmallController>(registry, "SeaDuckSmallController");
    Member<SeaDolphinController>(registry, "SeaDolphinController");
    Member<SeaChestController>(registry, "SeaChestController");
    Member<SealAlgeController>(registry, "SealAlgeController");
    Member<SeaBearController>(registry, "SeaBearController").field("Talks", &SeaBearController::Talks);
    Member<SeaPufferController>(registry, "SeaPufferController")
        .field("CurrentScaleUpSpeed", &SeaPufferController::CurrentScaleUpSpeed)
        .field("CurrentScaleDownSpeed", &SeaPufferController::CurrentScaleDownSpeed);

    Member<SeaCrabController>(registry, "SeaCrabController").field("Speed", &SeaCrabController::Speed);
    Member<SeaNemoController>(registry, "SeaNemoController")
        .field("Speed", &SeaNemoController::Speed)
        .field("KissSound", &SeaNemoController::KissSound);
    Member<SeaPemoController>(registry, "SeaPemoController");
    Member<ShipLifebuoyController>(registry, "ShipLifebuoyController")
        .field("RotateSpeed", &ShipLifebuoyController::RotateSpeed)
        .field("Duration", &ShipLifebuoyController::Duration);
    Member<seaBuoyController>(registry, "seaBuoyController");
}

}  // namespace tapland
