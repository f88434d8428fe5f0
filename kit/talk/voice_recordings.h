#pragma once
// The grown-ups' own recordings of the words: one file per word and language in the data folder, read
// at start and spoken by every talker of that word in that language instead of the generated word.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/wav_codec.h"

namespace engine {
class AudioSystem;
struct AudioClip;
class Log;
}  // namespace engine

namespace tapland {

// Each recording is a clip "Voices/<word>_<language suffix>" of the audio system, its file
// "<word>_<suffix>.wav" in the folder (only the owner may read it). Nothing here leaves the machine.
class VoiceRecordings {
public:
    // Reads every recording in `folder` (it need not exist yet). A file that cannot be used is logged
    // and left out, so its word is spoken by the generated voice. `audio` and `log` must outlive it.
    VoiceRecordings(std::filesystem::path folder, engine::AudioSystem& audio, engine::Log& log);

    // The store the talkers use; none (null) speaks only generated words.
    static void Use(std::shared_ptr<VoiceRecordings> store);
    static VoiceRecordings* Current();

    // "Voices/cow_polish".
    static std::string ClipName(std::string_view word, std::string_view suffix);
    // Words are content names: lower-case letters, digits and '_' only, so a name never leaves the folder.
    static bool IsWordName(std::string_view word);

    bool Has(std::string_view word, std::string_view suffix) const;
    // The recording's clip, or null when the word has none in that language.
    const engine::AudioClip* Find(std::string_view word, std::string_view suffix) const;
    // Writes the recording through a temporary file and a rename, and speaks it from now on. False
    // (after logging why) when it could not be written; the previous recording, if any, stays.
    bool Save(std::string_view word, std::string_view suffix, const engine::MonoSound& sound);
    // Deletes the recording: the generated word speaks again. False when the file could not go.
    bool Remove(std::string_view word, std::string_view suffix);
    // Deletes every recording; the number deleted.
    int RemoveAll();
    int Count() const { return static_cast<int>(recorded_.size()); }

    // The loudness recordings are brought to in a language: the median of its generated words,
    // measured once per language.
    double TargetLoudnessDb(std::string_view suffix);

    const std::filesystem::path& Folder() const { return folder_; }
    // Run after every change on disk (the page saves its stored folder then).
    std::function<void()> AfterWrite;

private:
    void Load();
    std::filesystem::path FileOf(const std::string& key) const { return folder_ / (key + ".wav"); }
    // Adds the clip of a recording that is on disk.
    void Register(const std::string& key, const engine::MonoSound& sound);

    std::filesystem::path folder_;
    engine::AudioSystem* audio_;
    engine::Log* log_;
    std::set<std::string, std::less<>> recorded_;  // "<word>_<suffix>"
    std::map<std::string, double, std::less<>> target_db_;
};

}  // namespace tapland
