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

// Builds objects into one scene, collecting their references in one reader.
class TreeBuilder {
public:
    TreeBuilder(SceneHost& host, Scene& scene)
        : host_(host), engine_(host_as<ContentHost>(host)), scene_(scene) {}

    FieldReader& reader() { return reader_; }

    // Builds one top-level object. On failure the partly built object is removed and the error rethrown.
    SceneObject& build_top(const ObjectData& data, SceneObject* parent, bool starts_tree) {
        made_ = nullptr;
        templates_.clear();
        reader_.set_base(nullptr);
        try {
            return build(data, parent, starts_tree);
        } catch (...) {
            if (made_) engine_.destroy_now(*made_);
            throw;
        }
    }

private:
    SceneObject& build(const ObjectData& data, SceneObject* parent, bool starts_tree) {
        if (data.template_name.empty()) return build_plain(data, parent, starts_tree);
        const std::string& name = data.template_name;
        if (std::find(templates_.begin(), templates_.end(), name) != templates_.end())
            throw ContentError(data.source_file, data.json_path + "/template",
                               "template '" + name + "' contains itself");
        const ObjectData* source = engine_.content().find_template(name);
        if (!source)
            throw ContentError(data.source_file, data.json_path + "/template",
                               "unknown template '" + name + "'");
        templates_.push_back(name);
        // A template's relative references start at its own root, wherever it is used.
        SceneObject& made = build(*source, parent, true);
        templates_.pop_back();
        made.set_name(data.name);
        Transform& t = made.transform();
        if (data.overrides.position) t.set_local_position(data.position);
        if (data.overrides.rotation) t.set_local_euler_degrees(data.rotation);
        if (data.overrides.scale) t.set_local_scale(data.scale);
        if (data.overrides.active) made.set_active(data.active);
        return made;
    }

    SceneObject& build_plain(const ObjectData& data, SceneObject* parent, bool starts_tree) {
        SceneObject& made = parent ? parent->create_child(data.name) : scene_.create_object(data.name);
        if (!made_) made_ = &made;
        SceneObject* outer_base = reader_.base();
        if (starts_tree) reader_.set_base(&made);

        if (!host_.tag_declared(data.tag))
            throw ContentError(data.source_file, data.json_path + "/tag",
                               "tag '" + data.tag + "' is not declared in the project");
        made.set_tag(data.tag);
        int layer = host_.layer_index(data.layer);
        if (layer < 0)
            throw ContentError(data.source_file, data.json_path + "/layer",
                               "unknown layer '" + data.layer + "'");
        made.set_layer(layer);
        made.transform().set_local_position(data.position);
        made.transform().set_local_euler_degrees(data.rotation);
        made.transform().set_local_scale(data.scale);

        for (std::size_t i = 0; i < data.components.size(); ++i) add_component(made, data, i);
        for (auto& child : data.children) build(child, &made, false);
        made.set_active(data.active);

        reader_.set_base(outer_base);
        return made;
    }

    void add_component(SceneObject& object, const ObjectData& data, std::size_t index) {
        const ComponentData& c = data.components[index];
        std::string path = data.json_path + "/components/" + std::to_string(index);
        const ComponentType* type = engine_.registry().find(c.type);
        if (!type)
            throw ContentError(data.source_file, path + "/type", "unknown component type '" + c.type + "'");
        Component& component = object.add_component(type->create());
        if (auto enabled = c.fields.find("enabled"); enabled != c.fields.end()) {
            if (!enabled->is_boolean())
                throw ContentError(data.source_file, path + "/enabled",
                                   c.type + ".enabled: " + expected("a boolean", *enabled));
            component.set_enabled(enabled->get<bool>());
        }
        type->read_fields(component, c.fields, reader_, data.source_file, path);
    }

    SceneHost& host_;
    ContentHost& engine_;
    Scene& scene_;
    FieldReader reader_;
    SceneObject* made_ = nullptr;         // the top-level object of the current build, once made
    std::vector<std::string> templates_;  // templates being expanded, to catch one containing itself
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
