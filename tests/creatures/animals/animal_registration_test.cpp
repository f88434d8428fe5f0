/*
 * Checks the set of components that register_animal_components puts into an empty registry. One
 * test holds every registered type against a table of its name, whether it derives from
 * EntityBase, and scene fields it must offer; the other reads the initial value of one guard flag
 * on a few types. Both make bare instances through the registry, with no scene or clock, so they
 * see what the classes set up by themselves. Registering, renaming or dropping a component means
 * changing the table too.
 */
#include "creatures/animals/animal_registration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/component_registry.h"

#include "kit/entity_base.h"

namespace animals_test {
namespace {

TEST(AnimalRegistration, EveryControllerIsNamedByItsClassWithItsSceneFields) {
    engine::ComponentRegistry registry;
    tapland::register_animal_components(registry);
    struct Case {
        const char* type;
        bool family;  // has the base fields
        // A minimum, not the full list: a field named here must exist, while further fields of the
        // type go unnoticed.
        std::vector<const char*> own;
    };
    const Case cases[] = {
        {"CowController", true, {}},
        {"EchidnaController", true, {}},
        {"HorseController", true, {}},
        {"IceOwlController", true, {}},
        {"MonkeyController", true, {}},
        {"PigSmallController", true, {}},
        {"PlatypusController", true, {}},
        {"SheepController", true, {}},
        {"StorkController", true, {}},
        {"WalrusController", true, {}},
        {"DogController", true, {}},
        {"RacoonController", true, {"ScaredSound"}},
        {"BatController", true, {}},
        {"RabbitController", true, {}},
        {"DeerSmallController", true, {}},
        {"DeerBigController", true, {}},
        {"WhiteBearSmallController", true, {}},
        {"ZebraController", true, {}},
        {"KoalaController", true, {}},
        {"ChameleonController", true, {"EatSound"}},
        {"SquirrelControler", true, {"LeafsParticle", "TrashSounds"}},
        {"SnakeController", true, {}},
        {"iceFoxController", true, {}},
        {"OstrichController", true, {"PopSound", "ShowingUpSound"}},
        {"EggController", true, {}},
        {"FlowersContainer", true, {"OnClickEntity", "Sprite"}},
        {"CatController", true, {"LaughSound", "Dog"}},
        {"BuffloController", true, {"StinkSound"}},
        {"SkunkController", true, {"Bufflo"}},
        {"SpiderOnTreeController", true, {"Racoon"}},
        {"ElephantController", true, {}},
        {"WhiteBearController", true, {}},
        {"HippoController", true, {}},
        {"LionController", true, {}},
        {"JunlgeGirrafeController", true, {}},
        {"BushTreeController", true, {}},
        {"JungleCrocodileController", true, {"OnClickSound2", "OnClickSound3"}},
        {"NarwhalController", true, {}},
        {"WhaleController", true, {}},
        {"SpiderController", false, {"OnClickSound"}},
        {"AnimalInTreeController", false, {"SoundOntouch", "SoundVolume"}},
        {"FlowerStandingController", false, {"MainSound", "OnShowSound", "ShowRandomFlower", "Flowers"}},
    };
    for (const Case& c : cases) {
        const engine::ComponentType* type = registry.find(c.type);
        // Stops the whole test at the first missing name, because the lines below dereference the
        // pointer.
        ASSERT_NE(type, nullptr) << c.type;
        // The instance from create() lives only until the end of this statement, so just the
        // answer of the cast is kept, not the pointer.
        const bool isFamily = dynamic_cast<tapland::EntityBase*>(type->create().get()) != nullptr;
        EXPECT_EQ(isFamily, c.family) << c.type;
        if (c.family) {
            EXPECT_NE(type->find_field("AnimationLengthInMs"), nullptr) << c.type;
        }
        for (const char* field : c.own) EXPECT_NE(type->find_field(field), nullptr) << c.type << "." << field;
    }
    // Closes the table in the other direction: its names are distinct and the loop has found each
    // one, so equal counts mean nothing else is registered. A new component without a row fails
    // here.
    EXPECT_EQ(registry.type_names().size(), std::size(cases));
}

TEST(AnimalRegistration, OverlappingMembersStartWithTheirGuardOff) {
    engine::ComponentRegistry registry;
    tapland::register_animal_components(registry);
    for (const char* name : {"DeerBigController", "FlowersContainer", "SkunkController", "BuffloController",
                             "JunlgeGirrafeController"}) {
        auto made = registry.find(name)->create();
        // The cast is to a reference, so a type outside the family would throw std::bad_cast
        // instead of giving null.
        EXPECT_FALSE(dynamic_cast<tapland::EntityBase&>(*made).OnlyOneOnimationAtOnce) << name;
    }
    // The counterpart that must start with the guard on; without it the loop would also pass if
    // the flag were off for every type.
    auto fawn = registry.find("DeerSmallController")->create();
    EXPECT_TRUE(dynamic_cast<tapland::EntityBase&>(*fawn).OnlyOneOnimationAtOnce);
}

}  // namespace
}  // namespace animals_test
