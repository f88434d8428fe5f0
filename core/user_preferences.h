#pragma once
// Keeps GlobalSettings in the preference store: loads them once per process at start-up (counting the
// run), and saves them whenever a change that did not come from loading is announced.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/component.h"

#include "core/events/event_aggregator.h"
#include "core/events/global_settings_changed.h"
#include "core/global_settings.h"
#include "core/preferences_codec.h"
#include "core/setting_text.h"

namespace tapland {

// The localization component's current language, as start-up asks and corrects it: when the loaded
// language differs from the one Get answers, Set makes the translated texts follow. No Get, or a Get
// that answers nothing, means no language is known.
struct LocalizationLanguage {
    std::function<std::optional<std::string>()> Get;
    std::function<void(std::string_view)> Set;
};

class UserPreferences : public engine::Component, public Events::ISubscriber<Events::GlobalSettingsChanged> {
public:
    // The run counter is not counted past this.
    static constexpr int MaxRunCnt = 50;

    // Stores the encoded value under the encoded key (the store writes it to disk at once).
    static void SaveAccessKey(std::string_view key, std::string_view value);
    // The decoded text under the encoded key; nothing when absent or not decodable.
    static std::optional<std::string> GetAccessKey(std::string_view key);
    // bool, int or GlobalSettings::TimePoint.
    template <class T>
    static std::optional<T> GetAccessKey(std::string_view key) {
        return ChangeType<T>(GetAccessKey(key));
    }
    // Empty or absent text gives nothing; so does text that does not convert.
    template <class T>
    static std::optional<T> ChangeType(const std::optional<std::string>& obj);

    // The start-up load; runs once per process.
    void SetActivityOnAppStart();
    static void SaveGlobalSettingsWithAttribute();
    void LoadGlobalSettingsWithAttribute();

    void OnEventHandler(const Events::GlobalSettingsChanged& e) override;

    // Where the language comes from when none is stored; set by the program or the options.
    static void SetLocalization(LocalizationLanguage localization) {
        _localization = std::move(localization);
    }
    // Whether this process has loaded the settings; a reset makes the next first frame load again (tests).
    // The language a run was started in (--language): it stands instead of the stored one at the load,
    // which leaves the store as it was.
    inline static std::optional<LanguageEnum> RunLanguage;

    static bool IsInitialized() { return _isInitialized; }
    static void ResetInitialized() { _isInitialized = false; }

protected:
    void on_first_frame() override;
    void on_destroyed() override;

private:
    // The decoded stored text; nothing when absent. Text that is not Base64 is set aside and counts as
    // absent.
    std::optional<std::string> ReadText(std::string_view key);
    // The stored value as T; text that is there but does not convert is set aside and counts as absent.
    template <class T>
    std::optional<T> ReadStored(std::string_view key);
    // Takes an entry the game cannot use out of the store, its bytes kept beside the store, with one
    // warning that names the key and says why.
    void SetAside(std::string_view key, std::string_view why);
    void LoadLanguage();
    // The play time and the last good night.
    void LoadBedtime();
    // Warns of stored keys that are a known key with one damaged byte, and of empty values.
    void ReportDamagedKeys();
    void ReportEmpty(std::string_view key);

    Events::IEventAggregator* _eventAggregator = nullptr;
    inline static bool _isInitialized = false;
    inline static LocalizationLanguage _localization;
};

template <class T>
std::optional<T> UserPreferences::ChangeType(const std::optional<std::string>& obj) {
    if (!obj || obj->empty()) return std::nullopt;
    if constexpr (std::is_same_v<T, bool>) {
        return SettingText::ParseBool(*obj);
    } else if constexpr (std::is_same_v<T, int>) {
        return SettingText::ParseInt(*obj);
    } else {
        static_assert(std::is_same_v<T, GlobalSettings::TimePoint>, "bool, int or a date");
        return PolishDate::Parse(*obj);
    }
}

}  // namespace tapland
