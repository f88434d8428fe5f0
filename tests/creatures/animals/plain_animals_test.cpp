/*
 * Runs one table of cases over the animals that keep the base reaction. Each animal is created
 * from its registered type name, as content would do it, so the test covers the registration as
 * well as the reaction. Every case builds a body, taps it, compares the timeline and destroys the
 * body, because they all share the name "A".
 */
#include "creatures/animals/plain_animals.h"

#include <memory>
#include <string>

#include "engine/content/component_registry.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

// Every member that keeps the base reaction: "Main", the click sound at the click volume, and "Empty"
// after the longer of the sound and AnimationLengthInMs.
TEST_F(AnimalTest, BareMembersPlayTheBaseReactionForTheLongerOfSoundAndLength) {
    struct Case {
        const char* type;
        double soundSeconds;  // 0: no click sound
        int lengthMs;
        Lines expected;
    };
    // The rest comes at the longer of the two times: 500 and 2000 ms give 2000, 3000 and 1000 give
    // 3000. A negative length loses to any sound, so -5 with 500 ms gives 500. With neither sound
    // nor length, Main and Empty fall at the same time.
    const Case cases[] = {
        {"CowController", 0.5, 2000, {"0 A Main", "0 sound moo 0.8", "2000 A Empty"}},
        {"HorseController", 1.2, 0, {"0 A Main", "0 sound moo 0.8", "1200 A Empty"}},
        {"PigSmallController", 0, 0, {"0 A Main", "0 A Empty"}},
        {"SheepController", 3.0, 1000, {"0 A Main", "0 sound moo 0.8", "3000 A Empty"}},
        {"StorkController", 0.5, -5, {"0 A Main", "0 sound moo 0.8", "500 A Empty"}},
        {"DogController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"RacoonController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"EchidnaController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"IceOwlController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"MonkeyController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"PlatypusController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"WalrusController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
        {"EggController", 0.5, 700, {"0 A Main", "0 sound moo 0.8", "700 A Empty"}},
    };
    for (const Case& c : cases) {
        const engine::ComponentType* type = engine().registry().find(c.type);
        // An unknown name ends the whole test here, before the null pointer is used below.
        ASSERT_NE(type, nullptr) << c.type;
        engine::SceneObject& body = Body("A");
        // The cast throws if the registered type is not an EntityBase.
        auto& animal = dynamic_cast<tapland::EntityBase&>(body.add_component(type->create()));
        EXPECT_EQ(animal.type_name(), c.type);
        if (c.soundSeconds > 0) animal.OnClickSound = Clip("moo", c.soundSeconds);
        animal.OnClickSoundVolume = 0.8f;
        animal.AnimationLengthInMs = c.lengthMs;
        sim.advance_frames(1);
        tapAt = -1;
        Tap("A");
        // Must stay longer than the longest case, 3000 ms, or its rest would be missing.
        sim.advance_ms(3500);
        EXPECT_EQ(Timeline(), c.expected) << c.type;
        EXPECT_FALSE(animal.IsRunning) << c.type;
        engine().destroy_now(body);
    }
}

}  // namespace
}  // namespace animals_test
