/*
 * Ties static settings to their text form through a constant table. Each row pairs a name with a
 * reader and a writer instantiated for one variable, so code that walks the table need not know
 * which settings are flags and which are numbers. Remote updates go through the same rows that
 * callers get as a span. The writers change the statics directly, and the interstitial rule reads
 * them afresh on each call, so a new limit counts from the next call on.
 */
#include "core/global_settings.h"

#include <algorithm>
#include <array>

#include "engine/scene/scene_host.h"

#include "core/setting_text.h"

namespace {

using SetResult = SaveToUserPrefProperty::SetResult;

// The setting is a template argument rather than a parameter, so each instantiation is a plain
// function whose address fits the table's pointer type.
template <bool& Property>
std::string BoolAsText() {
    return std::string(SettingText::BoolText(Property));
}

template <bool& Property>
SetResult BoolFromText(std::string_view text) {
    std::optional<bool> value = SettingText::ParseBool(text);
    if (!value) return SetResult::NotConverted;
    // Compared before the assignment, because afterwards the two are equal and a change could no
    // longer be reported.
    bool changed = *value != Property;
    Property = *value;
    return changed ? SetResult::Changed : SetResult::Unchanged;
}

template <int& Property>
std::string IntAsText() {
    return std::to_string(Property);
}

// Counts and seconds: a negative one would read as no limit at all.
template <int& Property>
SetResult IntFromText(std::string_view text) {
    std::optional<int> value = SettingText::ParseInt(text);
    if (!value) return SetResult::NotConverted;
    // Checked before anything is written: "-5" leaves the old value in place, while "0" is
    // accepted.
    if (*value < 0) return SetResult::OutOfRange;
    bool changed = *value != Property;
    Property = *value;
    return changed ? SetResult::Changed : SetResult::Unchanged;
}

// The remote keys are the property names, applied in this order.
constexpr std::string_view BoolExpected = "True or False";
constexpr std::string_view CountExpected = "a whole number, 0 or more";

// Names are matched exactly, their mixed spellings included: altering one here would make its
// remote key be skipped. Row order decides which settings are already applied when a bad value
// stops the update.
const std::array<SaveToUserPrefProperty, 5> Marked = {{
    {"InterstitalShowAdOnUnlock", &BoolAsText<GlobalSettings::InterstitalShowAdOnUnlock>,
     &BoolFromText<GlobalSettings::InterstitalShowAdOnUnlock>, BoolExpected},
    {"InterstitalShowFrequencyInSec", &IntAsText<GlobalSettings::InterstitalShowFrequencyInSec>,
     &IntFromText<GlobalSettings::InterstitalShowFrequencyInSec>, CountExpected},
    {"InterstitialShowAdOnSceneSelector", &BoolAsText<GlobalSettings::InterstitialShowAdOnSceneSelector>,
     &BoolFromText<GlobalSettings::InterstitialShowAdOnSceneSelector>, BoolExpected},
    {"InterstitialShowAfterRunCnt", &IntAsText<GlobalSettings::InterstitialShowAfterRunCnt>,
     &IntFromText<GlobalSettings::InterstitialShowAfterRunCnt>, CountExpected},
    {"ShowInAppReviewOnQuitRunCnt", &IntAsText<GlobalSettings::ShowInAppReviewOnQuitRunCnt>,
     &IntFromText<GlobalSettings::ShowInAppReviewOnQuitRunCnt>, CountExpected},
}};

GlobalSettings::TimePoint Now() {
    if (engine::SceneHost* e = engine::SceneHost::current()) return e->wall_now();
    return std::chrono::system_clock::now();
}

}  // namespace

bool GlobalSettings::DefaultShowInterstitalRule() {
    // With a threshold of 3, run counts 0 to 2 are refused and 3 passes.
    if (RunCntValue < InterstitialShowAfterRunCnt) return false;
    // No date means no interstitial to wait for, so the interval is skipped. With a frequency of
    // 60, 59.9 seconds is refused and 60 passes, as fractions are kept.
    if (InterstitialLastShowDate) {
        double seconds = std::chrono::duration<double>(Now() - *InterstitialLastShowDate).count();
        if (seconds < InterstitalShowFrequencyInSec) return false;
    }
    return true;
}

// Walks the table rather than the remote keys, so the order is fixed and unknown keys are ignored.
// False also means that nothing changed; only `problem` tells a failure apart, and it is written
// on failure alone, so pass it in empty.
bool GlobalSettings::SetRemoteConfigValues(const RemoteValues& remote, std::string* problem) {
    const std::vector<std::string> keys = remote.GetKeys();
    bool changed = false;
    for (const SaveToUserPrefProperty& property : Marked) {
        if (std::ranges::find(keys, property.Name) == keys.end()) continue;
        const std::string text = remote.GetValue(property.Name);
        switch (property.SetFromText(text)) {
            case SetResult::NotConverted:
            case SetResult::OutOfRange:
                if (problem) {
                    // A value may be as long as the file: the log shows its start and its size.
                    constexpr std::size_t Longest = 80;
                    // 80 bytes are shown whole; 81 become the first 80 followed by "... (81
                    // bytes)".
                    const std::string shown =
                        text.size() <= Longest
                            ? text
                            : text.substr(0, Longest) + "... (" + std::to_string(text.size()) + " bytes)";
                    *problem = std::string(property.Name) + ": \"" + shown + "\" is not ";
                    *problem += property.Expected;
                }
                return false;
            case SetResult::Changed:
                changed = true;
                break;
            case SetResult::Unchanged:
                break;
        }
    }
    return changed;
}

// The span views a constant with static storage, so callers may keep it.
std::span<const SaveToUserPrefProperty> GlobalSettings::SaveToUserPrefProperties() { return Marked; }

void GlobalSettings::ApplyBuildSettings() {
    OurGamesFirstGamePageUrl = BuildSettings::OurGamesFirstGamePageUrl;
    OurGamesSecondGamePageUrl = BuildSettings::OurGamesSecondGamePageUrl;
    AdsBannerConfig.AndroidBannerUnitId = BuildSettings::AndroidBannerUnitId;
    AdsInterstitalConfig.AndroidInterstitalUnitId = BuildSettings::AndroidInterstitalUnitId;
}

// Statics outlive any scene, and the defaults are repeated here by hand: a new setting needs its
// own line, or its old value survives the reset.
void GlobalSettings::ResetToDefaults() {
    RunCntValue = 0;
    SoundOn = false;
    MusicOn = false;
    CurrentLanguage.reset();
    FirstRun = false;
    FirstRunDate.reset();
    TalkResourcePath = "Talks";
    IsLockActive = false;
    IsGoodNightShown = false;
    ApplyBuildSettings();
    AdsBannerConfig.AllowedScenesNames = {"SceneSelector"};
    AdsBannerConfig.PositionTop = true;
    AdsBannerConfig.ShouldShowBanner = AdsBannerConfig.AllowedScenesRule();
    AdsBannerConfig.Enabled = true;
    AdsInterstitalConfig.ShouldShowInterstital = &DefaultShowInterstitalRule;
    AdsInterstitalConfig.Enabled = true;
    InterstitalShowAdOnUnlock = false;
    InterstitalShowFrequencyInSec = 0;
    InterstitialShowAdOnSceneSelector = false;
    InterstitialShowAfterRunCnt = 0;
    ShowInAppReviewOnQuitRunCnt = 0;
    InterstitialLastShowDate.reset();
    PlayTimeMinutes = 0;
    GoodNightAt.reset();
}

bool GlobalSettings::IsPlayTimeChoice(int minutes) {
    return std::ranges::find(PlayTimeChoices, minutes) != std::end(PlayTimeChoices);
}
