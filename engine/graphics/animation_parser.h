#pragma once
// Reads animator controller files; every fault is a ContentError naming the file and JSON path.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/graphics/animation_clip.h"

namespace engine {

// Answers whether a sprite name exists; an empty function accepts every name.
using SpriteCheck = std::function<bool(std::string_view)>;

// `file` names the source in messages; `fallback_name` is used when the document has no "name".
AnimatorController parse_controller(const nlohmann::json& document, const std::string& file,
                                    const std::string& fallback_name, const SpriteCheck& sprite_known = {});
// Reads and parses one file; the controller is named by "name", else by the file's stem.
AnimatorController read_controller_file(const std::filesystem::path& file,
                                        const SpriteCheck& sprite_known = {});

}  // namespace engine
