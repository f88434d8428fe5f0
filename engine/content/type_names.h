#pragma once
// Component names for messages: the registered one, else the plain C++ name.

#include <string>
#include <typeindex>

#include "engine/base/type_name.h"

namespace engine {

// The registered component name of the running engine, else the plain type name.
std::string component_label(std::type_index type);

}  // namespace engine
