/*
 * Computes world poses on demand from the local values up the parent chain, and moves objects
 * between parents. No world value is stored: the world setters convert into the parent's space and
 * write the local field, and a changed value takes a new stamp from the thread's counter, so
 * caches can compare stamps instead of poses. set_parent also moves the owning pointer between
 * object lists, so links, scene pointers, stamps and activity have to change there in a fixed
 * order.
 */
#include "engine/scene/transform.h"

#include <atomic>
#include <vector>

#include "engine/scene/detail/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Ids start at one so that zero never names a transform.
std::atomic<int> next_instance_id{1};
// Transforms belong to one thread's engine, so their stamps need no atomics.
thread_local std::uint64_t stamp_counter = 0;
}  // namespace

Transform::Transform(SceneObject& owner)
    : owner_(&owner),
      id_(next_instance_id.fetch_add(1)),
      pose_stamp_(next_stamp()),
      scale_stamp_(pose_stamp_) {}

std::uint64_t Transform::next_stamp() { return ++stamp_counter; }

std::uint64_t Transform::latest_stamp() { return stamp_counter; }

// Takes the maximum over the chain, so a parent's move shows here although this transform's own
// stamps stay the same: own stamps 5 and 5 under a parent with 9 and 3 give 9.
std::uint64_t Transform::world_stamp() const {
    std::uint64_t latest = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        latest = t->pose_stamp_ > latest ? t->pose_stamp_ : latest;
        latest = t->scale_stamp_ > latest ? t->scale_stamp_ : latest;
    }
    return latest;
}

void Transform::set_local_scale(Vec3 s) {
    if (local_scale_ == s) return;
    local_scale_ = s;
    scale_stamp_ = next_stamp();
}

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

int Transform::child_count() const { return static_cast<int>(owner_->children_.size()); }

// at() throws std::out_of_range for a bad index; a negative one turns into a huge unsigned value
// and throws as well.
Transform& Transform::child(int index) const {
    return owner_->children_.at(static_cast<std::size_t>(index))->transform_;
}

// An empty path returns this transform, and a single trailing slash changes nothing: "Panel/"
// finds Panel.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& c : at->owner_->children_)
            if (c->name() == part) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::is_child_of(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::set_parent(Transform* parent, bool keep_world_pose) {
    SceneObject& me = *owner_;
    if (parent == this->parent()) return;
    // Refuse cycles: a parent below this object would detach the subtree from every scene.
    if (parent && parent->is_child_of(*this)) return;

    // Read before any link changes, because all three are computed through the current parents.
    Vec3 world_pos = position();
    Quat world_rot = rotation();
    Vec3 world_scl = world_scale();
    bool was_active = me.active_in_hierarchy();

    // Owns the object while it is in neither list; erasing the slot without moving the pointer out
    // first would destroy the object and this transform with it.
    std::unique_ptr<SceneObject> held;
    if (me.parent_) {
        auto& siblings = me.parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == &me) {
                held = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        held = me.scene_->take_root(me);
    }
    // The owning list did not contain the object, so no link has changed yet and the move is
    // dropped.
    if (!held) return;

    if (parent) {
        SceneObject& p = *parent->owner_;
        me.parent_ = &p;
        if (me.scene_ != p.scene_) me.walk([&](SceneObject& o) { o.scene_ = p.scene_; });
        p.children_.push_back(std::move(held));
    } else {
        me.parent_ = nullptr;
        me.scene_->adopt_root(std::move(held));
    }

    // A new parent changes the world pose and scale even when the local values stay.
    pose_stamp_ = next_stamp();
    scale_stamp_ = pose_stamp_;
    if (keep_world_pose) {
        set_position(world_pos);
        set_rotation(world_rot);
        Vec3 ps = parent ? parent->world_scale() : Vec3{1, 1, 1};
        // Divides the new parent's scale out per axis: world 6 under a parent of 2 gives local 3.
        // A zero parent axis cannot be divided out, so the world value itself becomes the local
        // one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        set_local_scale({div(world_scl.x, ps.x), div(world_scl.y, ps.y), div(world_scl.z, ps.z)});
    }
    // Comes last so that Lifecycle sees the final links, scene and pose, and is called only when
    // the effective state flipped, as when an active object moves below an inactive one.
    bool now_active = me.active_in_hierarchy();
    if (was_active != now_active) Lifecycle::active_changed(me, now_active);
}

Vec3 Transform::position() const { return transform_point({}); }

void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    assign_pose(local_position_, p ? p->inverse_transform_point(world) : world);
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::set_rotation(Quat world) {
    const Transform* p = parent();
    // Solves world = parent * local for the local rotation, hence the inverse on the left.
    assign_pose(local_rotation_, (p ? p->rotation().inverse() * world : world).normalized());
}

Vec3 Transform::world_scale() const {
    Vec3 s = local_scale_;
    for (const Transform* p = parent(); p; p = p->parent()) s = s.scaled(p->local_scale_);
    return s;
}

Vec3 Transform::transform_point(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, rotates, then offsets, from this transform up to the root: (1, 0, 0) with
    // scale 2, no rotation and offset (5, 0, 0) becomes (7, 0, 0).
    for (const Transform* t = this; t; t = t->parent())
        p = t->local_rotation_.rotate(p.scaled(t->local_scale_)) + t->local_position_;
    return p;
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    // Undo the chain from the root down; a small stack keeps the walk allocation-free for shallow trees.
    const Transform* chain[32];
    int n = 0;
    std::vector<const Transform*> deep;
    for (const Transform* t = this; t; t = t->parent()) {
        if (n < 32)
            chain[n++] = t;
        else
            deep.push_back(t);
    }
    auto undo = [](const Transform* t, Vec3 p) {
        p = t->local_rotation_.inverse().rotate(p - t->local_position_);
        // A zero scale flattens its axis and has no inverse, so that coordinate comes back as 0
        // rather than infinite or NaN.
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        return Vec3{div(p.x, t->local_scale_.x), div(p.y, t->local_scale_.y), div(p.z, t->local_scale_.z)};
    };
    Vec3 p = world;
    // `deep` holds the levels nearest the root, so it is undone first and from its back. With 40
    // levels it has 8 entries, the last being the root, and chain[0] is this transform, undone at
    // the very end.
    for (auto it = deep.rbegin(); it != deep.rend(); ++it) p = undo(*it, p);
    for (int i = n - 1; i >= 0; --i) p = undo(chain[i], p);
    return p;
}

}  // namespace engine
