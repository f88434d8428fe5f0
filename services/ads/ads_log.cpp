/*
 * Passes advertising messages to the engine log at info level, when an engine exists.
 */
#include "services/ads/ads_log.h"

#include "engine/base/log.h"
#include "engine/runtime/engine.h"

namespace tapland {

void AdsLog(std::string_view message) {
    if (engine::Engine* e = engine::Engine::current_or_null()) e->log().info(message);
}

}  // namespace tapland
