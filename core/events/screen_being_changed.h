#pragma once
// A scene or a menu screen is being opened.

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace Events {

class ScreenBeingChanged {
public:
    static constexpr std::string_view TypeName = "ScreenBeingChanged";

    explicit ScreenBeingChanged(std::string newScreenName) : NewScreenName(std::move(newScreenName)) {}

    const std::string NewScreenName;

    nlohmann::ordered_json Fields() const { return {{"NewScreenName", NewScreenName}}; }
};

}  // namespace Events
