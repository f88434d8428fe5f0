#pragma once
// Readable C++ type names for messages about types the registry does not know.

#include <string>
#include <typeindex>

namespace engine {

// The demangled class name without namespaces: "engine::Camera" gives "Camera".
std::string plain_type_name(std::type_index type);

// The registered component name of the running engine, else the plain type name.
std::string component_label(std::type_index type);

}  // namespace engine
