#pragma once
// SDL's software rasterizer multiplies a triangle's doubled area by texel coordinates in 32-bit
// integers, so a textured triangle of a few hundred thousand square pixels reads outside its texture
// (huge screenshots crash). Such triangles are cut in halves along their longest edge before drawing;
// texture coordinates and colours are linear over a triangle, so the halves draw the same picture.

#include <cstddef>
#include <span>
#include <vector>

#include <SDL.h>

namespace engine {

// A draw that would need more pieces than this is refused (its triangles reach far off the output).
inline constexpr std::size_t max_triangle_pieces = std::size_t{1} << 16;

// The largest triangle area, in square output pixels, that the software rasterizer draws safely with
// a texture of this size (0 for none), with a margin of two.
float largest_safe_triangle_area(int texture_width, int texture_height);

// Whether SDL's software renderer copies this quad (triangles 0 1 2 and 0 2 3) as a rectangle, which is
// safe at any size: corners upright, texture unflipped, one colour.
bool drawn_as_rectangle(std::span<const SDL_Vertex, 4> quad);

// Whether any triangle of the list (`indices`, or the vertices in threes when empty) is larger than
// `max_area`. Triangles with an index out of range count as small: SDL refuses them.
bool has_large_triangle(std::span<const SDL_Vertex> vertices, std::span<const int> indices, float max_area);

// Writes an indexed list in which every triangle of the input is cut until its area is at most
// `max_area`; pieces wholly outside `bounds` are left out. False when more than `max_pieces` pieces
// would be needed (the outputs then hold what was made so far).
bool split_large_triangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           SDL_FRect bounds, float max_area, std::size_t max_pieces,
                           std::vector<SDL_Vertex>& out_vertices, std::vector<int>& out_indices);

}  // namespace engine
