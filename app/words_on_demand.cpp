#include "app/words_on_demand.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_info.h"
#include "engine/base/log.h"

#include "core/global_settings.h"
#include "core/language_enum.h"

namespace tapland {

namespace {

constexpr std::string_view english_ending = "_english";

}  // namespace

int StandInMissingWords(engine::AudioSystem& audio) {
    const std::string prefix = GlobalSettings::TalkResourcePath + "/";
    int added = 0;
    for (const std::string& name : audio.names()) {
        if (!name.starts_with(prefix) || !name.ends_with(english_ending)) continue;
        const engine::AudioClip english = *audio.find(name);
        // Still carries the folder prefix, so "Talks/cat_english" gives "Talks/cat" and the new
        // name needs only "_polish" appended.
        const std::string_view word = std::string_view(name).substr(0, name.size() - english_ending.size());
        for (LanguageEnum language : AllLanguages) {
            if (language == LanguageEnum::English) continue;
            std::string other = std::string(word) + "_" + LanguageSuffix(language);
            if (audio.find(other)) continue;
            engine::AudioClip stand_in = english;
            stand_in.name = std::move(other);
            audio.add(std::move(stand_in));
            ++added;
        }
    }
    return added;
}

int AddArrivedWords(engine::AudioSystem& audio, const std::filesystem::path& talks_folder,
                    std::string_view language_suffix, engine::Log& log) {
    const std::string ending = "_" + std::string(language_suffix);
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing; files gathered before an error are still added below.
    for (std::filesystem::directory_iterator it(talks_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& file = it->path();
        const std::string ext = file.extension().string();
        if ((ext == ".ogg" || ext == ".wav") && file.stem().string().ends_with(ending)) files.push_back(file);
    }
    if (ec) log.warning("Words folder could not be read: " + talks_folder.string() + ": " + ec.message());
    int added = 0;
    for (const std::filesystem::path& file : files) {
        engine::Result<engine::ClipInfo> info = engine::read_clip_info(file);
        if (!info) {
            log.warning("Word file skipped: " + file.string() + ": " + info.error());
            continue;
        }
        audio.add({GlobalSettings::TalkResourcePath + "/" + file.stem().string(), file.string(),
                   info->length_seconds, info->sample_rate, info->channels});
        ++added;
    }
    return added;
}

}  // namespace tapland
