#pragma once
// What reading and writing component fields need beyond the JSON value itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/block_pool.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Names of an enum's values, kept as integers so one table serves any enum type.
struct EnumTable {
    std::vector<std::pair<std::string, std::int64_t>> entries;
};

// A reference read from content. It waits until the whole tree it may point into exists.
struct PendingReference {
    std::string target;  // the path as written
    std::string file;    // where it was written, for warnings
    std::string json_path;
    std::string field;      // "Camera.target"
    std::string wanted;     // component type wanted on the target; empty for the object itself
    Ref<SceneObject> base;  // root that relative paths start from; empty: the scene's roots
    Ref<Component> holder;  // the component receiving the value; gone means nothing to do
    // Stores the found object; false when it lacks the wanted component.
    std::function<bool(SceneObject&)> assign;
};

// Work deferred until a tree's references are resolved.
class Finisher {
public:
    virtual ~Finisher() = default;
    virtual void run() = 0;
};

namespace detail {
template <class F>
class FinisherOf final : public Finisher {
public:
    explicit FinisherOf(F run) : run_(std::move(run)) {}
    void run() override { run_(); }

private:
    F run_;
};
}  // namespace detail

// Collects what field reading defers while a tree is being built. Its lists and deferred work come from
// the block pool: copies built during play defer references (a joint's body) without going to the heap.
class FieldReader {
public:
    template <class T>
    using List = std::vector<T, detail::RecyclingAllocator<T>>;

    // Relative paths of references read from now on start at `base` (null: the scene's roots).
    void set_base(SceneObject* base) { base_ = base; }
    SceneObject* base() const { return base_.get(); }

    void defer(PendingReference reference) { references_.push_back(std::move(reference)); }
    // Runs once every deferred reference has been resolved (setters of properties holding references).
    template <class F>
    void after_references(F run) {
        using Held = detail::FinisherOf<F>;
        finishers_.push_back(std::allocate_shared<Held>(detail::RecyclingAllocator<Held>{}, std::move(run)));
    }

    List<PendingReference> take_references() { return std::exchange(references_, {}); }
    List<std::shared_ptr<Finisher>> take_finishers() { return std::exchange(finishers_, {}); }

private:
    Ref<SceneObject> base_;
    List<PendingReference> references_;
    List<std::shared_ptr<Finisher>> finishers_;
};

// Where one value is being read: the reader, the component receiving it and the value's place. The
// place is kept in pieces and only spelled out for a message, so reading a field allocates nothing.
struct ReadScope {
    FieldReader& reader;
    Component& holder;
    std::string_view file;
    std::string_view fields_path;      // of the component's fields object
    std::string_view type_name;        // "Camera"
    std::string_view key;              // "halfHeight"
    const EnumTable* names = nullptr;  // for enum values
    const ReadScope* array = nullptr;  // the array value this is an element of
    std::size_t index = 0;             // its place in that array

    // "/objects/0/components/1/fields/halfHeight/0"
    std::string json_path() const;
    // "Camera.halfHeight"
    std::string field() const;
    [[noreturn]] void fail(const std::string& problem) const;
    // The scope of an element of an array value; it refers to this one, so it must not outlive it.
    ReadScope element(std::size_t index) const;
};

// Writes references back as paths, relative inside the tree being copied so copies point to
// their own parts: "." for the root, "Body/Eye" below it, "/Canvas/Options" for anything outside.
class FieldWriter {
public:
    explicit FieldWriter(const SceneObject* root = nullptr) : root_(root) {}
    nlohmann::json path_of(const SceneObject* target) const;

private:
    const SceneObject* root_;
};

}  // namespace engine
