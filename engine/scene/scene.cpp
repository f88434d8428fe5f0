/*
 * Owns the root objects of one scene and looks objects up by name or path. New roots go to the
 * back of the list, which gives lookups and walks their order. SceneObject and Transform are
 * friends, so they can take a root out of one scene and hand it to another; ownership travels in
 * the unique_ptr between the two calls.
 */
#include "engine/scene/scene.h"

#include <iterator>

namespace engine {

Scene::Scene(SceneHost& host, std::string name) : host_(&host), name_(std::move(name)) {}

Scene::~Scene() = default;

SceneObject& Scene::create_object(std::string_view name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, name));
    return *roots_.back();
}

SceneObject* Scene::find(std::string_view name_or_path) const {
    if (name_or_path.empty()) return nullptr;
    auto slash = name_or_path.find('/');
    // A path is tried under each active root of the right name, so a second "Canvas" is searched
    // when the first lacks the rest.
    if (slash != std::string_view::npos) {
        std::string_view root_name = name_or_path.substr(0, slash);
        std::string_view rest = name_or_path.substr(slash + 1);
        for (auto& r : roots_) {
            if (r->name() != root_name || !r->active_self()) continue;
            // Every step of the path must be active, as for a plain name.
            SceneObject* at = r.get();
            // For "A/B/C" the root is A and rest is "B/C": the first pass finds B and leaves "C",
            // the second finds C and leaves rest empty, which ends the loop. A missing step makes
            // `at` null.
            while (at && !rest.empty()) {
                auto s = rest.find('/');
                std::string_view part = rest.substr(0, s);
                SceneObject* next = nullptr;
                for (auto& c : at->children())
                    if (c->name() == part && c->active_self()) {
                        next = c.get();
                        break;
                    }
                at = next;
                rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
            }
            if (at) return at;
        }
        return nullptr;
    }
    SceneObject* found = nullptr;
    // Pre-order, skipping inactive subtrees.
    auto visit = [&](auto& self, SceneObject& o) -> void {
        if (found || !o.active_self()) return;
        if (o.name() == name_or_path) {
            found = &o;
            return;
        }
        for (auto& c : o.children()) self(self, *c);
    };
    for (auto& r : roots_) {
        visit(visit, *r);
        if (found) break;
    }
    return found;
}

std::unique_ptr<SceneObject> Scene::take_root(SceneObject& object) {
    // From the back: unloading takes the newest root each time, so a whole scene goes in linear time.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        if (it->get() == &object) {
            auto held = std::move(*it);
            // A reverse iterator refers to the element before its base, so the next one's base
            // points at this element. The pointer was moved out first, so erasing destroys no
            // object.
            roots_.erase(std::next(it).base());
            return held;
        }
    return nullptr;
}

void Scene::adopt_root(std::unique_ptr<SceneObject> object) {
    SceneObject& o = *object;
    // Every object holds its own scene pointer, so a move between scenes must update the whole
    // subtree.
    if (o.scene_ != this) o.walk([&](SceneObject& x) { x.scene_ = this; });
    roots_.push_back(std::move(object));
}

}  // namespace engine
