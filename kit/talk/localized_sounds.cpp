#include "kit/talk/localized_sounds.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>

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

// TalkResourcePath/word_suffix in `buffer`, or in `spill` when it does not fit.
std::string_view SpellPath(std::array<char, 256>& buffer, std::string& spill, std::string_view word,
                           std::string_view suffix) {
    const std::string_view parts[] = {GlobalSettings::TalkResourcePath, "/", word, "_", suffix};
    std::size_t size = 0;
    for (const std::string_view part : parts) size += part.size();
    if (size > buffer.size()) {
        for (const std::string_view part : parts) spill.append(part);
        return spill;
    }
    char* at = buffer.data();
    for (const std::string_view part : parts) {
        std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    return {buffer.data(), size};
}

}  // namespace

std::string LocalizedSounds::Path() const {
    return GlobalSettings::TalkResourcePath + "/" + AudioFileName + "_" + CurrentSuffix();
}

const engine::AudioClip* LocalizedSounds::Get() {
    // Asked on every tap of a talker, and by talkers made in play (a hunt's shape): the path is spelled on
    // the stack, so asking keeps and allocates no text.
    _localizationSufix = CurrentSuffix();
    std::array<char, 256> buffer{};
    std::string spill;
    const std::string_view path = SpellPath(buffer, spill, AudioFileName, _localizationSufix);
    engine::SceneHost* engine = engine::SceneHost::current();
    if (engine == nullptr) return nullptr;
    // A grown-up's own recording of the word in this language speaks instead of the generated one.
    if (VoiceRecordings* own = VoiceRecordings::Current())
        if (const engine::AudioClip* recorded = own->Find(AudioFileName, _localizationSufix)) {
            engine->log().info(std::string(path) + ": the recorded voice " + recorded->name);
            return recorded;
        }
    engine->log().info(path);
    return engine::host_as<engine::AudioHost>(*engine).audio().find(path);
}

}  // namespace tapland
