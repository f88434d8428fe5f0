/*
 * Fills and serves an in-memory store of the project, scenes and templates read from a content
 * folder. load() empties the store and then reads the project file, the scenes and the templates
 * in turn, each file passing through a capped read, the capped JSON parser and a parser that
 * yields typed data. A ContentError is caught per file, logged and kept in errors_, so the other
 * files still load. Lookups hand out pointers into the maps, which can also be edited by hand
 * after a load.
 */
#include "engine/content/content_library.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/base/file_io.h"
#include "engine/base/log.h"
#include "engine/content/capped_json.h"
#include "engine/content/content_error.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// The .json files below `dir`, sorted so every run loads in the same order. Entries named .json that
// are no file (a folder, a FIFO, a link that leads nowhere or round in a loop) go to `refused` with
// the reason, so they are named rather than passed over.
std::vector<fs::path> json_files(const fs::path& dir,
                                 std::vector<std::pair<fs::path, std::string>>& refused) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that does not exist gives an empty list and no refusal, so content without
    // templates, say, is no error.
    if (!fs::is_directory(dir, ec)) return files;
    // The error_code overloads keep a listing failure from throwing: the loop ends, the files
    // found so far are kept and the failure is reported after it.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        std::error_code status_error;
        // status() follows links, so a link to a regular file is accepted like the file itself.
        const fs::file_status status = it->status(status_error);
        if (status_error) {
            refused.emplace_back(it->path(), status_error.message());
        } else if (fs::is_directory(status)) {
            // Only the entry is refused; the walk still goes into a folder named like this and
            // picks up the .json files in it.
            refused.emplace_back(it->path(), "a folder, not a file");
        } else if (!fs::is_regular_file(status)) {
            refused.emplace_back(it->path(), "not a regular file");
        } else {
            files.push_back(it->path());
        }
    }
    if (ec) refused.emplace_back(dir, "cannot be listed in full: " + ec.message());
    std::sort(files.begin(), files.end());
    std::sort(refused.begin(), refused.end());
    return files;
}

// The file parsed as JSON under the content caps; a missing, unreadable, oversized, too deeply
// nested or malformed file throws ContentError.
nlohmann::json read_json(const fs::path& file, const std::string& label) {
    // The read gets the same limit that parse_json_capped applies by default, 8 << 20 = 8388608
    // bytes.
    FileReadResult read = read_file(file, kContentMaxBytes);
    if (read.status == FileReadResult::Status::Absent)
        throw ContentError(label, "", "the file does not exist");
    if (read.status == FileReadResult::Status::Failed)
        throw ContentError(label, "", "cannot be read: " + read.error);
    return parse_json_capped(read.contents, label);
}

}  // namespace

void ContentLibrary::load(const std::filesystem::path& content_dir, Log& log) {
    // Set before the loaders run, since they build their paths and labels from it. The asset
    // checks are not reset here and so stay installed across loads.
    root_ = content_dir;
    project_ = {};
    scenes_.clear();
    templates_.clear();
    errors_.clear();
    load_project(log);
    load_scenes(log);
    load_templates(log);
}

void ContentLibrary::reject(Log& log, const std::string& message) {
    errors_.push_back(message);
    log.error(message);
}

void ContentLibrary::load_project(Log& log) {
    fs::path file = root_ / "project.json";
    try {
        project_ = parse_project(read_json(file, "project.json"), "project.json");
    } catch (const ContentError& e) {
        reject(log, e.what());
        project_ = {};
    }
}

void ContentLibrary::reject_files(Log& log, const std::vector<std::pair<fs::path, std::string>>& refused) {
    // The ContentError is built only for its message, such as "scenes/a.json: /: cannot be read: a
    // folder, not a file". lexically_relative works on the path text alone, whereas fs::relative
    // would resolve links and could throw on the broken ones listed here.
    for (const auto& [file, why] : refused)
        reject(log,
               ContentError(file.lexically_relative(root_).generic_string(), "", "cannot be read: " + why)
                   .what());
}

void ContentLibrary::load_scenes(Log& log) {
    std::vector<std::pair<fs::path, std::string>> refused;
    const std::vector<fs::path> files = json_files(root_ / "scenes", refused);
    reject_files(log, refused);
    for (auto& file : files) {
        std::string label = fs::relative(file, root_).generic_string();
        try {
            SceneData scene = parse_scene(read_json(file, label), label);
            // Names come from inside the files, so two files can claim the same one. Files arrive
            // sorted by path: if scenes/a.json and scenes/b.json both say "Sea", the first is kept
            // and the second is refused at /name.
            if (auto it = scenes_.find(scene.name); it != scenes_.end())
                throw ContentError(
                    label, "/name",
                    "scene '" + scene.name + "' is already defined in " + it->second.source_file);
            // The key is a copy of its own, because the scene that holds the name is moved in the
            // same call.
            std::string name = scene.name;
            scenes_.emplace(std::move(name), std::move(scene));
        } catch (const ContentError& e) {
            reject(log, e.what());
        }
    }
}

void ContentLibrary::load_templates(Log& log) {
    fs::path dir = root_ / "templates";
    std::vector<std::pair<fs::path, std::string>> refused;
    const std::vector<fs::path> files = json_files(dir, refused);
    reject_files(log, refused);
    for (auto& file : files) {
        std::string label = fs::relative(file, root_).generic_string();
        // Only the last extension goes, so "Sea/Fish.v2.json" becomes "Sea/Fish.v2".
        std::string name = fs::relative(file, dir).replace_extension().generic_string();
        try {
            templates_.insert_or_assign(name, parse_object(read_json(file, label), label));
        } catch (const ContentError& e) {
            reject(log, e.what());
        }
    }
}

// The pointer stays good while other entries come and go, but not past the removal of this scene
// or the next load(); add_scene with the same name changes the data behind it.
const SceneData* ContentLibrary::scene(std::string_view name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : &it->second;
}

const ObjectData* ContentLibrary::find_template(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> ContentLibrary::scene_names() const {
    std::vector<std::string> names;
    for (auto& [name, _] : scenes_) names.push_back(name);
    return names;
}

std::vector<std::string> ContentLibrary::template_names() const {
    std::vector<std::string> names;
    for (auto& [name, _] : templates_) names.push_back(name);
    return names;
}

void ContentLibrary::add_scene(SceneData scene) {
    std::string name = scene.name;
    scenes_.insert_or_assign(std::move(name), std::move(scene));
}

void ContentLibrary::add_template(std::string name, ObjectData data) {
    templates_.insert_or_assign(std::move(name), std::move(data));
}

void ContentLibrary::remove_scene(std::string_view name) {
    // Found by view and erased by iterator, as std::map::erase by key would need a std::string
    // before C++23.
    if (auto it = scenes_.find(name); it != scenes_.end()) scenes_.erase(it);
}

void ContentLibrary::remove_template(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end()) templates_.erase(it);
}

void ContentLibrary::set_asset_check(AssetKind kind, std::function<bool(std::string_view)> known) {
    // Template is enumerator 3 and asset_checks_ has slots 0 to 2, so it must never be used as an
    // index; asset_known answers for it from templates_ instead.
    if (kind == AssetKind::Template) return;
    asset_checks_[static_cast<std::size_t>(kind)] = std::move(known);
}

bool ContentLibrary::asset_known(AssetKind kind, std::string_view name) const {
    if (kind == AssetKind::Template) return find_template(name) != nullptr;
    const auto& check = asset_checks_[static_cast<std::size_t>(kind)];
    // An empty function counts as no check, so installing one makes each name of that kind known
    // again.
    return !check || check(name);
}

}  // namespace engine
