/*
 * Turns JSON objects into component state and back through the bindings registered for each type,
 * and indexes the types by content name and by C++ class. Registration mistakes throw
 * std::logic_error, while faults in content throw ContentError with a file and JSON path. Reading
 * goes in three passes: the keys of all sources are checked, the bindings read their values in
 * registration order, and the type's checks run last. The registry owns the types, and both of its
 * indexes hold raw pointers into that storage.
 */
#include "engine/content/component_registry.h"

#include <stdexcept>

#include "engine/content/content_error.h"
#include "engine/content/json_checks.h"

namespace engine {

namespace {

// Every type has these keys besides its own fields; the builder handles them.
bool reserved_key(std::string_view key) { return key == "type" || key == "enabled"; }

// Keys that pick a component rather than set it; no field may take their names.
bool selector_key(std::string_view key) { return key == "id" || key == "index"; }

}  // namespace

ComponentType::ComponentType(std::string name, std::type_index type, Factory factory)
    : name_(std::move(name)), type_(type), factory_(std::move(factory)) {}

// A linear scan. The binding stays owned by this type, and its address survives later additions
// because the vector holds unique_ptrs.
const FieldBinding* ComponentType::find_field(std::string_view name) const {
    for (auto& f : fields_)
        if (f->name() == name) return f.get();
    return nullptr;
}

const ActionBinding* ComponentType::find_action(std::string_view name) const {
    for (auto& a : actions_)
        if (a->name() == name) return a.get();
    return nullptr;
}

void ComponentType::add_action(std::unique_ptr<ActionBinding> action) {
    if (find_action(action->name()))
        throw std::logic_error("action '" + action->name() + "' of " + name_ + " is registered twice");
    actions_.push_back(std::move(action));
}

void ComponentType::add_field(std::unique_ptr<FieldBinding> field) {
    // read_fields looks bindings up by key in the object that also holds "type" and "enabled", so
    // a field of such a name would read the builder's value as its own.
    if (reserved_key(field->name()) || selector_key(field->name()))
        throw std::logic_error("'" + field->name() + "' is reserved and cannot be a field of " + name_);
    if (find_field(field->name()))
        throw std::logic_error("field '" + field->name() + "' of " + name_ + " is registered twice");
    fields_.push_back(std::move(field));
}

void ComponentType::read_fields(Component& component, const nlohmann::json& fields, FieldReader& reader,
                                std::string_view file, const std::string& json_path) const {
    // The source carries the reader's current base because the overload below sets the base from
    // the source before each read; a null one would start relative references at the scene's
    // roots.
    FieldSource source{&fields, file, json_path, reader.base()};
    read_fields(component, std::span<const FieldSource>(&source, 1), reader);
}

void ComponentType::read_fields(Component& component, std::span<const FieldSource> sources,
                                FieldReader& reader) const {
    // Every source is checked before a field is read, so an unknown key in a later source throws
    // while the component is still untouched.
    for (const FieldSource& source : sources) {
        const nlohmann::json& fields = *source.fields;
        if (!fields.is_object())
            throw ContentError(std::string(source.file), std::string(source.json_path),
                               expected("an object", fields));
        for (auto& item : fields.items()) {
            if (reserved_key(item.key()) || find_field(item.key())) continue;
            throw ContentError(std::string(source.file),
                               std::string(source.json_path) + "/" + pointer_token(item.key()),
                               "unknown field '" + item.key() + "' of " + name_);
        }
    }
    SceneObject* outer_base = reader.base();
    for (auto& f : fields_) {
        const FieldSource* from = nullptr;
        nlohmann::json::const_iterator it;
        // No break on a match: the last source that has the key wins. With a template {"Speed": 1,
        // "Size": 2} and an instance {"Speed": 3}, Speed is read once, as 3, and Size as 2.
        for (const FieldSource& source : sources)
            if (auto found = source.fields->find(f->name()); found != source.fields->end()) {
                from = &source;
                it = found;
            }
        if (!from) continue;
        ReadScope scope{reader, component, from->file, from->json_path, name_, f->name(), f->names()};
        reader.set_base(from->base);
        f->read(component, *it, scope);
    }
    // The loop moved the base to that of each field's source, so the caller's is put back.
    reader.set_base(outer_base);
    // sources.back() below needs at least one source.
    if (sources.empty()) return;
    for (const Check& check : checks_) {
        // A property that holds references has only queued its setter by now, so a check still
        // sees its earlier value.
        std::optional<FieldProblem> found = check(component);
        if (!found) continue;
        // The error names the place that set the field, else the component's own fields.
        const FieldSource* at = &sources.back();
        // The same last-wins search as in the read, so the error points at the value that took
        // effect.
        for (const FieldSource& source : sources)
            if (source.fields->contains(found->field)) at = &source;
        throw ContentError(std::string(at->file),
                           std::string(at->json_path) + "/" + pointer_token(found->field),
                           name_ + "." + found->field + ": " + found->problem);
    }
}

nlohmann::json ComponentType::write_fields(const Component& component, const FieldWriter& writer) const {
    nlohmann::json out = nlohmann::json::object();
    // Fields still at their constructor values are written too; "type" and "enabled" have no
    // binding and so are not in the result.
    for (auto& f : fields_) out[f->name()] = f->write(component, writer);
    return out;
}

void ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    // Both refusals come before the first insertion, so a rejected type leaves the registry as it
    // was.
    if (by_name_.count(type->name()))
        throw std::logic_error("component type '" + type->name() + "' is registered twice");
    if (by_type_.count(type->type()))
        throw std::logic_error("the class of '" + type->name() + "' is already registered as '" +
                               by_type_.at(type->type())->name() + "'");
    by_name_.emplace(type->name(), type.get());
    by_type_.emplace(type->type(), type.get());
    // The move comes last, since the indexes take their pointers from `type`.
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

// The view points into the registered type's own name, so it must not outlive the registry.
std::string_view ComponentRegistry::name_of(std::type_index type) const {
    const ComponentType* t = find(type);
    return t ? std::string_view(t->name()) : std::string_view();
}

std::vector<std::string> ComponentRegistry::type_names() const {
    std::vector<std::string> names;
    names.reserve(by_name_.size());
    for (auto& [name, _] : by_name_) names.push_back(name);
    return names;
}

}  // namespace engine
