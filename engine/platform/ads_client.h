#pragma once
// The mobile advertising client: banner views and interstitials that load for a unit id and report what
// happens through their events. The desktop client shows house advertisements drawn by the engine; it
// uses no network and no advertising id.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AdPosition { Top, Bottom };

// The standard banner: 320 x 50 at 720 pixels of screen height, scaled with the screen.
struct AdSize {
    float width = 320;
    float height = 50;
    static AdSize Banner() { return {}; }
};

// What a load asks for; test devices are told apart by the network.
struct AdRequest {
    std::vector<std::string> test_device_ids;
};

// Raised on the main thread. Failed carries the network's message.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(std::string_view message)> failed_to_load;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leaving_application;
};

// A banner in a fixed place on screen; hidden until shown, shown only once loaded.
class BannerView {
public:
    virtual ~BannerView();
    AdEvents events;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// A full-screen advertisement; show() does nothing until it is loaded, and each loaded one shows once.
// Spelled right: the game's own given names write "Interstital" (AdsInterstital), kept as given.
class InterstitialAd {
public:
    virtual ~InterstitialAd();
    AdEvents events;
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class AdsClient {
public:
    virtual ~AdsClient();
    // `complete` is called once the client is ready.
    virtual void initialize(std::function<void()> complete) = 0;
    virtual std::unique_ptr<BannerView> create_banner_view(std::string_view unit_id, AdSize size,
                                                           AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> create_interstitial(std::string_view unit_id) = 0;
};

// How a load ends.
enum class AdFill { Fill, Fail };

// House advertisements on the engine's draw stage. Loads end after load_ms of engine time, each with the
// next scripted outcome of its kind or, when none is left, the default one. A shown interstitial covers
// the screen until a tap on its close box (top right). Needs a running engine; everything on its thread.
class DesktopAdsClient final : public AdsClient {
public:
    static constexpr std::string_view FailMessage = "No fill";

    explicit DesktopAdsClient(AdFill default_fill = AdFill::Fill, std::int64_t load_ms = 200);
    ~DesktopAdsClient() override;

    void initialize(std::function<void()> complete) override;
    std::unique_ptr<BannerView> create_banner_view(std::string_view unit_id, AdSize size,
                                                   AdPosition position) override;
    std::unique_ptr<InterstitialAd> create_interstitial(std::string_view unit_id) override;

    void set_default_fill(AdFill fill) { shared_->default_fill = fill; }
    void script_banner_loads(std::vector<AdFill> outcomes);
    void script_interstitial_loads(std::vector<AdFill> outcomes);

    // What a test or a trace can look at.
    bool initialized() const { return initialized_; }
    int banner_loads() const { return shared_->banner_loads; }
    int interstitial_loads() const { return shared_->interstitial_loads; }
    // A loaded banner view is shown now, and where.
    bool banner_visible() const { return shared_->banners_visible > 0; }
    AdPosition banner_position() const { return shared_->last_position; }
    bool interstitial_open() const { return shared_->interstitials_open > 0; }
    int interstitials_shown() const { return shared_->interstitials_shown; }
    std::string last_unit_id() const { return shared_->last_unit_id; }

    // The screen rectangle (left, bottom, width, height) of the open interstitial's close box.
    static std::array<float, 4> close_box(float screen_width, float screen_height);

    // Counters and scripts shared with the advertisements made, which may outlive the client.
    struct Shared {
        AdFill default_fill = AdFill::Fill;
        std::int64_t load_ms = 200;
        std::deque<AdFill> banner_script;
        std::deque<AdFill> interstitial_script;
        int banner_loads = 0;
        int interstitial_loads = 0;
        int banners_visible = 0;
        int interstitials_open = 0;
        int interstitials_shown = 0;
        AdPosition last_position = AdPosition::Top;
        std::string last_unit_id;
    };

private:
    std::shared_ptr<Shared> shared_;
    bool initialized_ = false;
};

}  // namespace engine
