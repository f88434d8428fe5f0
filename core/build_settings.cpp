/*
 * Fills the static strings of BuildSettings from one JSON object, driven by a table that pairs
 * each key with the string it sets. Load walks the table to store values, then walks the file's
 * own keys to report those the table lacks, and Reset clears the same strings. A new setting
 * therefore needs a row here to be loaded or cleared.
 */
#include "core/build_settings.h"

#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"
#include "engine/base/log.h"

namespace {

const std::pair<std::string_view, std::string*> settings[] = {
    {"DeveloperPageUrl", &BuildSettings::DeveloperPageUrl},
    {"OurGamesFirstGamePageUrl", &BuildSettings::OurGamesFirstGamePageUrl},
    {"OurGamesSecondGamePageUrl", &BuildSettings::OurGamesSecondGamePageUrl},
    {"StorePageUrlPrefix", &BuildSettings::StorePageUrlPrefix},
    {"SupportMailAddress", &BuildSettings::SupportMailAddress},
    {"AndroidBannerUnitId", &BuildSettings::AndroidBannerUnitId},
    {"AndroidInterstitalUnitId", &BuildSettings::AndroidInterstitalUnitId},
};

}  // namespace

bool BuildSettings::Load(const std::filesystem::path& file, engine::Log& log) {
    const std::string where = "build settings " + file.string();
    engine::FileReadResult read = engine::read_file(file);
    if (read.status != engine::FileReadResult::Status::Ok) {
        log.error(where + ": " +
                  (read.status == engine::FileReadResult::Status::Absent ? "no such file" : read.error));
        return false;
    }
    // With exceptions turned off, malformed text gives a discarded value, which the object test
    // below rejects along with arrays and plain values.
    nlohmann::json json = nlohmann::json::parse(read.contents, nullptr, false);
    if (!json.is_object()) {
        log.error(where + ": not a JSON object");
        return false;
    }
    bool complete = true;
    // One bad entry does not stop the walk: with six texts and one number, six strings are stored
    // and the result is false.
    for (const auto& [key, value] : settings) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) {
            log.error(where + ": \"" + std::string(key) + "\" must be text");
            complete = false;
            continue;
        }
        *value = it->get<std::string>();
    }
    // An unknown key only warns and leaves the result alone.
    for (const auto& item : json.items()) {
        bool known = false;
        for (const auto& setting : settings) known = known || setting.first == item.key();
        if (!known) log.warning(where + ": unknown setting \"" + item.key() + "\"");
    }
    return complete;
}

void BuildSettings::Reset() {
    for (const auto& setting : settings) setting.second->clear();
}
