/*
 * Draws through the painter into surfaces in memory and reads the pixels back, so neither a window
 * nor a display is needed. Drawing starts with clear, which also begins a new frame and makes the
 * picture sizes that were put off in the last one. The sprite tests follow vector pictures through
 * the cache, the waiting list and the worker, and check that a picture that cannot be loaded turns
 * grey with one error. The text tests measure lines and compare the ink in their pixel columns.
 */
#include "engine/backend/sdl/sdl_painter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/graphics/sprite_asset.h"

#include "support/temp_folder.h"

namespace engine {
namespace {

struct Rgba {
    Uint8 r, g, b, a;
};

// A software renderer on a plain surface: no window, no video driver.
class SdlPainterTest : public ::testing::Test {
protected:
    // Each object is built on the one before: surface, renderer, painter.
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer);
        log.set_echo(std::nullopt);
        // Counts errors only, so tests can tell one report from a repeated one.
        log.add_listener([this](const LogEntry& e) {
            if (e.level == LogLevel::Error) ++errors;
        });
        painter = std::make_unique<SdlPainter>(renderer.get(), log);
    }
    // The painter draws through the renderer, so it must go while the renderer is still alive.
    void TearDown() override { painter.reset(); }

    // Surface pixel, y down as SDL stores it.
    Rgba pixel(int x, int y) {
        // The pitch is in bytes while the index counts 32-bit pixels, hence the division by 4.
        Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        Rgba c{};
        SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    std::filesystem::path temp_file(const std::string& name, const std::string& text) {
        temp.write(name, text);
        return temp / name;
    }
    // Corners counter-clockwise from the lower left, with y up as the painter takes them.
    static std::array<Vec2, 4> square(Vec2 min, float side) {
        return {min, Vec2{min.x + side, min.y}, Vec2{min.x + side, min.y + side}, Vec2{min.x, min.y + side}};
    }

    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    // Kept in this order so that the renderer, declared later, is destroyed before its surface.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    tapland::testing::TempFolder temp{"sdl-painter"};
    Log log;
    int errors = 0;
    std::unique_ptr<SdlPainter> painter;
};

TEST_F(SdlPainterTest, TrianglesLandWithYUp) {
    painter->clear({0, 0, 1, 1});
    const Color red{1, 0, 0, 1};
    // Covers heights 0 to 32, the lower half of the picture, because y points up.
    const Vertex quad[] = {{{0, 0}, {}, red}, {{64, 0}, {}, red}, {{64, 32}, {}, red}, {{0, 32}, {}, red}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    painter->draw_triangles(nullptr, quad, indices);
    SDL_RenderPresent(renderer.get());

    // Row 48 is height 16, inside the red quad; row 16 is height 48, where the blue background
    // shows. With y the wrong way round the two would swap.
    Rgba low = pixel(32, 48);
    EXPECT_EQ(low.r, 255);
    EXPECT_EQ(low.b, 0);
    Rgba high = pixel(32, 16);
    EXPECT_EQ(high.r, 0);
    EXPECT_EQ(high.b, 255);
}

TEST_F(SdlPainterTest, BarsStayBlackAndTakeNoDrawing) {
    // A 64x32 game in the 64x64 target: 16 px bars above and below.
    painter->set_letterbox(Letterbox::fit({64, 32}, {64, 64}));
    // Must fill only the game's area: red in the bars would fail the checks below.
    painter->clear({1, 0, 0, 1});
    const Color green{0, 1, 0, 1};
    // Lies wholly below the game's area, which starts at y = 0. The pixel at 60, 60 is 12 units
    // below that edge and inside this triangle, so it would turn green if the bars took drawing.
    const Vertex spill[] = {{{0, -40}, {}, green}, {{64, -40}, {}, green}, {{64, 0}, {}, green}};
    const int indices[] = {0, 1, 2};
    painter->draw_triangles(nullptr, spill, indices);
    SDL_RenderPresent(renderer.get());

    EXPECT_EQ(pixel(32, 4).r, 0);
    EXPECT_EQ(pixel(60, 60).g, 0);
    EXPECT_EQ(pixel(32, 32).r, 255);
}

// The size a picture is needed at, and the raster size expected for it.
struct BucketCase {
    float needed;
    int size;
};

class SvgRasterSize : public ::testing::TestWithParam<BucketCase> {};

TEST_P(SvgRasterSize, PicksTheSmallestStepThatCovers) {
    EXPECT_EQ(svg_raster_size(GetParam().needed), GetParam().size);
}

// A size equal to a step keeps it, as 32 does, and anything above moves to the next, as 33 goes to
// 48. Zero gets the smallest step, 32, and 5000 stops at the largest, 2048.
INSTANTIATE_TEST_SUITE_P(Steps, SvgRasterSize,
                         ::testing::Values(BucketCase{0, 32}, BucketCase{32, 32}, BucketCase{33, 48},
                                           BucketCase{48.5f, 64}, BucketCase{100, 128}, BucketCase{129, 192},
                                           BucketCase{1000, 1024}, BucketCase{1025, 1536},
                                           BucketCase{5000, 2048}));

TEST_F(SdlPainterTest, VectorPicturesRasterizeAtTheirDrawnSizeAndAreCached) {
    auto file =
        temp_file("red.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36' viewBox='0 0 36 36'>"
                  "<rect width='36' height='36' fill='#ff0000'/></svg>");
    SpriteAsset sprite;
    sprite.name = "red";
    sprite.source = SpriteSource::Svg;
    sprite.file = file.string();

    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({8, 8}, 40), Color::white());
    // Sides of 40 and 44 both round up to the 48 step, so the second draw finds the raster of the
    // first.
    painter->draw_sprite(sprite, square({8, 8}, 44), Color::white());
    EXPECT_EQ(painter->cached_pictures(), 1u);
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(pixel(30, 30).r, 255);
    EXPECT_EQ(pixel(30, 30).g, 0);

    // A much larger quad gets its own, sharper raster: drawn from the one there is in this frame, made at
    // the start of the next, so growing a picture never stalls the frame that grows it.
    painter->draw_sprite(sprite, square({0, 0}, 300), Color::white());
    EXPECT_EQ(painter->cached_pictures(), 1u);
    EXPECT_EQ(painter->waiting_pictures(), 1u);
    painter->draw_sprite(sprite, square({0, 0}, 300), Color::white());
    EXPECT_EQ(painter->waiting_pictures(), 1u) << "queued once";
    // Starting the next frame makes the waiting raster, which moves from the waiting list to the
    // cache.
    painter->clear({0, 0, 0, 1});
    EXPECT_EQ(painter->cached_pictures(), 2u);
    EXPECT_EQ(painter->waiting_pictures(), 0u);
    EXPECT_EQ(errors, 0);
    std::filesystem::remove(file);
}

TEST_F(SdlPainterTest, PreparedPicturesAreDrawnWithoutRasterizingAgain) {
    auto file =
        temp_file("blue.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36' viewBox='0 0 36 36'>"
                  "<rect width='36' height='36' fill='#0000ff'/></svg>");
    SpriteAsset sprite;
    sprite.name = "blue";
    sprite.source = SpriteSource::Svg;
    sprite.file = file.string();
    // Prepared before any frame begins. The two sides fall on different steps, so each needs a
    // raster of its own.
    painter->prepare_sprite(sprite, square({0, 0}, 300));
    painter->prepare_sprite(sprite, square({0, 0}, 40));
    EXPECT_EQ(painter->cached_pictures(), 2u) << "each size it will be drawn at";
    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({0, 0}, 300), Color::white());
    painter->draw_sprite(sprite, square({8, 8}, 40), Color::white());
    // Unchanged counts after both draws show that nothing was made or queued during the frame.
    EXPECT_EQ(painter->cached_pictures(), 2u);
    EXPECT_EQ(painter->waiting_pictures(), 0u);
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(pixel(30, 30).b, 255);
    std::filesystem::remove(file);
}

TEST_F(SdlPainterTest, OnTheWorkerAPictureFirstDrawnInPlayCostsTheFrameNothing) {
    auto file =
        temp_file("green.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36' viewBox='0 0 36 36'>"
                  "<rect width='36' height='36' fill='#00ff00'/></svg>");
    SpriteAsset sprite;
    sprite.name = "green";
    sprite.source = SpriteSource::Svg;
    sprite.file = file.string();
    // Set before the first draw; otherwise that draw would make the picture itself.
    painter->rasterize_on_worker(true);

    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({8, 8}, 40), Color::white());
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(pixel(30, 30).g, 0) << "not made yet: nothing drawn, not a grey quad";
    // Without this the next check would race the worker; after it the finished raster is in the
    // cache.
    painter->finish_rasterizing();
    EXPECT_EQ(painter->cached_pictures(), 1u);

    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({8, 8}, 40), Color::white());
    // A much larger size is made on the worker too; the one there is stands in meanwhile.
    painter->draw_sprite(sprite, square({0, 0}, 300), Color::white());
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(pixel(30, 30).g, 255);
    painter->finish_rasterizing();
    EXPECT_EQ(painter->cached_pictures(), 2u);
    // Both rasters must come from the worker, and the count of those made while drawing stays at
    // 0, so no frame paid for one.
    EXPECT_EQ(painter->pictures_from_worker(), 2u);
    EXPECT_EQ(painter->pictures_made_while_drawing(), 0u);
    EXPECT_EQ(errors, 0);
    std::filesystem::remove(file);
}

TEST_F(SdlPainterTest, OnTheWorkerAMissingPictureIsLoggedOnceAndThenGrey) {
    SpriteAsset sprite;
    sprite.name = "ghost";
    sprite.source = SpriteSource::Png;
    sprite.file = "/nonexistent/ghost.png";
    painter->rasterize_on_worker(true);
    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({0, 0}, 64), Color::white());
    // Lets the failed load come back before the next frame, which can then draw grey instead of
    // nothing.
    painter->finish_rasterizing();
    painter->clear({0, 0, 0, 1});
    painter->draw_sprite(sprite, square({0, 0}, 64), Color::white());
    painter->draw_sprite(sprite, square({0, 0}, 64), Color::white());
    SDL_RenderPresent(renderer.get());
    // Three draws of the missing picture over two frames, but a single error.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(pixel(32, 32).r, 128);
}

TEST_F(SdlPainterTest, MissingPictureIsGreyAndLoggedOnce) {
    SpriteAsset sprite;
    sprite.name = "ghost";
    sprite.source = SpriteSource::Png;
    sprite.file = "/nonexistent/ghost.png";

    painter->clear({0, 0, 0, 1});
    // Without the worker the failure is known at once, so grey is drawn in this same frame.
    painter->draw_sprite(sprite, square({0, 0}, 64), Color::white());
    painter->draw_sprite(sprite, square({0, 0}, 64), Color::white());
    SDL_RenderPresent(renderer.get());
    EXPECT_EQ(errors, 1);
    Rgba c = pixel(32, 32);
    EXPECT_EQ(c.r, 128);
    EXPECT_EQ(c.g, 128);
}

TEST_F(SdlPainterTest, TextIsMeasuredAndDrawn) {
    Vec2 one = painter->measure_text("Hello", 20);
    Vec2 two = painter->measure_text("HelloHello", 20);
    ASSERT_GT(one.x, 0);
    // Twice the text is twice as wide, give or take two pixels.
    EXPECT_NEAR(two.x, 2 * one.x, 2);
    EXPECT_GT(one.y, 15);

    painter->clear({0, 0, 0, 1});
    // The anchor is the middle of the line at height 24. That baseline is row 40 of the surface,
    // and the row checked below is 42, just under it.
    painter->draw_text("Hi", {32, 24}, TextStyle{20, {1, 1, 1, 1}, TextAlign::Center});
    SDL_RenderPresent(renderer.get());
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) lit += pixel(x, y).r > 128;
    // A loose lower bound: it shows that letters were drawn without depending on their exact
    // shapes.
    EXPECT_GT(lit, 10);
    // Nothing below the baseline for these letters: the anchor is the baseline.
    for (int x = 0; x < 64; ++x) EXPECT_LT(pixel(x, 64 - 24 + 2).r, 64) << x;
    EXPECT_EQ(errors, 0);
}

// How much ink each pixel column of a line holds, drawn in white on black at the left of a wide surface.
std::vector<int> column_ink(std::string_view line) {
    // A target of its own, since a whole sentence does not fit the fixture's 64 pixels. It is
    // declared before the renderer so that it outlives it.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> target(
        SDL_CreateRGBSurfaceWithFormat(0, 640, 60, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(target.get()),
                                                                    SDL_DestroyRenderer);
    Log log;
    log.set_echo(std::nullopt);
    std::vector<int> ink(640, 0);
    {
        // The inner block ends the painter once the line is on the surface, before the pixels are
        // read.
        SdlPainter painter(renderer.get(), log);
        painter.clear({0, 0, 0, 1});
        painter.draw_text(line, {10, 20}, TextStyle{28, {1, 1, 1, 1}, TextAlign::Left});
        SDL_RenderPresent(renderer.get());
    }
    // Only the first byte of each pixel, red, is added up: white text on black has the same value
    // in all three colours.
    const auto* pixels = static_cast<const Uint8*>(target->pixels);
    for (int y = 0; y < target->h; ++y)
        for (int x = 0; x < target->w; ++x) ink[x] += pixels[y * target->pitch + x * 4];
    return ink;
}

// Where `part`'s inked columns show, unchanged, inside `whole`; -1 when they do not.
int find_columns(const std::vector<int>& whole, const std::vector<int>& part) {
    // Blank columns at both ends are trimmed, so the match depends on the ink and not on where the
    // line was drawn.
    int first = 0, last = static_cast<int>(part.size()) - 1;
    while (first <= last && part[first] == 0) ++first;
    while (last >= first && part[last] == 0) --last;
    // A line without ink has nothing to look for; without this check the empty pattern would match
    // at column 0.
    if (first > last) return -1;
    // Stops where the pattern would run off the end: 100 inked columns in 640 are tried at 0 to
    // 540.
    for (int at = 0; at + (last - first) < static_cast<int>(whole.size()); ++at) {
        bool same = true;
        // Each column may differ by up to 255, the worth of one fully white pixel, which leaves
        // room for slightly different edge smoothing.
        for (int i = first; i <= last && same; ++i) same = std::abs(whole[at + i - first] - part[i]) <= 255;
        if (same) return at;
    }
    return -1;
}

TEST(SdlPainterBidiTest, ALatinNameInAnArabicSentenceReadsLeftToRight) {
    const std::vector<int> name = column_ink("Tapland");
    const std::vector<int> sentence = column_ink("هل تستمتع بـ Tapland؟");
    // Lines are drawn from x = 10, so a name standing first would be found near column 10. A place
    // beyond 12 means something is drawn to its left.
    const int at = find_columns(sentence, name);
    EXPECT_GE(at, 0) << "the name is not drawn as it is on its own (reversed?)";
    // The sentence reads right to left: its question mark, last in the text, stands left of the name.
    EXPECT_GT(at, 12);
    // A failed EXPECT does not end the test, so the position may still be -1 here; max then counts
    // from column 0.
    int right_of_name = 0;
    for (std::size_t x = static_cast<std::size_t>(std::max(at, 0)) + 120; x < sentence.size(); ++x)
        right_of_name += sentence[x];
    EXPECT_GT(right_of_name, 0) << "the Arabic words come after the name, to its right";
    // The same sentence with the name spelled backwards must not match. If the tolerance let it
    // through, the first check would prove nothing.
    EXPECT_LT(find_columns(column_ink("هل تستمتع بـ dnalpaT؟"), name), 0)
        << "the check itself tells them apart";
}

}  // namespace
}  // namespace engine
