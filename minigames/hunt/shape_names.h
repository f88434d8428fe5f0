#pragma once
// How the hunt matches names: a shape is recognised when its name is contained in another, ignoring
// case, and big shapes are templates whose root object names are the shape names.

#include <string>
#include <string_view>

#include "engine/content/asset_ref.h"

namespace engine {
class ContentHost;
}

namespace tapland {

// ASCII lower case (the shape names are plain English words).
std::string LowerCase(std::string_view text);
// `part` occurs in `whole`, both lower-cased; an empty part occurs everywhere.
bool ContainsIgnoringCase(std::string_view whole, std::string_view part);
// The root object name of the template, or the last part of its path when the template is unknown.
std::string ShapeName(engine::ContentHost& content, const engine::TemplateRef& shape);
// The sprite the template's root renderer shows, or "" when it has none.
std::string ShapeSpriteName(engine::ContentHost& content, const engine::TemplateRef& shape);

}  // namespace tapland
