#pragma once
// Spoken words that arrive after the start: the page's first download holds the English words only, and
// each other language's words come when that language is chosen. Until they are in, a word of that
// language plays its English recording, so a talker never falls silent (offline too).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class AudioSystem;
class Log;
}  // namespace engine

namespace tapland {

// For every English word ("Talks/cat_english") and every other language whose recording of it is
// missing, adds that language's clip ("Talks/cat_polish") as the English file. The count added.
int StandInMissingWords(engine::AudioSystem& audio);

// Adds (or puts in place of their stand-ins) the recordings of `language_suffix` ("polish") found in
// `talks_folder` as files "<word>_<suffix>.ogg" or ".wav"; unreadable files are logged and skipped.
// The count added.
int AddArrivedWords(engine::AudioSystem& audio, const std::filesystem::path& talks_folder,
                    std::string_view language_suffix, engine::Log& log);

}  // namespace tapland
