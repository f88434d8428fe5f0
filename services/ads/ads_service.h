#pragma once
// The scene-surviving owner of the banner and the interstitial: brings the advertising client up on its
// first frame, decides the banner per loaded scene and shows the interstitial on request.

#include <memory>

#include "engine/base/ref.h"
#include "engine/base/subscription.h"
#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/events/show_interstitial_ad.h"
#include "core/events/subscriber.h"
#include "services/ads/ads_banner.h"
#include "services/ads/ads_interstital.h"

namespace engine {
class Scene;
}

namespace tapland {

class AdsService : public engine::Component,
                   public Events::ISubscriber<Events::GlobalSettingsChanged>,
                   public Events::ISubscriber<Events::ShowInterstitialAd> {
public:
    // The live service, or null.
    static AdsService* Instance() { return instance.get(); }
    // The wrappers of the live service; null before one is made and after it goes.
    static AdsBanner* Banner() { return _adsBanner.get(); }
    static AdsInterstital* Interstital() { return _adsInterstital.get(); }

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;
    void OnEventHandler(const Events::ShowInterstitialAd& e) override;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_first_frame() override;
    void on_destroyed() override;

private:
    void OnSceneLoaded(engine::Scene& scene);

    Events::IEventAggregator* _eventAggregator = nullptr;
    inline static engine::Ref<AdsService> instance;
    inline static std::unique_ptr<AdsBanner> _adsBanner;
    inline static std::unique_ptr<AdsInterstital> _adsInterstital;
    // The engine's scene notification cannot be removed, so it is heeded only while enabled.
    engine::Subscription _sceneLoaded;
};

}  // namespace tapland
