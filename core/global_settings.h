#pragma once
// Process-wide settings and state that many parts of the game read. Plain values: whoever changes one
// that others react to publishes Events::GlobalSettingsChanged.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/ads_banner_config.h"
#include "core/ads_interstital_config.h"
#include "core/build_settings.h"
#include "core/language_enum.h"
#include "core/remote_values.h"

// One of the settings that are saved in the preference store and may be set remotely, by name, with
// its value as text ("True"/"False", decimal).
struct SaveToUserPrefProperty {
    // OutOfRange: a number the setting cannot mean (a negative count or number of seconds).
    enum class SetResult { Unchanged, Changed, NotConverted, OutOfRange };

    std::string_view Name;
    std::string (*GetAsText)();
    // Leaves the property untouched when the text does not convert to its type or is out of range.
    SetResult (*SetFromText)(std::string_view text);
    // What the text must be, for messages: "True or False", "a whole number, 0 or more".
    std::string_view Expected;
};

class GlobalSettings {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    GlobalSettings() = delete;

    static inline int RunCntValue = 0;
    static inline bool SoundOn = false;
    static inline bool MusicOn = false;
    static inline std::optional<LanguageEnum> CurrentLanguage;
    static inline bool FirstRun = false;
    static inline std::optional<TimePoint> FirstRunDate;
    static inline std::string TalkResourcePath = "Talks";
    static inline bool IsLockActive = false;
    // The good-night screen covers the game (set by the bedtime service; read by the back key).
    static inline bool IsGoodNightShown = false;
    static inline std::string OurGamesFirstGamePageUrl;
    static inline std::string OurGamesSecondGamePageUrl;
    static inline ::AdsBannerConfig AdsBannerConfig;
    static inline ::AdsInterstitalConfig AdsInterstitalConfig;
    static inline bool InterstitalShowAdOnUnlock = false;
    static inline int InterstitalShowFrequencyInSec = 0;
    static inline bool InterstitialShowAdOnSceneSelector = false;
    static inline int InterstitialShowAfterRunCnt = 0;
    static inline int ShowInAppReviewOnQuitRunCnt = 0;
    static inline std::optional<TimePoint> InterstitialLastShowDate;
    // Minutes of play in the game scenes before the world goes to sleep; 0 is no limit (the default).
    static inline int PlayTimeMinutes = 0;
    // When the good-night screen last came up; a start soon after opens on it again.
    static inline std::optional<TimePoint> GoodNightAt;

    // The play times the options offer, in minutes; 0 first (no limit).
    static constexpr int PlayTimeChoices[] = {0, 10, 20, 30};
    static bool IsPlayTimeChoice(int minutes);

    // The run counter has reached InterstitialShowAfterRunCnt and at least InterstitalShowFrequencyInSec
    // seconds have passed since the last interstitial (engine wall time when an engine runs).
    static bool DefaultShowInterstitalRule();
    // Applies the five remote settings that the configuration holds; true when any of them changed.
    // A value that does not convert, or is out of range, stops here: earlier keys stay applied, the
    // answer is false, and `problem` (when given) says which key and why.
    static bool SetRemoteConfigValues(const RemoteValues& remote, std::string* problem = nullptr);

    // The saved and remotely settable properties, in declaration order.
    static std::span<const SaveToUserPrefProperty> SaveToUserPrefProperties();
    // The addresses and unit ids that start as the build's settings.
    static void ApplyBuildSettings();
    // Back to the class defaults (tests, a fresh start).
    static void ResetToDefaults();
};
