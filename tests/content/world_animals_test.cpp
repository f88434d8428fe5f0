// The jungle, the ice land and the linked acts in the bush, the forest and the farm as shipped:
// a tap on each animal (tap-object, as the headless program does) plays its act and its sound, its
// bubble says its word, and the animal it is paired with answers.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/physics/body_2d.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/softbody/bend_deformer.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;
using Lines = std::vector<engine::TraceFields>;

// One tap and what must follow it in the trace. An empty `states` checks the sound alone, and a
// null `word` skips the tap on the bubble.
struct Act {
    const char* tap;                  // the object tapped
    const char* clip;                 // a sound the act plays
    std::vector<const char*> states;  // "path state" switches the act makes, the answering animal's too
    const char* word = nullptr;       // what its bubble ("<tap>/talkBubble") says, when it has one
};

// All acts of a world run one after another in a single simulation, so their order in the list is
// the order of the taps.
struct World {
    const char* scene;
    std::vector<Act> acts;
};

// Each state is written as the object's path, a space and the state, and must match the trace
// exactly. Tapping "elephant" has to give both "elephant Main" and "Monkey01 Loud", the second
// being the monkey's answer.
const World kWorlds[] = {
    {"GameScene2",
     {{"giraffe", "Sounds/giraffe_hum", {}, "giraffe"},
      {"elephant", "Sounds/trumpet", {"elephant Main", "Monkey01 Loud"}, "elephant"},
      {"Monkey01", "Sounds/monkey_ooh", {"Monkey01 Main"}, "monkey"},
      {"LionDen/LionBody/lion",
       "Sounds/roar",
       {"LionDen/LionBody LionShow", "LionDen/LionBody LionHide"},
       "lion"},
      {"zebra", "Sounds/zebra_bray", {"zebra Main"}, "zebra"},
      {"crocodile",
       "Sounds/chirp",
       {"crocodile/BirdSmall FlyDown", "crocodile Open", "crocodile/BirdSmall Eat"},
       "crocodile"},
      {"hippo/HippoHead", "Sounds/hippo_grunt", {"hippo hippoShow"}, "hippo"},
      {"chameleon", "Sounds/chameleon_click", {"chameleon Main"}, "chameleon"},
      {"snake", "Sounds/hiss", {"snake Main"}, "snake"},
      {"JellyFern", "Sounds/boing", {}}}},
    {"GameScene3",
     {{"narwhal", "Sounds/splash", {"narwhal Main"}, "narwhal"},
      {"whale", "Sounds/splash", {"whale Main"}, "whale"},
      {"polarBear", "Sounds/bear_growl", {"polarBear Main", "polarBear/whiteBearSmall Main"}, "polar_bear"},
      {"polarBear/whiteBearSmall", "Sounds/cub_growl", {"polarBear/whiteBearSmall Fast"}, "polar_bear"},
      {"walrus", "Sounds/walrus_bark", {"walrus Main"}, "walrus"},
      {"egg", "Sounds/egg_crack", {"egg Main"}},
      {"iceFox", "Sounds/fox_yip", {}, "fox"},
      {"iceOwl", "Sounds/hoot", {"iceOwl Main"}, "owl"},
      {"splashRight", "Sounds/splash", {}},
      {"Snowman", "Sounds/boing", {}}}},
    {"GameScene4",
     {{"BushTree/BushBirds",
       "Sounds/bird_song",
       {"BushTree/BushBirds/bird/bird1 Main", "BushTree/BushBirds/bird2/bird1 Main"},
       "bird"}}},
    {"GameScene5",
     {{"skunk", "Sounds/stink", {"skunk Main", "bison Stink"}, "skunk"},
      {"bison", "Sounds/bison_grunt", {"bison Main"}, "bison"},
      {"RacoonTree/spiderOnTree",
       "Sounds/shriek",
       {"RacoonTree/spiderOnTree Main", "RacoonTree/raccoon Scared"}},
      {"RacoonTree/raccoon", "Sounds/raccoon_chitter", {"RacoonTree/raccoon Main"}, "raccoon"}}},
    {"GameScene6",
     {{"cat", "Sounds/cat_laugh", {"cat Main", "dog Surprised"}, "cat"},
      {"OwlTree", "Sounds/hoot", {"OwlTree/OwlSeat/owl Main"}}}},
};

// Every clip these acts name, so the scenes keep their sounds without the generated files.
constexpr const char* kClips[] = {"Sounds/giraffe_hum", "Sounds/trumpet",
                                  "Sounds/monkey_ooh",  "Sounds/roar",
                                  "Sounds/zebra_bray",  "Sounds/croc_snap",
                                  "Sounds/chirp",       "Sounds/croc_growl",
                                  "Sounds/hippo_grunt", "Sounds/chameleon_click",
                                  "Sounds/gulp",        "Sounds/hiss",
                                  "Sounds/boing",       "Sounds/narwhal_song",
                                  "Sounds/whale_song",  "Sounds/splash",
                                  "Sounds/bear_growl",  "Sounds/cub_growl",
                                  "Sounds/walrus_bark", "Sounds/egg_crack",
                                  "Sounds/fox_yip",     "Sounds/hoot",
                                  "Sounds/bird_song",   "Sounds/bison_grunt",
                                  "Sounds/stink",       "Sounds/skunk_pssh",
                                  "Sounds/squeak",      "Sounds/raccoon_chitter",
                                  "Sounds/shriek",      "Sounds/meow",
                                  "Sounds/cat_laugh",   "Sounds/leaves_rustle"};

// True when at least one line holds exactly this value under the key. A line without the key reads
// as empty and so does not match a real name.
bool Has(const Lines& lines, std::string_view key, std::string_view value) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.value(key, "") == value; });
}

// Prepares one world: clips first, then the scene, so that sounds looked up while the scene loads
// are already there. Each test then marks a place in the trace, taps, and reads what was added
// through Since and Has.
class WorldAnimals : public ::testing::TestWithParam<World> {
protected:
    WorldAnimals() : sim_(SimulationOptions{.load_content = true}) {
        engine::AudioSystem& audio = sim_.engine().audio();
        for (const char* clip : kClips)
            if (audio.find(clip) == nullptr) audio.add({clip, "", 0.5, 22050, 1});
        for (const Act& a : GetParam().acts)
            if (a.word) {
                // Only the English word is filled in, and the test below expects the same
                // "_english" ending; "zebra" becomes "Talks/zebra_english".
                const std::string word = std::string("Talks/") + a.word + "_english";
                if (audio.find(word) == nullptr) audio.add({word, "", 0.8, 22050, 1});
            }
        sim_.load_scene(GetParam().scene);
        sim_.advance_frames(2);
    }

    // Copies the lines of one kind from index `from` to the present end of the trace. `from` is a
    // trace size taken earlier, so it points at the first line written after that moment; if
    // nothing has been added the result is empty.
    Lines Since(std::size_t from, std::string_view kind) const {
        Lines out;
        for (std::size_t i = from; i < sim_.trace().size(); ++i)
            if (sim_.trace()[i].value("kind", "") == kind) out.push_back(sim_.trace()[i]);
        return out;
    }

    Simulation sim_;
};

TEST_P(WorldAnimals, EachTapPlaysTheActItsSoundAndItsPartnersAnswer) {
    for (const Act& a : GetParam().acts) {
        SCOPED_TRACE(a.tap);
        // Sounds and animations of this act are searched from here on, which keeps the acts before
        // it out of the result.
        const std::size_t from = sim_.trace().size();
        sim_.tap_object(a.tap);
        sim_.advance_ms(1100);  // past the bubble's pop-in
        if (a.word) {
            // A second mark, taken after the animal's own tap, so the word counts only if the tap
            // on the bubble brought it out.
            const std::size_t before_word = sim_.trace().size();
            sim_.tap_object(std::string(a.tap) + "/talkBubble");
            sim_.advance_frames(2);
            EXPECT_TRUE(Has(Since(before_word, "sound"), "clip", std::string("Talks/") + a.word + "_english"))
                << "no word " << a.word;
        }
        // Together with the 1100 ms above, an act has at least 3.5 seconds to show all its states
        // and its sound before they are checked.
        sim_.advance_ms(2400);  // past the lion's roar and the narwhal's splash
        // Covers everything since the animal was tapped, the partner's switches included. The
        // states are looked up one by one, so their order in time is not checked.
        const Lines anims = Since(from, "anim");
        for (const char* expected : a.states) {
            EXPECT_TRUE(std::any_of(
                anims.begin(), anims.end(),
                [&](const auto& l) { return l.value("path", "") + " " + l.value("state", "") == expected; }))
                << "no " << expected;
        }
        EXPECT_TRUE(Has(Since(from, "sound"), "clip", a.clip)) << "no " << a.clip;
        // Acts share animals: the elephant sets off Monkey01, which is the next one tapped.
        // Without this wait, the tail of one act could fall into the other's part of the trace.
        sim_.advance_ms(5000);  // the act ends before the next animal
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedWorlds, WorldAnimals, ::testing::ValuesIn(kWorlds),
                         [](const ::testing::TestParamInfo<World>& info) {
                             // The scene names the test instance. GoogleTest wants these names
                             // unique and made of letters, digits and underscores, so each scene
                             // can have only one row in kWorlds.
                             return std::string(info.param.scene);
                         });

// The giraffe's tap pushes its neck target; the neck bends after it and springs back.
TEST(JungleGiraffe, ATapSwingsTheNeckAndItSettlesAgain) {
    Simulation sim(SimulationOptions{.load_content = true});
    sim.load_scene("GameScene2");
    sim.advance_frames(2);
    engine::SceneObject* neck = sim.engine().find("giraffe/Neck");
    ASSERT_NE(neck, nullptr);
    auto* bend = neck->get_component<engine::BendDeformer>();
    ASSERT_NE(bend, nullptr);
    // The neck must start straight, otherwise the lean measured below could be there without any
    // tap.
    EXPECT_FLOAT_EQ(bend->bend(), 0);
    sim.tap_object("giraffe");
    float most = 0;
    // The neck springs back, so the largest bend over the 60 frames is kept. The sign matters:
    // `most` starts at 0, and a swing to the negative side alone would leave it there and fail the
    // test.
    for (int i = 0; i < 60; ++i) {
        sim.advance_frames(1);
        most = std::max(most, bend->bend());
    }
    EXPECT_GT(most, 0.2f) << "the neck leans toward the pushed target";
    // Long enough for the swing to die down; a small remainder, up to 0.02 either way, still
    // counts as settled.
    sim.advance_ms(15000);
    EXPECT_NEAR(bend->bend(), 0, 0.02f);
}

}  // namespace
