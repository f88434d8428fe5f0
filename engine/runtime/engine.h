#pragma once
// The engine: owns the clock, scenes, the frame loop and every subsystem. One per thread at a time.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_host.h"
#include "engine/base/clock.h"
#include "engine/base/input.h"
#include "engine/base/random.h"
#include "engine/base/subscription.h"
#include "engine/base/trace.h"
#include "engine/content/content_host.h"
#include "engine/content/scene_load.h"
#include "engine/graphics/graphics_host.h"
#include "engine/math/vec.h"
#include "engine/physics/physics_host.h"
#include "engine/platform/platform_host.h"
#include "engine/runtime/frame_stats.h"
#include "engine/runtime/scene_pictures.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"

namespace engine {

class Scheduler;
class PhysicsWorld2D;
class Camera;
class Log;
class ContentLibrary;
class ComponentRegistry;
class PreferenceStore;
class SystemCalls;
class Resources;
class Localization;
class SpriteCatalog;
class DrawStage;
class AnimatorSystem;
class AudioSystem;
class Painter;
class TraceChanges;
struct ObjectData;

struct EngineConfig {
    std::vector<std::string> tags;    // declared engine tags besides "Untagged" and "MainCamera"
    std::vector<std::string> layers;  // layer names by index; "Default" is 0 when absent
    Vec2 screen_size{1280, 720};
    std::uint64_t seed = 1;
    // Wall-clock time at engine time zero; headless runs fix it so traces repeat.
    std::optional<std::chrono::system_clock::time_point> wall_start;
};

// The one implementation of every floor's host interface.
class Engine final : public SceneHost,
                     public ContentHost,
                     public GraphicsHost,
                     public AudioHost,
                     public PhysicsHost,
                     public PlatformHost {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine running on this thread.
    static Engine& current();
    static Engine* current_or_null();

    // Subsystems.
    Clock& clock() { return clock_; }
    const Clock& clock() const override { return clock_; }
    InputState& input() override { return input_; }
    Trace& trace() override { return trace_; }
    // Stage times and allocations per frame; off until started (--stats).
    FrameStats& stats() { return stats_; }
    Scheduler& scheduler() { return *scheduler_; }
    PhysicsWorld2D& physics() override { return *physics_; }
    Log& log() override { return *log_; }
    ContentLibrary& content() override { return *content_; }
    ComponentRegistry& registry() override { return *registry_; }
    // Pictures; drawing (renderers, particles, trails, overlays); animator controllers; sound.
    SpriteCatalog& sprites() override { return *sprites_; }
    DrawStage& drawing() override { return *drawing_; }
    AnimatorSystem& animations() override { return *animations_; }
    AudioSystem& audio() override { return *audio_; }
    // Platform services; the backend or the program installs real ones, tests install fakes.
    PreferenceStore& preferences() override { return *preferences_; }
    SystemCalls& system() override { return *system_; }
    // Translated texts and their current language.
    Localization& localization() override { return *localization_; }
    void set_preferences(std::unique_ptr<PreferenceStore> store);
    void set_system(std::unique_ptr<SystemCalls> system);
    void set_resources(std::unique_ptr<Resources> resources);

    // Local date and time now: the wall-clock start plus engine time.
    std::chrono::system_clock::time_point wall_now() const override;

    // The backend says when the window is minimised or the page hidden (PlatformHost::hidden).
    void set_hidden(bool hidden) { hidden_ = hidden; }

    Vec2 screen_size() const override { return screen_size_; }
    void set_screen_size(Vec2 size) { screen_size_ = size; }
    // The enabled camera marked main in the active or persistent scene; null when none.
    Camera* main_camera() const override;

    // Scenes.
    Scene& active_scene() override { return *active_; }
    // Objects kept across loads live here.
    Scene& persistent_scene() override { return *persistent_; }
    // Starts an asynchronous load; the scene activates in a later frame (see engine/README.md).
    std::shared_ptr<SceneLoad> load_scene_async(const std::string& name) override;
    // Replaces the active scene at once (start-up, tests). Throws std::invalid_argument for an unknown scene.
    Scene& load_scene(const std::string& name);
    // Replaces the active scene with an empty one.
    Scene& reset_scene(const std::string& name);
    // A window backend's painter: a scene loaded asynchronously has its pictures rasterized through it
    // while its activation is held back, a share of a frame at a time, before its progress reaches 0.9.
    // Null (the default, and headless): nothing to ready, and progress reaches 0.9 a frame after the start.
    void set_picture_preparer(Painter* painter) { picture_preparer_ = painter; }
    void keep_across_loads(SceneObject& root_object) override;

    // Lookups.
    // Active object by name or path, active scene first, then the persistent one.
    SceneObject* find(std::string_view name_or_path) const override;
    // Active objects with an engine tag, in the stable order. Throws TagError when undeclared
    // (the message holds "Tag" and "is not defined").
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    // Every object, inactive ones included, hidden ones skipped: active scene, then persistent scene.
    void for_each_object(const std::function<void(SceneObject&)>& visit) const override;
    // Replaces the declared engine tags and layer names (the project file's lists).
    void declare_project(std::vector<std::string> tags, std::vector<std::string> layers);
    // -1 when the layer name is unknown.
    int layer_index(std::string_view name) const override;

    // Templates and copies. Scene-set fields are copied; runtime state starts fresh; creation hooks run.
    SceneObject& instantiate(std::string_view template_name, Vec3 position, Quat rotation = {},
                             Transform* parent = nullptr) override;
    // End-of-frame destruction.
    void destroy(SceneObject& object) override;
    void destroy(Component& component) override;
    // Destroys now, running disable and destroy hooks of the whole subtree.
    void destroy_now(SceneObject& object) override;

    // One whole frame (see the order in engine/README.md).
    void run_frame(Micros delta);
    // Fixed physics steps that the accumulated frame time calls for.
    int physics_steps_last_frame() const { return steps_last_frame_; }
    // Runs at the very end of every frame, after drawing's advance: where sampled poses are taken.
    void set_frame_end_hook(std::function<void()> hook) { frame_end_hook_ = std::move(hook); }

    // While a build pause is held, new components and activations run no hooks; wake() runs the
    // creation hooks of a finished tree (parents first), as loading and instantiation need.
    class BuildPause {
    public:
        explicit BuildPause(Engine& e) : engine_(&e) { ++e.build_depth_; }
        ~BuildPause() { --engine_->build_depth_; }
        BuildPause(const BuildPause&) = delete;
        BuildPause& operator=(const BuildPause&) = delete;

    private:
        Engine* engine_;
    };
    void wake(SceneObject& root);

private:
    class Books;

    // Host members nothing but the host interfaces calls (they document them); an Engine converts to
    // each interface, which is how tests reach them.
    Random& random() override { return random_; }
    Resources& resources() override { return *resources_; }
    bool hidden() const override { return hidden_; }
    [[nodiscard]] Subscription add_scene_loaded_listener(std::function<void(Scene&)> listener) override;
    bool tag_declared(std::string_view tag) const override;
    std::string_view registered_name(std::type_index type) const override;
    SceneObject* find_by_instance_id(int id) const override;
    std::string layer_name(int index) const override;
    SceneObject& clone(SceneObject& original, Vec3 position, Quat rotation = {},
                       Transform* parent = nullptr) override;
    bool building() const override { return build_depth_ > 0; }
    detail::SceneBookkeeping& bookkeeping() override;
    // Keeps one component, and `parts` of the same object, across loads without the rest of its object:
    // when its scene unloads they move to a new root object of the persistent scene (same name, pose,
    // tag and layer) and stay live. An object that holds nothing else moves whole at once.
    void keep_across_loads(Component& component, std::span<Component* const> parts = {}) override;
    void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const override;
    SceneObject& instantiate(const ObjectData& data, Vec3 position, Quat rotation = {},
                             Transform* parent = nullptr) override;
    void visit_tagged(std::string_view tag, void (*visit)(SceneObject&, void*), void* context) const override;

    // The scene code keeps the hook lists current through bookkeeping().
    void component_became_live(Component& c);
    void component_left_live(Component& c);
    void component_added(Component& c);
    // Objects with a tag other than "Untagged" are kept in the tag index while they exist.
    void remember_tagged(SceneObject& object);
    void forget_tagged(SceneObject& object);
    void leave_hook();
    void run_physics_steps();
    void run_first_frame_hooks();
    void run_frame_hooks();
    // Live components whose type uses one hook, in the order they became live.
    struct HookList {
        std::vector<Component*> components;
        int Component::*slot;
        bool Component::*unused;
        bool dirty = false;
    };
    void join_hook_list(HookList& hooks, Component& c);
    void leave_hook_list(HookList& hooks, Component& c);
    void compact_hook_list(HookList& hooks);
    void run_hook_list(HookList& hooks, void (Component::*hook)(), const char* name);
    void run_pending_destruction();
    void advance_scene_loads();
    void activate_scene(const std::string& name, std::unique_ptr<Scene> built = nullptr);
    // Builds a held-back load's scene and readies its pictures; true once everything is ready.
    bool prepare_load(SceneLoad& load);
    void destroy_object(SceneObject& object);
    void free_graveyard();
    void clear_scene(Scene& scene);
    // Moves the components kept across loads out of the active scene before it goes.
    void rescue_kept_components();
    void record_object(const char* op, const SceneObject& object);
    // Active up the whole chain, in the active or the persistent scene: what tag searches list.
    bool found_by_tag_search(const SceneObject& object) const;
    // Installs the trace's scene observer on both scenes while the trace is on, removes it otherwise.
    void observe_scenes(bool on);

    EngineConfig config_;
    Clock clock_;
    InputState input_;
    Random random_;
    Trace trace_;
    FrameStats stats_;
    std::unique_ptr<TraceChanges> trace_changes_;
    SceneObserver* scene_observer_ = nullptr;
    std::function<void()> frame_end_hook_;
    Vec2 screen_size_;
    bool hidden_ = false;
    std::chrono::system_clock::time_point wall_start_;
    std::unique_ptr<Log> log_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<PhysicsWorld2D> physics_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<SpriteCatalog> sprites_;
    std::unique_ptr<DrawStage> drawing_;
    std::unique_ptr<AnimatorSystem> animations_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<PreferenceStore> preferences_;
    std::unique_ptr<SystemCalls> system_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Localization> localization_;
    // Declared before the scenes: destroying their objects takes them out of it.
    std::map<std::string, std::vector<SceneObject*>, std::less<>> tagged_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    Painter* picture_preparer_ = nullptr;
    ListenerList<Scene&> scene_loaded_listeners_;
    // Components kept across loads without their object, each with its parts, the kept one first.
    std::vector<std::vector<Ref<Component>>> kept_components_;

    HookList frame_hooks_{{}, &Component::frame_slot_, &Component::frame_hook_unused_};
    HookList physics_hooks_{{}, &Component::physics_slot_, &Component::physics_hook_unused_};
    std::vector<Ref<Component>> start_queue_;
    std::vector<Ref<SceneObject>> destroy_queue_;
    std::vector<Ref<Component>> component_destroy_queue_;
    bool iterating_ = false;
    Micros physics_accumulator_ = 0;
    int steps_last_frame_ = 0;
    int build_depth_ = 0;
    int hook_depth_ = 0;
    // Objects already destroyed and detached, freed once no hook is running.
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<SceneObject>> burial_;  // being freed by free_graveyard()
    bool burying_ = false;
    std::vector<std::unique_ptr<Component>> pending_components_;
    std::unique_ptr<Books> books_;
    Engine* previous_ = nullptr;
    SceneHost* previous_host_ = nullptr;
    Scheduler* previous_scheduler_ = nullptr;
};

}  // namespace engine
