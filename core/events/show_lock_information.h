#pragma once
// The child lock is on and the user tried to leave the game scene.

#include <string_view>

#include <nlohmann/json.hpp>

namespace Events {

class ShowLockInformation {
public:
    static constexpr std::string_view TypeName = "ShowLockInformation";

    ShowLockInformation() = default;

    nlohmann::ordered_json Fields() const { return nlohmann::ordered_json::object(); }
};

}  // namespace Events
