#pragma once
// Request to hide the photo (kept as a record; nothing publishes it).

#include <string_view>

#include <nlohmann/json.hpp>

namespace Events {

class HidePhotoRequest {
public:
    static constexpr std::string_view TypeName = "HidePhotoRequest";

    HidePhotoRequest() = default;

    nlohmann::ordered_json Fields() const { return nlohmann::ordered_json::object(); }
};

}  // namespace Events
