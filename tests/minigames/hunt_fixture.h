#pragma once
// The farm with its shape hunt on 20 ms frames at 2400x1080, its clips given lengths of round
// milliseconds, and a timeline of sounds, animator switches and hub events relative to a moment.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

#include "core/global_settings.h"
#include "minigames/hunt/shape_ui_controller.h"

#include "support/simulation.h"

namespace tapland::testing {

class HuntFixture : public ::testing::Test {
protected:
    explicit HuntFixture(const char* scene = "GameScene6", std::uint64_t seed = 1)
        : sim({.fps = 50, .screen = {2400, 1080}, .seed = seed, .load_content = true}) {
        GlobalSettings::SoundOn = true;
        sim.load_scene(scene);
        Clip("Sounds/fanfare", 2.0);
        Clip("Sounds/shape_wrong", 0.8);
        Clip("Sounds/sparkle", 0.3);
        Clip("Sounds/pop", 0.2);
        Clip("Sounds/click", 0.05);
        for (const char* word : {"star", "circle", "square", "triangle"})
            Clip(std::string("Talks/") + word + "_english", 0.6);
        sim.advance_frames(2);  // first frames: shapes placed, the first one asked for
    }

    void Clip(const std::string& name, double seconds) {
        sim.engine().audio().add({name, "/dev/null", seconds, 44100, 1});
    }

    ShapeUiController& Ui() { return *sim.engine().find("ShapeUI")->get_component<ShapeUiController>(); }

    // "ms what" lines from `from` on (ms relative to it): sounds, switches of `paths`, hub events.
    std::vector<std::string> Timeline(std::int64_t from, const std::vector<std::string>& paths) const {
        std::vector<std::string> lines;
        for (const auto& line : sim.trace()) {
            const auto t = static_cast<std::int64_t>(std::llround(line["t"].get<double>() * 1000)) - from;
            if (t < 0) continue;
            const std::string kind = line["kind"];
            if (kind == "sound" && Hunts(line["clip"].get<std::string>()))
                lines.push_back(std::to_string(t) + " sound " + line["clip"].get<std::string>());
            if (kind == "event" && line["type"] == "ShapeLookingForChanged")
                lines.push_back(std::to_string(t) + " asks " + line["ShapeName"].get<std::string>());
            if (kind == "anim")
                for (const std::string& path : paths)
                    if (line["path"] == path)
                        lines.push_back(std::to_string(t) + " " + path + " " +
                                        line["state"].get<std::string>());
        }
        return lines;
    }

    // The hunt's own sounds, not the rest of the farm's.
    static bool Hunts(const std::string& clip) {
        for (const char* mine : {"Sounds/fanfare", "Sounds/shape_wrong", "Sounds/sparkle", "Sounds/pop",
                                 "Sounds/click", "Talks/"})
            if (clip.rfind(mine, 0) == 0) return true;
        return false;
    }

    // Live objects of this name, in the engine order.
    int CountNamed(const std::string& name) {
        int count = 0;
        sim.engine().for_each_object([&](engine::SceneObject& o) {
            count += o.name() == name && !o.destroy_pending() && o.active_in_hierarchy();
        });
        return count;
    }

    Simulation sim;
};

}  // namespace tapland::testing
