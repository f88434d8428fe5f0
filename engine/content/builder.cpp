#include "engine/content/builder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_error.h"
#include "engine/content/content_host.h"
#include "engine/content/content_library.h"
#include "engine/content/field_context.h"
#include "engine/content/json_checks.h"
#include "engine/content/reference_resolver.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_host.h"

namespace engine {

namespace {

// Deeper trees than these are refused: building and waking walk them recursively, and no content
// needs more.
constexpr std::size_t kMaxObjectDepth = 100;
constexpr std::size_t kMaxTemplateNesting = 32;

// Changes a template instance (or a part of one) makes to the object being built.
struct Change {
    const ObjectData* data;  // its overrides, component overrides, parts and added children
    std::size_t root;        // the instance's root in TreeBuilder::roots: its references start there
    std::size_t templates;   // how many templates were open where it was written
    const std::string* template_name;   // of the instance, for messages
    const std::string* part = nullptr;  // the part's path from the instance; null for the instance itself
};

// A part path still on its way down to the object it names.
struct Descent {
    const PartOverride* part;
    std::size_t next;  // the name to match among the children being built
    std::size_t root;
    std::size_t templates;
    const std::string* template_name;
};

struct Edits {
    std::vector<Change> changes;  // in order: later ones win
    std::vector<Descent> descents;
};

// A builder's working storage. Copies are made while a child plays, so each builder borrows the one
// spare set of its thread and hands it back grown; a builder started inside another gets empty ones.
struct BuildBuffers {
    std::vector<FieldSource> sources;           // of the component being read
    std::vector<std::size_t> override_targets;  // the component each override of the changes picks
    std::vector<const std::string*> templates;
    std::vector<SceneObject*> roots;
};
thread_local BuildBuffers spare_buffers;

// Builds objects into one scene, collecting their references in one reader.
class TreeBuilder {
public:
    TreeBuilder(SceneHost& host, Scene& scene)
        : host_(host),
          engine_(host_as<ContentHost>(host)),
          scene_(scene),
          buffers_(std::move(spare_buffers)) {}
    ~TreeBuilder() { spare_buffers = std::move(buffers_); }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    FieldReader& reader() { return reader_; }

    // Builds one top-level object. On failure the partly built object is removed and the error rethrown.
    SceneObject& build_top(const ObjectData& data, SceneObject* parent, bool starts_tree) {
        made_ = nullptr;
        buffers_.templates.clear();
        buffers_.roots.clear();
        depth_ = 0;
        for (SceneObject* p = parent; p; p = p->parent()) ++depth_;
        reader_.set_base(nullptr);
        const std::size_t built_before = built_;
        try {
            return build(data, parent, starts_tree, {});
        } catch (...) {
            if (made_) engine_.destroy_now(*made_);
            built_ = built_before;
            throw;
        }
    }

private:
    SceneObject& build(const ObjectData& data, SceneObject* parent, bool starts_tree, Edits edits) {
        if (data.template_name.empty()) return build_plain(data, parent, starts_tree, edits);
        const std::string& name = data.template_name;
        if (std::any_of(buffers_.templates.begin(), buffers_.templates.end(),
                        [&](const std::string* open) { return *open == name; }))
            throw ContentError(data.source_file, data.json_path + "/template",
                               "template '" + name + "' contains itself");
        if (buffers_.templates.size() >= kMaxTemplateNesting)
            throw ContentError(
                data.source_file, data.json_path + "/template",
                "templates nest deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
        const ObjectData* source = engine_.content().find_template(name);
        if (!source)
            throw ContentError(data.source_file, data.json_path + "/template",
                               "unknown template '" + name + "'");
        // The instance's own changes come before those of the instances around it, which win.
        edits.changes.insert(edits.changes.begin(),
                             Change{&data, buffers_.roots.size(), buffers_.templates.size(), &name});
        buffers_.templates.push_back(&name);
        // A template's relative references start at its own root, wherever it is used.
        SceneObject& made = build(*source, parent, true, std::move(edits));
        buffers_.templates.pop_back();
        made.set_name(data.name);
        return made;
    }

    SceneObject& build_plain(const ObjectData& data, SceneObject* parent, bool starts_tree,
                             const Edits& edits) {
        if (depth_ >= kMaxObjectDepth)
            throw ContentError(data.source_file, data.json_path,
                               "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // Templates that use each other several times multiply: a few levels of them could fill the memory.
        if (++built_ > kMaxBuiltObjects)
            throw ContentError(data.source_file, data.json_path,
                               "expands into more than " + std::to_string(kMaxBuiltObjects) +
                                   " objects through its templates");
        SceneObject& made = parent ? parent->create_child(data.name) : scene_.create_object(data.name);
        if (!made_) made_ = &made;
        ++depth_;
        SceneObject* outer_base = reader_.base();
        if (starts_tree) {
            reader_.set_base(&made);
            buffers_.roots.push_back(&made);
        }

        if (!host_.tag_declared(data.tag))
            throw ContentError(data.source_file, data.json_path + "/tag",
                               "tag '" + data.tag + "' is not declared in the project");
        made.set_tag(data.tag);
        int layer = host_.layer_index(data.layer);
        if (layer < 0)
            throw ContentError(data.source_file, data.json_path + "/layer",
                               "unknown layer '" + data.layer + "'");
        made.set_layer(layer);
        Transform& t = made.transform();
        t.set_local_position(data.position);
        t.set_local_euler_degrees(data.rotation);
        t.set_local_scale(data.scale);
        bool active = data.active;
        for (const Change& c : edits.changes) {
            const ObjectData& changed = *c.data;
            if (changed.overrides.position) t.set_local_position(changed.position);
            if (changed.overrides.rotation) t.set_local_euler_degrees(changed.rotation);
            if (changed.overrides.scale) t.set_local_scale(changed.scale);
            if (changed.overrides.active) active = changed.active;
        }

        add_components(made, data, edits.changes);
        build_children(made, data, edits);
        made.set_active(active);

        if (starts_tree) buffers_.roots.pop_back();
        --depth_;
        reader_.set_base(outer_base);
        return made;
    }

    // The template's components, each with the fields the changes set on it. Copies are built while a
    // child plays, so this reuses its buffers rather than allocating per component.
    void add_components(SceneObject& object, const ObjectData& data, const std::vector<Change>& changes) {
        buffers_.override_targets.clear();
        for (const Change& c : changes)
            for (const ComponentOverride& o : c.data->component_overrides)
                buffers_.override_targets.push_back(find_component(data, o, c));
        for (std::size_t i = 0; i < data.components.size(); ++i) {
            const ComponentData& own = data.components[i];
            buffers_.sources.clear();
            buffers_.sources.push_back(FieldSource{&own.fields, data.source_file,
                                                   own.json_path.empty() ? data.json_path : own.json_path,
                                                   reader_.base()});
            std::size_t k = 0;
            for (const Change& c : changes)
                for (const ComponentOverride& o : c.data->component_overrides)
                    if (buffers_.override_targets[k++] == i)
                        buffers_.sources.push_back(
                            FieldSource{&o.fields, c.data->source_file, o.json_path, buffers_.roots[c.root]});
            add_component(object, own, buffers_.sources);
        }
    }

    std::size_t find_component(const ObjectData& data, const ComponentOverride& o, const Change& c) const {
        std::vector<std::size_t> same;
        for (std::size_t i = 0; i < data.components.size(); ++i)
            if (data.components[i].type == o.type) same.push_back(i);
        std::string on = c.part ? " on '" + *c.part + "'" : std::string();
        std::string owner = "template '" + *c.template_name + "'";
        auto fail = [&](const std::string& where, const std::string& problem) {
            throw ContentError(c.data->source_file, o.json_path + where, problem);
        };
        if (same.empty()) fail("/type", owner + " has no component '" + o.type + "'" + on);
        if (!o.id.empty()) {
            for (std::size_t i : same)
                if (data.components[i].id == o.id) return i;
            fail("/id", owner + " has no '" + o.type + "' with id '" + o.id + "'" + on);
        }
        auto count = [&] {
            return std::to_string(same.size()) + " '" + o.type + "' component" +
                   (same.size() == 1 ? "" : "s") + on;
        };
        if (o.index) {
            if (*o.index < same.size()) return same[*o.index];
            fail("/index", owner + " has only " + count());
        }
        if (same.size() > 1) fail("", owner + " has " + count() + "; pick one with \"index\" or \"id\"");
        return same.front();
    }

    void add_component(SceneObject& object, const ComponentData& c, const std::vector<FieldSource>& sources) {
        const ComponentType* type = engine_.registry().find(c.type);
        const FieldSource& own = sources.front();
        if (!type)
            throw ContentError(std::string(own.file), std::string(own.json_path) + "/type",
                               "unknown component type '" + c.type + "'");
        Component& component = object.add_component(type->create());
        for (const FieldSource& source : sources) {
            auto enabled = source.fields->find("enabled");
            if (enabled == source.fields->end()) continue;
            if (!enabled->is_boolean())
                throw ContentError(std::string(source.file), std::string(source.json_path) + "/enabled",
                                   c.type + ".enabled: " + expected("a boolean", *enabled));
            component.set_enabled(enabled->get<bool>());
        }
        type->read_fields(component, sources, reader_);
    }

    // The template's children, then those the changes add, each with the changes that reach it.
    void build_children(SceneObject& made, const ObjectData& data, const Edits& edits) {
        // Nothing changes what is below: the template's own children as they stand, with no lists.
        const bool changed = !edits.descents.empty() ||
                             std::any_of(edits.changes.begin(), edits.changes.end(), [](const Change& c) {
                                 return !c.data->children.empty() || !c.data->parts.empty();
                             });
        if (!changed) {
            for (const ObjectData& child : data.children) build(child, &made, false, {});
            return;
        }
        struct Child {
            const ObjectData* data;
            const Change* added_by;  // null for the template's own
        };
        std::vector<Child> children;
        for (auto& child : data.children) children.push_back({&child, nullptr});
        std::vector<Descent> descents = edits.descents;
        for (const Change& c : edits.changes) {
            for (auto& child : c.data->children) children.push_back({&child, &c});
            for (auto& part : c.data->parts)
                descents.push_back({&part, 0, c.root, c.templates, c.template_name});
        }
        // Instances further in change first, so the ones around them win.
        std::stable_sort(descents.begin(), descents.end(),
                         [](const Descent& a, const Descent& b) { return a.root > b.root; });
        std::vector<Edits> reaching(children.size());
        for (const Descent& d : descents) {
            const std::string& name = d.part->names[d.next];
            auto child = std::find_if(children.begin(), children.end(),
                                      [&](const Child& ch) { return ch.data->name == name; });
            if (child == children.end())
                throw ContentError(d.part->changes.source_file, d.part->changes.json_path,
                                   "template '" + *d.template_name + "' has no child '" + d.part->path + "'");
            Edits& e = reaching[static_cast<std::size_t>(child - children.begin())];
            if (d.next + 1 < d.part->names.size())
                e.descents.push_back({d.part, d.next + 1, d.root, d.templates, d.template_name});
            else
                e.changes.push_back({&d.part->changes, d.root, d.templates, d.template_name, &d.part->path});
        }
        for (std::size_t i = 0; i < children.size(); ++i) {
            const Change* by = children[i].added_by;
            if (!by) {
                build(*children[i].data, &made, false, std::move(reaching[i]));
                continue;
            }
            // An added child was written outside the template: its references start at the
            // instance's root, and only the templates open there count as containing it.
            SceneObject* base = reader_.base();
            std::vector<const std::string*> open = buffers_.templates;
            reader_.set_base(buffers_.roots[by->root]);
            buffers_.templates.resize(by->templates);
            build(*children[i].data, &made, false, std::move(reaching[i]));
            buffers_.templates = std::move(open);
            reader_.set_base(base);
        }
    }

    SceneHost& host_;
    ContentHost& engine_;
    Scene& scene_;
    FieldReader reader_;
    SceneObject* made_ = nullptr;  // the top-level object of the current build, once made
    // templates: those being expanded, to catch one containing itself; roots: of the template copies
    // being built, outermost first.
    BuildBuffers buffers_;
    std::size_t depth_ = 0;  // objects above the one being built
    std::size_t built_ = 0;  // objects made by this builder: one scene, or one copy
};

ObjectData snapshot(const SceneObject& object, const FieldWriter& writer, const std::string& file,
                    const std::string& json_path) {
    SceneHost& engine = object.host();
    ObjectData data;
    data.name = object.name();
    data.tag = object.tag();
    data.layer = engine.layer_name(object.layer());
    if (data.layer.empty()) data.layer = "Default";
    data.active = object.active_self();
    const Transform& t = object.transform();
    data.position = t.local_position();
    data.rotation = t.local_euler_degrees();
    data.scale = t.local_scale();
    data.source_file = file;
    data.json_path = json_path;
    for (auto& c : object.components()) {
        if (c->destroyed()) continue;
        const Component& component = *c;
        const ComponentType* type =
            host_as<ContentHost>(engine).registry().find(std::type_index(typeid(component)));
        if (!type) continue;
        ComponentData cd{type->name(), type->write_fields(component, writer)};
        if (!component.enabled()) cd.fields["enabled"] = false;
        data.components.push_back(std::move(cd));
    }
    for (auto& child : object.children()) {
        if (child->hidden() || !child->alive()) continue;
        std::string child_path = json_path + "/children/" + std::to_string(data.children.size());
        data.children.push_back(snapshot(*child, writer, file, child_path));
    }
    return data;
}

}  // namespace

SceneObject& build_object(SceneHost& engine, const ObjectData& data, Scene& scene, Transform* parent) {
    TreeBuilder builder(engine, scene);
    SceneObject& root = builder.build_top(data, parent ? &parent->object() : nullptr, true);
    resolve_references(builder.reader(), scene, engine);
    return root;
}

void build_scene(SceneHost& engine, const SceneData& data, Scene& scene) {
    TreeBuilder builder(engine, scene);
    for (auto& object : data.objects) {
        try {
            builder.build_top(object, nullptr, false);
        } catch (const ContentError& e) {
            engine.log().error(e.what());
        }
    }
    resolve_references(builder.reader(), scene, engine);
}

ObjectData snapshot_object(const SceneObject& root) {
    FieldWriter writer(&root);
    return snapshot(root, writer, "copy of " + root.path(), "");
}

}  // namespace engine
