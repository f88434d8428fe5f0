#pragma once
// Every picture the content may name (content/sprites.json), looked up by name when drawing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/graphics/shape_mesh.h"
#include "engine/graphics/sprite_asset.h"

namespace engine {

class Log;

// Loading never throws: a bad entry is logged with its file, JSON path and problem, and skipped.
// A Twemoji picture whose folder or file is missing becomes a coloured circle, so the game still runs.
class SpriteCatalog {
public:
    // Reads a sprites file; entries replace catalogue pictures of the same name. PNG paths are
    // relative to the file's folder.
    void load(const std::filesystem::path& file, Log& log);
    // Null when unknown. Pointers stay valid until the catalogue is destroyed.
    const SpriteAsset* find(std::string_view name) const;
    // Adds or replaces a picture of the same name.
    void add(SpriteAsset sprite);
    // Sorted.
    std::vector<std::string> names() const;
    std::size_t size() const { return sprites_.size(); }
    // Changes whenever a picture is added or replaced, so cached shapes know to rebuild.
    std::uint64_t generation() const { return generation_; }
    // The picture's shape as triangles at `segments` (tessellate_shape), made on first use and shared
    // by every renderer of it, so a new copy of an object draws without building its own. Valid until
    // the generation changes. Main thread.
    const ShapeMesh& shape_mesh(const SpriteAsset& sprite, int segments = circle_segments) const;
    // Folder of the Twemoji SVG files (<codepoint>.svg). Without one, load() uses
    // <sprites file folder>/../node_modules/@twemoji/svg. Set it before load().
    void set_picture_root(std::filesystem::path twemoji_dir) { picture_root_ = std::move(twemoji_dir); }
    const std::filesystem::path& picture_root() const { return picture_root_; }

private:
    std::map<std::string, SpriteAsset, std::less<>> sprites_;
    std::filesystem::path picture_root_;
    std::uint64_t generation_ = 0;
    mutable std::map<std::pair<const SpriteAsset*, int>, ShapeMesh> meshes_;
};

}  // namespace engine
