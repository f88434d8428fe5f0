// The shipped scenes on the screen shapes of real phones and tablets: everything a child can tap lies
// on screen, and the picture reaches every edge (no bars, no strips of the camera's clear colour).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

#include "support/simulation.h"
#include "support/temp_folder.h"

namespace {

using tapland::testing::Simulation;
using tapland::testing::SimulationOptions;

struct Screen {
    const char* shape;
    int width;
    int height;
};

// From the squarest, 2048 / 1536 = 1.33, to the widest, 2520 / 1080 = 2.33, so a fit that only
// suits one end shows up at the other.
constexpr Screen kScreens[] = {
    {"4:3", 2048, 1536},    {"3:2", 2160, 1440},  {"16:10", 1920, 1200}, {"16:9", 1920, 1080},
    {"19.5:9", 2340, 1080}, {"20:9", 2400, 1080}, {"21:9", 2520, 1080},
};

constexpr const char* kScenes[] = {"Menu",       "SceneSelector", "GameScene1", "GameScene2",
                                   "GameScene3", "GameScene4",    "GameScene5", "GameScene6"};

struct Case {
    std::string scene;
    Screen screen;
};

// Pairs each scene with each screen: 8 scenes by 7 screens give 56 cases, and every TEST_P below
// runs once for each.
std::vector<Case> AllCases() {
    std::vector<Case> out;
    for (const char* scene : kScenes)
        for (const Screen& s : kScreens) out.push_back({scene, s});
    return out;
}

// Gives names such as Menu_2048x1536. GoogleTest takes only letters, digits and underscores here,
// so a ratio such as 4:3 could not be used. Sizes must stay distinct in kScreens, or two cases
// would share a name.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.scene + "_" + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height);
}

bool Inside(const engine::Bounds2& box, engine::Vec2 screen) {
    constexpr float slack = 0.5f;  // rounding of the last pixel
    return box.min.x >= -slack && box.min.y >= -slack && box.max.x <= screen.x + slack &&
           box.max.y <= screen.y + slack;
}

std::string Describe(const engine::Bounds2& b) {
    return "(" + std::to_string(b.min.x) + ", " + std::to_string(b.min.y) + ") - (" +
           std::to_string(b.max.x) + ", " + std::to_string(b.max.y) + ")";
}

class DisplayFit : public ::testing::TestWithParam<Case> {
protected:
    DisplayFit()
        : screen_{static_cast<float>(GetParam().screen.width), static_cast<float>(GetParam().screen.height)},
          sim_(SimulationOptions{.screen = screen_, .load_content = true}) {
        sim_.load_scene(GetParam().scene);
        sim_.advance_ms(1000);  // past the first frames' fitting and any pop-in
    }

    // Maps only two opposite corners, which is enough as long as the camera neither rolls nor
    // flips an axis; otherwise lo and hi would no longer be the least and greatest corners. The
    // camera is not checked for null here, so a test must assert it first.
    engine::Bounds2 ScreenBoundsOf(const engine::Bounds2& world) {
        const engine::Camera* camera = sim_.engine().main_camera();
        const engine::Vec3 lo = camera->world_to_screen({world.min.x, world.min.y, 0});
        const engine::Vec3 hi = camera->world_to_screen({world.max.x, world.max.y, 0});
        return {{lo.x, lo.y}, {hi.x, hi.y}};
    }

    // UI rects of the canvas below `o`, inactive panels included: a panel that opens later must fit too.
    void CheckUi(const engine::SceneObject& o, const engine::Bounds2& parent, float scale) {
        // An object without a UiRect passes its parent's rect on unchanged. A canvas does too,
        // since its rect is the whole screen handed in by the caller.
        engine::Bounds2 rect = parent;
        if (const auto* r = o.get_component<engine::UiRect>(); r && !o.get_component<engine::Canvas>())
            rect = r->rect_within(parent, scale);
        if (o.get_component<engine::Button>() || o.get_component<engine::Toggle>()) {
            EXPECT_TRUE(Inside(rect, screen_)) << o.path() << " lies at " << Describe(rect);
        }
        // A nested canvas is left out because the walk over all objects meets it by itself and, if
        // it is active, starts again from the full screen with that canvas's own scale.
        for (const auto& child : o.children())
            if (!child->get_component<engine::Canvas>()) CheckUi(*child, rect, scale);
    }

    // Must stay above sim_, whose initializer already reads it.
    engine::Vec2 screen_;
    Simulation sim_;
};

TEST_P(DisplayFit, EverythingTappableLiesOnScreen) {
    ASSERT_NE(sim_.engine().main_camera(), nullptr);
    int checked = 0;
    sim_.engine().for_each_object([&](engine::SceneObject& o) {
        const bool bubble = o.tag() == "talkBubble";  // hidden until its creature is tapped
        if (!o.active_in_hierarchy() && !bubble) return;
        // A bare collider with no picture and nothing else on it is a floor or a wall, not a target.
        const bool boundary = o.components().size() == 1 && o.children().empty();
        if (const auto* collider = o.get_component<engine::Collider>();
            collider && !collider->is_trigger() && !boundary) {
            const engine::Bounds2 box = ScreenBoundsOf(collider->world_bounds());
            EXPECT_TRUE(Inside(box, screen_)) << o.path() << " lies at " << Describe(box);
            ++checked;
        }
        // Activity is asked again because a hidden talkBubble gets past the early return above.
        if (const auto* canvas = o.get_component<engine::Canvas>(); canvas && o.active_in_hierarchy()) {
            CheckUi(o, {{0, 0}, screen_}, canvas->scale());
            ++checked;
        }
    });
    // Without this, a scene in which the walk met no collider and no canvas would pass with
    // nothing checked.
    EXPECT_GT(checked, 0) << "nothing tappable in " << GetParam().scene;
}

// The frame drawn over a clear colour, read back from the PNG the program would write.
using Image = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Returns an empty Image on failure, so the caller has to test it before reading pixels.
Image Screenshot(engine::Engine& engine, engine::Vec2 size, const std::filesystem::path& png) {
    engine::Result<void> shot = engine::render_screenshot(engine, size, png);
    if (!shot) {
        ADD_FAILURE() << shot.error();
        // The deleter is a function pointer, so even an empty Image must be given one.
        return {nullptr, SDL_FreeSurface};
    }
    Image loaded(IMG_Load(png.c_str()), SDL_FreeSurface);
    if (!loaded) {
        ADD_FAILURE() << IMG_GetError();
        return {nullptr, SDL_FreeSurface};
    }
    // The conversion makes a new surface with four bytes a pixel in the order R, G, B, A, whatever
    // the PNG held; the pixel reads below rely on that. The loaded surface is freed on return.
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

TEST_P(DisplayFit, ThePictureReachesEveryEdge) {
    const tapland::testing::TempFolder folder{"display_fit"};
    const auto png = folder / ("display_fit_" + CaseName({GetParam(), 0}) + ".png");
    engine::Camera* camera = sim_.engine().main_camera();
    ASSERT_NE(camera, nullptr);
    // Where the scene draws nothing, the camera's clear colour shows: drawn over two clear colours,
    // such a pixel differs between the two frames. A bar beside a fitted picture would be black.
    camera->set_background({1, 0, 1, 1});
    // The test advances no time between the two shots, so moving things do not show up as
    // differences. Both use the same path: the first is already in memory when the second
    // overwrites it.
    const Image first = Screenshot(sim_.engine(), screen_, png);
    camera->set_background({0, 1, 0, 1});
    const Image second = Screenshot(sim_.engine(), screen_, png);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->w, GetParam().screen.width);
    ASSERT_EQ(first->h, GetParam().screen.height);

    const auto at = [](const Image& image, int x, int y) {
        // Rows are pitch bytes apart, which may be more than width * 4 because of padding.
        return static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    };
    const auto bare = [&](int x, int y) {
        const Uint8* a = at(first, x, y);
        const Uint8* b = at(second, x, y);
        // The two clear colours are opposite in red, green and blue, so a half-transparent edge
        // differs between the frames too and counts as bare.
        const bool shows_clear = a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        // Only exact black counts as a bar, so art that reaches an edge must not be pure black
        // there; (1, 0, 0) would pass.
        return shows_clear || (a[0] == 0 && a[1] == 0 && a[2] == 0);
    };
    // A start pixel, a step and a number of steps, so one loop serves rows and columns. At
    // 2048x1536 the right column starts at (2047, 0) and takes 1536 steps of (0, 1).
    struct Edge {
        const char* name;
        int x0, y0, dx, dy, count;
    };
    const int w = first->w, h = first->h;
    const Edge edges[] = {{"top row", 0, 0, 1, 0, w},
                          {"bottom row", 0, h - 1, 1, 0, w},
                          {"left column", 0, 0, 0, 1, h},
                          {"right column", w - 1, 0, 0, 1, h}};
    bool all_scene = true;
    for (const Edge& e : edges) {
        int bare_pixels = 0, first_bare = -1;
        for (int i = 0; i < e.count; ++i) {
            if (!bare(e.x0 + e.dx * i, e.y0 + e.dy * i)) continue;
            // Keeps the first bare position along the edge for the message; it stays -1 when there
            // is none.
            if (first_bare < 0) first_bare = i;
            ++bare_pixels;
        }
        EXPECT_EQ(bare_pixels, 0) << e.name << ": " << bare_pixels
                                  << " pixels are not the scene, the first at " << first_bare << " ("
                                  << png.string() << ")";
        // EXPECT does not stop the test, so all four edges are reported, and one bad edge is
        // enough to keep the PNG from being removed below.
        all_scene = all_scene && bare_pixels == 0;
    }
    if (all_scene) std::filesystem::remove(png);
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, DisplayFit, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
