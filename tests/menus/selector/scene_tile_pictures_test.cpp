#include "menus/selector/scene_tile_pictures.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/graphics/sprite_asset.h"
#include "engine/graphics/sprite_catalog.h"

namespace {

namespace fs = std::filesystem;

// The start of a PNG file: its signature and header chunk, which is all its size needs.
void WritePngHead(const fs::path& file, std::uint32_t width, std::uint32_t height) {
    std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    // Sizes are written high byte first, as PNG requires: 640 becomes 0, 0, 2, 128.
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<unsigned char>(v >> shift));
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SceneTilePictures : public ::testing::Test {
protected:
    void SetUp() override {
        log.set_echo(std::nullopt);
        log.add_listener([this](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Info) warnings.push_back(e.message);
        });
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("tapland-tiles-" + std::to_string(::getpid()));
    engine::Log log;
    engine::SpriteCatalog sprites;
    std::vector<std::string> warnings;
};

TEST_F(SceneTilePictures, EachDrawnWorldReplacesItsStandInAndNothingElseIsTaken) {
    engine::SpriteAsset stand_in;
    stand_in.name = "tile_GameScene2";
    sprites.add(stand_in);
    WritePngHead(dir / "GameScene2.png", 640, 360);
    WritePngHead(dir / "GameScene5.png", 320, 180);
    std::ofstream(dir / "GameScene3.png") << "not a picture";
    std::ofstream(dir / "notes.txt") << "left alone";

    // Only the two readable pictures count. GameScene3 has the right extension but no valid
    // content, so it earns the single warning, while notes.txt is skipped without one.
    EXPECT_EQ(tapland::AddSceneTilePictures(sprites, dir, log), 2);
    const engine::SpriteAsset* tile = sprites.find("tile_GameScene2");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->source, engine::SpriteSource::Png);
    EXPECT_EQ(tile->file, (dir / "GameScene2.png").lexically_normal().string());
    EXPECT_FLOAT_EQ(tile->size.x / tile->size.y, 640.0f / 360.0f) << "the picture keeps its shape";
    EXPECT_NE(sprites.find("tile_GameScene5"), nullptr);
    EXPECT_EQ(sprites.find("tile_GameScene3"), nullptr);
    EXPECT_EQ(sprites.find("tile_notes"), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("GameScene3.png"), std::string::npos) << warnings[0];
}

TEST_F(SceneTilePictures, WithoutTheFolderTheStandInsStay) {
    // A missing folder is a normal case: nothing is added and no warning is logged.
    EXPECT_EQ(tapland::AddSceneTilePictures(sprites, dir / "missing", log), 0);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(tapland::SceneTilePictureName("GameScene1"), "tile_GameScene1");
}

}  // namespace
