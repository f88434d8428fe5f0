#pragma once
// Whole-file reads and crash-safe whole-file writes, with the system's reason on failure.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A read that tells an absent file apart from one that exists but cannot be read.
struct FileReadResult {
    enum class Status { Ok, Absent, Failed };
    Status status = Status::Absent;
    std::string contents;  // when Ok
    std::string error;     // when Failed: what went wrong, e.g. "Is a directory"
};

// Far above any file the game reads; loaders of outside input pass their own, smaller cap.
inline constexpr std::size_t kMaxReadBytes = std::size_t{256} << 20;

// Reads regular files only, so a FIFO or a device cannot block or flood the caller, and fails
// for a file over `max_bytes`.
FileReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes = kMaxReadBytes);

struct FileWriteResult {
    bool ok = true;
    std::string error;  // when not ok: the step that failed and the system's reason
};

// Writes a temporary file in the same folder, flushes it, renames it over `file` and flushes the
// folder, so a crash leaves the old contents or the new ones, never a torn file. Creates the folder.
FileWriteResult write_file_atomically(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
