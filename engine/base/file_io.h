#pragma once
// Whole-file reads and crash-safe whole-file writes, with the system's reason on failure.

#include <cstddef>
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
    int system_error = 0;  // when Failed by the system: its errno (EACCES, EIO, ...); 0 for a bad shape
};

// Larger files are refused unless the caller sets its own cap.
constexpr std::size_t default_max_read_bytes = std::size_t{256} << 20;

// Reads a regular file whole. Anything else (a folder, a FIFO, a device such as /dev/zero) fails at
// once without blocking, and so does a file larger than `max_bytes`.
FileReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes = default_max_read_bytes);

// Writes `file` in place, creating or truncating it (outputs such as pictures, which may name a
// device): fails with the system's reason unless every byte is written, flushed and closed.
Result<void> write_file(const std::filesystem::path& file, std::string_view contents);

// Writes a temporary file in the same folder, flushes it, renames it over `file` and flushes the
// folder, so a crash leaves the old contents or the new ones, never a torn file. Creates the folder.
// An error names the step that failed and the system's reason.
Result<void> write_file_atomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
