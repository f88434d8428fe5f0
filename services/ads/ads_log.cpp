/*
 * Forwards messages at info level, looking the current engine up on each call.
 */
#include "services/ads/ads_log.h"

#include "engine/base/log.h"
#include "engine/scene/scene_host.h"

namespace tapland {

void AdsLog(std::string_view message) {
    if (engine::SceneHost* e = engine::SceneHost::current()) e->log().info(message);
}

}  // namespace tapland
