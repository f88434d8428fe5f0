#pragma once
// Readable C++ type names for messages about types no registry knows.

#include <string>
#include <typeindex>

namespace engine {

// The demangled class name without namespaces: "engine::Camera" gives "Camera".
std::string plain_type_name(std::type_index type);

}  // namespace engine
