#pragma once
// Request to show a photo (kept as a record; nothing publishes it).

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace Events {

class ShowPhotoRequest {
public:
    static constexpr std::string_view TypeName = "ShowPhotoRequest";

    explicit ShowPhotoRequest(std::string photoName) : PhotoName(std::move(photoName)) {}

    const std::string PhotoName;

    nlohmann::ordered_json Fields() const { return {{"PhotoName", PhotoName}}; }
};

}  // namespace Events
