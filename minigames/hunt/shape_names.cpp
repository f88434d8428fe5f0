/*
 * Supplies the name matching and template lookups behind the hunt. Comparisons go through
 * LowerCase, and the two template functions read names from the content library's data without
 * instantiating anything. They treat an unknown template differently: ShapeName falls back to the
 * path, ShapeSpriteName gives an empty string.
 */
#include "minigames/hunt/shape_names.h"

#include <algorithm>
#include <cctype>

#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"

namespace tapland {

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool ContainsIgnoringCase(std::string_view whole, std::string_view part) {
    return LowerCase(whole).find(LowerCase(part)) != std::string::npos;
}

std::string ShapeName(engine::ContentHost& content, const engine::TemplateRef& shape) {
    if (const engine::ObjectData* data = content.content().find_template(shape.name)) return data->name;
    // For an unknown "shapes/big/circle" the result is "circle"; a name without a slash is
    // returned whole.
    const std::size_t slash = shape.name.str().rfind('/');
    return slash == std::string::npos ? shape.name.str() : shape.name.str().substr(slash + 1);
}

std::string ShapeSpriteName(engine::ContentHost& content, const engine::TemplateRef& shape) {
    const engine::ObjectData* data = content.content().find_template(shape.name);
    if (!data) return {};
    for (const engine::ComponentData& component : data->components) {
        if (component.type != "SpriteRenderer") continue;
        const auto sprite = component.fields.find("sprite");
        // A renderer whose sprite is missing or not a string is passed over, and the search goes
        // on to the next component.
        if (sprite != component.fields.end() && sprite->is_string()) return sprite->get<std::string>();
    }
    return {};
}

}  // namespace tapland
