#pragma once
// Named references from content to things resolved later by the code that uses them.

#include <string>

#include "engine/base/interned_text.h"

namespace engine {

// A sprite of the catalogue by name; the graphics code looks it up when drawing.
struct SpriteRef {
    InternedText name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

// An audio clip by resource name ("Talks/cat_polish").
struct ClipRef {
    InternedText name;
    bool empty() const { return name.empty(); }
    bool operator==(const ClipRef&) const = default;
};

// An animator controller by name.
struct ControllerRef {
    InternedText name;
    bool empty() const { return name.empty(); }
    bool operator==(const ControllerRef&) const = default;
};

// A template of the content library by name; Engine::instantiate takes the name.
struct TemplateRef {
    InternedText name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

}  // namespace engine
