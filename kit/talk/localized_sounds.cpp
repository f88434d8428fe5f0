#include "kit/talk/localized_sounds.h"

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

std::string LocalizedSounds::Path() const {
    return GlobalSettings::TalkResourcePath + "/" + AudioFileName + "_" + CurrentSuffix();
}

const engine::AudioClip* LocalizedSounds::Get() {
    // Asked on every tap of a talker: the path is spelled anew only when the word or the language changed.
    std::string suffix = CurrentSuffix();
    if (_path.empty() || suffix != _localizationSufix || _pathWord != AudioFileName) {
        _path.assign(GlobalSettings::TalkResourcePath)
            .append("/")
            .append(AudioFileName)
            .append("_")
            .append(suffix);
        _pathWord = AudioFileName;
    }
    _localizationSufix = std::move(suffix);
    engine::Engine* engine = engine::Engine::current_or_null();
    if (engine == nullptr) return nullptr;
    engine->log().info(_path);
    return engine->audio().find(_path);
}

}  // namespace tapland
