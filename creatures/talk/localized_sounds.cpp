/*
 * Builds a clip path from the talk folder, the audio file name and the current language's suffix,
 * and looks the clip up in the engine's audio system under it.
 */
#include "creatures/talk/localized_sounds.h"

#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/runtime/engine.h"

#include "core/global_settings.h"
#include "core/language_enum.h"

namespace tapland {

namespace {

std::string CurrentSuffix() {
    return GlobalSettings::CurrentLanguage ? LanguageSuffix(*GlobalSettings::CurrentLanguage) : "english";
}

}  // namespace

// With folder "talk", file "cow" and no language set this gives talk/cow_english.
std::string LocalizedSounds::Path() const {
    return GlobalSettings::TalkResourcePath + "/" + AudioFileName + "_" + CurrentSuffix();
}

// The suffix is worked out afresh on each call, so a language change takes effect at the next
// lookup. Null when no engine is current.
const engine::AudioClip* LocalizedSounds::Get() {
    _localizationSufix = CurrentSuffix();
    const std::string path =
        GlobalSettings::TalkResourcePath + "/" + AudioFileName + "_" + _localizationSufix;
    engine::Engine* engine = engine::Engine::current_or_null();
    if (engine == nullptr) return nullptr;
    engine->log().info(path);
    return engine->audio().find(path);
}

}  // namespace tapland
