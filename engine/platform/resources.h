#pragma once
// Packaged resources (sounds, texts, pictures) found by relative path under the content folders.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True for a relative path made of '/'-separated names: not empty, no leading '/', no empty, "." or
// ".." component, no backslash and no NUL, so a content name can never reach outside its roots.
bool valid_resource_path(std::string_view path);

// Where the game's packaged resources come from.
class Resources {
public:
    virtual ~Resources();
    // The file a resource path names, or nullopt when there is none (or the path is not valid).
    virtual std::optional<std::filesystem::path> locate(std::string_view path) const = 0;
    // The whole file as text (bytes as stored), or nullopt when absent or unreadable.
    virtual std::optional<std::string> read_text(std::string_view path) const;
    bool exists(std::string_view path) const { return locate(path).has_value(); }
};

// Resources in folders on disk, searched in the order given; the first root with a match wins.
// A path whose last name has no extension ("Talks/cat_polish") matches, within each root, the file
// of exactly that name first, then that name with one extension in the order of
// resource_extension_order(), then with any other single extension in alphabetical order.
class FolderResources final : public Resources {
public:
    explicit FolderResources(std::vector<std::filesystem::path> roots);

    std::optional<std::filesystem::path> locate(std::string_view path) const override;
    const std::vector<std::filesystem::path>& roots() const { return roots_; }

private:
    std::optional<std::filesystem::path> locate_in(const std::filesystem::path& root, std::string_view path,
                                                   bool bare_name) const;

    std::vector<std::filesystem::path> roots_;
};

// The preferred extensions for a bare resource name, best first:
// ".wav", ".ogg", ".png", ".svg", ".json", ".txt".
std::span<const std::string_view> resource_extension_order();

}  // namespace engine
