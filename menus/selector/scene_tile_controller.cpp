#include "menus/selector/scene_tile_controller.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

#include "core/game_manager.h"

namespace tapland {

void SceneTileController::on_enabled() {
    engine::Ref<SceneTileController> self(*this);
    if (auto* button = object().get_component<engine::Button>())
        _clicks = button->add_click_listener([self] {
            if (self) self->Choose();
        });
}

void SceneTileController::on_disabled() { _clicks.reset(); }

void SceneTileController::Choose() {
    if (_chosen || SceneName.empty()) return;
    _chosen = true;
    // The spinner says at once that the world is coming; the load itself waits for the answer.
    if (auto* navigation = Navigation.get()) navigation->ShowSpinner();
    LoadAfterAnswer().detach();
}

engine::Task<> SceneTileController::LoadAfterAnswer() {
    if (LoadDelayInMs > 0) co_await engine::delay(LoadDelayInMs);
    if (auto* navigation = Navigation.get()) navigation->LoadScene(SceneName);
}

}  // namespace tapland
