#pragma once
// The component types content may name: a factory per type and the type's scene-set fields.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/field_codec.h"
#include "engine/content/field_context.h"
#include "engine/scene/component.h"

namespace engine {

// One scene-set value of a component type: reads JSON into a component and writes it back.
class FieldBinding {
public:
    FieldBinding(std::string name, std::optional<EnumTable> names)
        : name_(std::move(name)), names_(std::move(names)) {}
    virtual ~FieldBinding() = default;
    FieldBinding(const FieldBinding&) = delete;
    FieldBinding& operator=(const FieldBinding&) = delete;

    const std::string& name() const { return name_; }
    virtual void read(Component& component, const nlohmann::json& value, const ReadScope& scope) const = 0;
    virtual nlohmann::json write(const Component& component, const FieldWriter& writer) const = 0;
    const EnumTable* names() const { return names_ ? &*names_ : nullptr; }

private:
    std::string name_;
    std::optional<EnumTable> names_;
};

namespace detail {

template <class V>
struct enum_of {
    using type = V;
};
template <class X>
struct enum_of<std::vector<X>> : enum_of<X> {};
template <class X>
struct enum_of<std::optional<X>> : enum_of<X> {};
template <class V>
using enum_of_t = typename enum_of<V>::type;

// A public data member, possibly declared in a base class C of T.
template <class T, class M, class C>
class MemberField final : public FieldBinding {
public:
    MemberField(std::string name, M C::*member, std::optional<EnumTable> names)
        : FieldBinding(std::move(name), std::move(names)), member_(member) {}
    void read(Component& component, const nlohmann::json& value, const ReadScope& scope) const override {
        read_value(value, static_cast<T&>(component).*member_, scope);
    }
    nlohmann::json write(const Component& component, const FieldWriter& writer) const override {
        return write_value(static_cast<const T&>(component).*member_, WriteScope{writer, names()});
    }

private:
    M C::*member_;
};

// Private state behind a getter and a setter.
template <class T, class V, class G, class S>
class PropertyField final : public FieldBinding {
public:
    PropertyField(std::string name, G getter, S setter, std::optional<EnumTable> names)
        : FieldBinding(std::move(name), std::move(names)), getter_(getter), setter_(setter) {}
    void read(Component& component, const nlohmann::json& value, const ReadScope& scope) const override {
        if constexpr (has_references<V>::value) {
            // References arrive after the tree is built; the setter runs once they have.
            auto held = std::allocate_shared<V>(engine::detail::RecyclingAllocator<V>{});
            read_value(value, *held, scope);
            scope.reader.after_references([held, holder = Ref<Component>(component), setter = setter_] {
                if (Component* c = holder.get()) std::invoke(setter, static_cast<T&>(*c), *held);
            });
        } else {
            T& target = static_cast<T&>(component);
            V v = std::invoke(getter_, static_cast<const T&>(target));
            read_value(value, v, scope);
            std::invoke(setter_, target, std::move(v));
        }
    }
    nlohmann::json write(const Component& component, const FieldWriter& writer) const override {
        return write_value(std::invoke(getter_, static_cast<const T&>(component)),
                           WriteScope{writer, names()});
    }

private:
    G getter_;
    S setter_;
};

}  // namespace detail

// An operation content may call by name (a button's click, an animation event), with a text argument
// that operations without a parameter ignore. A returned task runs on by itself.
class ActionBinding {
public:
    explicit ActionBinding(std::string name) : name_(std::move(name)) {}
    virtual ~ActionBinding() = default;
    ActionBinding(const ActionBinding&) = delete;
    ActionBinding& operator=(const ActionBinding&) = delete;

    const std::string& name() const { return name_; }
    virtual void invoke(Component& component, std::string_view argument) const = 0;

private:
    std::string name_;
};

namespace detail {

template <class T, class F>
class MethodAction final : public ActionBinding {
public:
    MethodAction(std::string name, F method) : ActionBinding(std::move(name)), method_(method) {}
    void invoke(Component& component, std::string_view argument) const override {
        T& target = static_cast<T&>(component);
        if constexpr (std::is_invocable_v<F, T&>)
            (void)std::invoke(method_, target);
        else
            (void)std::invoke(method_, target, std::string(argument));
    }

private:
    F method_;
};

}  // namespace detail

// One object of field values and where it was written; relative references in it start at `base`
// (null: the scene's roots).
struct FieldSource {
    const nlohmann::json* fields;
    std::string_view file;
    std::string_view json_path;
    SceneObject* base = nullptr;
};

// What a type's check finds wrong with a component once its fields are read: the field and why.
struct FieldProblem {
    std::string field;
    std::string problem;
};

// A registered component type: its content name, its factory and its fields in registration order.
class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Check = std::function<std::optional<FieldProblem>(const Component&)>;
    ComponentType(std::string name, std::type_index type, Factory factory);
    virtual ~ComponentType() = default;
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    // A fresh component at its constructor values.
    std::unique_ptr<Component> create() const { return factory_(); }
    std::span<const std::unique_ptr<FieldBinding>> fields() const { return fields_; }
    const FieldBinding* find_field(std::string_view name) const;
    const ActionBinding* find_action(std::string_view name) const;

    // Reads every key of `fields` (a JSON object at `json_path` of `file`) into the component, in
    // registration order; absent fields keep their values. Unknown keys and bad values throw ContentError.
    void read_fields(Component& component, const nlohmann::json& fields, FieldReader& reader,
                     std::string_view file, const std::string& json_path) const;
    // The same over layered sources, each field read once from the last source that sets it, so a
    // template instance's values replace the template's and errors name where each was written.
    void read_fields(Component& component, std::span<const FieldSource> sources, FieldReader& reader) const;
    // Every field's current value.
    nlohmann::json write_fields(const Component& component, const FieldWriter& writer) const;

protected:
    void add_field(std::unique_ptr<FieldBinding> field);
    void add_action(std::unique_ptr<ActionBinding> action);
    void add_check(Check check) { checks_.push_back(std::move(check)); }

private:
    std::string name_;
    std::type_index type_;
    Factory factory_;
    std::vector<Check> checks_;
    std::vector<std::unique_ptr<FieldBinding>> fields_;
    std::vector<std::unique_ptr<ActionBinding>> actions_;
};

// Adds fields to a registered type; calls chain: add<Cow>("Cow").field("Speed", &Cow::Speed).
template <class T>
class TypeBuilder final : public ComponentType {
public:
    using ComponentType::ComponentType;

    // A public member (of T or of a base of T).
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        return add_member(std::move(name), member, std::nullopt);
    }
    // An enum member (or a vector or optional of one) read and written by name.
    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member, const EnumNames<detail::enum_of_t<M>>& names) {
        return add_member(std::move(name), member, make_enum_table(names));
    }
    // Private state: getter `V (T::*)() const` (or returning const V&), setter taking V.
    template <class G, class S>
    TypeBuilder& property(std::string name, G getter, S setter) {
        return add_property(std::move(name), getter, setter, std::nullopt);
    }
    template <class G, class S>
    TypeBuilder& property(
        std::string name, G getter, S setter,
        const EnumNames<detail::enum_of_t<std::remove_cvref_t<std::invoke_result_t<G, const T&>>>>& names) {
        return add_property(std::move(name), getter, setter, make_enum_table(names));
    }

    // Refuses content values the type cannot stand (a negative size): run once the fields are read,
    // a problem throws ContentError at that field.
    TypeBuilder& check(std::function<std::optional<FieldProblem>(const T&)> check) {
        add_check([check = std::move(check)](const Component& c) { return check(static_cast<const T&>(c)); });
        return *this;
    }

    // An operation content may call: `R (T::*)()` or one taking the argument text as std::string
    // (by value or const reference); a method of a base class of T is accepted too.
    template <class F>
    TypeBuilder& action(std::string name, F method) {
        static_assert(std::is_member_function_pointer_v<F>, "an action is a member function");
        static_assert(std::is_invocable_v<F, T&> || std::is_invocable_v<F, T&, std::string>,
                      "an action takes no parameter or the argument text");
        add_action(std::make_unique<detail::MethodAction<T, F>>(std::move(name), method));
        return *this;
    }

private:
    template <class M, class C>
    TypeBuilder& add_member(std::string name, M C::*member, std::optional<EnumTable> names) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        add_field(std::make_unique<detail::MemberField<T, M, C>>(std::move(name), member, std::move(names)));
        return *this;
    }
    template <class G, class S>
    TypeBuilder& add_property(std::string name, G getter, S setter, std::optional<EnumTable> names) {
        using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
        static_assert(std::is_invocable_v<S, T&, V>, "the setter does not take the getter's type");
        add_field(std::make_unique<detail::PropertyField<T, V, G, S>>(std::move(name), getter, setter,
                                                                      std::move(names)));
        return *this;
    }
};

// Every component type content may name. Registering a name or a type twice is a logic_error.
class ComponentRegistry {
public:
    template <class T>
    TypeBuilder<T>& add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "content creates components without arguments");
        auto type = std::make_unique<TypeBuilder<T>>(std::move(name), std::type_index(typeid(T)), [] {
            return std::unique_ptr<Component>(std::make_unique<T>());
        });
        TypeBuilder<T>& builder = *type;
        insert(std::move(type));
        return builder;
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;
    // The registered name of a type; empty when unknown.
    std::string_view name_of(std::type_index type) const;
    // Sorted.
    std::vector<std::string> type_names() const;

private:
    void insert(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, const ComponentType*, std::less<>> by_name_;
    std::unordered_map<std::type_index, const ComponentType*> by_type_;
};

}  // namespace engine
