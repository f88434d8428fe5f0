/*
 * Turns a runtime type into a short readable name by demangling it and cutting the outer
 * namespaces.
 */
#include "engine/base/type_name.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace engine {

std::string plain_type_name(std::type_index type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with
    // std::free.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string full = status == 0 && raw ? std::string(raw.get()) : std::string(type.name());
    // Drop the namespaces of the outer name only; template arguments keep theirs.
    int depth = 0;
    // For "engine::Box<engine::Cat>" start moves to 8 and the inner "::" is skipped at depth 1,
    // leaving "Box<engine::Cat>".
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':')
            start = i + 2;
    }
    return full.substr(start);
}

}  // namespace engine
