/*
 * Takes an exclusive flock on a descriptor of the folder itself and keeps that descriptor open
 * until destruction, since closing it gives the lock up.
 */
#include "engine/platform/data_folder_lock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        return;
    }
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            outcome_ = Outcome::Held;
            return;
        }
        // LOCK_NB makes a lock held elsewhere fail with EWOULDBLOCK instead of waiting; only an
        // interrupted call is repeated.
        const int err = errno;
        if (err == EINTR) continue;
        if (err == EWOULDBLOCK) {
            outcome_ = Outcome::HeldByAnother;
        } else {
            error_ = std::strerror(err);
        }
        break;
    }
    ::close(fd_);
    // Keeps the destructor from closing this number again, when it may already belong to another
    // open file.
    fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

std::string already_open_message(const std::filesystem::path& folder) {
    return "Tapland is already open (its data folder " + folder.string() +
           " is in use by another copy). Please use the copy that is open; this one closes so that no "
           "settings are lost.";
}

}  // namespace engine
