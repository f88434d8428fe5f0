#include "engine/graphics/stage_renderer.h"

#include "engine/graphics/draw_stage.h"
#include "engine/runtime/engine.h"

namespace engine {

void StageRenderer::on_enabled() { engine().drawing().add_renderer(*this); }

void StageRenderer::on_disabled() { engine().drawing().remove_renderer(*this); }

}  // namespace engine
