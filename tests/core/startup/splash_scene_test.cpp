#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include "support/simulation.h"

namespace {

// The start-up scene as the program ships it: a picture, its tune, a fade, then the menu.
TEST(SplashScene, ShowsAPictureWithItsTuneThenOpensTheMenu) {
    tapland::testing::Simulation sim({.load_content = true});
    sim.load_scene("Splash");
    sim.advance_frames(1);
    engine::SceneObject* splash = sim.engine().find("Splash");
    ASSERT_NE(splash, nullptr);
    auto* renderer = splash->get_component<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    const std::set<std::string> pictures{"splash_cat", "splash_dog", "splash_chick"};
    EXPECT_TRUE(pictures.contains(renderer->sprite().name)) << renderer->sprite().name;
    EXPECT_LT(renderer->color().a, 0.1f) << "the picture fades in";

    // The pop-in starts from the picture's own size, even though the scene built it mid-animation.
    sim.advance_ms(600);
    EXPECT_FLOAT_EQ(splash->transform().local_scale().x, 1.0f);

    sim.advance_ms(1800);
    EXPECT_EQ(sim.engine().active_scene().name(), "Splash");
    EXPECT_EQ(renderer->color().a, 0.0f) << "faded out before the menu";
    // The splash's own tune, beside whatever music the scene starts.
    std::vector<engine::TraceFields> tunes;
    for (const auto& line : sim.trace_of("sound"))
        if (line["source"] == "sound") tunes.push_back(line);
    ASSERT_EQ(tunes.size(), 1u);
    EXPECT_EQ(tunes[0]["clip"], "Sounds/fanfare");
    EXPECT_DOUBLE_EQ(tunes[0]["t"].get<double>(), 0.2);

    sim.advance_ms(600);
    EXPECT_EQ(sim.engine().active_scene().name(), "Menu");
    for (const engine::LogEntry& entry : sim.log())
        EXPECT_FALSE(entry.message.starts_with("action ") || entry.message.starts_with("animation event"))
            << entry.message;
}

}  // namespace
