#pragma once
// The selector's pictures of the worlds. The build draws each world from its own scene file into
// Tiles/<scene>.png of the generated content, so a changed world gets a new tile; each picture found
// there replaces the stand-in "tile_<scene>" that sprites.json carries for a build without them.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {
class Log;
class SpriteCatalog;
}  // namespace engine

namespace tapland {

// "tile_GameScene1" for "GameScene1".
std::string SceneTilePictureName(std::string_view sceneName);
// Adds every Tiles/<scene>.png of `tiles_dir` as "tile_<scene>"; returns how many. A missing folder
// adds none; an unreadable picture is logged and skipped.
int AddSceneTilePictures(engine::SpriteCatalog& sprites, const std::filesystem::path& tiles_dir,
                         engine::Log& log);

}  // namespace tapland
