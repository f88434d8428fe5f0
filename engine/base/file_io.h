#pragma once
// Whole-file reads and crash-safe whole-file writes, with the system's reason on failure.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/result.h"

namespace engine {

// A read that tells an absent file apart from one that exists but cannot be read.
struct FileReadResult {
    enum class Status { Ok, Absent, Failed };
    Status status = Status::Absent;
    std::string contents;  // when Ok
    std::string error;     // when Failed: what went wrong, e.g. "Is a directory"
};

FileReadResult read_file(const std::filesystem::path& file);

// Writes a temporary file in the same folder, flushes it, renames it over `file` and flushes the
// folder, so a crash leaves the old contents or the new ones, never a torn file. Creates the folder.
// An error names the step that failed and the system's reason.
Result<void> write_file_atomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
