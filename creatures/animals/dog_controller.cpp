/*
 * Shows one look for a fixed time, as a task that another animal can wait on.
 */
#include "creatures/animals/dog_controller.h"

#include "engine/async/waits.h"

namespace tapland {

engine::Task<> DogController::GetSurprised() {
    PlayState("Surprised");
    co_await engine::delay(1500);
    PlayState("Empty");
}

}  // namespace tapland
