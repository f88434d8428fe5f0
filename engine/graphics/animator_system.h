#pragma once
// The catalogue of animator controllers and the list of live animators it steps once per frame.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/clock.h"
#include "engine/graphics/animation_clip.h"

namespace engine {

class Animator;
class ContentLibrary;
class SceneHost;
class Log;

// Controllers are shared: an animator keeps the version it bound to even when add() replaces it.
class AnimatorSystem {
public:
    AnimatorSystem(SceneHost& host, ContentLibrary& content);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // Reads every <dir>/**.json as one controller. A broken file is logged (file, JSON path, problem)
    // and skipped; a name seen twice keeps the first. Content that names a controller is checked
    // against the catalogue from then on.
    void load(const std::filesystem::path& dir, Log& log);
    // Null when unknown.
    const AnimatorController* find(std::string_view name) const;
    std::shared_ptr<const AnimatorController> share(std::string_view name) const;
    // Adds or replaces the controller of that name; live animators using the name rebind to it.
    void add(AnimatorController controller);
    // Sorted.
    std::vector<std::string> names() const;

    // Steps every live animator by the frame's time (at most `delta`) times the time scale, in the order
    // they went live.
    void advance(Micros delta);
    // Slows (below 1) or speeds up every animator at once, whatever each one's own speed; 1 by default.
    void set_time_scale(float scale);
    float time_scale() const { return time_scale_; }

    // Animators call these from their enable and disable hooks.
    void register_animator(Animator& animator);
    void unregister_animator(Animator& animator);
    std::size_t live_count() const { return live_count_; }

private:
    void compact();

    SceneHost* host_;
    ContentLibrary* content_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
    std::vector<Animator*> live_;  // null slots are animators that left while the list was being walked
    std::size_t live_count_ = 0;
    bool walking_ = false;
    bool has_holes_ = false;
    bool checks_content_ = false;
    float time_scale_ = 1;
};

}  // namespace engine
