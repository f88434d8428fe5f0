// Members whose reaction is a fixed sequence of states, sounds and waits.

#include <functional>

#include "creatures/animals/bat_controller.h"
#include "creatures/animals/chameleon_controller.h"
#include "creatures/animals/deer_small_controller.h"
#include "creatures/animals/koala_controller.h"
#include "creatures/animals/rabbit_controller.h"
#include "creatures/animals/white_bear_small_controller.h"
#include "creatures/animals/zebra_controller.h"

#include "animal_fixture.h"

namespace animals_test {
namespace {

using tapland::EntityBase;

// Each case makes its animal, taps it once and compares the whole timeline. Bat and rabbit come
// twice, with a short and a long call, because their rest waits for the later of a timer and the
// call.
TEST_F(AnimalTest, TimedReactionsPlayTheirStatesAndSoundsOnTime) {
    struct Case {
        const char* what;
        // A function and not a ready animal, since the cases share the name "A" and each animal
        // may exist just for its own turn.
        std::function<EntityBase&()> make;
        double soundSeconds;
        Lines expected;
    };
    // For the rabbit the call starts at 1000 ms: 0.5 s of sound ends before the 1500 ms wait, so
    // it rests at 2500, while 3 s of sound gives 4000. Lines with the same time keep their order,
    // so the zebra's sound must come before its state.
    const Case cases[] = {
        {"bat with a short call rests after 4000 ms",
         [this]() -> EntityBase& { return Animal<tapland::BatController>("A"); },
         1.0,
         {"0 A Main", "0 sound call 1.0", "4000 A Empty"}},
        {"bat with a long call rests when it ends",
         [this]() -> EntityBase& { return Animal<tapland::BatController>("A"); },
         5.0,
         {"0 A Main", "0 sound call 1.0", "5000 A Empty"}},
        {"rabbit calls after a second and rests 1500 ms later",
         [this]() -> EntityBase& { return Animal<tapland::RabbitController>("A"); },
         0.5,
         {"0 A Main", "1000 sound call 1.0", "2500 A Empty"}},
        {"rabbit with a long call rests when it ends",
         [this]() -> EntityBase& { return Animal<tapland::RabbitController>("A"); },
         3.0,
         {"0 A Main", "1000 sound call 1.0", "4000 A Empty"}},
        {"fawn rests after 1200 ms while its call goes on, at the click volume",
         [this]() -> EntityBase& { return Animal<tapland::DeerSmallController>("A"); },
         2.0,
         {"0 A Main", "0 sound call 0.5", "1200 A Empty"}},
        {"polar bear cub is fast while its sound plays",
         [this]() -> EntityBase& { return Animal<tapland::WhiteBearSmallController>("A"); },
         1.4,
         {"0 A Fast", "0 sound call 1.0", "1400 A Empty"}},
        {"zebra calls softly and rests after 1300 ms",
         [this]() -> EntityBase& { return Animal<tapland::ZebraController>("A"); },
         2.0,
         {"0 sound call 0.3", "0 A Main", "1300 A Empty"}},
        {"koala plays the base reaction at 0.3 whatever its click volume",
         [this]() -> EntityBase& { return Animal<tapland::KoalaController>("A"); },
         0.6,
         {"0 A Main", "0 sound call 0.3", "600 A Empty"}},
        {"chameleon eats 2900 ms after its call",
         [this]() -> EntityBase& {
             auto& chameleon = Animal<tapland::ChameleonController>("A");
             // Set here because the loop below sees the animal as an EntityBase and sets the
             // common click fields alone. The eating sound lasts from 2900 to 3300 ms and ends the
             // act, though the call would play until 5000 ms.
             chameleon.EatSound = Clip("eat", 0.4);
             return chameleon;
         },
         5.0,
         {"0 A Main", "0 sound call 1.0", "2900 sound eat 1.0", "3300 A Empty"}},
    };
    for (const Case& c : cases) {
        EntityBase& animal = c.make();
        animal.OnClickSound = Clip("call", c.soundSeconds);
        // Neither 1.0 nor 0.3, so the expected volumes show which animals follow this field: the
        // fawn sounds at 0.5, the others at a volume of their own.
        animal.OnClickSoundVolume = 0.5f;
        sim.advance_frames(1);
        tapAt = -1;
        Tap("A");
        // Longer than the longest call, 5 s, so the busy flag must be clear by now for an animal
        // that waits for its sound too.
        sim.advance_ms(6000);
        EXPECT_EQ(Timeline(), c.expected) << c.what;
        EXPECT_FALSE(animal.IsRunning) << c.what;
        engine().destroy_now(animal.object());
    }
}

// The fawn is at rest after 1200 ms but its reaction ends only with its call.
TEST_F(AnimalTest, FawnIgnoresTapsUntilItsCallHasEnded) {
    auto& fawn = Animal<tapland::DeerSmallController>("Fawn");
    fawn.OnClickSound = Clip("bleat", 2.0);
    sim.advance_frames(1);
    Tap("Fawn");
    sim.advance_ms(1500);
    Tap("Fawn");  // lifts at 1540 ms: at rest, still busy
    // Reaches 2540 ms, past the bleat's end at 2000 ms, so the next tap starts a new reaction. Its
    // rest is not in the timeline, which is read right after that tap.
    sim.advance_ms(1000);
    Tap("Fawn");  // lifts at 2580 ms: free again
    EXPECT_EQ(Timeline(), (Lines{"0 Fawn Main", "0 sound bleat 1.0", "1200 Fawn Empty", "2580 Fawn Main",
                                 "2580 sound bleat 1.0"}));
}

// A tap that the base lets through while the chameleon's own act runs does nothing.
TEST_F(AnimalTest, ChameleonSkipsReactionsWhileItsOwnActRuns) {
    auto& chameleon = Animal<tapland::ChameleonController>("Chameleon");
    // Turns off the base class's guard against overlapping reactions, so that the chameleon's own
    // check is what stops the second tap.
    chameleon.OnlyOneOnimationAtOnce = false;
    chameleon.OnClickSound = Clip("hiss", 0.2);
    chameleon.EatSound = Clip("eat", 0.2);
    sim.advance_frames(1);
    Tap("Chameleon");
    sim.advance_ms(1000);
    Tap("Chameleon");
    // Reaches 4040 ms. Had the tap at 1040 ms started a second act, Main would show at 1040 and
    // another eating sound at 1040 + 2900 = 3940 ms.
    sim.advance_ms(3000);
    EXPECT_EQ(Timeline(),
              (Lines{"0 Chameleon Main", "0 sound hiss 1.0", "2900 sound eat 1.0", "3100 Chameleon Empty"}));
}

}  // namespace
}  // namespace animals_test
