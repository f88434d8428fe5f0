#pragma once
// One copy of the game per data folder: an advisory lock on the folder itself, held for as long as
// the object lives (and given up by the system when the process ends, however it ends).

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this process owns the folder
        HeldByAnother,  // another process owns it
        Unavailable,    // the folder cannot be locked (no such folder, a file system without locks)
    };

    // Tries once and does not wait.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // The system's reason when Unavailable.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unavailable;
    std::string error_;
};

// What a second copy tells the player, on screen and in the log, before it closes.
std::string already_open_message(const std::filesystem::path& folder);

}  // namespace engine
