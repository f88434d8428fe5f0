#pragma once
// A fault in a content file: which file, where in it (a JSON pointer) and what is wrong.

#include <stdexcept>
#include <string>

namespace engine {

// what() reads "<file>: <json_path>: <problem>"; the document root shows as "/".
struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string json_path, std::string problem);

    std::string file;
    std::string json_path;  // "/objects/2/components/0/halfHeight"; empty for the whole document
    std::string problem;
};

}  // namespace engine
