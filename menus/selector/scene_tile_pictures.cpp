/*
 * Scans a folder for PNG files and registers each as a sprite named after its file, sized from its
 * pixel dimensions. A file whose size cannot be read is passed over, so one bad picture does not
 * stop the rest.
 */
#include "menus/selector/scene_tile_pictures.h"

#include <system_error>

#include "engine/base/log.h"
#include "engine/graphics/png_size.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"

namespace tapland {

namespace {
// World units per picture pixel: only the picture's shape matters to the selector's images.
constexpr float units_per_pixel = 0.01f;
}  // namespace

std::string SceneTilePictureName(std::string_view sceneName) { return "tile_" + std::string(sceneName); }

int AddSceneTilePictures(engine::SpriteCatalog& sprites, const std::filesystem::path& tiles_dir,
                         engine::Log& log) {
    std::error_code ec;
    if (!std::filesystem::is_directory(tiles_dir, ec)) return 0;
    int added = 0;
    // Given ec, a folder that cannot be opened yields the end iterator instead of an exception,
    // and the loop adds nothing.
    for (const auto& entry : std::filesystem::directory_iterator(tiles_dir, ec)) {
        const std::filesystem::path& file = entry.path();
        // The comparison is case-sensitive, so "GameScene1.PNG" is skipped.
        if (file.extension() != ".png") continue;
        const auto pixels = engine::png_pixel_size(file);
        if (!pixels) {
            log.warning("scene tiles: not a readable PNG file " + file.string());
            continue;
        }
        engine::SpriteAsset tile;
        tile.name = SceneTilePictureName(file.stem().string());
        tile.source = engine::SpriteSource::Png;
        tile.file = file.lexically_normal().string();
        // A picture of 400 by 300 pixels becomes 4 by 3 units.
        tile.size = *pixels * units_per_pixel;
        sprites.add(std::move(tile));
        ++added;
    }
    return added;
}

}  // namespace tapland
