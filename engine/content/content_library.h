#pragma once
// Every scene and template of the content folder, parsed and validated, with the project file.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/object_data.h"

namespace engine {

class Log;

// The kinds of named things that scene fields refer to.
enum class AssetKind { Sprite, Clip, Controller, Template };

// Loading never throws for a bad file: its ContentError message goes to the log and to errors(),
// and the file is skipped. A missing or broken project.json leaves the default project.
class ContentLibrary {
public:
    // Reads <dir>/project.json, <dir>/scenes/**.json (named by their "name") and
    // <dir>/templates/**.json (named by their path below templates/ without ".json", "Sea/Fish").
    // Replaces whatever was loaded before.
    void load(const std::filesystem::path& content_dir, Log& log);

    const ProjectData& project() const { return project_; }
    void set_project(ProjectData project) { project_ = std::move(project); }
    // Null when absent.
    const SceneData* scene(std::string_view name) const;
    const ObjectData* find_template(std::string_view name) const;
    // Sorted.
    std::vector<std::string> scene_names() const;
    std::vector<std::string> template_names() const;
    // Replace any scene or template of the same name.
    void add_scene(SceneData scene);
    void add_template(std::string name, ObjectData data);
    // Takes a scene or template out again (nothing when there is none of that name).
    void remove_scene(std::string_view name);
    void remove_template(std::string_view name);

    // Catalogues of pictures, clips and controllers install a check, so a field naming an unknown
    // one is reported (file, JSON path, name) and left empty. Templates are checked against this library.
    void set_asset_check(AssetKind kind, std::function<bool(std::string_view)> known);
    // True when the name is known, or when nothing checks that kind.
    bool asset_known(AssetKind kind, std::string_view name) const;

    // The messages of the files the last load skipped.
    const std::vector<std::string>& errors() const { return errors_; }
    std::filesystem::path root() const { return root_; }

private:
    void load_project(Log& log);
    void load_scenes(Log& log);
    void load_templates(Log& log);
    void reject(Log& log, const std::string& message);
    // Names the entries of a content folder that could not be read as files.
    void reject_files(Log& log, const std::vector<std::pair<std::filesystem::path, std::string>>& refused);

    std::filesystem::path root_;
    ProjectData project_;
    std::map<std::string, SceneData, std::less<>> scenes_;
    std::map<std::string, ObjectData, std::less<>> templates_;
    std::vector<std::string> errors_;
    std::array<std::function<bool(std::string_view)>, 3> asset_checks_;
};

}  // namespace engine
