/*
 * Builds a catalogue of clips from sound folders and plays them through a replaceable mixer. For
 * each voice it starts, it remembers the volume asked for, before group and master scaling, so a
 * change to either can be worked out afresh for voices already playing. The game's pause and the
 * window's are separate flags, and the mixer is paused while at least one is set. Voices the mixer
 * no longer plays are dropped from the list in update() and before new plays and group or master
 * changes.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/audio/clip_info.h"
#include "engine/audio/recording_mixer.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/content/content_library.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

bool is_sound_file(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

AudioSystem::AudioSystem(SceneHost& host, ContentLibrary& content)
    : host_(&host), content_(&content), mixer_(std::make_unique<RecordingMixer>(host.clock())) {}

AudioSystem::~AudioSystem() {
    // The check installed by load() captures this, so it must be gone before the object is. The
    // content library therefore has to outlive the audio system.
    if (checks_content_) content_->set_asset_check(AssetKind::Clip, nullptr);
}

void AudioSystem::load(const std::vector<std::filesystem::path>& roots, Log& log) {
    // From now on content naming a clip the catalogue lacks is reported.
    content_->set_asset_check(AssetKind::Clip,
                              [this](std::string_view name) { return find(name) != nullptr; });
    checks_content_ = true;
    for (const std::filesystem::path& root : roots) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) {
            log.warning("Sound folder not found: " + root.string());
            continue;
        }
        // Directory order is the file system's; sorting makes duplicate handling repeatable.
        std::vector<std::filesystem::path> files;
        auto it = std::filesystem::recursive_directory_iterator(
            root, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && is_sound_file(it->path())) files.push_back(it->path());
        }
        // An error while walking the folder does not discard it: the files gathered so far are
        // still sorted and loaded.
        if (ec)
            log.warning("Sound folder could not be read completely: " + root.string() + ": " + ec.message());
        std::sort(files.begin(), files.end());

        for (const std::filesystem::path& file : files) {
            // With root /data and file /data/Talks/cat.wav the name is Talks/cat. Since the
            // extension is dropped, cat.ogg and cat.wav collide, and cat.ogg wins because it sorts
            // first. A file skipped for a bad header never claims the name, so the other one can
            // still take it.
            std::string name = file.lexically_relative(root).replace_extension().generic_string();
            if (clips_.contains(name)) {
                log.warning("Sound " + name + " exists twice; keeping the first, ignoring " + file.string());
                continue;
            }
            Result<ClipInfo> info = read_clip_info(file);
            if (!info) {
                log.warning("Sound file skipped: " + file.string() + ": " + info.error());
                continue;
            }
            std::filesystem::path absolute = std::filesystem::absolute(file, ec);
            // If the absolute path cannot be worked out, the clip keeps the path as it was found.
            add({name, (ec ? file : absolute).string(), info->length_seconds, info->sample_rate,
                 info->channels});
        }
    }
}

const AudioClip* AudioSystem::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

void AudioSystem::add(AudioClip clip) {
    auto it = clips_.find(clip.name);
    if (it == clips_.end()) {
        std::string name = clip.name;
        clips_.emplace(std::move(name), std::move(clip));
    } else {
        // Assigning into the existing entry keeps pointers from find() valid; they then show the
        // new clip's data. Erasing and inserting again would leave them dangling.
        it->second = std::move(clip);
    }
}

std::vector<std::string> AudioSystem::names() const {
    std::vector<std::string> out;
    out.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

void AudioSystem::set_mixer(std::unique_ptr<Mixer> mixer) {
    // Passing null goes back to a RecordingMixer, so mixer_ is never null and the other methods
    // use it without a check.
    if (!mixer) mixer = std::make_unique<RecordingMixer>(host_->clock());
    mixer_ = std::move(mixer);
    // The ids were given out by the old mixer and mean nothing to the new one.
    voices_.clear();
    mixer_->set_paused(paused_ || suspended_);
}

void AudioSystem::set_paused(bool paused) {
    if (paused != paused_ && host_->trace().enabled()) host_->trace().record("audio", {{"paused", paused}});
    paused_ = paused;
    // Both flags are combined at each change, so clearing one while the other is set leaves the
    // mixer paused.
    mixer_->set_paused(paused_ || suspended_);
}

void AudioSystem::set_suspended(bool suspended) {
    suspended_ = suspended;
    mixer_->set_paused(paused_ || suspended_);
}

void AudioSystem::set_master_volume(float volume) {
    master_volume_ = std::clamp(volume, 0.0f, 1.0f);
    forget_finished();
    // Starts from the stored volume, not the last applied one, so repeated changes do not
    // compound. A voice at 0.5 in a group at 0.4 plays at 0.1 with master 0.5, and at 0.2 once
    // master is 1.
    for (const Voice& v : voices_) mixer_->set_volume(v.id, applied(v.volume, v.group));
}

void AudioSystem::set_group_volume(VoiceGroup group, float volume) {
    group_volume_[static_cast<int>(group)] = std::clamp(volume, 0.0f, 1.0f);
    forget_finished();
    for (const Voice& v : voices_)
        if (v.group == group) mixer_->set_volume(v.id, applied(v.volume, v.group));
}

int AudioSystem::play(const AudioClip& clip, float volume, bool loop, VoiceGroup group) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    forget_finished();
    int id = mixer_->play(clip, applied(volume, group), loop);
    // A negative id means no voice was started, so there is nothing to track; the caller still
    // gets that id back. The stored volume is clamped but not yet scaled.
    if (id >= 0) voices_.push_back({id, volume, group});
    return id;
}

void AudioSystem::set_volume(int voice, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Applies to a voice missing from the list: the mixer is still called, with the Effects
    // group's scaling.
    VoiceGroup group = VoiceGroup::Effects;
    for (Voice& v : voices_) {
        if (v.id == voice) {
            v.volume = volume;
            group = v.group;
        }
    }
    mixer_->set_volume(voice, applied(volume, group));
}

void AudioSystem::stop(int voice) {
    if (voice < 0) return;
    mixer_->stop(voice);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool AudioSystem::is_playing(int voice) const { return voice >= 0 && mixer_->is_playing(voice); }

void AudioSystem::update() {
    // The mixer goes first, so voices it finishes in this update leave the list in the same frame.
    mixer_->update();
    forget_finished();
}

void AudioSystem::forget_finished() {
    std::erase_if(voices_, [this](const Voice& v) { return !mixer_->is_playing(v.id); });
}

}  // namespace engine
