/*
 * Checks how the sprite catalogue is read from JSON: which entries become pictures or shapes, and
 * what is logged when something is wrong. Each test writes its files into a temporary folder,
 * loads content/sprites.json from there, then looks at the catalogue and at the log entries
 * gathered by a listener. Two kinds of trouble are kept apart. A missing emoji picture gives a
 * warning and a circle in its place, while a malformed entry gives an error and is left out, with
 * its neighbours still loaded. A file that cannot be parsed loads nothing.
 */
#include "engine/graphics/sprite_catalog.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/log.h"

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using engine::ShapeKind;
using engine::SpriteSource;

class SpriteCatalogTest : public ::testing::Test {
protected:
    // The emoji folder exists but starts empty, so a test can have the folder present with a
    // picture missing from it.
    void SetUp() override {
        fs::create_directories(dir_ / "content");
        fs::create_directories(dir_ / "emoji");
        log_.set_echo(std::nullopt);
        // Every message lands in entries_, which lets the tests check the number of messages as
        // well as their text.
        log_.add_listener([this](const engine::LogEntry& e) { entries_.push_back(e); });
    }

    // Makes missing parent folders first. Binary mode keeps line ends and the bytes of a PNG
    // header as they were given.
    void write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        std::ofstream(dir_ / relative, std::ios::binary) << text;
    }
    // A picture root has to be set before this call, since pictures are looked up while loading.
    void load(const std::string& json) {
        write("content/sprites.json", json);
        catalog_.load(dir_ / "content" / "sprites.json", log_);
    }
    int count(engine::LogLevel level) const {
        int n = 0;
        // The comparison is a bool and adds 0 or 1.
        for (auto& e : entries_) n += e.level == level;
        return n;
    }

    tapland::testing::TempFolder temp_{"sprites"};
    // Refers into temp_, so it must stay declared after it: members are initialised in the order
    // of declaration.
    const fs::path& dir_ = temp_.path();
    engine::Log log_;
    std::vector<engine::LogEntry> entries_;
    engine::SpriteCatalog catalog_;
};

// A PNG header (signature and IHDR) of the given size; enough for the size reader.
std::string png_header(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length 4 is needed because the text starts with zero bytes, which would
    // otherwise end it at once. The value 0x0d is 13, the size of the IHDR data: two sizes of 4
    // bytes and 5 more bytes.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first: 300 is 0x012c and is written as 00 00 01 2c.
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    // Stands in for the last five IHDR bytes, from bit depth to interlacing, which the size does
    // not depend on.
    s += std::string(5, '\0');
    return s;
}

TEST_F(SpriteCatalogTest, ReadsEveryKindOfPicture) {
    // An empty svg element is enough, because the size of the cow comes from the JSON and not from
    // the picture.
    write("emoji/1f404.svg", "<svg/>");
    write("content/pictures/logo.png", png_header(300, 100));
    catalog_.set_picture_root(dir_ / "emoji");
    load(R"({
        "cow": {"twemoji": "1f404", "size": [2, 2], "pivot": [0.5, 0]},
        "logo": {"png": "pictures/logo.png", "pixelsPerUnit": 100},
        "sky": {"shape": "gradient", "fill": "#87ceeb", "fillTo": "#e0f6ff80", "size": [20, 12]},
        "pond": {"shape": "polygon", "points": [[0, 0], [1, 0], [0.5, 1]], "fill": [0, 0, 1, 0.5]},
        "card": {"shape": "roundedRect", "cornerRadius": 0.25}
    })");
    // The message after << is only evaluated when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(entries_.empty()) << entries_.front().message;
    // Names come back in alphabetical order, not in the order of the file.
    EXPECT_EQ(catalog_.names(), (std::vector<std::string>{"card", "cow", "logo", "pond", "sky"}));

    const engine::SpriteAsset* cow = catalog_.find("cow");
    ASSERT_NE(cow, nullptr);
    EXPECT_EQ(cow->source, SpriteSource::Svg);
    EXPECT_EQ(fs::path(cow->file), (dir_ / "emoji" / "1f404.svg").lexically_normal());
    EXPECT_EQ(cow->size, (engine::Vec2{2, 2}));
    EXPECT_EQ(cow->pivot, (engine::Vec2{0.5f, 0}));

    const engine::SpriteAsset* logo = catalog_.find("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->source, SpriteSource::Png);
    // No size was given, so it follows from the header: 300 / 100 = 3 units wide and 100 / 100 = 1
    // high.
    EXPECT_EQ(logo->size, (engine::Vec2{3, 1}));

    const engine::SpriteAsset* sky = catalog_.find("sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shape.kind, ShapeKind::Gradient);
    EXPECT_FLOAT_EQ(sky->shape.fill.r, 0x87 / 255.0f);
    // With eight digits the last pair is the alpha: 0x80 / 255 is about 0.5.
    EXPECT_FLOAT_EQ(sky->shape.fill_to.a, 0x80 / 255.0f);

    const engine::SpriteAsset* pond = catalog_.find("pond");
    ASSERT_NE(pond, nullptr);
    EXPECT_EQ(pond->shape.points.size(), 3u);
    EXPECT_EQ(pond->shape.fill, (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(catalog_.find("card")->shape.corner_radius, 0.25f);
    EXPECT_EQ(catalog_.find("horse"), nullptr);
}

TEST_F(SpriteCatalogTest, MissingPictureFolderGivesCirclesAndOneWarning) {
    catalog_.set_picture_root(dir_ / "no_such_folder");
    load(R"({"cow": {"twemoji": "1f404"}, "pig": {"twemoji": "1f416"}, "sun": {"shape": "circle"}})");
    for (const char* name : {"cow", "pig"}) {
        const engine::SpriteAsset* s = catalog_.find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->source, SpriteSource::Shape) << name;
        EXPECT_EQ(s->shape.kind, ShapeKind::Circle) << name;
        EXPECT_TRUE(s->file.empty()) << name;
    }
    EXPECT_NE(catalog_.find("cow")->shape.fill, catalog_.find("pig")->shape.fill);
    // Two pictures are missing but the folder is named once, so a machine without the pictures
    // does not fill its log.
    EXPECT_EQ(count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(count(engine::LogLevel::Error), 0);
}

// No picture root is set here, so the catalogue looks in node_modules next to the content folder.
TEST_F(SpriteCatalogTest, DefaultPictureFolderSitsBesideTheContentFolder) {
    write("node_modules/@twemoji/svg/1f404.svg", "<svg/>");
    load(R"({"cow": {"twemoji": "1f404"}})");
    ASSERT_NE(catalog_.find("cow"), nullptr);
    EXPECT_EQ(catalog_.find("cow")->source, SpriteSource::Svg);
    EXPECT_TRUE(entries_.empty());
}

TEST_F(SpriteCatalogTest, OnePictureMissingFromThePresentFolderIsNamed) {
    catalog_.set_picture_root(dir_ / "emoji");
    load(R"({"cow": {"twemoji": "1f404"}})");
    ASSERT_EQ(entries_.size(), 1u);
    EXPECT_EQ(entries_[0].level, engine::LogLevel::Warning);
    // The place is the file name followed by the path inside the JSON, down to the key at fault.
    EXPECT_NE(entries_[0].message.find("sprites.json: /cow/twemoji"), std::string::npos)
        << entries_[0].message;
    EXPECT_NE(entries_[0].message.find("1f404.svg"), std::string::npos);
    EXPECT_EQ(catalog_.find("cow")->source, SpriteSource::Shape);
}

// One malformed entry and the start of the message it should give.
struct BadEntry {
    // JSON text that is pasted in as the value of "bad", so it need not be an object.
    const char* entry;
    const char* message;  // expected after "sprites.json: "
};

class SpriteCatalogBadEntryTest : public SpriteCatalogTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(SpriteCatalogBadEntryTest, IsLoggedWithItsPlaceAndSkipped) {
    // A file that exists but is no PNG, so an unreadable picture can be told from an absent one,
    // which gives "no such file".
    write("content/present.png", "not a png");
    load(std::string(R"({"good": {"shape": "circle"}, "bad": )") + GetParam().entry + "}");
    ASSERT_EQ(count(engine::LogLevel::Error), 1);
    // Together with the check above: one error and nothing else, so a refused entry adds no
    // warning about its picture.
    EXPECT_EQ(entries_.size(), 1u);
    EXPECT_NE(entries_[0].message.find(std::string("sprites.json: ") + GetParam().message), std::string::npos)
        << entries_[0].message;
    EXPECT_EQ(catalog_.find("bad"), nullptr);
    EXPECT_NE(catalog_.find("good"), nullptr);
}

// Numbers in a place count from 0, so /bad/points/2 is the third point. The last case has two
// faults, a clash of keys and a file that is no PNG, and expects only the clash to be reported.
INSTANTIATE_TEST_SUITE_P(
    Entries, SpriteCatalogBadEntryTest,
    ::testing::Values(
        BadEntry{R"("cow")", "/bad: expected an object, found a string"},
        BadEntry{R"({"size": [1, 1]})", "/bad: missing one of twemoji, svg, png or shape"},
        BadEntry{R"({"twemoji": "1f404", "png": "present.png"})", "/bad/png: a picture takes one of"},
        BadEntry{R"({"twemoji": "cow"})", "/bad/twemoji: expected a codepoint"},
        BadEntry{R"({"twemoji": 1})", "/bad/twemoji: expected a non-empty string, found a number"},
        BadEntry{R"({"shape": "star"})", "/bad/shape: unknown shape 'star'"},
        BadEntry{R"({"shape": "circle", "colour": "#ffffff"})", "/bad/colour: unknown key"},
        BadEntry{R"({"shape": "circle", "fill": "#12345"})", "/bad/fill: expected a colour"},
        BadEntry{R"({"shape": "circle", "fill": [1, 0]})", "/bad/fill: expected a colour"},
        BadEntry{R"({"shape": "circle", "fillTo": "#ffffff"})", "/bad/fillTo: only gradients"},
        BadEntry{R"({"shape": "circle", "size": "big"})", "/bad/size: expected [x, y], found a string"},
        BadEntry{R"({"shape": "circle", "size": [0, 1]})", "/bad/size: width and height must be positive"},
        BadEntry{R"({"shape": "circle", "pivot": [0.5]})", "/bad/pivot: expected [x, y], found an array"},
        BadEntry{R"({"shape": "polygon"})", "/bad: a polygon needs \"points\""},
        BadEntry{R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})",
                 "/bad/points: expected an array of at least 3"},
        BadEntry{R"({"shape": "polygon", "points": [[0, 0], [1, 0], [1]]})",
                 "/bad/points/2: expected [x, y]"},
        BadEntry{R"({"shape": "circle", "points": [[0, 0], [1, 0], [1, 1]]})", "/bad/points: only polygons"},
        BadEntry{R"({"shape": "roundedRect", "cornerRadius": 0.7})", "/bad/cornerRadius: expected a radius"},
        BadEntry{R"({"twemoji": "1f404", "fill": "#ffffff"})", "/bad/fill: only shapes take this key"},
        BadEntry{R"({"png": "missing.png"})", "/bad/png: no such file"},
        BadEntry{R"({"png": "present.png", "pixelsPerUnit": 100})", "/bad/png: not a readable PNG file"},
        BadEntry{R"({"png": "present.png", "pixelsPerUnit": 100, "size": [1, 1]})",
                 "/bad/pixelsPerUnit: give either size or pixelsPerUnit"}));

TEST_F(SpriteCatalogTest, UnreadableFilesLoadNothing) {
    // The text stops before the value, so there is no entry to blame and the place is the root,
    // "/".
    load(R"({"cow": )");
    ASSERT_EQ(entries_.size(), 1u);
    EXPECT_NE(entries_[0].message.find("sprites.json: /: "), std::string::npos);

    catalog_.load(dir_ / "content" / "absent.json", log_);
    ASSERT_EQ(entries_.size(), 2u);
    EXPECT_NE(entries_[1].message.find("absent.json"), std::string::npos);
    EXPECT_EQ(catalog_.size(), 0u);
}

// The largest double is about 1.8e308, so 1e400 does not fit. Unlike a malformed entry this stops
// the whole file, and the message gives both the JSON path and the line and column.
TEST_F(SpriteCatalogTest, ANumberBeyondADoubleLoadsNothingAndSaysSo) {
    load(R"({"sun": {"shape": "circle", "size": [1e400, 1]}})");
    ASSERT_EQ(entries_.size(), 1u);
    EXPECT_NE(entries_[0].message.find("sprites.json: /sun/size/0: "), std::string::npos)
        << entries_[0].message;
    EXPECT_NE(entries_[0].message.find("line 1, column"), std::string::npos) << entries_[0].message;
    EXPECT_EQ(catalog_.size(), 0u);
}

TEST_F(SpriteCatalogTest, AddingReplacesInPlace) {
    engine::SpriteAsset sun;
    sun.name = "sun";
    catalog_.add(sun);
    // Held across the second add: replacing must change the entry where it lies, so pointers
    // handed out earlier remain valid.
    const engine::SpriteAsset* first = catalog_.find("sun");
    std::uint64_t generation = catalog_.generation();
    sun.size = {4, 4};
    catalog_.add(sun);
    EXPECT_EQ(catalog_.find("sun"), first);
    EXPECT_EQ(first->size, (engine::Vec2{4, 4}));
    // The generation grows with a replacement too, although the pointer and the number of sprites
    // stay the same.
    EXPECT_GT(catalog_.generation(), generation);
}

}  // namespace
