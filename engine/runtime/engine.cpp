/*
 * Owns the game's subsystems and two scenes, one replaced on a scene load and one that outlives
 * loads, and moves them forward a frame at a time. run_frame advances the clock and the scene
 * loads, then runs physics steps, first-frame hooks, frame hooks and resumed tasks, then queued
 * destruction, animation and drawing. The scene classes report back through Books, which feeds the
 * tag index, the hook lists and the count of running hooks. New objects are built while hooks are
 * paused and woken afterwards, so creation hooks meet a finished tree. Destroyed objects are
 * detached at once, but while hook_depth_ is above zero their memory waits in graveyard_.
 */
#include "engine/runtime/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/async/scheduler.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/content/builder.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_library.h"
#include "engine/content/object_data.h"
#include "engine/graphics/animator_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/draw_stage.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/sprite_catalog.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/localization.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/resources.h"
#include "engine/platform/system_calls.h"
#include "engine/runtime/trace_changes.h"
#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/detail/scene_bookkeeping.h"

namespace engine {

namespace {
// Engines on a thread nest like a stack: the constructor saves the one before it and the
// destructor puts it back, so they must be destroyed in the reverse order of their making.
thread_local Engine* current_engine = nullptr;
// A frame longer than this runs at most this many physics steps; the rest of the time is dropped.
constexpr int max_steps_per_frame = 8;
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      trace_(clock_),
      screen_size_(config_.screen_size),
      wall_start_(config_.wall_start.value_or(std::chrono::system_clock::now())) {
    previous_ = current_engine;
    current_engine = this;
    previous_host_ = detail::install_host(this);
    books_ = std::make_unique<Books>(*this);
    // The layer list is kept non-empty, so index 0 names a layer even in a project that declares
    // none; declare_project keeps the same rule.
    if (config_.layers.empty()) config_.layers.push_back("Default");
    log_ = std::make_unique<Log>();
    scheduler_ = std::make_unique<Scheduler>(clock_);
    previous_scheduler_ = Scheduler::install(scheduler_.get());
    // An exception that escapes a task ends up in the log instead of stopping the frame.
    // Rethrowing is the way to get from an exception_ptr back to a typed exception with a message.
    scheduler_->set_error_handler([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            log_->exception(ex, "task");
        } catch (...) {
            log_->write(LogLevel::Exception, "unknown exception", "task");
        }
    });
    content_ = std::make_unique<ContentLibrary>();
    physics_ = std::make_unique<PhysicsWorld2D>(*this);
    registry_ = std::make_unique<ComponentRegistry>();
    sprites_ = std::make_unique<SpriteCatalog>();
    drawing_ = std::make_unique<DrawStage>(*content_);
    animations_ = std::make_unique<AnimatorSystem>(*this, *content_);
    audio_ = std::make_unique<AudioSystem>(*this, *content_);
    preferences_ = std::make_unique<MemoryPreferenceStore>();
    system_ = std::make_unique<RecordingSystemCalls>();
    resources_ = std::make_unique<FolderResources>(std::vector<std::filesystem::path>{});
    localization_ = std::make_unique<Localization>();
    active_ = std::make_unique<Scene>(*this, "");
    persistent_ = std::make_unique<Scene>(*this, "DontUnload");
    trace_changes_ = std::make_unique<TraceChanges>(*this);
    // Set after trace_changes_ and both scenes exist, because observe_scenes uses the three of
    // them as soon as tracing is switched.
    trace_.set_enabled_listener([this](bool on) { observe_scenes(on); });
}

// The order matters. Destroy hooks may use any subsystem, so both scenes are emptied first;
// waiting tasks are cancelled before the scenes they may refer to go, and the scenes go before the
// systems their components used. The scheduler, host and current engine of the outer engine come
// back last, so Engine::current() still answers with this one during the teardown.
Engine::~Engine() {
    // Shutting down is not part of the run's record.
    trace_ = Trace(clock_);
    // The scenes hold a plain pointer to the observer; clearing it keeps the destruction below
    // from being reported as changes.
    observe_scenes(false);
    // Run every destroy hook while all subsystems still exist, then drop waiting tasks.
    clear_scene(*active_);
    clear_scene(*persistent_);
    free_graveyard();
    scheduler_->cancel_all();
    active_.reset();
    persistent_.reset();
    loads_.clear();
    audio_.reset();
    animations_.reset();
    drawing_.reset();
    physics_.reset();
    Scheduler::install(previous_scheduler_);
    detail::install_host(previous_host_);
    current_engine = previous_;
}

SceneLoad::SceneLoad() = default;
SceneLoad::~SceneLoad() = default;

// Throws when there is no engine, so callers get a usable reference; code that can also run
// without one asks current_or_null().
Engine& Engine::current() {
    if (!current_engine) throw std::logic_error("no engine is running on this thread");
    return *current_engine;
}

Engine* Engine::current_or_null() { return current_engine; }

// Each of these three setters destroys the object it replaces, so a reference taken from the
// engine earlier must not be used afterwards.
void Engine::set_preferences(std::unique_ptr<PreferenceStore> store) { preferences_ = std::move(store); }
void Engine::set_system(std::unique_ptr<SystemCalls> system) { system_ = std::move(system); }
void Engine::set_resources(std::unique_ptr<Resources> resources) { resources_ = std::move(resources); }

// Wall time follows the game clock, not the machine's: with a start of 12:00:00 and clock_.now()
// at 1,500,000 this gives 12:00:01.5. A run with a fixed wall_start therefore sees the same times
// whatever its real speed.
std::chrono::system_clock::time_point Engine::wall_now() const {
    return wall_start_ + std::chrono::microseconds(clock_.now());
}

std::string_view Engine::registered_name(std::type_index type) const { return registry_->name_of(type); }

// The choice is kept in scene_observer_ so that scenes made later get the same observer as the two
// that exist now.
void Engine::observe_scenes(bool on) {
    scene_observer_ = on ? trace_changes_.get() : nullptr;
    active_->set_observer(scene_observer_);
    persistent_->set_observer(scene_observer_);
}

Camera* Engine::main_camera() const { return drawing_->main_camera(); }

// The scene floor's view of the engine's hook lists.
class Engine::Books final : public detail::SceneBookkeeping {
public:
    explicit Books(Engine& engine) : engine_(engine) {}
    void component_added(Component& c) override { engine_.component_added(c); }
    void component_became_live(Component& c) override { engine_.component_became_live(c); }
    void component_left_live(Component& c) override { engine_.component_left_live(c); }
    void object_tagged(SceneObject& object) override { engine_.remember_tagged(object); }
    void object_untagged(SceneObject& object) override { engine_.forget_tagged(object); }
    // hook_depth_ counts the hooks now on the call stack. While it is above zero, destroy_object
    // buries objects instead of freeing them, since a caller further up may still be running
    // inside one.
    void enter_hook() override { ++engine_.hook_depth_; }
    void leave_hook() override { engine_.leave_hook(); }

private:
    Engine& engine_;
};

detail::SceneBookkeeping& Engine::bookkeeping() { return *books_; }

// ---- scenes ----

void Engine::clear_scene(Scene& scene) {
    while (!scene.roots_.empty()) destroy_object(*scene.roots_.back());
}

// Gives an empty active scene with this name: nothing is built from the content, and the
// scene-loaded listeners are not told. Kept components are rescued first, because clearing the
// scene would destroy them with their objects.
Scene& Engine::reset_scene(const std::string& name) {
    rescue_kept_components();
    clear_scene(*active_);
    free_graveyard();
    active_ = std::make_unique<Scene>(*this, name);
    active_->set_observer(scene_observer_);
    return *active_;
}

Scene& Engine::load_scene(const std::string& name) {
    const SceneData* data = content_->scene(name);
    // Checked before anything is torn down, so an unknown name leaves the present scene as it was.
    if (!data) throw std::invalid_argument("Scene '" + name + "' is not in the content");
    if (trace_.enabled()) trace_.record("scene", {{"name", name}, {"phase", "load-start"}});
    activate_scene(name);
    return *active_;
}

// Replaces the active scene at once, with `built` when an asynchronous load has one ready,
// otherwise by building from the content, in which case the name must be there. The old scene's
// kept components are rescued and its objects destroyed before the new scene takes its place.
void Engine::activate_scene(const std::string& name, std::unique_ptr<Scene> built) {
    rescue_kept_components();
    clear_scene(*active_);
    free_graveyard();
    if (built) {
        active_ = std::move(built);
        // Tracing may have been switched since this scene was built, so the observer is set anew.
        active_->set_observer(scene_observer_);
    } else {
        const SceneData* data = content_->scene(name);
        active_ = std::make_unique<Scene>(*this, name);
        active_->set_observer(scene_observer_);
        // While the pause lasts, component_added and wake do nothing, so no hook sees a half-built
        // scene; the loop below then wakes the roots.
        BuildPause pause(*this);
        build_scene(*this, *data, *active_);
    }
    // Wake roots in order; a root's hooks may add more roots, which wake as they are made.
    std::size_t count = active_->roots_.size();
    // Held as Refs because one root's hooks may destroy a root that has not been woken yet; its
    // Ref then reads as empty and is passed over.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(count);
    for (std::size_t i = 0; i < count; ++i) roots.emplace_back(*active_->roots_[i]);
    for (auto& r : roots)
        if (r) wake(*r);
    // Recorded and announced after the roots are woken, so listeners find components already
    // created. Their on_first_frame has not run yet; that comes with run_first_frame_hooks.
    if (trace_.enabled()) trace_.record("scene", {{"name", name}, {"phase", "activated"}});
    scene_loaded_listeners_.notify(*active_);
}

// Only registers the load; advance_scene_loads does the work in later frames. Unlike load_scene,
// an unknown name does not throw: the caller gets a load that is already done, with failed_ set
// and progress 1, so a loop waiting for the end still ends.
std::shared_ptr<SceneLoad> Engine::load_scene_async(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    if (trace_.enabled()) trace_.record("scene", {{"name", name}, {"phase", "load-start"}});
    if (!content_->scene(name)) {
        log_->error("Scene '" + name + "' is not in the content");
        load->failed_ = true;
        load->done_ = true;
        load->progress_ = 1;
        return load;
    }
    loads_.push_back(load);
    return load;
}

// Below 0.9 a load is still being prepared; at 0.9 it is ready and waits for allow_; at 1 it is
// being activated. A load that reaches 0.9 in this call is activated in a later frame at the
// earliest, because of the `continue`.
void Engine::advance_scene_loads() {
    if (loads_.empty()) return;
    // Loads finish in the order they were started; one activation per frame.
    for (std::size_t i = 0; i < loads_.size(); ++i) {
        // This copy of the shared pointer keeps the load alive after it is erased from loads_
        // below.
        auto load = loads_[i];
        if (load->progress_ < 0.9f) {
            if (prepare_load(*load)) load->progress_ = 0.9f;
            continue;
        }
        // A load held back stays at 0.9 and does not stop the loads behind it.
        if (!load->allow_) continue;
        // Removed before activation, because hooks run by activate_scene may start further loads
        // and so change loads_.
        loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
        load->progress_ = 1;
        activate_scene(load->name_, std::move(load->built_));
        load->pictures_.clear();
        // Set after activation, so whoever waits for done_ finds the new scene in place and awake.
        load->done_ = true;
        return;
    }
}

// Returns true when the load is ready to activate. The first call builds the scene and lists its
// pictures; that call and later ones prepare the pictures until a time share is used up, with
// prepared_ marking where to go on. Without a picture preparer the building call is enough.
bool Engine::prepare_load(SceneLoad& load) {
    if (!load.built_) {
        // Built now, so the frame that activates it only wakes it.
        const SceneData* data = content_->scene(load.name_);
        if (!data) return true;
        load.built_ = std::make_unique<Scene>(*this, load.name_);
        load.built_->set_observer(scene_observer_);
        {
            BuildPause pause(*this);
            build_scene(*this, *data, *load.built_);
        }
        if (picture_preparer_) {
            plan_scene_pictures(*load.built_, load.pictures_);
            // Then what it can show later (copies of templates, the hunt, effects), so none is first
            // rasterized in the middle of play.
            plan_reachable_pictures(*load.built_, *data, *content_, *sprites_, load.pictures_);
        }
    }
    if (!picture_preparer_) return true;
    // A share of the frame at a time, so the spinner keeps turning while the pictures are made.
    constexpr auto share = std::chrono::milliseconds(8);
    const auto until = std::chrono::steady_clock::now() + share;
    // The time is checked after a picture is made, so a call prepares at least one even if it
    // takes longer than the share, and the load cannot stall.
    while (load.prepared_ < load.pictures_.size()) {
        const PlannedPicture& picture = load.pictures_[load.prepared_++];
        picture_preparer_->prepare_sprite(*picture.sprite, picture.corners);
        if (std::chrono::steady_clock::now() >= until) break;
    }
    const std::size_t total = load.pictures_.size();
    if (load.prepared_ < total) {
        // With 30 of 120 pictures made this is 0.9 * 30 / 120 = 0.225. It stays below 0.9 while
        // pictures remain, which is what makes advance_scene_loads call again.
        load.progress_ = 0.9f * static_cast<float>(load.prepared_) / static_cast<float>(total);
        return false;
    }
    return true;
}

Subscription Engine::add_scene_loaded_listener(std::function<void(Scene&)> listener) {
    return scene_loaded_listeners_.add(std::move(listener));
}

// Moves the object, with what is below it, into the persistent scene. A scene hands over ownership
// of its roots, so a child is first detached from its parent; one that is already a persistent
// root is left alone.
void Engine::keep_across_loads(SceneObject& object) {
    if (&object.scene() == persistent_.get() && !object.parent()) return;
    if (object.parent()) object.transform().set_parent(nullptr);
    auto held = object.scene_->take_root(object);
    if (held) persistent_->adopt_root(std::move(held));
}

// Keeps `component` and those of `parts` that sit on the same object. If they are its only living
// components and it has no children, the whole object moves now; otherwise the group is noted for
// rescue_kept_components. With one part named on an object of three components, 3 differs from 2,
// so the move waits.
void Engine::keep_across_loads(Component& component, std::span<Component* const> parts) {
    SceneObject& object = component.object();
    if (&object.scene() == persistent_.get()) return;
    std::vector<Ref<Component>> group{Ref<Component>(component)};
    for (Component* part : parts)
        if (part && part != &component && &part->object() == &object) group.emplace_back(*part);
    std::size_t others = 0;
    for (const auto& c : object.components_)
        if (!c->destroyed_) ++others;
    // Nothing else on it: the object is the component's own and goes as it is.
    if (others == group.size() && object.children_.empty()) {
        keep_across_loads(object);
        return;
    }
    // Moving now would pull components out from under a creation walk; the scene's end is soon enough.
    for (const auto& kept : kept_components_)
        if (kept.front().get() == &component) return;
    kept_components_.push_back(std::move(group));
}

// Must run before the active scene is cleared. A group whose first component is dead or already
// persistent is dropped, and one in a scene still being loaded stays for later. For the rest, a
// new persistent object takes over the components, while the old object remains to be destroyed
// with its scene.
void Engine::rescue_kept_components() {
    std::vector<std::vector<Ref<Component>>> staying;
    for (auto& group : kept_components_) {
        Component* first = group.front().get();
        if (!first || first->destroyed_ || &first->object().scene() == persistent_.get()) continue;
        SceneObject& from = first->object();
        if (&from.scene() != active_.get()) {
            staying.push_back(std::move(group));
            continue;
        }
        SceneObject& to = persistent_->create_object(from.name());
        to.tag_ = from.tag_;
        to.layer_ = from.layer_;
        // The new object has no parent, so what the old parents contributed is folded into its own
        // values: activity from the whole hierarchy here, and world scale as local scale below.
        to.active_self_ = from.active_in_hierarchy();
        to.transform().set_position(from.transform().position());
        to.transform().set_rotation(from.transform().rotation());
        to.transform().set_local_scale(from.transform().world_scale());
        for (const Ref<Component>& kept : group) {
            Component* c = kept.get();
            if (!c || c->destroyed_ || &c->object() != &from) continue;
            auto& list = from.components_;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    // The list holds pointers, so the component keeps its address; the hook lists
                    // that point at it remain valid and it carries on without being taken down and
                    // brought up again.
                    c->object_ = &to;
                    to.components_.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
        }
    }
    kept_components_ = std::move(staying);
}

// ---- lookups ----

SceneObject* Engine::find(std::string_view name_or_path) const {
    if (auto* o = active_->find(name_or_path)) return o;
    return persistent_->find(name_or_path);
}

bool Engine::tag_declared(std::string_view tag) const {
    if (tag == "Untagged" || tag == "MainCamera") return true;
    return std::find(config_.tags.begin(), config_.tags.end(), tag) != config_.tags.end();
}

// Replaces both lists whole. A layer's index is its position in the list, so a different order
// gives the names new numbers.
void Engine::declare_project(std::vector<std::string> tags, std::vector<std::string> layers) {
    config_.tags = std::move(tags);
    config_.layers = std::move(layers);
    if (config_.layers.empty()) config_.layers.push_back("Default");
}

namespace {

// Objects from the root down to `object`; of a chain deeper than `capacity`, the part from the root.
int chain_of(const SceneObject& object, const SceneObject** chain, int capacity) {
    // The chain is gathered from the object upwards and reversed at the end. When it is full, the
    // entry nearest the object is dropped to make room: for root A, then B, C and object D with
    // capacity 3, D C B becomes C B A, and the result is A B C.
    int n = 0;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (n < capacity)
            chain[n++] = o;
        else {
            for (int i = 0; i + 1 < capacity; ++i) chain[i] = chain[i + 1];
            chain[capacity - 1] = o;
        }
    }
    std::reverse(chain, chain + n);
    return n;
}

// An absent object gets the list's size, which places it after those present.
template <class List>
std::size_t position_in(const List& list, const SceneObject* object) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object) return i;
    return list.size();
}

}  // namespace

// An object counts when it is in the active or persistent scene, not one still being loaded, and
// neither it nor a parent above it is switched off.
bool Engine::found_by_tag_search(const SceneObject& object) const {
    if (&object.scene() != active_.get() && &object.scene() != persistent_.get()) return false;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (!o->active_self()) return false;
    return true;
}

void Engine::remember_tagged(SceneObject& object) { tagged_[object.tag()].push_back(&object); }

// Looks under the tag the object has now, so a change of tag must call this before the new tag is
// set and remember_tagged after it. The index holds plain pointers, so an object must also be
// forgotten before it is freed.
void Engine::forget_tagged(SceneObject& object) {
    auto it = tagged_.find(object.tag());
    if (it != tagged_.end()) std::erase(it->second, &object);
}

std::vector<SceneObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    find_all_with_tag(tag, out);
    return out;
}

void Engine::find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const {
    // Emptied before the tag is checked, so `out` holds no old results even when this throws.
    out.clear();
    if (!tag_declared(tag)) throw TagError("Tag: " + std::string(tag) + " is not defined.");
    if (tag == "Untagged") {
        // Not indexed: most objects carry it.
        auto visit = [&](auto& self, SceneObject& o) -> void {
            // Leaving here skips the children as well, which matches found_by_tag_search: an
            // inactive parent hides what is below it.
            if (!o.active_self()) return;
            if (o.tag() == tag) out.push_back(&o);
            for (auto& c : o.children()) self(self, *c);
        };
        for (auto& r : active_->roots()) visit(visit, *r);
        for (auto& r : persistent_->roots()) visit(visit, *r);
        return;
    }
    for_each_with_tag(tag, [&](SceneObject& o) { out.push_back(&o); });
    // The index keeps tagging order; searches answer in the stable engine order.
    constexpr int deepest = 64;
    // Puts the active scene before the persistent one, then compares by position at the first
    // level where the two chains part. For A/X and A/Y/Z the chains share A and differ at index 1,
    // so the order of X and Y among A's children decides.
    std::sort(out.begin(), out.end(), [&](const SceneObject* a, const SceneObject* b) {
        const SceneObject* chain_a[deepest];
        const SceneObject* chain_b[deepest];
        const int na = chain_of(*a, chain_a, deepest);
        const int nb = chain_of(*b, chain_b, deepest);
        if (chain_a[0] != chain_b[0]) {
            const bool a_active = &a->scene() == active_.get();
            const bool b_active = &b->scene() == active_.get();
            if (a_active != b_active) return a_active;
            const auto& roots = a->scene().roots();
            return position_in(roots, chain_a[0]) < position_in(roots, chain_b[0]);
        }
        for (int i = 1; i < na && i < nb; ++i) {
            if (chain_a[i] == chain_b[i]) continue;
            const auto& siblings = chain_a[i - 1]->children();
            return position_in(siblings, chain_a[i]) < position_in(siblings, chain_b[i]);
        }
        return na < nb;  // an object comes before the objects below it
    });
}

void Engine::visit_tagged(std::string_view tag, void (*visit)(SceneObject&, void*), void* context) const {
    if (!tag_declared(tag)) throw TagError("Tag: " + std::string(tag) + " is not defined.");
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return;
    const std::vector<SceneObject*>& objects = it->second;
    // Walked by index with the size read again each time, because a visit may give the tag to more
    // objects and so make the vector grow.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (found_by_tag_search(*objects[i])) visit(*objects[i], context);
    }
}

void Engine::for_each_object(const std::function<void(SceneObject&)>& visit) const {
    auto walk = [&](auto& self, SceneObject& o) -> void {
        // A hidden object takes its whole subtree out of the walk. Inactive objects are visited,
        // unlike in the tag searches.
        if (o.hidden()) return;
        visit(o);
        for (std::size_t i = 0; i < o.children().size(); ++i) self(self, *o.children()[i]);
    };
    for (std::size_t i = 0; i < active_->roots().size(); ++i) walk(walk, *active_->roots()[i]);
    for (std::size_t i = 0; i < persistent_->roots().size(); ++i) walk(walk, *persistent_->roots()[i]);
}

SceneObject* Engine::find_by_instance_id(int id) const {
    SceneObject* found = nullptr;
    auto visit = [&](SceneObject& o) {
        // The id compared is the transform's. The visit cannot stop the walk, so the test on
        // `found` keeps the first match.
        if (!found && o.transform().instance_id() == id) found = &o;
    };
    active_->walk(visit);
    if (!found) persistent_->walk(visit);
    return found;
}

int Engine::layer_index(std::string_view name) const {
    for (std::size_t i = 0; i < config_.layers.size(); ++i)
        if (config_.layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Engine::layer_name(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= config_.layers.size()) return {};
    return config_.layers[static_cast<std::size_t>(index)];
}

// ---- templates and copies ----

SceneObject& Engine::instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                                 Transform* parent) {
    const ObjectData* data = content_->find_template(template_name);
    if (!data)
        throw std::invalid_argument("Template '" + std::string(template_name) + "' is not in the content");
    return instantiate(*data, position, rotation, parent);
}

// The object goes into the parent's scene, or the active one without a parent. It is placed before
// it is woken, so its creation hooks see their final position and rotation. If another build is
// under way, wake does nothing here and the hooks wait for that build's own waking.
SceneObject& Engine::instantiate(const ObjectData& data, Vec3 position, Quat rotation, Transform* parent) {
    SceneObject* made = nullptr;
    {
        BuildPause pause(*this);
        Scene& scene = parent ? parent->object().scene() : *active_;
        made = &build_object(*this, data, scene, parent);
        made->transform().set_position(position);
        made->transform().set_rotation(rotation);
    }
    // Recorded before waking, so whatever the creation hooks record comes after the object's own
    // entry.
    record_object("create", *made);
    Ref<SceneObject> keep(*made);
    wake(*made);
    // A hook may destroy the object during wake; the Ref shows that, and throwing avoids returning
    // a reference to an object that is gone.
    if (!keep) throw std::runtime_error("an object destroyed itself while it was being created");
    return *made;
}

// Goes through a snapshot and the template path, so the copy is built and woken like a fresh
// object and the original is only read.
SceneObject& Engine::clone(SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    ObjectData data = snapshot_object(original);
    return instantiate(data, position, rotation, parent);
}

void Engine::wake(SceneObject& root) {
    if (building()) return;
    if (root.active_in_hierarchy()) Lifecycle::active_changed(root, true);
}

void Engine::record_object(const char* op, const SceneObject& object) {
    if (trace_.enabled()) trace_.record("object", {{"op", op}, {"path", object.path()}});
}

// Only queues the object; run_pending_destruction destroys it later in the frame, so it can still
// be used until then. The pending flag keeps a second call from queueing it twice.
void Engine::destroy(SceneObject& object) {
    if (object.destroy_pending_ || !object.alive()) return;
    object.destroy_pending_ = true;
    destroy_queue_.emplace_back(object);
}

// There is no pending flag for components: one may be queued twice, and the second entry is passed
// over because destroyed_ is set by then.
void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    component_destroy_queue_.emplace_back(component);
}

void Engine::destroy_now(SceneObject& object) {
    if (!object.alive() || object.destroying_) return;
    destroy_object(object);
}

// Tears down, detaches and then frees, in that order: the hooks run while the object is still in
// its tree, and the path is recorded before it loses its parent.
void Engine::destroy_object(SceneObject& object) {
    record_object("destroy", object);
    Ref<SceneObject> keep(object);
    // Objects the destroy hooks destroy in turn are freed after this walk, not during it.
    ++hook_depth_;
    Lifecycle::tear_down(object);
    --hook_depth_;
    // Detach at once so the object reads as absent; free it when no hook is running.
    std::unique_ptr<SceneObject> held;
    if (SceneObject* p = object.parent_) {
        auto& siblings = p->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &object) {
                held = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        held = object.scene_->take_root(object);
    }
    if (!held) return;
    // Some hook further up the stack is still running and may belong to this very object, so its
    // memory is kept until the outermost hook leaves.
    if (hook_depth_ > 0) {
        graveyard_.push_back(std::move(held));
        return;
    }
    held.reset();
    if (!iterating_) free_graveyard();
}

void Engine::free_graveyard() {
    // The outer call frees what destructors bury meanwhile.
    if (burying_) return;
    burying_ = true;
    while (!graveyard_.empty()) {
        // Swapped, not moved, so both lists keep their storage: objects die every few frames in play.
        burial_.swap(graveyard_);
        burial_.clear();
    }
    burying_ = false;
}

void Engine::leave_hook() {
    if (--hook_depth_ == 0 && !graveyard_.empty() && !iterating_) free_graveyard();
}

// ---- hook lists ----

void Engine::component_added(Component& c) {
    // A component added during a build is brought up by the waking that follows it. One that is
    // disabled, or on an inactive object, is left alone here.
    if (building()) return;
    if (c.object().active_in_hierarchy() && c.enabled()) Lifecycle::bring_up(c);
}

void Engine::component_became_live(Component& c) {
    join_hook_list(frame_hooks_, c);
    join_hook_list(physics_hooks_, c);
    // A component switched off and on again before its first frame is already in the queue, and
    // one that has started is not queued again, so on_first_frame runs once at most.
    if (!c.started_ && !c.start_queued_) {
        c.start_queued_ = true;
        start_queue_.emplace_back(c);
    }
}

void Engine::component_left_live(Component& c) {
    leave_hook_list(frame_hooks_, c);
    leave_hook_list(physics_hooks_, c);
}

// `slot` and `unused` are member pointers, so the same code serves both the frame and the physics
// list. The slot stores the component's index, which lets it leave without a search; a component
// must have left before it joins again.
void Engine::join_hook_list(HookList& hooks, Component& c) {
    if (c.*hooks.unused) return;
    c.*hooks.slot = static_cast<int>(hooks.components.size());
    hooks.components.push_back(&c);
}

void Engine::leave_hook_list(HookList& hooks, Component& c) {
    int& slot = c.*hooks.slot;
    if (slot < 0) return;
    // The place is emptied, not erased, so the indices of a walk in progress and the slots of the
    // other components still hold. compact_hook_list closes the gaps later.
    hooks.components[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    hooks.dirty = true;
}

// Closes the gaps while keeping the order: A, empty, C becomes A, C, and C's slot goes from 2 to
// 1. Skipped during a walk, which relies on fixed indices.
void Engine::compact_hook_list(HookList& hooks) {
    if (!hooks.dirty || iterating_) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < hooks.components.size(); ++i) {
        Component* c = hooks.components[i];
        if (!c) continue;
        c->*hooks.slot = static_cast<int>(out);
        hooks.components[out++] = c;
    }
    hooks.components.resize(out);
    hooks.dirty = false;
}

// ---- the frame ----

void Engine::run_frame(Micros delta) {
    StageLaps laps(stats_);
    clock_.begin_frame(delta);
    // Messages that worker threads logged reach the listeners here, on the main thread.
    log_->deliver_pending();
    // Comes before the hooks, so components of a scene activated now get on_first_frame in this
    // same frame.
    advance_scene_loads();
    laps.lap(FrameStage::Logic);
    run_physics_steps();
    laps.lap(FrameStage::Physics);
    run_first_frame_hooks();
    run_frame_hooks();
    // Resumed tasks count as hooks: an object they destroy stays in memory until the frame ends.
    ++hook_depth_;
    scheduler_->run_timers();
    scheduler_->run_frame_waiters();
    leave_hook();
    // Comes before animation and drawing, so objects destroyed during this frame's logic are gone
    // by the time those stages run.
    run_pending_destruction();
    laps.lap(FrameStage::Logic);
    animations_->advance(delta);
    laps.lap(FrameStage::Animation);
    drawing_->advance(delta);
    laps.lap(FrameStage::Drawing);
    compact_hook_list(frame_hooks_);
    compact_hook_list(physics_hooks_);
    free_graveyard();
    laps.lap(FrameStage::Logic);
    if (frame_end_hook_) frame_end_hook_();
}

// Turns frames of varying length into steps of fixed length and carries the rest over. With a step
// of 20,000, say, a frame of 50,000 gives two steps and leaves 10,000 for the next frame.
void Engine::run_physics_steps() {
    physics_accumulator_ += clock_.frame_delta();
    steps_last_frame_ = 0;
    while (physics_accumulator_ >= Clock::physics_step) {
        physics_accumulator_ -= Clock::physics_step;
        // Reached when a ninth step would be due. Dropping the backlog keeps a slow frame from
        // causing even more work in the next one.
        if (steps_last_frame_ == max_steps_per_frame) {
            physics_accumulator_ = 0;
            break;
        }
        ++steps_last_frame_;
        clock_.advance_physics();
        // Runs before the world moves, so what these hooks change counts in the step that follows;
        // tasks waiting for a physics step resume after it.
        run_hook_list(physics_hooks_, &Component::on_physics_step, "on_physics_step");
        ++hook_depth_;
        physics_->step();
        scheduler_->run_physics_step_waiters();
        leave_hook();
    }
}

void Engine::run_first_frame_hooks() {
    // Components that become live during this pass start in it too.
    for (std::size_t i = 0; i < start_queue_.size(); ++i) {
        Component* c = start_queue_[i].get();
        if (!c) continue;
        // Cleared before the checks, so a component that is not live now can be queued again when
        // it becomes live.
        c->start_queued_ = false;
        if (c->started_ || !c->live_) continue;
        // Set before the call, so a hook that throws is not tried again and the component still
        // goes on to its frame hooks.
        c->started_ = true;
        Lifecycle::guarded(*c, "on_first_frame", [c] { c->on_first_frame(); });
    }
    start_queue_.clear();
}

void Engine::run_frame_hooks() { run_hook_list(frame_hooks_, &Component::on_frame, "on_frame"); }

void Engine::run_hook_list(HookList& hooks, void (Component::*hook)(), const char* name) {
    // The hot loop of every frame: one hook scope for the whole list, not one per component.
    iterating_ = true;
    ++hook_depth_;
    // Components that become live during the walk wait for the next one.
    std::size_t n = hooks.components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = hooks.components[i];
        // An empty place belongs to a component that left. One that has not started is skipped, so
        // on_frame and on_physics_step do not come before on_first_frame.
        if (!c || !c->started_) continue;
        try {
            (c->*hook)();
        } catch (...) {
            // A failing hook is reported and the walk goes on; the component stays in the list and
            // is called again next time.
            Lifecycle::report(*c, name, std::current_exception());
            continue;
        }
        // The default hook ran: the type has nothing to do here, now or later.
        if (c->*hooks.unused) leave_hook_list(hooks, *c);
    }
    // iterating_ is still true here, so leaving does not empty the graveyard; a later leave_hook
    // or the end of the frame does.
    leave_hook();
    iterating_ = false;
}

// Both queues are walked by index, so what a hook adds to the queue being walked is handled in the
// same pass. Components go first; one queued while the objects are being destroyed waits for the
// next frame.
void Engine::run_pending_destruction() {
    for (std::size_t i = 0; i < component_destroy_queue_.size(); ++i) {
        Component* c = component_destroy_queue_[i].get();
        if (!c || c->destroyed_) continue;
        Lifecycle::take_down(*c);
        c->destroyed_ = true;
        // A component that was not created gets no on_destroyed, which keeps the two hooks in
        // pairs.
        if (c->created_) Lifecycle::guarded(*c, "on_destroyed", [c] { c->on_destroyed(); });
        c->mark_dead();
        SceneObject& o = c->object();
        auto& list = o.components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                // Keep the memory until the frame ends, in case a hook above still holds it.
                auto held = std::move(*it);
                list.erase(it);
                pending_components_.push_back(std::move(held));
                break;
            }
    }
    component_destroy_queue_.clear();
    for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
        SceneObject* o = destroy_queue_[i].get();
        if (o) destroy_object(*o);
    }
    destroy_queue_.clear();
    pending_components_.clear();
}

}  // namespace engine

namespace engine {

// Every host in a running program is an Engine; code above this floor may use the whole of it.
Engine& Scene::engine() const { return static_cast<Engine&>(*host_); }
Engine& SceneObject::engine() const { return scene().engine(); }
Engine& Component::engine() const { return object().engine(); }

}  // namespace engine
