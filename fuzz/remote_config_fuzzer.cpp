// Remote configuration: a fetched file through the service into GlobalSettings, saved by the preferences
// and read back at the next start, and the interstitial rule over what was applied.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/clock.h"
#include "engine/platform/remote_config_client.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

#include "app/process_state.h"
#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/user_preferences.h"
#include "services/remote_config_service.h"
#include "services/service_clients.h"

#include "fuzz_support.h"

namespace {

using namespace tapland;

using SettingTexts = std::array<std::string, 5>;

SettingTexts setting_texts() {
    SettingTexts texts;
    auto properties = GlobalSettings::SaveToUserPrefProperties();
    for (std::size_t i = 0; i < properties.size() && i < texts.size(); ++i)
        texts[i] = properties[i].GetAsText();
    return texts;
}

// Whether the settings were announced as changed, which makes the preferences save them.
class ChangeListener : public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    bool saved = false;
    void OnEventHandler(const Events::GlobalSettingsChanged& e) override { saved = saved || !e.FromSettings; }
};

void start_preferences(engine::Engine& e) {
    UserPreferences::ResetInitialized();
    e.active_scene().create_object("UserPreferences").add_component<UserPreferences>();
    e.run_frame(engine::millis(16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = fuzz::work_folder() / "remote-config.json";
    fuzz::write_text(file, fuzz::as_text(data, size));

    reset_process_state();
    {
        auto e = fuzz::make_engine(fuzz::Setup::Bare);
        fuzz::report_logged_exceptions(*e);
        e->reset_scene("Remote");
        Services::UseClients(nullptr, std::make_shared<engine::FileRemoteConfigClient>(
                                          file, [now = e->wall_now()] { return now; }));
        start_preferences(*e);
        ChangeListener listener;
        Events::EventAggregator::Instance().SubscribeEvent(&listener);

        RemoteConfigService(&Events::EventAggregator::Instance()).FetchDataAsync().detach();
        e->run_frame(engine::millis(16));
        const SettingTexts applied = setting_texts();

        // The rule reads the applied frequency against a show a moment ago and against none.
        GlobalSettings::InterstitialLastShowDate = e->wall_now() - std::chrono::seconds(1);
        (void)GlobalSettings::DefaultShowInterstitalRule();
        GlobalSettings::InterstitialLastShowDate.reset();
        (void)GlobalSettings::DefaultShowInterstitalRule();

        // What an announced change saved is what the next start loads.
        Events::EventAggregator::Instance().UnsubscribeEvent(&listener);
        GlobalSettings::ResetToDefaults();
        start_preferences(*e);
        if (listener.saved)
            fuzz::require(setting_texts() == applied,
                          "remote settings read back differently at the next start");
    }
    reset_process_state();
    return 0;
}
