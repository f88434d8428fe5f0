#pragma once
// Custom tags on a scene object, any number of free strings; registered with TagSystem on creation.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace tapland {

class Taggable : public engine::Component {
public:
    Taggable() = default;
    // Tags known before creation, so code-built objects register them as scene-loaded ones do.
    explicit Taggable(std::vector<std::string> tags) : Tags(std::move(tags)) {}

    // Set in the scene; may be empty. Read once, at creation.
    std::vector<std::string> Tags;

    // Exact match.
    bool HasTag(std::string_view tagToCheck) const;

protected:
    void on_created() override;
};

}  // namespace tapland
