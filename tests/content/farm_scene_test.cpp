// The farm scene as shipped: every creature is wired up, and a tap on each shows and sounds.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;
using Lines = std::vector<engine::TraceFields>;

// A creature of the family: its controller, click sound and the word its bubble says.
struct FarmAnimal {
    const char* object;
    // Compared as text with the component's type_name(), so it must match that spelling exactly.
    const char* controller;
    const char* clip;
    // Also names the spoken clip: "cow" becomes "Talks/cow_english".
    const char* word;
};

constexpr FarmAnimal kAnimals[] = {
    {"cow", "CowController", "Sounds/moo", "cow"},
    {"horse", "HorseController", "Sounds/neigh", "horse"},
    {"pig", "PigSmallController", "Sounds/oink", "pig"},
    {"sheep", "SheepController", "Sounds/baa", "sheep"},
    {"stork", "StorkController", "Sounds/chirp", "stork"},
    {"dog", "DogController", "Sounds/bark", "dog"},
    {"rabbit", "RabbitController", "Sounds/squeak", "rabbit"},
    {"cat", "CatController", "Sounds/meow", "cat"},
};

// Every clip the farm names, so the scene keeps its sounds without the generated files.
constexpr const char* kClips[] = {"Sounds/moo",      "Sounds/neigh", "Sounds/oink",      "Sounds/baa",
                                  "Sounds/chirp",    "Sounds/bark",  "Sounds/squeak",    "Sounds/pop",
                                  "Sounds/buzz",     "Sounds/hoot",  "Sounds/game_tune", "Sounds/meow",
                                  "Sounds/cat_laugh"};

// Compares type names as text, so the tests can ask for a controller without including its header.
bool HasComponent(const engine::SceneObject& object, std::string_view type) {
    const auto& all = object.components();
    return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c->type_name() == type; });
}

// Looks at direct children only and returns null when none has the name. Inactive children are
// found as well, which the hidden bubbles rely on.
const engine::SceneObject* Child(const engine::SceneObject& object, std::string_view name) {
    const engine::Transform& t = object.transform();
    for (int i = 0; i < t.child_count(); ++i)
        if (t.child(i).object().name() == name) return &t.child(i).object();
    return nullptr;
}

// A line without the key reads as an empty string, so it simply fails to match a non-empty value.
bool Has(const Lines& lines, std::string_view key, std::string_view value) {
    return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.value(key, "") == value; });
}

class FarmScene : public ::testing::Test {
protected:
    // The clips are registered before the scene loads, so its objects can find them from their
    // first frame. Clips the audio system already knows are left alone, and the rest get an entry
    // with an empty file name. The two frames at the end let the scene settle before a test
    // touches it.
    FarmScene() : sim_(SimulationOptions{.load_content = true}) {
        engine::AudioSystem& audio = sim_.engine().audio();
        for (const char* clip : kClips)
            if (audio.find(clip) == nullptr) audio.add({clip, "", 0.5, 22050, 1});
        for (const FarmAnimal& a : kAnimals) {
            std::string word = std::string("Talks/") + a.word + "_english";
            if (audio.find(word) == nullptr) audio.add({word, "", 0.8, 22050, 1});
        }
        sim_.load_scene("GameScene6");
        sim_.advance_frames(2);
    }

    engine::SceneObject& Object(std::string_view path) {
        engine::SceneObject* object = sim_.engine().find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }

    // The trace lines of `kind` written since `from` lines of the whole trace.
    Lines Since(std::size_t from, std::string_view kind) const {
        // Callers note the trace's size before they act and pass it as `from`, so lines written by
        // setup or by an earlier tap cannot satisfy a check.
        Lines out;
        const Lines& all = sim_.trace();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].value("kind", "") == kind) out.push_back(all[i]);
        return out;
    }

    Simulation sim_;
};

TEST_F(FarmScene, EveryAnimalHasItsControllerColliderAnimatorAndBubble) {
    for (const FarmAnimal& a : kAnimals) {
        SCOPED_TRACE(a.object);
        const engine::SceneObject& animal = Object(a.object);
        EXPECT_TRUE(HasComponent(animal, a.controller));
        // Either collider shape will do; without one a tap would have nothing to hit.
        EXPECT_TRUE(HasComponent(animal, "CircleCollider") || HasComponent(animal, "BoxCollider"));
        EXPECT_TRUE(HasComponent(animal, "Animator"));
        // The picture may sit on a scaled child, so the animated object keeps scale 1.
        const engine::SceneObject* body = Child(animal, "Body");
        EXPECT_TRUE(HasComponent(animal, "SpriteRenderer") ||
                    (body && HasComponent(*body, "SpriteRenderer")));
        const engine::SceneObject* bubble = Child(animal, "talkBubble");
        // Fatal, unlike the checks around it, because the next lines dereference the bubble.
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(HasComponent(*bubble, "TalkBubbleController"));
        EXPECT_EQ(bubble->tag(), "talkBubble");
        EXPECT_FALSE(bubble->active_self()) << "a bubble hides until its creature is tapped";
    }
    EXPECT_TRUE(HasComponent(Object("flowers"), "FlowersContainer"));
    EXPECT_NE(Child(Object("flowers"), "talkBubble"), nullptr);
    EXPECT_TRUE(HasComponent(Object("sunflower"), "FlowerStandingController"));
    EXPECT_NE(Child(Object("sunflower"), "FlowerHead"), nullptr);
    EXPECT_TRUE(HasComponent(Object("owl"), "AnimalInTreeController"));
}

TEST_F(FarmScene, TappingEachAnimalPlaysMainItsSoundAndItsWordOnTheBubble) {
    for (const FarmAnimal& a : kAnimals) {
        SCOPED_TRACE(a.object);
        // Marked before the tap, so only what this animal causes is searched.
        std::size_t from = sim_.trace().size();
        sim_.tap_object(a.object);
        sim_.advance_ms(1100);  // past the bubble's pop-in and the rabbit's late squeak
        // Kept in a local because `main` is an iterator into it and is compared with its end
        // below.
        Lines anims = Since(from, "anim");
        auto main = std::find_if(anims.begin(), anims.end(), [&](const auto& l) {
            return l.value("path", "") == a.object && l.value("state", "") == "Main";
        });
        EXPECT_NE(main, anims.end()) << "no Main on " << a.object;
        EXPECT_TRUE(Has(Since(from, "sound"), "clip", a.clip));

        // A second mark, taken after the animal's own sound, so the word has to come from the tap
        // on the bubble.
        std::size_t before_word = sim_.trace().size();
        // This works only after the wait above: the bubble starts inactive and appears in answer
        // to the first tap.
        sim_.tap_object(std::string(a.object) + "/talkBubble");
        sim_.advance_frames(2);
        EXPECT_TRUE(Has(Since(before_word, "sound"), "clip", std::string("Talks/") + a.word + "_english"));
        // Each animal takes about 5.1 seconds of game time, so the eight together run for some 41
        // seconds.
        sim_.advance_ms(4000);  // the reaction and the word end before the next animal
    }
}

TEST_F(FarmScene, ATapJustAfterASwipeIsATapOfItsOwn) {
    // A quick stroke to the right, 200 across in 0.2 seconds with no change in height.
    sim_.swipe({40, 360}, {240, 360}, 0.2);
    sim_.advance_frames(2);  // 33 ms later a child taps the cow
    // Taken after the swipe, so an animation the swipe itself set off does not count as the cow's
    // answer.
    std::size_t from = sim_.trace().size();
    sim_.tap_object("cow");
    sim_.advance_frames(2);
    Lines anims = Since(from, "anim");
    EXPECT_TRUE(std::any_of(anims.begin(), anims.end(), [](const auto& l) {
        return l.value("path", "") == "cow" && l.value("state", "") == "Main";
    })) << "the tap must not be taken for the swipe going on";
}

TEST_F(FarmScene, TheFlowerBedGrowsAFlowerWhereTappedThatGoesAwayAfterSixSeconds) {
    std::size_t from = sim_.trace().size();
    sim_.tap_object("flowers");
    sim_.advance_frames(2);
    EXPECT_TRUE(Has(Since(from, "sound"), "clip", "Sounds/pop"));
    EXPECT_TRUE(Has(Since(from, "anim"), "state", "On"));
    int flowers_shown = 0;
    sim_.engine().for_each_object([&](engine::SceneObject& o) {
        // The condition adds 1 or 0, so the sum is the number of animated objects whose name
        // begins with "FarmFlower". One tap must give exactly one.
        flowers_shown += HasComponent(o, "Animator") && o.name().starts_with("FarmFlower");
    });
    EXPECT_EQ(flowers_shown, 1);

    // With the two frames above, the count below comes about 6.13 seconds after the tap, just past
    // the flower's six.
    sim_.advance_ms(6100);
    // This count drops the Animator condition, so the flower has to be gone from the scene
    // altogether, not merely stripped of its animation.
    int left = 0;
    sim_.engine().for_each_object(
        [&](engine::SceneObject& o) { left += o.name().starts_with("FarmFlower"); });
    EXPECT_EQ(left, 0);
}

TEST_F(FarmScene, TheStandingFlowerAndTheOwlAnswerATapWithAMoveAndASound) {
    // What is tapped and what moves are kept apart, because a tap on "OwlTree" is answered by the
    // owl at "OwlTree/OwlSeat/owl". For the sunflower both are the same object.
    struct Case {
        const char* tap;
        const char* object;
        const char* clip;
    };
    // The owl sits in its jelly tree: a touch on the tree makes it call.
    for (const Case& c : {Case{"sunflower", "sunflower", "Sounds/buzz"},
                          Case{"OwlTree", "OwlTree/OwlSeat/owl", "Sounds/hoot"}}) {
        SCOPED_TRACE(c.object);
        std::size_t from = sim_.trace().size();
        sim_.tap_object(c.tap);
        sim_.advance_frames(2);
        Lines anims = Since(from, "anim");
        // Path and state must match on the same line: a Main played by the tree itself would not
        // pass for the owl's.
        EXPECT_TRUE(std::any_of(anims.begin(), anims.end(), [&](const auto& l) {
            return l.value("path", "") == c.object && l.value("state", "") == "Main";
        }));
        EXPECT_TRUE(Has(Since(from, "sound"), "clip", c.clip));
        // Lets the first answer finish before the next case sets its mark, so the two do not
        // overlap in the trace.
        sim_.advance_ms(3500);
    }
}

}  // namespace
