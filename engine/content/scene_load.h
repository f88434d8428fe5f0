#pragma once
// A scene load in flight, as ContentHost::load_scene_async answers it. Progress stops at 0.9 until
// activation is allowed.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
struct PlannedPicture;

class SceneLoad {
public:
    SceneLoad();
    ~SceneLoad();
    SceneLoad(const SceneLoad&) = delete;
    SceneLoad& operator=(const SceneLoad&) = delete;

    const std::string& scene_name() const { return name_; }
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool allow_activation() const { return allow_; }
    void set_allow_activation(bool allow) { allow_ = allow; }
    bool failed() const { return failed_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool failed_ = false;
    int frames_waited_ = 0;
    // Built (not woken) while activation is held back, with the pictures its first frame will draw.
    std::unique_ptr<Scene> built_;
    std::vector<PlannedPicture> pictures_;
    std::size_t prepared_ = 0;
};

}  // namespace engine
