/*
 * Checks the splitting of large triangles, which keeps SDL's software rasterizer from reading
 * outside a texture. The geometry tests take the limit from the texture size, ask whether a
 * triangle is over it, split it against an output rectangle and then measure the pieces. Another
 * test tells plain rectangles from flipped or turned quads. The last one draws an oversized
 * textured mesh through the real painter and reads pixels back from the surface.
 */
#include "engine/backend/sdl/large_triangles.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/backend/sdl/sdl_painter.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite_asset.h"

namespace engine {
namespace {

SDL_Vertex at(float x, float y, float u = 0, float v = 0) {
    return SDL_Vertex{{x, y}, {255, 255, 255, 255}, {u, v}};
}

// Half the cross product of two edges. It is worked out in double because the areas run into
// millions and are summed against a tolerance of 1.
double area_of(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs((double(b.position.x) - a.position.x) * (c.position.y - a.position.y) -
                    (double(b.position.y) - a.position.y) * (c.position.x - a.position.x)) /
           2;
}

TEST(LargeTriangles, PiecesStayUnderTheAreaCoverTheWholeAndKeepTheTextureLinear) {
    // The area is 4000 * 3000 / 2 = 6,000,000. The texture corners make u = x / 4000 and v = y /
    // 3000 everywhere in the triangle, which the loop over the vertices relies on.
    const std::vector<SDL_Vertex> big{at(0, 0, 0, 0), at(4000, 0, 1, 0), at(0, 3000, 0, 1)};
    const float limit = largest_safe_triangle_area(2048, 2048);
    // With an empty index list the vertices are taken in order, three to a triangle.
    ASSERT_TRUE(has_large_triangle(big, {}, limit));
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    ASSERT_TRUE(
        split_large_triangles(big, {}, {0, 0, 8192, 8192}, limit, max_triangle_pieces, vertices, indices));
    ASSERT_EQ(indices.size() % 3, 0u);
    double covered = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const SDL_Vertex& a = vertices[indices[i]];
        const SDL_Vertex& b = vertices[indices[i + 1]];
        const SDL_Vertex& c = vertices[indices[i + 2]];
        EXPECT_LE(area_of(a, b, c), limit);
        covered += area_of(a, b, c);
    }
    // The output rectangle holds the whole triangle, so nothing may be left out: a lost or doubled
    // piece would move the sum.
    EXPECT_NEAR(covered, area_of(big[0], big[1], big[2]), 1.0);
    // Every new corner keeps the texture coordinate the whole triangle gives its position.
    for (const SDL_Vertex& v : vertices) {
        EXPECT_NEAR(v.tex_coord.x, v.position.x / 4000, 1e-4);
        EXPECT_NEAR(v.tex_coord.y, v.position.y / 3000, 1e-4);
    }
    // The result fed back in must need no further splitting.
    EXPECT_FALSE(has_large_triangle(vertices, indices, limit));
}

TEST(LargeTriangles, PiecesOffTheOutputAreLeftOutAndFarReachesAreRefused) {
    const float limit = largest_safe_triangle_area(2048, 2048);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Mostly far to the left of the output: only pieces near it are kept.
    const std::vector<SDL_Vertex> reaching{at(-1e6f, 0), at(100, 0), at(100, 100)};
    ASSERT_TRUE(split_large_triangles(reaching, {}, {0, 0, 1000, 1000}, limit, max_triangle_pieces, vertices,
                                      indices));
    EXPECT_LT(indices.size() / 3, 1000u);
    // Looked up through the indices, so this speaks of corners that a kept piece uses, not of
    // everything in the vertex list.
    for (int k : indices) EXPECT_GT(vertices[k].position.x, -1e6f);

    // A triangle across the whole output and far beyond it needs more pieces than allowed.
    const std::vector<SDL_Vertex> vast{at(-1e7f, -1e7f), at(1e7f, -1e7f), at(0, 1e7f)};
    // The limit of 64 pieces is passed in place of max_triangle_pieces, and too many pieces make
    // the call return false.
    EXPECT_FALSE(split_large_triangles(vast, {}, {0, 0, 8192, 8192}, limit, 64, vertices, indices));

    // Indices out of range are passed over, as SDL would refuse them.
    const std::vector<int> bad{0, 1, 7};
    // Index 7 points past the three vertices. The same vertices in plain order form a triangle of
    // about 50 million, far over the limit, so false shows that the bad index made it skip.
    EXPECT_FALSE(has_large_triangle(reaching, bad, limit));
}

TEST(LargeTriangles, OnlyUprightUnflippedQuadsCountAsRectangles) {
    // The corners start at the bottom left of the screen, where y points down, and v = 1 lies
    // along the bottom edge.
    const SDL_Vertex upright[] = {at(0, 100, 0, 1), at(100, 100, 1, 1), at(100, 0, 1, 0), at(0, 0, 0, 0)};
    EXPECT_TRUE(drawn_as_rectangle(upright));
    // The same texture corners with x swapped: a rectangle in outline, but the picture is
    // mirrored.
    const SDL_Vertex flipped[] = {at(100, 100, 0, 1), at(0, 100, 1, 1), at(0, 0, 1, 0), at(100, 0, 0, 0)};
    EXPECT_FALSE(drawn_as_rectangle(flipped));
    // A diamond: its sides are not parallel to the axes.
    const SDL_Vertex turned[] = {at(0, 50, 0, 1), at(50, 100, 1, 1), at(100, 50, 1, 0), at(50, 0, 0, 0)};
    EXPECT_FALSE(drawn_as_rectangle(turned));
}

// A screenshot the size of an 8K screen: SDL's software rasterizer read outside the texture of a large
// textured triangle and crashed.
TEST(LargeTriangles, HugeTexturedTrianglesDrawInSoftwareAt8192) {
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 8192, 8192, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface);
    // Declared after the surface it draws into, so it is destroyed first.
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    // The process id keeps test runs going on at the same time from sharing one file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("tapland_large_triangles_" + std::to_string(::getpid()) + ".svg");
    // The temporary stream closes at the end of this statement, so the picture is fully on disk
    // before the painter reads it.
    std::ofstream(file)
        << "<svg xmlns='http://www.w3.org/2000/svg' width='36' height='36' viewBox='0 0 36 36'>"
           "<rect width='36' height='36' fill='#ff0000'/></svg>";
    Log log;
    log.set_echo(std::nullopt);
    int errors = 0;
    log.add_listener([&](const LogEntry& e) { errors += e.level == LogLevel::Error; });
    {
        // The inner block ends the painter before its renderer goes and before the file is
        // removed.
        SdlPainter painter(renderer.get(), log);
        SpriteAsset sprite;
        sprite.name = "red";
        sprite.source = SpriteSource::Svg;
        sprite.file = file.string();
        painter.clear({0, 0, 0, 1});
        // Texture raster 2048 wide; the triangle reaches past the right and top edges, as meshes do.
        const Color white = Color::white();
        const Vertex mesh[] = {{{4300, 2700}, {0, 0}, white},
                               {{8800, 2700}, {1, 0}, white},
                               {{8800, 8300}, {1, 1}, white},
                               {{4300, 8300}, {0, 1}, white}};
        // The two triangles are wound in opposite directions, and both must be drawn.
        const int triangles[] = {0, 1, 2, 0, 3, 2};
        painter.draw_triangles(&sprite, mesh, triangles);
        SDL_RenderPresent(renderer.get());
    }
    std::filesystem::remove(file);
    EXPECT_EQ(errors, 0);
    // y up: rows 0 to 5492 of the window; a point in each triangle of the mesh.
    for (auto [x, y] : {std::pair{6000, 4000}, std::pair{5000, 1000}}) {
        // The pitch is in bytes, hence the division by 4. Row 4000 is height 4192 at x = 6000,
        // below the mesh's diagonal at about 4816; row 1000 is height 7192 at x = 5000, above the
        // diagonal at about 3571. So each point tests a different triangle.
        const Uint32 drawn = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(drawn, surface->format, &r, &g, &b, &a);
        EXPECT_EQ(r, 255) << x << "," << y;
        EXPECT_EQ(g, 0) << x << "," << y;
    }
}

}  // namespace
}  // namespace engine
