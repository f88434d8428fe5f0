/*
 * Loads the settings from an encoded key-value store into GlobalSettings and writes them back when
 * they change. The first instance to reach its first frame runs SetActivityOnAppStart, which reads
 * the values through ReadText or ReadStored, lets a default stand in for an unusable one and
 * announces the result. Later instances find the static _isInitialized set and just subscribe.
 * From then on OnEventHandler saves on an announced change, unless the event says it came from the
 * settings. Keys and values both pass through Cryptography on their way in and out.
 */
#include "core/user_preferences.h"

#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/platform_host.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/system_calls.h"
#include "engine/scene/scene_host.h"

#include "core/language_enum.h"
#include "core/moment_text.h"

namespace tapland {

namespace {

constexpr std::string_view FirstRunDateKey = "GlobalSettings.FirstRunDate";
constexpr std::string_view VersionKey = "Application.version";
constexpr std::string_view RunCntKey = "GlobalSettings.RunCntValue";
constexpr std::string_view SoundOnKey = "GlobalSettings.SoundOn";
constexpr std::string_view MusicOnKey = "GlobalSettings.MusicOn";
constexpr std::string_view CurrentLanguageKey = "GlobalSettings.CurrentLanguage";
constexpr std::string_view PlayTimeMinutesKey = "GlobalSettings.PlayTimeMinutes";
constexpr std::string_view GoodNightAtKey = "GlobalSettings.GoodNightAt";

std::string SettingKey(std::string_view propertyName) {
    std::string key = "GlobalSettings.";
    key += propertyName;
    return key;
}

// Stored text as a log line may show it: printable ASCII, cut short, in brackets.
std::string Shown(std::string_view text) {
    constexpr std::size_t Longest = 40;
    std::string shown = "(\"";
    for (std::size_t i = 0; i < text.size() && i < Longest; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Works byte by byte, so a character of two UTF-8 bytes shows as two question marks.
        shown += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    if (text.size() > Longest) shown += "...";
    shown += "\")";
    return shown;
}

template <class T>
std::string_view Expected() {
    if constexpr (std::is_same_v<T, bool>)
        return "True or False";
    else if constexpr (std::is_same_v<T, int>)
        return "a whole number";
    else
        return "a date such as 2024.grudnia.17 from the years 1678 to 2261";
}

// Two stored keys of one length that differ in a single byte: one is the other with a damaged byte.
bool OneByteApart(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    int differing = 0;
    // Stops at the second difference, as the answer is settled by then. "abcd" and "abxd" count 1
    // and match; equal texts count 0 and do not.
    for (std::size_t i = 0; i < a.size() && differing < 2; ++i) differing += a[i] != b[i];
    return differing == 1;
}

}  // namespace

// Looks at known keys that are missing from the store and warns, at most once for each, when a
// stored key is one byte away from the encoded form. It changes nothing in the store.
void UserPreferences::ReportDamagedKeys() {
    std::vector<std::string> known = {std::string(FirstRunDateKey), std::string(VersionKey),
                                      std::string(RunCntKey),       std::string(SoundOnKey),
                                      std::string(MusicOnKey),      std::string(CurrentLanguageKey)};
    for (const SaveToUserPrefProperty& property : GlobalSettings::SaveToUserPrefProperties())
        known.push_back(SettingKey(property.Name));
    engine::PreferenceStore& store = engine::platform_host(*this).preferences();
    const std::vector<std::string> stored = store.keys();
    for (const std::string& key : known) {
        // The comparison is made on encoded keys, since that is the form the store lists.
        const std::string encoded = Cryptography::Encrypt(key);
        if (store.has(encoded)) continue;
        for (const std::string& other : stored) {
            if (!OneByteApart(other, encoded)) continue;
            // Entries of other versions of the game may be there too: the entry stays as it is.
            std::string message = "UserPreferences: the stored key ";
            message.append(Shown(other)).append(" looks like ").append(key);
            message.append(" with a damaged byte; it is left as it is and ")
                .append(key)
                .append(" takes its default");
            host().log().warning(message);
            break;
        }
    }
}

// Being static, this has no component to ask for a host and goes through the current one. Reading
// back needs Encrypt to give the same text for the same key each time.
void UserPreferences::SaveAccessKey(std::string_view key, std::string_view value) {
    engine::current_host<engine::PlatformHost>().preferences().set(Cryptography::Encrypt(key),
                                                                   Cryptography::Encrypt(value));
}

std::optional<std::string> UserPreferences::GetAccessKey(std::string_view key) {
    std::optional<std::string> stored =
        engine::current_host<engine::PlatformHost>().preferences().get(Cryptography::Encrypt(key));
    if (!stored) return std::nullopt;
    // A value that does not decode comes back as nothing and stays in the store; ReadText is the
    // one that sets it aside.
    return Cryptography::Decrypt(*stored);
}

void UserPreferences::on_first_frame() {
    _eventAggregator = &Events::EventAggregator::Instance();
    _eventAggregator->SubscribeEvent(this);
    // The flag is shared by all instances, so a component in a later scene does not count the run
    // a second time.
    if (!_isInitialized) SetActivityOnAppStart();
}

void UserPreferences::on_destroyed() {
    // The pointer is still null when the object is destroyed before its first frame.
    if (_eventAggregator) _eventAggregator->UnsubscribeEvent(this);
}

void UserPreferences::SetAside(std::string_view key, std::string_view why) {
    std::string where = engine::platform_host(*this).preferences().set_aside(Cryptography::Encrypt(key));
    std::string message = "UserPreferences: the stored value of ";
    message += key;
    message += ' ';
    message += why;
    if (!where.empty()) message += "; " + where;
    message += "; the default stands in for it";
    host().log().warning(message);
}

std::optional<std::string> UserPreferences::ReadText(std::string_view key) {
    std::optional<std::string> stored =
        engine::platform_host(*this).preferences().get(Cryptography::Encrypt(key));
    if (!stored) return std::nullopt;
    std::optional<std::string> text = Cryptography::Decrypt(*stored);
    // The message shows the raw stored text, because there is no decoded one to show.
    if (!text) SetAside(key, Shown(*stored) + " is not valid Base64");
    return text;
}

// Separates three cases that all return nothing: an absent value is silent, an empty one is warned
// about and left in the store, and one that does not convert is set aside. For an int, "abc" takes
// the last way and the caller's default applies.
template <class T>
std::optional<T> UserPreferences::ReadStored(std::string_view key) {
    std::optional<std::string> text = ReadText(key);
    if (text && text->empty()) ReportEmpty(key);
    std::optional<T> value = ChangeType<T>(text);
    // One bad value must not cost the ones after it: it is set aside and counts as absent.
    if (!value && text && !text->empty())
        SetAside(key, Shown(*text) + " is not " + std::string(Expected<T>()));
    return value;
}

void UserPreferences::ReportEmpty(std::string_view key) {
    std::string message = "UserPreferences: the stored value of ";
    message += key;
    message += " is empty; the default stands in for it";
    host().log().warning(message);
}

void UserPreferences::SetActivityOnAppStart() {
    engine::PlatformHost& e = engine::platform_host(*this);
    // Has to run before the saves below: once a default has been written under a missing key, that
    // key exists and its damaged twin would go unnoticed.
    ReportDamagedKeys();

    // An unreadable date counts as absent, so the date is written again.
    std::optional<GlobalSettings::TimePoint> firstRunDate =
        ReadStored<GlobalSettings::TimePoint>(FirstRunDateKey);
    // Taken before the date is filled in below; a date that was set aside therefore makes this a
    // first run too.
    GlobalSettings::FirstRun = !firstRunDate.has_value();
    if (!firstRunDate) {
        firstRunDate = host().wall_now();
        SaveAccessKey(FirstRunDateKey, PolishDate::Format(*firstRunDate));
    }
    GlobalSettings::FirstRunDate = firstRunDate;

    std::string version = e.system().app_version();
    // An absent version compares unequal to any string, so it is written on the first run and
    // afterwards only when it differs.
    if (ReadText(VersionKey) != version) SaveAccessKey(VersionKey, version);

    std::optional<int> runs = ReadStored<int>(RunCntKey);
    // A negative number converts well, so ReadStored lets it through and the range is checked
    // here. With -3 stored, the entry is set aside and this run becomes number 1.
    if (runs && *runs < 0) {
        SetAside(RunCntKey, Shown(std::to_string(*runs)) + " is negative; runs count from 0");
        runs.reset();
    }
    GlobalSettings::RunCntValue = runs.value_or(0);
    // A stored 49 becomes 50 and is saved; a stored 50 stays as it is and costs no write.
    if (GlobalSettings::RunCntValue < MaxRunCnt) {
        ++GlobalSettings::RunCntValue;
        SaveAccessKey(RunCntKey, std::to_string(GlobalSettings::RunCntValue));
    }

    GlobalSettings::SoundOn = ReadStored<bool>(SoundOnKey).value_or(true);
    GlobalSettings::MusicOn = ReadStored<bool>(MusicOnKey).value_or(true);

    LoadBedtime();
    LoadLanguage();
    LoadGlobalSettingsWithAttribute();

    // Set before the event goes out, so a subscriber that asks IsInitialized gets true.
    _isInitialized = true;
    if (_eventAggregator) _eventAggregator->PublishEvent(Events::GlobalSettingsChanged(true));
}

void UserPreferences::LoadBedtime() {
    // Files from before the play-time option have neither key: no limit, no good night to return to.
    GlobalSettings::PlayTimeMinutes = 0;
    if (std::optional<int> minutes = ReadStored<int>(PlayTimeMinutesKey)) {
        // A number that is refused leaves the limit at the 0 set above.
        if (GlobalSettings::IsPlayTimeChoice(*minutes))
            GlobalSettings::PlayTimeMinutes = *minutes;
        else
            SetAside(PlayTimeMinutesKey, Shown(std::to_string(*minutes)) + " is not 0, 10, 20 or 30 minutes");
    }
    GlobalSettings::GoodNightAt.reset();
    // Read as plain text because an empty value is the normal saved form of "no good night";
    // ReadStored would warn about it at every start.
    if (std::optional<std::string> text = ReadText(GoodNightAtKey); text && !text->empty()) {
        GlobalSettings::GoodNightAt = MomentText::Parse(*text);
        if (!GlobalSettings::GoodNightAt)
            SetAside(GoodNightAtKey, Shown(*text) + " is not a moment such as 2026-01-01T20:30:00Z");
    }
}

// Takes the first language it finds in this order: the one given for this run, the stored one, the
// one the localization names, English.
void UserPreferences::LoadLanguage() {
    if (RunLanguage) {
        GlobalSettings::CurrentLanguage = RunLanguage;
        if (_localization.Set) _localization.Set(LanguageName(*RunLanguage));
        return;
    }
    std::optional<LanguageEnum> language;
    if (std::optional<int> stored = ReadStored<int>(CurrentLanguageKey)) {
        language = LanguageFromValue(*stored);
        if (!language)
            SetAside(CurrentLanguageKey, Shown(std::to_string(*stored)) + " is not a language from 0 to 8");
    }
    // Noted before the fallbacks fill in a language, because only a language that did not come
    // from the store is saved at the end.
    const bool wasStored = language.has_value();
    std::optional<std::string> name = _localization.Get ? _localization.Get() : std::nullopt;
    if (!language && name) language = LanguageFromName(*name);
    // Nothing known or an unknown name: English.
    if (!language) language = LanguageEnum::English;
    // The translated texts follow the chosen language, stored or corrected.
    if (name && _localization.Set && LanguageFromName(*name) != language)
        _localization.Set(LanguageName(*language));
    GlobalSettings::CurrentLanguage = language;
    if (!wasStored) SaveAccessKey(CurrentLanguageKey, std::to_string(static_cast<int>(*language)));
}

void UserPreferences::LoadGlobalSettingsWithAttribute() {
    for (const SaveToUserPrefProperty& property : GlobalSettings::SaveToUserPrefProperties()) {
        std::string key = SettingKey(property.Name);
        std::optional<std::string> text = ReadText(key);
        if (text && text->empty()) ReportEmpty(key);
        // Skipping leaves the property at the value it already holds; nothing is reset here.
        if (!text || text->empty()) continue;
        using SetResult = SaveToUserPrefProperty::SetResult;
        SetResult result = property.SetFromText(*text);
        // The property checks its own conversion and range, so the entry is set aside only on
        // these two results.
        if (result == SetResult::NotConverted || result == SetResult::OutOfRange)
            SetAside(key, Shown(*text) + " is not " + std::string(property.Expected));
    }
}

void UserPreferences::SaveGlobalSettingsWithAttribute() {
    for (const SaveToUserPrefProperty& property : GlobalSettings::SaveToUserPrefProperties())
        SaveAccessKey(SettingKey(property.Name), property.GetAsText());
}

// Saves the whole set whatever has changed, as the event does not tell which setting it was.
void UserPreferences::OnEventHandler(const Events::GlobalSettingsChanged& e) {
    // Without this the event published at the end of the load would write back everything just
    // read.
    if (e.FromSettings) return;
    SaveAccessKey(SoundOnKey, SettingText::BoolText(GlobalSettings::SoundOn));
    SaveAccessKey(MusicOnKey, SettingText::BoolText(GlobalSettings::MusicOn));
    // With no language known, the stored entry is left untouched.
    if (GlobalSettings::CurrentLanguage)
        SaveAccessKey(CurrentLanguageKey, std::to_string(static_cast<int>(*GlobalSettings::CurrentLanguage)));
    SaveAccessKey(PlayTimeMinutesKey, std::to_string(GlobalSettings::PlayTimeMinutes));
    // Empty once a grown-up has lifted the good night.
    SaveAccessKey(GoodNightAtKey, GlobalSettings::GoodNightAt
                                      ? MomentText::Format(*GlobalSettings::GoodNightAt)
                                      : std::string());
    SaveGlobalSettingsWithAttribute();
}

}  // namespace tapland
