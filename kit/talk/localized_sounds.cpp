#include "kit/talk/localized_sounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_host.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/scene/scene_host.h"

#include "core/global_settings.h"
#include "core/language_enum.h"

#include "kit/talk/voice_recordings.h"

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
    engine::SceneHost* engine = engine::SceneHost::current();
    if (engine == nullptr) return nullptr;
    // A grown-up's own recording of the word in this language speaks instead of the generated one.
    if (VoiceRecordings* own = VoiceRecordings::Current())
        if (const engine::AudioClip* recorded = own->Find(AudioFileName, _localizationSufix)) {
            engine->log().info(_path + ": the recorded voice " + recorded->name);
            return recorded;
        }
    engine->log().info(_path);
    return engine::host_as<engine::AudioHost>(*engine).audio().find(_path);
}

}  // namespace tapland
