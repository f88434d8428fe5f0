/*
 * Provides the overload set that reads and writes a field by its C++ type, with the templates for
 * enums, vectors, optionals and references defined here. Composites call read_value or write_value
 * again for what they contain, so nesting such as a vector of optionals resolves by overload. The
 * scope travels along and carries the enum table and, when reading, the place used in errors.
 * Reading a reference only queues a callback holding the address of its destination, so that
 * destination has to stay in place until the FieldReader's references are resolved.
 */
#pragma once
// Reading one field value from JSON and writing it back, for every type a field may have.

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/ref.h"
#include "engine/content/asset_ref.h"
#include "engine/content/field_context.h"
#include "engine/content/json_checks.h"
#include "engine/content/type_names.h"
#include "engine/math/vec.h"

namespace engine {

// The names of a field's enum values, as the registry's builders take them.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

// Widens each enumerator to a 64-bit integer so that the code below the templates needs no
// knowledge of E. The order is kept, and it decides which of two names for the same value is
// written.
template <class E>
EnumTable make_enum_table(const EnumNames<E>& names) {
    EnumTable table;
    for (auto& [name, value] : names) table.entries.emplace_back(name, static_cast<std::int64_t>(value));
    return table;
}

// Where one value is being written.
struct WriteScope {
    // Held by reference, so the writer must outlive the scope.
    const FieldWriter& writer;
    // Used by enum values only; when null they are written as integers.
    const EnumTable* names = nullptr;
};

// True for field types that hold references to objects or components.
template <class V>
struct has_references : std::false_type {};
template <class U>
struct has_references<Ref<U>> : std::true_type {};
// Containers take the answer of their element, recursively: a vector of optional references is
// true, a vector of int is false.
template <class X>
struct has_references<std::vector<X>> : has_references<X> {};
template <class X>
struct has_references<std::optional<X>> : has_references<X> {};

// Plain values. A read that fails throws ContentError through the scope.
void read_value(const nlohmann::json& value, bool& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, int& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, float& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, double& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, std::string& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, Vec2& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, Vec3& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, Color& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, SpriteRef& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, ClipRef& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, ControllerRef& out, const ReadScope& scope);
void read_value(const nlohmann::json& value, TemplateRef& out, const ReadScope& scope);

nlohmann::json write_value(bool value, const WriteScope& scope);
nlohmann::json write_value(int value, const WriteScope& scope);
nlohmann::json write_value(float value, const WriteScope& scope);
nlohmann::json write_value(double value, const WriteScope& scope);
nlohmann::json write_value(const std::string& value, const WriteScope& scope);
nlohmann::json write_value(Vec2 value, const WriteScope& scope);
nlohmann::json write_value(Vec3 value, const WriteScope& scope);
nlohmann::json write_value(Color value, const WriteScope& scope);
nlohmann::json write_value(const SpriteRef& value, const WriteScope& scope);
nlohmann::json write_value(const ClipRef& value, const WriteScope& scope);
nlohmann::json write_value(const ControllerRef& value, const WriteScope& scope);
nlohmann::json write_value(const TemplateRef& value, const WriteScope& scope);

// Enums: a name from the field's table, or the integer value.
std::int64_t read_enum(const nlohmann::json& value, const ReadScope& scope, const EnumTable* names);
nlohmann::json write_enum(std::int64_t value, const EnumTable* names);

// References: an object path (or null), deferred until the tree exists.
void defer_reference(const nlohmann::json& value, const ReadScope& scope, std::string wanted,
                     std::function<bool(SceneObject&)> assign);

// Composites; declared before any definition so nested types find each other.
template <class E>
requires std::is_enum_v<E>
void read_value(const nlohmann::json& value, E& out, const ReadScope& scope);
template <class X>
void read_value(const nlohmann::json& value, std::vector<X>& out, const ReadScope& scope);
template <class X>
void read_value(const nlohmann::json& value, std::optional<X>& out, const ReadScope& scope);
template <class U>
void read_value(const nlohmann::json& value, Ref<U>& out, const ReadScope& scope);

template <class E>
requires std::is_enum_v<E> nlohmann::json write_value(E value, const WriteScope& scope);
template <class X>
nlohmann::json write_value(const std::vector<X>& value, const WriteScope& scope);
template <class X>
nlohmann::json write_value(const std::optional<X>& value, const WriteScope& scope);
template <class U>
nlohmann::json write_value(const Ref<U>& value, const WriteScope& scope);

// The cast back to E relies on read_enum having checked the number, which it does against the
// table when scope.names is set.
template <class E>
requires std::is_enum_v<E>
void read_value(const nlohmann::json& value, E& out, const ReadScope& scope) {
    out = static_cast<E>(read_enum(value, scope, scope.names));
}

template <class X>
void read_value(const nlohmann::json& value, std::vector<X>& out, const ReadScope& scope) {
    if (!value.is_array()) scope.fail(expected("an array", value));
    // The array replaces the previous contents; it does not add to them.
    out.clear();
    if constexpr (std::is_same_v<X, bool>) {
        // vector<bool> hands out proxies, so read through a plain bool.
        for (std::size_t i = 0; i < value.size(); ++i) {
            // A std::vector<bool> element cannot bind to the bool& that read_value takes.
            bool b = false;
            read_value(value[i], b, scope.element(i));
            out.push_back(b);
        }
    } else {
        // Sized first: deferred references keep pointing at their element.
        out.resize(value.size());
        // Growing the vector inside this loop could reallocate it and leave the addresses captured
        // by earlier Ref elements dangling. With three references, all three slots exist before
        // the first is deferred.
        for (std::size_t i = 0; i < value.size(); ++i) read_value(value[i], out[i], scope.element(i));
    }
}

// Null means no value and is handled here, so the reader for X does not see it. For an optional
// reference, null therefore empties the optional instead of storing an empty reference inside it.
template <class X>
void read_value(const nlohmann::json& value, std::optional<X>& out, const ReadScope& scope) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    // The value is built in place before reading, because the reader for X needs an object to fill
    // and a reference inside it needs its final address. Any earlier value is replaced by a fresh
    // one.
    out.emplace();
    read_value(value, *out, scope);
}

template <class U>
void read_value(const nlohmann::json& value, Ref<U>& out, const ReadScope& scope) {
    // Cleared at once, so the field is empty, not stale, until the reference is resolved, and
    // stays empty if it never is.
    out.reset();
    // No reference: nothing to defer, and nothing to build for it (copies of fruit have an empty one).
    if (value.is_null() || (value.is_string() && value.template get_ref<const std::string&>().empty()))
        return;
    // The callbacks run after this call has returned, so they capture the address of the field. It
    // must not move or be destroyed before then.
    Ref<U>* slot = &out;
    if constexpr (std::is_same_v<U, SceneObject>) {
        // The empty `wanted` text says that the object itself is the target, so this callback has
        // nothing to check and accepts whatever was found.
        defer_reference(value, scope, {}, [slot](SceneObject& found) {
            *slot = Ref<SceneObject>(found);
            return true;
        });
    } else {
        static_assert(std::is_base_of_v<Component, U>, "a reference field names an object or a component");
        // The path names an object, and the component is looked up on it only at resolution. The
        // label lets a message say which type was wanted.
        defer_reference(value, scope, component_label(typeid(U)), [slot](SceneObject& found) {
            U* component = found.get_component<U>();
            // Returning false reports that the object exists but has no such component; the field
            // stays empty.
            if (!component) return false;
            *slot = Ref<U>(component);
            return true;
        });
    }
}

// Goes through the same integer form as reading, so one EnumTable serves both directions.
template <class E>
requires std::is_enum_v<E> nlohmann::json write_value(E value, const WriteScope& scope) {
    return write_enum(static_cast<std::int64_t>(value), scope.names);
}

template <class X>
nlohmann::json write_value(const std::vector<X>& value, const WriteScope& scope) {
    nlohmann::json array = nlohmann::json::array();
    if constexpr (std::is_same_v<X, bool>) {
        // Taken as plain bools, since binding a const bool& to the vector's proxies would not
        // refer to its elements.
        for (bool b : value) array.push_back(b);
    } else {
        // The same scope is passed on, so enum elements use the field's name table.
        for (const X& x : value) array.push_back(write_value(x, scope));
    }
    return array;
}

template <class X>
nlohmann::json write_value(const std::optional<X>& value, const WriteScope& scope) {
    // Matches the reader, where null resets the optional.
    if (!value) return nullptr;
    return write_value(*value, scope);
}

// A component is written as the path of the object it sits on. The type is not part of the text,
// since the field's own type supplies it again when read.
template <class U>
nlohmann::json write_value(const Ref<U>& value, const WriteScope& scope) {
    if constexpr (std::is_same_v<U, SceneObject>) {
        return scope.writer.path_of(value.get());
    } else {
        U* target = value.get();
        // An empty reference has no component to ask for its object, so null is passed on in its
        // place.
        return scope.writer.path_of(target ? &target->object() : nullptr);
    }
}

}  // namespace engine
