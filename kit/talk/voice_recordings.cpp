/*
 * Keeps grown-ups' takes of words as WAV files in one folder and offers them to the audio system
 * as clips. A set of keys, each a word and a language suffix joined by an underscore, decides
 * which recordings count: Load fills it from the folder at construction, Save and Remove change
 * the disk first and the set after, and Find consults it before asking the audio system.
 * AfterWrite, when set, runs once a change is complete. TargetLoudnessDb works apart from this,
 * measuring a language's generated words to give takes a level to match.
 */
#include "kit/talk/voice_recordings.h"

#include <system_error>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/base/file_io.h"
#include "engine/base/log.h"

#include "core/global_settings.h"
#include "core/language_enum.h"

#include "kit/talk/voice_processing.h"

namespace tapland {

namespace {

// Shared ownership keeps the store in use alive, but Current hands out a bare pointer, so a caller
// must not hold it across a call to Use.
std::shared_ptr<VoiceRecordings> current;

// A take is at most 3 s; a file much longer than that, or this large, is not one of ours.
constexpr double LongestRecordingSeconds = 4.0;
// 4 MiB; TargetLoudnessDb reads the generated words under the same limit.
constexpr std::size_t LargestRecordingBytes = std::size_t{4} << 20;
constexpr std::size_t LongestWordName = 64;

std::string Key(std::string_view word, std::string_view suffix) {
    std::string key(word);
    key.append("_").append(suffix);
    return key;
}

bool IsSuffix(std::string_view suffix) {
    for (LanguageEnum l : AllLanguages)
        if (LanguageSuffix(l) == suffix) return true;
    return false;
}

// "cow_polish.wav" as its key, or nullopt for a name that is not a recording's.
std::optional<std::string> KeyOfFile(const std::string& name) {
    if (!name.ends_with(".wav")) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - 4);
    // A word may hold underscores itself, so the known suffixes are tried at the end:
    // "ice_cream_polish" without "_polish" leaves "ice_cream". A name that is only the tail has no
    // word and is refused.
    for (LanguageEnum l : AllLanguages) {
        const std::string tail = "_" + LanguageSuffix(l);
        if (stem.size() > tail.size() && stem.ends_with(tail) &&
            VoiceRecordings::IsWordName(std::string_view(stem).substr(0, stem.size() - tail.size())))
            return stem;
    }
    return std::nullopt;
}

// What a temporary file of an unfinished save looks like: "<name>.wav.tmp.XXXXXX".
bool IsUnfinishedSave(const std::string& name) {
    // "cow_polish.wav.tmp.a1b2c3" matches: the mark is found at 10, and 10 + 9 + 6 is the name's
    // 25 characters.
    const auto at = name.find(".wav.tmp.");
    return at != std::string::npos && name.size() == at + 9 + 6;
}

}  // namespace

VoiceRecordings::VoiceRecordings(std::filesystem::path folder, engine::AudioSystem& audio, engine::Log& log)
    : folder_(std::move(folder)), audio_(&audio), log_(&log) {
    Load();
}

void VoiceRecordings::Use(std::shared_ptr<VoiceRecordings> store) { current = std::move(store); }

VoiceRecordings* VoiceRecordings::Current() { return current.get(); }

std::string VoiceRecordings::ClipName(std::string_view word, std::string_view suffix) {
    return "Voices/" + Key(word, suffix);
}

// No slash, dot or capital passes, so a word used in a file name cannot lead out of the folder.
bool VoiceRecordings::IsWordName(std::string_view word) {
    if (word.empty() || word.size() > LongestWordName) return false;
    for (char c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

void VoiceRecordings::Load() {
    std::error_code ec;
    // A missing folder is no error: there is nothing to load until a first Save makes it.
    if (!std::filesystem::is_directory(folder_, ec)) return;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code status_error;
        // is_regular_file follows links, so a link to a plain file has to be ruled out separately.
        const bool plain = it->is_regular_file(status_error) && !it->is_symlink(status_error);
        if (IsUnfinishedSave(name)) {
            if (plain) std::filesystem::remove(it->path(), status_error);
            continue;
        }
        const std::optional<std::string> key = KeyOfFile(name);
        if (!key) continue;
        std::string problem;
        engine::MonoSound sound;
        if (!plain) {
            problem = "it is not a plain file";
        } else {
            engine::FileReadResult read = engine::read_file(it->path(), LargestRecordingBytes);
            if (read.status != engine::FileReadResult::Status::Ok) {
                problem = read.error.empty() ? "it cannot be read" : read.error;
            } else if (engine::Result<engine::MonoSound> decoded = engine::decode_wav(read.contents);
                       !decoded) {
                problem = decoded.error();
            } else if (decoded->samples.empty() || decoded->seconds() > LongestRecordingSeconds) {
                problem = "its length is not a spoken word's";
            } else {
                sound = std::move(decoded.value());
            }
        }
        if (!problem.empty()) {
            log_->warning("Voice recording " + it->path().string() + " cannot be used (" + problem +
                          "); the generated word is spoken instead");
            continue;
        }
        Register(*key, sound);
    }
    if (ec)
        log_->warning("Voice recordings in " + folder_.string() + " could not all be read: " + ec.message());
}

void VoiceRecordings::Register(const std::string& key, const engine::MonoSound& sound) {
    engine::AudioClip clip;
    clip.name = "Voices/" + key;
    clip.file = FileOf(key).string();
    clip.length_seconds = sound.seconds();
    clip.sample_rate = sound.sample_rate;
    clip.channels = 1;
    audio_->add(std::move(clip));
    recorded_.insert(key);
}

bool VoiceRecordings::Has(std::string_view word, std::string_view suffix) const {
    return recorded_.contains(Key(word, suffix));
}

const engine::AudioClip* VoiceRecordings::Find(std::string_view word, std::string_view suffix) const {
    // LocalizedSounds::Get asks on every tap; with no recordings the answer comes before any key
    // text is built.
    if (recorded_.empty()) return nullptr;
    const std::string key = Key(word, suffix);
    if (!recorded_.contains(key)) return nullptr;
    return audio_->find("Voices/" + key);
}

bool VoiceRecordings::Save(std::string_view word, std::string_view suffix, const engine::MonoSound& sound) {
    // Load recognises a file only by a valid word and a known suffix, so anything else saved here
    // would not be found at the next start.
    if (!IsWordName(word) || !IsSuffix(suffix)) {
        log_->error("Voice recording not kept: \"" + std::string(word) + "\" in \"" + std::string(suffix) +
                    "\" is not a word of the game");
        return false;
    }
    const std::string key = Key(word, suffix);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // The folder holds a family's voices: only its owner looks inside.
    if (!ec)
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    const std::filesystem::path file = FileOf(key);
    // The temporary file is made for the owner only (read and write), and the rename keeps that.
    if (engine::Result<void> written = engine::write_file_atomically(file, engine::encode_wav(sound));
        !written) {
        log_->error("Voice recording not kept: " + written.error());
        return false;
    }
    // A new take of a word has the same path as the old one, so forget_file comes after the write
    // and before the new clip is registered.
    audio_->forget_file(file.string());
    Register(key, sound);
    log_->info("Voice recording kept: " + file.string());
    if (AfterWrite) AfterWrite();
    return true;
}

bool VoiceRecordings::Remove(std::string_view word, std::string_view suffix) {
    const std::string key = Key(word, suffix);
    auto it = recorded_.find(key);
    // Nothing recorded counts as done, without a call to AfterWrite.
    if (it == recorded_.end()) return true;
    const std::filesystem::path file = FileOf(key);
    std::error_code ec;
    // The file goes first: if it cannot be deleted, the key stays and Has still reports the
    // recording. A file already gone sets no error, so its key is dropped too.
    std::filesystem::remove(file, ec);
    if (ec) {
        log_->error("Voice recording " + file.string() + " could not be deleted: " + ec.message());
        return false;
    }
    recorded_.erase(it);
    audio_->forget_file(file.string());
    log_->info("Voice recording deleted: " + file.string());
    if (AfterWrite) AfterWrite();
    return true;
}

int VoiceRecordings::RemoveAll() {
    // A copy, because Remove erases from recorded_ while the loop runs.
    const std::vector<std::string> keys(recorded_.begin(), recorded_.end());
    int removed = 0;
    std::function<void()> after = std::move(AfterWrite);
    AfterWrite = nullptr;  // a moved-from function is in no known state; one save for them all
    for (const std::string& key : keys) {
        // "ice_cream_polish" is cut at 9 into "ice_cream" and "polish". Remove joins the halves
        // again with Key, so the lookup gets the same key back wherever the cut falls.
        const std::size_t cut = key.rfind('_');
        if (Remove(std::string_view(key).substr(0, cut), std::string_view(key).substr(cut + 1))) ++removed;
    }
    AfterWrite = std::move(after);
    if (removed > 0 && AfterWrite) AfterWrite();
    return removed;
}

double VoiceRecordings::TargetLoudnessDb(std::string_view suffix) {
    // Measuring reads and decodes the language's words from disk, so the result is kept per suffix
    // for later calls, the fallback included.
    if (auto it = target_db_.find(suffix); it != target_db_.end()) return it->second;
    const std::string prefix = GlobalSettings::TalkResourcePath + "/";
    const std::string tail = "_" + std::string(suffix);
    std::vector<double> loudnesses;
    for (const std::string& name : audio_->names()) {
        if (!name.starts_with(prefix) || !name.ends_with(tail)) continue;
        const engine::AudioClip* clip = audio_->find(name);
        if (!clip) continue;
        engine::FileReadResult read = engine::read_file(clip->file, LargestRecordingBytes);
        if (read.status != engine::FileReadResult::Status::Ok) continue;
        // Only WAV words can be measured here; the page's compressed words leave the fallback.
        engine::Result<engine::MonoSound> sound = engine::decode_wav(read.contents);
        if (!sound) continue;
        if (std::optional<double> db = SpeechLoudnessDb(*sound)) loudnesses.push_back(*db);
    }
    // The median keeps one odd word from moving the target: -22, -20 and -10 give -20, where the
    // mean would be about -17.3. With no measurable word it is FallbackLoudnessDb.
    const double target = MedianLoudnessDb(std::move(loudnesses));
    target_db_.emplace(std::string(suffix), target);
    return target;
}

}  // namespace tapland
