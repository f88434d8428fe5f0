#pragma once
// GlobalSettings changed; FromSettings is true when the values were just loaded from storage.

#include <string_view>

#include <nlohmann/json.hpp>

namespace Events {

class GlobalSettingsChanged {
public:
    static constexpr std::string_view TypeName = "GlobalSettingsChanged";

    explicit GlobalSettingsChanged(bool fromSettings) : FromSettings(fromSettings) {}

    const bool FromSettings;

    nlohmann::ordered_json Fields() const { return {{"FromSettings", FromSettings}}; }
};

}  // namespace Events
