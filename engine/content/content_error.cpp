#include "engine/content/content_error.h"

#include <utility>

#include "engine/base/escaped_text.h"

namespace engine {

namespace {

std::string describe(const std::string& file, const std::string& json_path, const std::string& problem) {
    // Names and values are quoted as found: what is not text is escaped.
    return escaped_utf8(file + ": " + (json_path.empty() ? std::string("/") : json_path) + ": " + problem);
}

}  // namespace

// The base is initialised first, so describe() reads the parameters before the members move from
// them.
ContentError::ContentError(std::string file_, std::string json_path_, std::string problem_)
    : std::runtime_error(describe(file_, json_path_, problem_)),
      file(std::move(file_)),
      json_path(std::move(json_path_)),
      problem(std::move(problem_)) {}

}  // namespace engine
