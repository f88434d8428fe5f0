#include <cctype>
#include <cerrno>
#include <map>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/platform/flat_json.h"
#include "engine/platform/preference_store.h"

namespace engine {

namespace {

// Earlier copies are never overwritten; past this many the bad file stays where it is.
constexpr int max_corrupt_copies = 100;

std::string quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

bool is_utf8_text(std::string_view text) {
    try {
        (void)nlohmann::json(text).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

// The JSON text of the values in key order, two spaces in, as a person would lay it out. Built in one
// pass: saving is linear in the number of keys.
std::string json_text(const std::map<std::string, std::string, std::less<>>& values) {
    if (values.empty()) return "{}\n";
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : values) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += nlohmann::json(key).dump();
        text += ": ";
        text += nlohmann::json(value).dump();
    }
    text += "\n}\n";
    return text;
}

// What write_file_atomically leaves behind when a save is cut short: "<file>.tmp." and six characters.
bool is_unfinished_save(const std::filesystem::path& candidate, const std::filesystem::path& file) {
    const std::string name = candidate.filename().string();
    const std::string prefix = file.filename().string() + ".tmp.";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
    for (char c : std::string_view(name).substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {
    try {
        remove_unfinished_saves();
        load();
    } catch (const std::exception& e) {
        values_.clear();
        log_->warning("Preferences file " + quoted(file_) + " could not be loaded (" + e.what() +
                      "); starting empty");
    }
}

void FilePreferenceStore::remove_unfinished_saves() {
    std::filesystem::path folder = file_.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    int removed = 0;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::filesystem::directory_entry& entry = *it;
        // Only plain files: a link of that name may point anywhere.
        std::error_code status_error;
        if (!is_unfinished_save(entry.path(), file_) || !entry.is_regular_file(status_error) ||
            entry.is_symlink(status_error))
            continue;
        // Another copy of the game saving this moment loses only that save's rename, and says so; the
        // value stays in its memory and goes out with its next save.
        std::error_code remove_error;
        if (std::filesystem::remove(entry.path(), remove_error)) ++removed;
    }
    if (removed > 0)
        log_->info("Preferences: removed " + std::to_string(removed) + " unfinished save(s) beside " +
                   quoted(file_));
}

std::filesystem::path FilePreferenceStore::last_good_file() const {
    std::filesystem::path last = file_;
    last += ".last";
    return last;
}

bool FilePreferenceStore::parse_values(const std::string& contents, Values& out, std::string& problem,
                                       int& skipped) const {
    FlatJsonObject json = parse_flat_json_object(contents);
    if (!json.problem.empty()) {
        problem = json.problem;
        return false;
    }
    skipped = 0;
    for (FlatJsonMember& member : json.members) {
        if (member.kind != FlatJsonKind::String) {
            ++skipped;
            continue;
        }
        if (out.contains(member.key))
            log_->warning("Preferences file " + quoted(file_) + " holds the key " +
                          nlohmann::json(member.key).dump() + " more than once; the last one is used");
        out.insert_or_assign(std::move(member.key), std::move(member.text));
    }
    return true;
}

bool FilePreferenceStore::read_last_good(Values& out) const {
    FileReadResult read = read_file(last_good_file(), max_file_bytes);
    if (read.status != FileReadResult::Status::Ok) return false;
    FlatJsonObject json = parse_flat_json_object(read.contents);
    if (!json.problem.empty()) return false;
    for (FlatJsonMember& member : json.members)
        if (member.kind == FlatJsonKind::String)
            out.insert_or_assign(std::move(member.key), std::move(member.text));
    return true;
}

void FilePreferenceStore::load() {
    std::error_code link_error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file_, link_error)) &&
        !std::filesystem::exists(file_, link_error)) {
        std::error_code target_error;
        const std::filesystem::path target = std::filesystem::read_symlink(file_, target_error);
        log_->warning("Preferences file " + quoted(file_) + " is a link to " + quoted(target) +
                      ", which does not exist; starting with no saved values; the first save puts the file "
                      "where the link is");
        return;
    }
    FileReadResult read = read_file(file_, max_file_bytes);
    if (read.status == FileReadResult::Status::Absent) return;

    std::string problem;
    if (read.status == FileReadResult::Status::Failed) {
        const int err = read.system_error;
        if (err == EACCES || err == EPERM || err == EIO || err == ENOMEM || err == EMFILE || err == ENFILE) {
            // Not damage: the file may be sound. It is not moved, and defaults never go over it.
            unreadable_ = true;
            log_->error(
                "Preferences file " + quoted(file_) + " cannot be read (" + read.error +
                "); it is left as it is and not written in this run; settings start from their defaults");
            return;
        }
        problem = "cannot be read (" + read.error + ")";
    } else {
        int skipped = 0;
        if (parse_values(read.contents, values_, problem, skipped)) {
            if (skipped == 0) return;
            problem = "has " + std::to_string(skipped) + " value(s) that are not text, skipped";
        }
    }

    // Nothing usable in the file: the generation before it stands in, so damage costs one save at most.
    std::string restored;
    if (values_.empty() && read_last_good(values_))
        restored = "; took the " + std::to_string(values_.size()) + " value(s) of the last good copy " +
                   quoted(last_good_file());
    std::string outcome;
    if (move_bad_file_aside(outcome)) {
        outcome = "kept it as " + outcome;
    } else {
        bad_file_in_place_ = true;
        outcome = "could not keep a copy (" + outcome + "), so it will not be overwritten";
    }
    log_->warning("Preferences file " + quoted(file_) + " " + problem + "; " + outcome + restored +
                  "; starting with " + std::to_string(values_.size()) + " saved value(s)");
    // What was saved goes back on disk now, so the next run finds it even if nothing changes meanwhile.
    if (!values_.empty() && !bad_file_in_place_) {
        for (const auto& [key, value] : values_) changes_.insert_or_assign(key, value);
        save();
    }
}

std::filesystem::path FilePreferenceStore::free_corrupt_name() const {
    std::filesystem::path base = file_;
    base += ".corrupt";
    for (int n = 0; n < max_corrupt_copies; ++n) {
        std::filesystem::path target = base;
        if (n > 0) target += "." + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) return target;
    }
    return {};
}

bool FilePreferenceStore::move_bad_file_aside(std::string& outcome) {
    // A device or socket where the file should be is the system's, not the game's to move.
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file_, status_error);
    if (std::filesystem::is_block_file(status) || std::filesystem::is_character_file(status) ||
        std::filesystem::is_socket(status)) {
        outcome = "it is a device, not a file";
        return false;
    }
    std::filesystem::path target = free_corrupt_name();
    if (target.empty()) {
        outcome = "too many earlier copies";
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        outcome = ec.message();
        return false;
    }
    outcome = quoted(target);
    return true;
}

std::optional<std::string> FilePreferenceStore::get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FilePreferenceStore::set(std::string_view key, std::string_view value) {
    if (!is_utf8_text(key) || !is_utf8_text(value)) {
        log_->error("Preference not stored in " + quoted(file_) + ": the key or value is not UTF-8 text");
        return;
    }
    auto [it, added] = values_.try_emplace(std::string(key));
    // A save that failed earlier is tried again with this one.
    const bool changed = added || it->second != value || !changes_.empty();
    it->second.assign(value);
    std::string stored_key = it->first;
    std::string stored_value = it->second;
    if (!changed) {
        // Nothing new for the disk: the file stays as it is.
        notify_write(stored_key, stored_value);
        return;
    }
    changes_.insert_or_assign(stored_key, stored_value);
    if (save()) notify_write(stored_key, stored_value);
}

void FilePreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    changes_.insert_or_assign(it->first, std::nullopt);
    values_.erase(it);
    save();
}

std::vector<std::string> FilePreferenceStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

std::string FilePreferenceStore::set_aside(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    set_aside_.insert_or_assign(it->first, it->second);
    // One copy per run gathers them all; an earlier run's copy is never written over.
    if (set_aside_file_.empty()) set_aside_file_ = free_corrupt_name();
    std::string outcome;
    if (set_aside_file_.empty()) {
        outcome = "not kept (too many earlier copies)";
    } else if (Result<void> written = write_file_atomically(set_aside_file_, json_text(set_aside_));
               !written) {
        outcome = "not kept (" + written.error() + ")";
    } else {
        outcome = "kept in " + quoted(set_aside_file_);
    }
    // The entry stays on disk until it is kept elsewhere: removing it must not lose its bytes.
    if (outcome.starts_with("kept")) {
        changes_.insert_or_assign(it->first, std::nullopt);
        values_.erase(it);
        save();
    }
    return outcome;
}

bool FilePreferenceStore::save() {
    if (unreadable_) {
        if (!unreadable_reported_)
            log_->error(
                "Preferences not saved to " + quoted(file_) +
                ": the file there could not be read, so it is not written over; the value is kept for "
                "this run");
        unreadable_reported_ = true;
        return false;
    }
    if (bad_file_in_place_) {
        std::string outcome;
        if (!move_bad_file_aside(outcome)) {
            log_->error("Cannot save preferences to " + quoted(file_) +
                        ": the unreadable file there could not be "
                        "kept as a copy (" +
                        outcome + "); the value is kept for this run");
            return false;
        }
        bad_file_in_place_ = false;
        log_->warning("Preferences file " + quoted(file_) + " that could not be used is now kept as " +
                      outcome);
    }
    // What another writer put on disk since our load stays; only the entries this store changed go over it.
    Values merged;
    bool disk_is_good = false;
    FileReadResult disk = read_file(file_, max_file_bytes);
    if (disk.status == FileReadResult::Status::Ok) {
        FlatJsonObject json = parse_flat_json_object(disk.contents);
        if (json.problem.empty()) {
            disk_is_good = true;
            for (FlatJsonMember& member : json.members)
                if (member.kind == FlatJsonKind::String)
                    merged.insert_or_assign(std::move(member.key), std::move(member.text));
        }
    }
    if (!disk_is_good) merged = values_;
    for (const auto& [key, value] : changes_) {
        if (value)
            merged.insert_or_assign(key, *value);
        else if (auto it = merged.find(key); it != merged.end())
            merged.erase(it);
    }
    const std::string text = json_text(merged);
    values_ = std::move(merged);
    if (disk_is_good && disk.contents == text) {
        changes_.clear();
        return true;
    }
    // The generation about to be replaced becomes the last good one: a hard link costs no copy.
    if (disk_is_good) {
        std::filesystem::path staged = last_good_file();
        staged += ".new";
        ::unlink(staged.c_str());
        bool kept = ::link(file_.c_str(), staged.c_str()) == 0 &&
                    ::rename(staged.c_str(), last_good_file().c_str()) == 0;
        if (!kept) {
            ::unlink(staged.c_str());
            kept = static_cast<bool>(write_file_atomically(last_good_file(), disk.contents));
        }
        if (!kept)
            log_->warning("Preferences: could not keep the previous generation as " +
                          quoted(last_good_file()));
    }
    Result<void> written = write_file_atomically(file_, text);
    if (!written) {
        log_->error("Cannot save preferences to " + quoted(file_) + ": " + written.error() +
                    "; the value is kept for this run");
        return false;
    }
    changes_.clear();
    return true;
}

}  // namespace engine
