/*
 * Binds the names used in content to the members of the drawing components. Each type is added to
 * the registry with its own entries, and the resulting builder then goes through with_sorting(),
 * which appends the two sorting entries they share. A property goes through a getter and a setter,
 * while a field names a public data member directly, so no setter of the component runs for it.
 */
#include "engine/graphics/graphics_registration.h"

#include "engine/content/component_registry.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/paint_layer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/trail_renderer.h"

namespace engine {
namespace {

// Takes the builder by reference and returns the same chain, so it can wrap a whole registration.
// The accessors belong to Renderer, so T must derive from it.
template <class T>
TypeBuilder<T>& with_sorting(TypeBuilder<T>& type) {
    return type.property("sortingLayer", &Renderer::sorting_layer, &Renderer::set_sorting_layer)
        .property("sortingOrder", &Renderer::sorting_order, &Renderer::set_sorting_order);
}

}  // namespace

void register_graphics_components(ComponentRegistry& registry) {
    // The strings are the keys content is matched by; renaming one breaks content that uses it,
    // while the C++ member can be renamed freely.
    with_sorting(registry.add<SpriteRenderer>("SpriteRenderer")
                     .property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
                     .property("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
                     .property("flipX", &SpriteRenderer::flip_x, &SpriteRenderer::set_flip_x)
                     .property("flipY", &SpriteRenderer::flip_y, &SpriteRenderer::set_flip_y));
    // Only the picture and its tint are listed here; the ring and centre are set from code through
    // set_rest_shape(), set_points() and set_center().
    with_sorting(registry.add<MeshRenderer>("MeshRenderer")
                     .property("sprite", &MeshRenderer::sprite, &MeshRenderer::set_sprite)
                     .property("color", &MeshRenderer::color, &MeshRenderer::set_color));
    with_sorting(registry.add<TrailRenderer>("TrailRenderer")
                     .field("emitting", &TrailRenderer::emitting)
                     .field("time", &TrailRenderer::time)
                     .field("minVertexDistance", &TrailRenderer::min_vertex_distance)
                     .field("startColor", &TrailRenderer::start_color)
                     .field("endColor", &TrailRenderer::end_color)
                     .field("startWidth", &TrailRenderer::start_width)
                     .field("endWidth", &TrailRenderer::end_width));
    // Both values are read when the first stamp allocates the pixels, so they have to be in place
    // by then to decide the grid. A later change of size stretches the existing pixels over the
    // new rectangle.
    with_sorting(registry.add<PaintLayer>("PaintLayer")
                     .field("size", &PaintLayer::size)
                     .field("pixelsPerUnit", &PaintLayer::pixels_per_unit));
    // Bursts and material go through accessors; the other entries are plain members.
    with_sorting(registry.add<ParticleSystem>("ParticleSystem")
                     .field("playOnAwake", &ParticleSystem::play_on_awake)
                     .field("looping", &ParticleSystem::looping)
                     .field("duration", &ParticleSystem::duration)
                     .field("startLifetime", &ParticleSystem::start_lifetime)
                     .field("rateOverTime", &ParticleSystem::rate_over_time)
                     .property("bursts", &ParticleSystem::burst_pairs, &ParticleSystem::set_burst_pairs)
                     .field("startSpeed", &ParticleSystem::start_speed)
                     .field("spread", &ParticleSystem::spread)
                     .field("gravityModifier", &ParticleSystem::gravity_modifier)
                     .field("startSize", &ParticleSystem::start_size)
                     .field("startColor", &ParticleSystem::start_color)
                     .field("endColor", &ParticleSystem::end_color)
                     .field("maxParticles", &ParticleSystem::max_particles)
                     .property("material", &ParticleSystem::material, &ParticleSystem::set_material));
}

}  // namespace engine
