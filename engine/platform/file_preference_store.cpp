#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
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

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(&log) {
    try {
        load();
    } catch (const std::exception& e) {
        values_.clear();
        log_->warning("Preferences file " + quoted(file_) + " could not be loaded (" + e.what() +
                      "); starting empty");
    }
}

void FilePreferenceStore::load() {
    FileReadResult read = read_file(file_);
    if (read.status == FileReadResult::Status::Absent) return;

    std::string problem;
    if (read.status == FileReadResult::Status::Failed) {
        problem = "cannot be read (" + read.error + ")";
    } else {
        auto json = nlohmann::json::parse(read.contents, nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded()) {
            problem = "is not valid JSON";
        } else if (!json.is_object()) {
            problem = std::string("holds a JSON ") + json.type_name() + " instead of an object";
        } else {
            int skipped = 0;
            for (auto& [key, value] : json.items()) {
                if (value.is_string()) {
                    values_.emplace(key, value.get<std::string>());
                } else {
                    ++skipped;
                }
            }
            if (skipped == 0) return;
            problem = "has " + std::to_string(skipped) + " value(s) that are not text, skipped";
        }
    }

    std::string outcome;
    if (move_bad_file_aside(outcome)) {
        outcome = "kept it as " + outcome;
    } else {
        bad_file_in_place_ = true;
        outcome = "could not keep a copy (" + outcome + "), so it will not be overwritten";
    }
    log_->warning("Preferences file " + quoted(file_) + " " + problem + "; " + outcome + "; starting with " +
                  std::to_string(values_.size()) + " saved value(s)");
    // What was saved goes back on disk now, so the next run finds it even if nothing changes meanwhile.
    if (!values_.empty() && !bad_file_in_place_) save();
}

bool FilePreferenceStore::move_bad_file_aside(std::string& outcome) {
    std::filesystem::path base = file_;
    base += ".corrupt";
    for (int n = 0; n < max_corrupt_copies; ++n) {
        std::filesystem::path target = base;
        if (n > 0) target += "." + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) continue;
        std::filesystem::rename(file_, target, ec);
        if (ec) {
            outcome = ec.message();
            return false;
        }
        outcome = quoted(target);
        return true;
    }
    outcome = "too many earlier copies";
    return false;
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
    auto it = values_.try_emplace(std::string(key)).first;
    it->second.assign(value);
    std::string stored_key = it->first;
    std::string stored_value = it->second;
    if (save()) notify_write(stored_key, stored_value);
}

void FilePreferenceStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    save();
}

std::vector<std::string> FilePreferenceStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    return out;
}

bool FilePreferenceStore::save() {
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
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    Result<void> written = write_file_atomically(file_, json.dump(2) + "\n");
    if (!written) {
        log_->error("Cannot save preferences to " + quoted(file_) + ": " + written.error() +
                    "; the value is kept for this run");
        return false;
    }
    return true;
}

}  // namespace engine
