/*
 * Ties membership of the draw stage to the enabled state: enabling adds the renderer and disabling
 * removes it.
 */
#include "engine/graphics/stage_renderer.h"

#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/scene/scene_host.h"

namespace engine {

void StageRenderer::on_enabled() { graphics_host(*this).drawing().add_renderer(*this); }

void StageRenderer::on_disabled() { graphics_host(*this).drawing().remove_renderer(*this); }

}  // namespace engine
