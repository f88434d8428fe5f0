/*
 * Looks up the scene objects that reference text names and hands them to the fields waiting for
 * them. find_referenced decides the order of the searches; scene_path and anywhere each search one
 * scene, and in_scenes runs either of them over the scenes that may be looked at.
 * resolve_references drains the reader, logs a failed lookup instead of throwing, and runs the
 * finishers last.
 */
#include "engine/content/reference_resolver.h"

#include <string>

#include "engine/base/log.h"
#include "engine/content/content_error.h"
#include "engine/content/content_host.h"
#include "engine/content/field_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

struct SplitPath {
    std::string_view first;
    std::string_view rest;
};

// Cuts at the first slash only: "A/B/C" gives "A" and "B/C", while "A" leaves the rest empty. Both
// parts are views into the caller's text.
SplitPath split(std::string_view path) {
    auto slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

SceneObject* below(SceneObject& object, std::string_view rest) {
    if (rest.empty()) return &object;
    Transform* t = object.transform().find(rest);
    return t ? &t->object() : nullptr;
}

SceneObject* scene_path(const Scene& scene, std::string_view path) {
    SplitPath p = split(path);
    // Roots may share a name, so one that matches but lacks the rest of the path does not end the
    // search.
    for (auto& root : scene.roots())
        if (root->name() == p.first)
            if (SceneObject* found = below(*root, p.rest)) return found;
    return nullptr;
}

// Pre-order search for an object named `p.first` with `p.rest` below it.
SceneObject* anywhere(SceneObject& object, const SplitPath& p) {
    // An outer "A" without "B" below it must not hide an inner "A" that has it, so a failed match
    // goes on into the children.
    if (object.name() == p.first)
        if (SceneObject* found = below(object, p.rest)) return found;
    for (auto& child : object.children())
        if (SceneObject* found = anywhere(*child, p)) return found;
    return nullptr;
}

SceneObject* anywhere(const Scene& scene, const SplitPath& p) {
    for (auto& root : scene.roots())
        if (SceneObject* found = anywhere(*root, p)) return found;
    return nullptr;
}

// The scene being built first, then the engine's others. A scene built ahead of its activation looks
// only in the persistent one: the active scene goes away when it comes.
template <class F>
SceneObject* in_scenes(Scene& scene, SceneHost& host, F&& look) {
    ContentHost& engine = host_as<ContentHost>(host);
    if (SceneObject* found = look(scene)) return found;
    Scene& active = engine.active_scene();
    Scene& persistent = engine.persistent_scene();
    // When `scene` is the active one, the loop below adds the persistent one, and the reverse;
    // when it is neither, only the persistent one passes.
    const bool loaded = &scene == &active || &scene == &persistent;
    for (Scene* other : {&active, &persistent})
        if (other != &scene && (loaded || other == &persistent))
            if (SceneObject* found = look(*other)) return found;
    return nullptr;
}

}  // namespace

SceneObject* find_referenced(std::string_view target, SceneObject* base, Scene& scene, SceneHost& engine) {
    if (target.empty()) return nullptr;
    if (target.front() == '/') {
        std::string_view path = target.substr(1);
        return in_scenes(scene, engine, [&](const Scene& s) { return scene_path(s, path); });
    }
    if (target == ".") return base;
    if (base)
        if (Transform* t = base->transform().find(target)) return &t->object();
    if (SceneObject* found = in_scenes(scene, engine, [&](const Scene& s) { return scene_path(s, target); }))
        return found;
    // Reached only when no exact path fits, so a path always wins over a loose name match.
    SplitPath p = split(target);
    if (base)
        if (SceneObject* found = anywhere(*base, p)) return found;
    return in_scenes(scene, engine, [&](const Scene& s) { return anywhere(s, p); });
}

void resolve_references(FieldReader& reader, Scene& scene, SceneHost& engine) {
    for (auto& ref : reader.take_references()) {
        if (!ref.holder) continue;  // its object was dropped from the build
        SceneObject* found = find_referenced(ref.target, ref.base.get(), scene, engine);
        std::string problem;
        if (!found)
            problem = ref.field + ": no object '" + ref.target + "'; the reference stays empty";
        else if (!ref.assign(*found))
            problem = ref.field + ": object '" + ref.target + "' has no " + ref.wanted +
                      "; the reference stays empty";
        // The ContentError is built for its message and not thrown, so one bad reference does not
        // stop the others.
        if (!problem.empty()) engine.log().warning(ContentError(ref.file, ref.json_path, problem).what());
    }
    // Finishers run after the whole loop, so they see the assigned references, but some may have
    // stayed empty.
    for (auto& finish : reader.take_finishers()) finish->run();
}

}  // namespace engine
