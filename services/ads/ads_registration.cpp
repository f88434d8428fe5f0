/*
 * Registers the advertising service and the interstitial trigger by name, without fields, so
 * content has nothing to set on either.
 */
#include "services/ads/ads_registration.h"

#include "engine/content/component_registry.h"

#include "services/ads/ads_service.h"
#include "services/ads/interstital_ad_controller.h"

namespace tapland {

void register_ads_components(engine::ComponentRegistry& registry) {
    registry.add<AdsService>("AdsService");
    registry.add<InterstitalAdController>("InterstitalAdController");
}

}  // namespace tapland
