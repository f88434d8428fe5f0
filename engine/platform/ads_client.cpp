/*
 * Stands in for an advertising service on the desktop: it draws its own banners and full-screen
 * page, and settles each load from a scripted queue or a default outcome after a set delay. Loads
 * and the open page run as detached coroutines. A load keeps only a weak pointer to its
 * advertisement's state, so it ends quietly if the advertisement goes first. Scripts, settings and
 * counters sit in one Shared block owned jointly by the client, its advertisements and the open
 * page, so these may outlive the client. Handlers may destroy the advertisement that raised them,
 * so state is settled before they run.
 */
#include "engine/platform/ads_client.h"

#include <algorithm>
#include <utility>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/base/input.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/graphics_host.h"
#include "engine/graphics/painter.h"
#include "engine/scene/scene_host.h"

namespace engine {

BannerView::~BannerView() = default;
InterstitialAd::~InterstitialAd() = default;
AdsClient::~AdsClient() = default;

namespace {

using Shared = DesktopAdsClient::Shared;

// The house banner is a band of sky: the sky's top colour, fading out toward the picture below.
constexpr Color BannerColor{0.24f, 0.66f, 0.92f, 1};
// Same red, green and blue as BannerColor with zero alpha, so the blend between them changes
// opacity without shifting the hue.
constexpr Color BannerFadeColor{0.24f, 0.66f, 0.92f, 0};
constexpr Color BannerInkColor{1, 1, 1, 0.95f};
constexpr Color ScreenColor{0.20f, 0.55f, 0.90f, 1};
constexpr Color CloseColor{0.95f, 0.95f, 0.95f, 1};
constexpr Color InkColor{0.10f, 0.10f, 0.15f, 1};

// The two bottom corners take `color` and the two top ones `top_color`, which gives a vertical
// gradient; pass the same colour twice for a flat fill. Y grows upward.
void fill_rect(Painter& painter, float left, float bottom, float width, float height, Color color,
               Color top_color) {
    const std::array<Vertex, 4> corners{{
        {{left, bottom}, {0, 1}, color},
        {{left + width, bottom}, {1, 1}, color},
        {{left + width, bottom + height}, {1, 0}, top_color},
        {{left, bottom + height}, {0, 0}, top_color},
    }};
    constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    painter.draw_triangles(nullptr, corners, indices);
}

// Each load uses up one scripted outcome, and the fallback applies once the script is empty.
// Callers take the outcome when the load starts, so overlapping loads get theirs in call order.
AdFill next_fill(std::deque<AdFill>& script, AdFill fallback) {
    if (script.empty()) return fallback;
    AdFill fill = script.front();
    script.pop_front();
    return fill;
}

// Copies the handler first: the handler may replace the advertisement that holds it.
void raise(const std::function<void()>& handler) {
    if (!handler) return;
    std::function<void()> call = handler;
    call();
}

// Copies the handler for the same reason as raise.
void raise_failed(const std::function<void(std::string_view)>& handler) {
    if (!handler) return;
    std::function<void(std::string_view)> call = handler;
    call(DesktopAdsClient::FailMessage);
}

// One banner's drawing and state; registered with the draw stage while loaded and shown.
class BannerState final : public Overlay {
public:
    BannerState(std::shared_ptr<Shared> shared, AdSize size, AdPosition position)
        : shared_(std::move(shared)), size_(size), position_(position) {}
    // Leaves the draw stage before the memory goes, since the stage was given a reference to this
    // object; it also takes the banner off the visible count.
    ~BannerState() override { set_drawn(false); }

    void draw_overlay(Painter& painter) override {
        const Vec2 screen = engine_->screen_size();
        // Banner heights are given for a screen 720 high and scale with the real one: 50 becomes
        // 75 on a screen 1080 high.
        const float height = size_.height * static_cast<float>(screen.y) / 720.0f;
        const float bottom = position_ == AdPosition::Top ? static_cast<float>(screen.y) - height : 0.0f;
        // At the top it fades downward; at the bottom, upward: the edge toward the picture is clear.
        const bool top = position_ == AdPosition::Top;
        fill_rect(painter, 0, bottom, static_cast<float>(screen.x), height,
                  top ? BannerFadeColor : BannerColor, top ? BannerColor : BannerFadeColor);
        TextStyle style;
        style.size_px = height * 0.6f;
        style.color = BannerInkColor;
        painter.draw_text("Tapland", {screen.x / 2, bottom + height * 0.3f}, style);
    }

    // Call after changing either flag. Loading and showing may come in either order, and the
    // banner appears once both hold.
    void update() { set_drawn(loaded && wanted); }

    bool loaded = false;
    bool wanted = false;
    AdEvents* events = nullptr;  // the view's, cleared when the view goes

private:
    void set_drawn(bool drawn) {
        // A set engine_ doubles as the drawn flag. Returning when nothing changes keeps the
        // overlay from being added twice and the visible count in step.
        if (drawn == (engine_ != nullptr)) return;
        if (drawn) {
            // Kept so that the overlay is later removed from the same host it was added to.
            engine_ = SceneHost::current();
            host_as<GraphicsHost>(*engine_).drawing().add_overlay(*this);
            shared_->last_position = position_;
            ++shared_->banners_visible;
        } else {
            host_as<GraphicsHost>(*engine_).drawing().remove_overlay(*this);
            engine_ = nullptr;
            --shared_->banners_visible;
        }
    }

    std::shared_ptr<Shared> shared_;
    AdSize size_;
    AdPosition position_;
    SceneHost* engine_ = nullptr;  // set while drawn
};

Task<> finish_banner_load(std::weak_ptr<BannerState> weak, std::int64_t ms, AdFill fill) {
    co_await delay(ms);
    // Locked only after the delay, so a waiting load does not keep a dropped banner alive. From
    // here the shared pointer keeps the state valid even if a handler destroys the view.
    std::shared_ptr<BannerState> state = weak.lock();
    if (!state || !state->events) co_return;
    if (fill == AdFill::Fill) {
        // The banner is put up before the handler runs, so the handler finds it in its final
        // state. A failed load leaves this flag alone, and a banner loaded earlier stays up.
        state->loaded = true;
        state->update();
        raise(state->events->loaded);
    } else {
        raise_failed(state->events->failed_to_load);
    }
}

class DesktopBannerView final : public BannerView {
public:
    // shared_ is declared before state_, so it copies the pointer before the parameter is moved
    // from. Swapping the members would leave it null.
    DesktopBannerView(std::shared_ptr<Shared> shared, AdSize size, AdPosition position)
        : shared_(shared), state_(std::make_shared<BannerState>(std::move(shared), size, position)) {
        state_->events = &events;
    }
    // The state can outlive the view while a load is finishing, and this pointer leads into the
    // view.
    ~DesktopBannerView() override { state_->events = nullptr; }

    void load(const AdRequest&) override {
        ++shared_->banner_loads;
        finish_banner_load(state_, shared_->load_ms, next_fill(shared_->banner_script, shared_->default_fill))
            .detach();
    }
    void show() override {
        state_->wanted = true;
        state_->update();
    }
    // The banner stays loaded, so a later show draws it again without a new load.
    void hide() override {
        state_->wanted = false;
        state_->update();
    }

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<BannerState> state_;
};

// The full-screen advertisement while it is open.
class InterstitialScreen final : public Overlay {
public:
    // Covers the game: it sees no taps until the screen is closed.
    explicit InterstitialScreen(SceneHost& host) : engine_(host) {
        host_as<GraphicsHost>(engine_).drawing().add_overlay(*this);
        engine_.input().block();
    }
    ~InterstitialScreen() override {
        engine_.input().unblock();
        host_as<GraphicsHost>(engine_).drawing().remove_overlay(*this);
    }
    // The draw stage refers to this very object, and a copy's destructor would unblock the input a
    // second time.
    InterstitialScreen(const InterstitialScreen&) = delete;
    InterstitialScreen& operator=(const InterstitialScreen&) = delete;

    void draw_overlay(Painter& painter) override {
        const Vec2 screen = engine_.screen_size();
        const auto w = static_cast<float>(screen.x);
        const auto h = static_cast<float>(screen.y);
        fill_rect(painter, 0, 0, w, h, ScreenColor, ScreenColor);
        TextStyle title;
        title.size_px = h * 0.15f;
        title.color = Color::white();
        painter.draw_text("Tapland", {w / 2, h / 2}, title);
        // close_tapped uses the same function, so the drawn box and the area that reacts cannot
        // drift apart.
        const auto box = DesktopAdsClient::close_box(w, h);
        fill_rect(painter, box[0], box[1], box[2], box[3], CloseColor, CloseColor);
        TextStyle cross;
        cross.size_px = box[3] * 0.8f;
        cross.color = InkColor;
        painter.draw_text("X", {box[0] + box[2] / 2, box[1] + box[3] * 0.2f}, cross);
    }

    // A touch or click that began on the close box this frame.
    bool close_tapped() const {
        const Vec2 screen = engine_.screen_size();
        const auto box =
            DesktopAdsClient::close_box(static_cast<float>(screen.x), static_cast<float>(screen.y));
        auto inside = [&box](double x, double y) {
            return x >= box[0] && x <= box[0] + box[2] && y >= box[1] && y <= box[1] + box[3];
        };
        // Reads the raw touches and mouse because the constructor has blocked the input for the
        // game.
        const InputState& input = engine_.input();
        for (const TouchPoint& touch : input.raw_touches()) {
            if (touch.phase == TouchPhase::Began && inside(touch.position.x, touch.position.y)) return true;
        }
        const MouseState& mouse = input.raw_mouse();
        return mouse.pressed && inside(mouse.position.x, mouse.position.y);
    }

private:
    SceneHost& engine_;
};

// Holds its own copy of the handlers: the wrapper may drop the advertisement while it is on screen.
Task<> run_interstitial(std::shared_ptr<Shared> shared, AdEvents events) {
    // Lives in the coroutine frame, so the page stays up and the input blocked until the closed
    // handler has returned.
    InterstitialScreen screen(*SceneHost::current());
    ++shared->interstitials_open;
    ++shared->interstitials_shown;
    // Lowers the open count however the coroutine ends, a throwing handler included. The `shared`
    // parameter outlives this local, so the reference stays valid.
    struct OpenCount {
        Shared& shared;
        ~OpenCount() { --shared.interstitials_open; }
    } open{*shared};
    raise(events.opening);
    // Waits a frame before the first test, so the tap that opened the page cannot also close it.
    do {
        co_await next_frame();
    } while (!screen.close_tapped());
    raise(events.closed);
}

// Kept apart from the advertisement so that a pending load can watch it through a weak pointer.
struct InterstitialState {
    bool loaded = false;
    AdEvents* events = nullptr;
};

Task<> finish_interstitial_load(std::weak_ptr<InterstitialState> weak, std::int64_t ms, AdFill fill) {
    co_await delay(ms);
    std::shared_ptr<InterstitialState> state = weak.lock();
    if (!state || !state->events) co_return;
    if (fill == AdFill::Fill) {
        // Set before the handler runs, so a loaded handler may call show straight away.
        state->loaded = true;
        raise(state->events->loaded);
    } else {
        raise_failed(state->events->failed_to_load);
    }
}

class DesktopInterstitial final : public InterstitialAd {
public:
    explicit DesktopInterstitial(std::shared_ptr<Shared> shared)
        : shared_(std::move(shared)), state_(std::make_shared<InterstitialState>()) {
        state_->events = &events;
    }
    ~DesktopInterstitial() override { state_->events = nullptr; }

    void load(const AdRequest&) override {
        ++shared_->interstitial_loads;
        finish_interstitial_load(state_, shared_->load_ms,
                                 next_fill(shared_->interstitial_script, shared_->default_fill))
            .detach();
    }
    bool is_loaded() const override { return state_->loaded; }
    // Nothing may touch this object once the screen runs: its opening handler may destroy it.
    void show() override {
        if (!state_->loaded) return;
        // One load pays for one showing. Clearing the flag first makes a second show do nothing
        // until another load succeeds, even when it comes from the opening handler.
        state_->loaded = false;
        run_interstitial(shared_, events).detach();
    }

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<InterstitialState> state_;
};

}  // namespace

DesktopAdsClient::DesktopAdsClient(AdFill default_fill, std::int64_t load_ms)
    : shared_(std::make_shared<Shared>()) {
    shared_->default_fill = default_fill;
    shared_->load_ms = load_ms;
}

DesktopAdsClient::~DesktopAdsClient() = default;

// Completes at once: the handler runs before this call returns.
void DesktopAdsClient::initialize(std::function<void()> complete) {
    initialized_ = true;
    if (complete) complete();
}

// The unit id has no effect on the banner and is only recorded; banners and interstitials share
// the one record, so the latest creation wins.
std::unique_ptr<BannerView> DesktopAdsClient::create_banner_view(std::string_view unit_id, AdSize size,
                                                                 AdPosition position) {
    shared_->last_unit_id = unit_id;
    return std::make_unique<DesktopBannerView>(shared_, size, position);
}

std::unique_ptr<InterstitialAd> DesktopAdsClient::create_interstitial(std::string_view unit_id) {
    shared_->last_unit_id = unit_id;
    return std::make_unique<DesktopInterstitial>(shared_);
}

// Replaces whatever is left of the earlier script instead of adding to it.
void DesktopAdsClient::script_banner_loads(std::vector<AdFill> outcomes) {
    shared_->banner_script.assign(outcomes.begin(), outcomes.end());
}

void DesktopAdsClient::script_interstitial_loads(std::vector<AdFill> outcomes) {
    shared_->interstitial_script.assign(outcomes.begin(), outcomes.end());
}

// Returns left, bottom, width and height of a square in the top right corner. On 1280 x 720 the
// side is 72 and the margin 18, giving {1190, 630, 72, 72}; on 400 x 300 a tenth would be 30, so
// the minimum of 48 applies.
std::array<float, 4> DesktopAdsClient::close_box(float screen_width, float screen_height) {
    const float side = std::max(48.0f, std::min(screen_width, screen_height) * 0.1f);
    const float margin = side * 0.25f;
    return {screen_width - margin - side, screen_height - margin - side, side, side};
}

}  // namespace engine
