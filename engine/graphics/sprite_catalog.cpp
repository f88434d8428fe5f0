#include "engine/graphics/sprite_catalog.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"
#include "engine/graphics/png_size.h"

namespace engine {
namespace {

using nlohmann::json;

// A problem with one entry; the message already names the place.
struct EntryError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Words for the "found ..." half of error messages; whatever fails the earlier tests is reported
// as an object.
std::string describe(const json& v) {
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_null()) return "null";
    if (v.is_array()) return "an array";
    return "an object";
}

// Reads one entry; `where` is its JSON pointer.
class EntryReader {
public:
    // Keeps a reference to the entry, so the JSON document must outlive the reader.
    EntryReader(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    // An empty key blames the entry as a whole: the message then starts with the bare pointer, as
    // in "/cow: ...", instead of "/cow/size: ...". Being noreturn, it lets the checks below go
    // straight on to use the value.
    [[noreturn]] void fail(std::string_view key, const std::string& problem) const {
        std::string at = where_;
        if (!key.empty()) at += "/" + std::string(key);  // fixed key names, already a pointer
        throw EntryError(at + ": " + problem);
    }
    [[noreturn]] void fail_expected(std::string_view key, const std::string& what, const json& v) const {
        fail(key, "expected " + what + ", found " + describe(v));
    }

    // Null means the key is absent; a key present with a JSON null still yields a pointer, and the
    // typed readers then reject it.
    const json* get(std::string_view key) const {
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }
    // The key must be present, as at() would otherwise throw the JSON library's own exception,
    // which load() does not catch as an EntryError. Callers test with get() or already know the
    // source key exists.
    std::string string(std::string_view key) const {
        const json& v = entry_.at(key);
        if (!v.is_string() || v.get<std::string>().empty()) fail_expected(key, "a non-empty string", v);
        return v.get<std::string>();
    }
    float number(std::string_view key, const json& v) const {
        if (!v.is_number()) fail_expected(key, "a number", v);
        float f = v.get<float>();
        // A JSON number is read as a double and may exceed what a float can hold, so the check
        // comes after the narrowing.
        if (!std::isfinite(f)) fail(key, "the number is not finite");
        return f;
    }
    Vec2 pair(std::string_view key, const json& v) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            fail_expected(key, "[x, y]", v);
        return {number(key, v[0]), number(key, v[1])};
    }
    // Takes either notation and, like string(), needs the key to be present. Text that parse_hex()
    // refuses gets the same message as a value of the wrong type.
    Color color(std::string_view key) const {
        const json& v = entry_.at(key);
        const char* what = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb(aa)\"";
        if (v.is_string()) {
            if (auto c = parse_hex(v.get<std::string>())) return *c;
            fail_expected(key, what, v);
        }
        if (!v.is_array() || v.size() < 3 || v.size() > 4) fail_expected(key, what, v);
        // Alpha starts at 1, so a three-element array gives an opaque colour.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < v.size(); ++i) c[i] = number(key, v[i]);
        return {c[0], c[1], c[2], c[3]};
    }

private:
    static std::optional<Color> parse_hex(const std::string& text) {
        // Seven characters are '#' plus three channels, nine add alpha; the three-digit CSS short
        // form is refused.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        // Walks two digits per channel, starting after the '#'. "#ff8000" gives 255, 128 and 0,
        // hence 1, about 0.502 and 0, with alpha left at 1.
        for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
            int value = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                char ch = text[k];
                int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                     : -1;
                if (digit < 0) return std::nullopt;
                value = value * 16 + digit;
            }
            channels[c] = static_cast<float>(value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }

    const json& entry_;
    std::string where_;
};

// A key absent from this list makes parse_entry() reject the whole entry, so a new key has to be
// added here as well as read there.
const char* const known_keys[] = {"twemoji",       "svg",  "png",    "shape",  "size",        "pivot",
                                  "pixelsPerUnit", "fill", "fillTo", "points", "cornerRadius"};
const char* const source_keys[] = {"twemoji", "svg", "png", "shape"};

// Carries the codepoint beside the sprite because the file it stands for is looked up later, in
// load().
struct ParsedEntry {
    SpriteAsset sprite;
    std::string twemoji;  // codepoint, when the picture is one
};

ShapeKind shape_kind(const EntryReader& r, const std::string& name) {
    if (name == "polygon") return ShapeKind::Polygon;
    if (name == "circle") return ShapeKind::Circle;
    if (name == "ellipse") return ShapeKind::Ellipse;
    if (name == "roundedRect") return ShapeKind::RoundedRect;
    if (name == "gradient") return ShapeKind::Gradient;
    r.fail("shape", "unknown shape '" + name + "' (polygon, circle, ellipse, roundedRect, gradient)");
}

// Validates one entry completely before anything reaches the catalogue: a throw at any point
// discards the partly filled result. The key checks come first, so the later branches can rely on
// exactly one source key and on no key that belongs to another kind of source.
ParsedEntry parse_entry(const std::string& name, const json& entry, const std::filesystem::path& folder) {
    // Built before the type check so that even a non-object entry is reported with its place; the
    // name is escaped for use in a JSON pointer.
    EntryReader r(entry, "/" + pointer_token(name));
    if (!entry.is_object()) r.fail_expected({}, "an object", entry);
    for (auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* k : known_keys) known = known || key == k;
        if (!known) r.fail(key, "unknown key");
    }
    // Remembers the first source found so a second can be named with it: an entry with both "svg"
    // and "png" fails at "png", because the list is searched in its own order and not the file's.
    const char* source = nullptr;
    for (const char* k : source_keys) {
        if (!r.get(k)) continue;
        if (source)
            r.fail(k, std::string("a picture takes one of twemoji, svg, png or shape, not both ") + source +
                          " and " + k);
        source = k;
    }
    if (!source) r.fail({}, "missing one of twemoji, svg, png or shape");

    ParsedEntry out;
    SpriteAsset& s = out.sprite;
    s.name = name;
    std::string src = source;
    bool is_shape = src == "shape";
    for (const char* k : {"fill", "fillTo", "points", "cornerRadius"})
        if (!is_shape && r.get(k)) r.fail(k, "only shapes take this key");
    if (src != "png" && r.get("pixelsPerUnit")) r.fail("pixelsPerUnit", "only PNG pictures take this key");

    if (src == "twemoji") {
        out.twemoji = r.string("twemoji");
        // Only hex digits and hyphens pass, so sequences such as "1f468-200d-1f33e" are accepted,
        // and load() can append ".svg" to form a file name.
        for (char c : out.twemoji)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-')
                r.fail("twemoji", "expected a codepoint such as \"1f404\", found '" + out.twemoji + "'");
        // The file stays empty here; load() either fills it in or turns the sprite into a shape.
        s.source = SpriteSource::Svg;
    } else if (src == "svg" || src == "png") {
        std::filesystem::path file = folder / r.string(src);
        if (!std::filesystem::is_regular_file(file)) r.fail(src, "no such file " + file.string());
        s.source = src == "svg" ? SpriteSource::Svg : SpriteSource::Png;
        s.file = file.lexically_normal().string();
    } else {
        s.source = SpriteSource::Shape;
        std::string kind = r.string("shape");
        s.shape.kind = shape_kind(r, kind);
        if (r.get("fill")) s.shape.fill = r.color("fill");
        // Without "fillTo" both ends share the fill, so a gradient then has one flat colour.
        s.shape.fill_to = r.get("fillTo") ? r.color("fillTo") : s.shape.fill;
        if (r.get("fillTo") && s.shape.kind != ShapeKind::Gradient)
            r.fail("fillTo", "only gradients take this key");
        if (const json* cr = r.get("cornerRadius")) {
            if (s.shape.kind != ShapeKind::RoundedRect)
                r.fail("cornerRadius", "only roundedRect takes this key");
            s.shape.corner_radius = r.number("cornerRadius", *cr);
            // The radius is a fraction of the picture, not world units; at 0.5 the corners from
            // both ends of a side meet.
            if (s.shape.corner_radius < 0 || s.shape.corner_radius > 0.5f)
                r.fail("cornerRadius", "expected a radius from 0 to 0.5 of the picture");
        }
        const json* points = r.get("points");
        if (s.shape.kind == ShapeKind::Polygon) {
            if (!points) r.fail({}, "a polygon needs \"points\"");
            if (!points->is_array() || points->size() < 3)
                r.fail_expected("points", "an array of at least 3 [x, y] points", *points);
            // The index goes into the key, so a bad third point is reported at ".../points/2".
            for (std::size_t i = 0; i < points->size(); ++i)
                s.shape.points.push_back(r.pair("points/" + std::to_string(i), (*points)[i]));
        } else if (points) {
            r.fail("points", "only polygons take this key");
        }
    }

    if (const json* size = r.get("size")) {
        s.size = r.pair("size", *size);
        if (s.size.x <= 0 || s.size.y <= 0) r.fail("size", "width and height must be positive");
    }
    // Derives the world size from the image: a 64 by 32 pixel PNG at 16 pixels per unit becomes 4
    // by 2. The earlier check limits this key to PNG entries, so s.file is set by now.
    if (const json* ppu = r.get("pixelsPerUnit")) {
        if (r.get("size")) r.fail("pixelsPerUnit", "give either size or pixelsPerUnit, not both");
        float per_unit = r.number("pixelsPerUnit", *ppu);
        if (per_unit <= 0) r.fail("pixelsPerUnit", "must be positive");
        auto pixels = png_pixel_size(s.file);
        if (!pixels) r.fail("png", "not a readable PNG file " + s.file);
        s.size = *pixels / per_unit;
    }
    // Given as a fraction of the picture and not range-checked, so a pivot may lie outside it.
    if (const json* pivot = r.get("pivot")) s.pivot = r.pair("pivot", *pivot);
    return out;
}

// A steady, distinct colour per picture name, for stand-in circles.
Color stand_in_color(std::string_view name) {
    // Unsigned arithmetic wraps by definition, so the same name gives the same hash, and so the
    // same colour, on each run.
    std::uint32_t h = 2166136261u;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hue in sixths of the colour wheel, from 0 up to but not including 6. A remainder of 90 gives
    // hue 1.5 and x = 0.5, so case 1 yields (0.5, 1, 0), which the pastel mix turns into (0.675,
    // 1, 0.35).
    float hue = static_cast<float>(h % 360) / 60.0f;
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = 1, g = x;
            break;
        case 1:
            r = x, g = 1;
            break;
        case 2:
            g = 1, b = x;
            break;
        case 3:
            g = x, b = 1;
            break;
        case 4:
            r = x, b = 1;
            break;
        default:
            r = 1, b = x;
            break;
    }
    // Pastel: mix with white.
    return {0.35f + 0.65f * r, 0.35f + 0.65f * g, 0.35f + 0.65f * b, 1};
}

// Replaces only what is drawn: name, size and pivot survive, so the circle takes the place the
// picture would have had. The name must already be set, since it picks the colour.
void make_stand_in(SpriteAsset& s) {
    s.source = SpriteSource::Shape;
    s.file.clear();
    s.shape = ShapeData{};
    s.shape.kind = ShapeKind::Circle;
    s.shape.fill = stand_in_color(s.name);
    s.shape.fill_to = s.shape.fill;
}

}  // namespace

// A file that cannot be read or parsed, or whose top level is not an object, is logged and leaves
// the catalogue untouched. Otherwise good entries are added one by one, even when others in the
// same file fail.
void SpriteCatalog::load(const std::filesystem::path& file, Log& log) {
    std::string label = file.filename().string();
    FileReadResult read = read_file(file, kContentMaxBytes);
    if (read.status != FileReadResult::Status::Ok) {
        log.error(label + ": /: cannot read " + file.string() +
                  (read.status == FileReadResult::Status::Absent ? ": no such file" : ": " + read.error));
        return;
    }
    json doc;
    try {
        doc = parse_json_capped(read.contents, label);
    } catch (const ContentError& e) {
        log.error(e.what());
        return;
    }
    if (!doc.is_object()) {
        log.error(label + ": /: expected an object of pictures by name, found " + describe(doc));
        return;
    }
    std::filesystem::path folder = file.parent_path();
    std::filesystem::path root =
        picture_root_.empty() ? folder / ".." / "node_modules" / "@twemoji" / "svg" : picture_root_;
    // Tested once for the whole file. A missing folder is then reported by a single warning with a
    // count after the loop, while a single missing picture in an existing folder gets its own
    // warning.
    bool root_present = std::filesystem::is_directory(root);
    int stand_ins = 0;
    for (auto& [name, entry] : doc.items()) {
        ParsedEntry parsed;
        try {
            if (name.empty()) throw EntryError("/: a picture name may not be empty");
            parsed = parse_entry(name, entry, folder);
        } catch (const EntryError& e) {
            log.error(label + ": " + e.what());
            // Skips add(), so a picture loaded earlier under this name stays in place.
            continue;
        }
        if (!parsed.twemoji.empty()) {
            std::filesystem::path svg = root / (parsed.twemoji + ".svg");
            if (!root_present) {
                make_stand_in(parsed.sprite);
                ++stand_ins;
            } else if (!std::filesystem::is_regular_file(svg)) {
                log.warning(label + ": /" + pointer_token(name) + "/twemoji: no picture " + svg.string() +
                            "; drawn as a circle");
                make_stand_in(parsed.sprite);
            } else {
                parsed.sprite.file = svg.lexically_normal().string();
            }
        }
        add(std::move(parsed.sprite));
    }
    if (stand_ins > 0)
        log.warning("Twemoji pictures not found in " + root.string() + " (install them with npm); " +
                    std::to_string(stand_ins) + " pictures are drawn as circles");
}

// The map's transparent comparison lets a string_view be looked up without building a std::string.
const SpriteAsset* SpriteCatalog::find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const ShapeMesh& SpriteCatalog::shape_mesh(const SpriteAsset& sprite, int segments) const {
    // The key is the sprite's address plus the segment count, so pass a sprite obtained from
    // find(), not a temporary copy. An empty mesh is inserted on the first request and filled
    // right away; later requests return the same node.
    auto [it, made] = meshes_.try_emplace({&sprite, segments});
    if (made) tessellate_shape(sprite.shape, it->second.vertices, it->second.indices, segments);
    return it->second;
}

void SpriteCatalog::add(SpriteAsset sprite) {
    ++generation_;
    // A replaced sprite keeps its address, so a mesh cached under that address would still show
    // the old shape. References from shape_mesh() end here, which the new generation number tells
    // their holders.
    meshes_.clear();
    auto it = sprites_.find(sprite.name);
    if (it != sprites_.end()) {
        it->second = std::move(sprite);  // same node, so pointers handed out stay valid
        return;
    }
    // The key is copied out first because the sprite, its name included, is moved into the map.
    std::string key = sprite.name;
    sprites_.emplace(std::move(key), std::move(sprite));
}

std::vector<std::string> SpriteCatalog::names() const {
    std::vector<std::string> out;
    out.reserve(sprites_.size());
    for (auto& [name, sprite] : sprites_) out.push_back(name);
    return out;
}

}  // namespace engine
