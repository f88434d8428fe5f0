#pragma once
// The shape hunt now asks for the shape object of this name.

#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace Events {

class ShapeLookingForChanged {
public:
    static constexpr std::string_view TypeName = "ShapeLookingForChanged";

    explicit ShapeLookingForChanged(std::string shapeName) : ShapeName(std::move(shapeName)) {}

    const std::string ShapeName;

    nlohmann::ordered_json Fields() const { return {{"ShapeName", ShapeName}}; }
};

}  // namespace Events
