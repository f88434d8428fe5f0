#pragma once
// A small farm for creature tests: 20 ms frames, a touch inspector, test controllers and clips, and
// creatures with an optional talk bubble, built under a build pause so fields are set before creation.

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/animation_parser.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/animator_system.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "core/global_settings.h"
#include "input/touch_inspector.h"

#include "support/simulation.h"

#include "kit/entity_base.h"
#include "kit/talk/talk_bubble_controller.h"

namespace tapland::testing {

// Every state loops, so the trace shows only the switches the code makes.
inline constexpr const char* kCreatureController = R"({"defaultState": "Empty", "states": [
    {"name": "Empty", "loop": true, "length": 1},
    {"name": "Main", "loop": true, "length": 1}]})";
inline constexpr const char* kBubbleController = R"({"defaultState": "Empty", "states": [
    {"name": "Empty", "loop": true, "length": 1},
    {"name": "In", "loop": true, "length": 1},
    {"name": "Out", "loop": true, "length": 1},
    {"name": "Saying", "loop": true, "length": 1}]})";

class CreatureFixture : public ::testing::Test {
protected:
    explicit CreatureFixture(int fps = 50) : sim({.fps = fps}) {
        engine().animations().add(engine::parse_controller(nlohmann::json::parse(kCreatureController),
                                                           "creature.json", "Creature"));
        engine().animations().add(
            engine::parse_controller(nlohmann::json::parse(kBubbleController), "bubble.json", "Bubble"));
        sim.make_object("Inspector").add_component<TouchInspector>();
        GlobalSettings::SoundOn = true;
        GlobalSettings::MusicOn = true;
    }

    engine::Engine& engine() { return sim.engine(); }

    void AddClip(const std::string& name, double seconds) {
        engine().audio().add({name, "/dev/null", seconds, 44100, 1});
    }

    // A creature at `position` (world) with a 1x1 collider; `setUp` sets fields before creation.
    template <class T = EntityBase>
    T& MakeCreature(const std::string& name, engine::Vec3 position = {},
                    const std::function<void(std::type_identity_t<T>&)>& setUp = {}) {
        engine::Engine::BuildPause pause(engine());
        engine::SceneObject& object = sim.make_object(name, position);
        object.add_component<engine::BoxCollider>();
        object.add_component<engine::Animator>().set_controller({"Creature"});
        T& creature = object.template add_component<T>();
        if (setUp) setUp(creature);
        built_.push_back(&object);
        return creature;
    }

    // A "talkBubble" child at `offset` above its creature, speaking `word`.
    TalkBubbleController& AddBubble(EntityBase& creature, const std::string& word,
                                    engine::Vec3 offset = {0, 1.5f, 0}) {
        engine::Engine::BuildPause pause(engine());
        engine::SceneObject& bubble = creature.object().create_child("talkBubble");
        bubble.set_tag("talkBubble");
        bubble.transform().set_local_position(offset);
        bubble.add_component<engine::BoxCollider>();
        bubble.add_component<engine::Animator>().set_controller({"Bubble"});
        auto& controller = bubble.add_component<TalkBubbleController>();
        controller.Talks.AudioFileName = word;
        return controller;
    }

    // Runs the creation hooks of everything made so far (parents first).
    void Wake() {
        for (engine::SceneObject* object : built_) engine().wake(*object);
        built_.clear();
    }

    // "t path state" for animator switches and "t sound clip" for sounds, in order, t in ms.
    std::vector<std::string> Timeline(std::int64_t fromMs = 0) const {
        std::vector<std::string> lines;
        for (const auto& line : sim.trace()) {
            const std::string kind = line["kind"];
            if (kind != "anim" && kind != "sound") continue;
            const auto t = static_cast<std::int64_t>(std::llround(line["t"].get<double>() * 1000));
            if (t < fromMs) continue;
            const std::string what =
                kind == "anim" ? line["path"].get<std::string>() + " " + line["state"].get<std::string>()
                               : "sound " + line["clip"].get<std::string>();
            lines.push_back(std::to_string(t) + " " + what);
        }
        return lines;
    }

    Simulation sim;

private:
    std::vector<engine::SceneObject*> built_;
};

}  // namespace tapland::testing
