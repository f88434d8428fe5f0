/*
 * Enters the animal controllers and a few smaller touch creatures in the component registry under
 * their content names. Most go through Member, which adds the fields shared by all entities and
 * hands back the builder, so that a class can chain its own fields after them. The last three are
 * added to the registry directly and list all their fields themselves. No call uses the result of
 * another, so a new animal needs just its include and one more entry.
 */
#include "creatures/animals/animal_registration.h"

#include "engine/content/component_registry.h"
#include "engine/graphics/particle_system.h"

#include "creatures/animals/bat_controller.h"
#include "creatures/animals/bufflo_controller.h"
#include "creatures/animals/bush_tree_controller.h"
#include "creatures/animals/cat_controller.h"
#include "creatures/animals/chameleon_controller.h"
#include "creatures/animals/deer_big_controller.h"
#include "creatures/animals/deer_small_controller.h"
#include "creatures/animals/dog_controller.h"
#include "creatures/animals/egg_controller.h"
#include "creatures/animals/elephant_controller.h"
#include "creatures/animals/flower_standing_controller.h"
#include "creatures/animals/flowers_container.h"
#include "creatures/animals/hippo_controller.h"
#include "creatures/animals/ice_fox_controller.h"
#include "creatures/animals/jungle_crocodile_controller.h"
#include "creatures/animals/junlge_girrafe_controller.h"
#include "creatures/animals/koala_controller.h"
#include "creatures/animals/lion_controller.h"
#include "creatures/animals/ostrich_controller.h"
#include "creatures/animals/plain_animals.h"
#include "creatures/animals/rabbit_controller.h"
#include "creatures/animals/racoon_controller.h"
#include "creatures/animals/skunk_controller.h"
#include "creatures/animals/snake_controller.h"
#include "creatures/animals/spider_controller.h"
#include "creatures/animals/spider_on_tree_controller.h"
#include "creatures/animals/splash_after_call.h"
#include "creatures/animals/squirrel_controler.h"
#include "creatures/animals/white_bear_controller.h"
#include "creatures/animals/white_bear_small_controller.h"
#include "creatures/animals/zebra_controller.h"

#include "kit/animal_in_tree_controller.h"

namespace tapland {

namespace {

// A family member under its class name with the base's scene fields.
template <class T>
engine::TypeBuilder<T>& Member(engine::ComponentRegistry& registry, const char* name) {
    // AddEntityFields returns the same kind of builder that add produced, and its reference is
    // passed on. That is what lets a call below go on with field(), and why a shared field belongs
    // in AddEntityFields and not in the single entries.
    return EntityBase::AddEntityFields(registry.add<T>(name));
}

}  // namespace

void register_animal_components(engine::ComponentRegistry& registry) {
    // The string is the name that content refers to, and the template argument is the class
    // created for it. Nothing ties the two together at compile time, so a renamed class keeps its
    // old string, unusual spelling included, or existing content would no longer match.
    Member<CowController>(registry, "CowController");
    Member<EchidnaController>(registry, "EchidnaController");
    Member<HorseController>(registry, "HorseController");
    Member<IceOwlController>(registry, "IceOwlController");
    Member<MonkeyController>(registry, "MonkeyController");
    Member<PigSmallController>(registry, "PigSmallController");
    Member<PlatypusController>(registry, "PlatypusController");
    Member<SheepController>(registry, "SheepController");
    Member<StorkController>(registry, "StorkController");
    Member<WalrusController>(registry, "WalrusController");
    Member<DogController>(registry, "DogController");
    // The member pointer is checked by the compiler but the field name is not: a typing error in
    // the string builds without complaint and registers a different name.
    Member<RacoonController>(registry, "RacoonController")
        .field("ScaredSound", &RacoonController::ScaredSound);

    Member<BatController>(registry, "BatController");
    Member<RabbitController>(registry, "RabbitController");
    Member<DeerSmallController>(registry, "DeerSmallController");
    Member<DeerBigController>(registry, "DeerBigController");
    Member<WhiteBearSmallController>(registry, "WhiteBearSmallController");
    Member<ZebraController>(registry, "ZebraController");
    Member<KoalaController>(registry, "KoalaController");
    Member<ChameleonController>(registry, "ChameleonController")
        .field("EatSound", &ChameleonController::EatSound);
    // Fields of one class are chained on one builder, each call adding to the same entry, so the
    // semicolon comes only after the last.
    Member<SquirrelControler>(registry, "SquirrelControler")
        .field("LeafsParticle", &SquirrelControler::LeafsParticle)
        .field("TrashSounds", &SquirrelControler::TrashSounds);
    Member<SnakeController>(registry, "SnakeController");
    Member<iceFoxController>(registry, "iceFoxController");
    Member<OstrichController>(registry, "OstrichController")
        .field("PopSound", &OstrichController::PopSound)
        .field("ShowingUpSound", &OstrichController::ShowingUpSound);
    Member<EggController>(registry, "EggController");
    // These two come on top of the entity fields, which Member has already added by the time the
    // chain starts.
    Member<FlowersContainer>(registry, "FlowersContainer")
        .field("OnClickEntity", &FlowersContainer::OnClickEntity)
        .field("Sprite", &FlowersContainer::Sprite);

    // Dog gives the cat another object to work with, set in content and not searched for by this
    // code. Bufflo on the skunk and Racoon on the spider in the tree are entered in the same way.
    Member<CatController>(registry, "CatController")
        .field("LaughSound", &CatController::LaughSound)
        .field("Dog", &CatController::Dog);
    Member<BuffloController>(registry, "BuffloController").field("StinkSound", &BuffloController::StinkSound);
    Member<SkunkController>(registry, "SkunkController").field("Bufflo", &SkunkController::Bufflo);
    Member<SpiderOnTreeController>(registry, "SpiderOnTreeController")
        .field("Racoon", &SpiderOnTreeController::Racoon);
    Member<ElephantController>(registry, "ElephantController");
    Member<WhiteBearController>(registry, "WhiteBearController");
    Member<HippoController>(registry, "HippoController");
    Member<LionController>(registry, "LionController");
    Member<JunlgeGirrafeController>(registry, "JunlgeGirrafeController");
    Member<BushTreeController>(registry, "BushTreeController");
    // The numbered sounds are entered for this class alone; OnClickSound, which the bat's act
    // plays too, is not repeated here.
    Member<JungleCrocodileController>(registry, "JungleCrocodileController")
        .field("OnClickSound2", &JungleCrocodileController::OnClickSound2)
        .field("OnClickSound3", &JungleCrocodileController::OnClickSound3);
    Member<NarwhalController>(registry, "NarwhalController");
    Member<WhaleController>(registry, "WhaleController");

    // From here on the classes skip Member and get none of the entity fields, which is why
    // OnClickSound is named outright. A field left out of such an entry is not registered by
    // anything else here.
    registry.add<SpiderController>("SpiderController").field("OnClickSound", &SpiderController::OnClickSound);
    registry.add<AnimalInTreeController>("AnimalInTreeController")
        .field("SoundOntouch", &AnimalInTreeController::SoundOntouch)
        .field("SoundVolume", &AnimalInTreeController::SoundVolume);
    registry.add<FlowerStandingController>("FlowerStandingController")
        .field("MainSound", &FlowerStandingController::MainSound)
        .field("OnShowSound", &FlowerStandingController::OnShowSound)
        .field("ShowRandomFlower", &FlowerStandingController::ShowRandomFlower)
        .field("Flowers", &FlowerStandingController::Flowers);
}

}  // namespace tapland
