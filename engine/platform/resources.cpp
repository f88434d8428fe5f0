/*
 * Turns a relative resource path into a file below one of the root folders. The path is checked
 * first, then `locate_in` tries it under each root: the exact name and, for a last name without a
 * dot, that name with an extension. Reading goes through the virtual `locate`, so a read and an
 * existence check look in the same places. Nothing is cached; each lookup asks the disk again.
 */
#include "engine/platform/resources.h"

#include <array>
#include <system_error>

#include "engine/base/file_io.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 6> extension_order{".wav", ".ogg", ".png", ".svg", ".json", ".txt"};

bool is_file(const fs::path& p) {
    std::error_code ec;
    // With the error_code form, a path that cannot be examined counts as no file instead of
    // throwing.
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::span<const std::string_view> resource_extension_order() { return extension_order; }

bool valid_resource_path(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // `<=` gives a trailing slash one more round with an empty name, which is refused: for "a/"
    // that round starts at 2, the path's size.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(start, end - start);
        if (name.empty() || name == "." || name == "..") return false;
        start = end + 1;
    }
    return true;
}

Resources::~Resources() = default;

std::optional<std::string> Resources::read_text(std::string_view path) const {
    auto file = locate(path);
    if (!file) return std::nullopt;
    FileReadResult read = read_file(*file);
    if (read.status != FileReadResult::Status::Ok) return std::nullopt;
    return std::move(read.contents);
}

FolderResources::FolderResources(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

std::optional<fs::path> FolderResources::locate(std::string_view path) const {
    if (!valid_resource_path(path)) return std::nullopt;
    // Without a slash `rfind` gives npos, and adding 1 wraps to 0: the whole path is the last
    // name.
    std::string_view last = path.substr(path.rfind('/') + 1);
    bool bare_name = last.find('.') == std::string_view::npos;
    for (const auto& root : roots_) {
        if (auto found = locate_in(root, path, bare_name)) return found;
    }
    return std::nullopt;
}

std::optional<fs::path> FolderResources::locate_in(const fs::path& root, std::string_view path,
                                                   bool bare_name) const {
    fs::path exact = root / fs::path(path);
    if (is_file(exact)) return exact;
    if (!bare_name) return std::nullopt;

    for (std::string_view ext : extension_order) {
        fs::path candidate = exact;
        candidate += ext;
        if (is_file(candidate)) return candidate;
    }

    // Any other single extension: the alphabetically first, so the choice does not depend on the disk.
    const std::string prefix = exact.filename().string() + ".";
    std::optional<fs::path> best;
    std::error_code ec;
    // A missing folder or an error midway ends the walk quietly; the best match so far still
    // counts.
    for (fs::directory_iterator it(exact.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::string_view ext = std::string_view(name).substr(prefix.size());
        // For "cat" this passes over "cat." and "cat.tar.gz".
        if (ext.empty() || ext.find('.') != std::string_view::npos) continue;
        if (!is_file(it->path())) continue;
        if (!best || it->path().filename() < best->filename()) best = it->path();
    }
    return best;
}

}  // namespace engine
