/*
 * Reads a word from JSON, either a bare string or an object whose one allowed key is
 * AudioFileName, and writes the object form, so a bare string comes back as an object.
 */
#include "kit/talk/localized_sounds_field.h"

namespace tapland {

void read_value(const nlohmann::json& value, LocalizedSounds& out, const engine::ReadScope& scope) {
    if (value.is_string()) {
        out.AudioFileName = value.get<std::string>();
        return;
    }
    if (!value.is_object()) scope.fail("expected a word's base name or {\"AudioFileName\": ...}");
    // An empty object passes and leaves the word as it was.
    for (const auto& [key, item] : value.items()) {
        if (key != "AudioFileName") scope.fail("unknown key \"" + key + "\" (only AudioFileName)");
        if (!item.is_string()) scope.fail("AudioFileName must be a string");
        out.AudioFileName = item.get<std::string>();
    }
}

nlohmann::json write_value(const LocalizedSounds& value, const engine::WriteScope& /*scope*/) {
    return {{"AudioFileName", value.AudioFileName}};
}

}  // namespace tapland
