/*
 * Makes the folder, tries once to lock it, and turns the three possible outcomes into going on,
 * stopping with a message, or warning and going on. The lock is built in the caller's optional, so
 * it outlives this call.
 */
#include "app/data_folder_owner.h"

#include <system_error>

#include "engine/base/log.h"

namespace tapland {

std::optional<std::string> own_data_folder(engine::Log& log, const std::filesystem::path& folder,
                                           std::optional<engine::DataFolderLock>& lock) {
    std::error_code ec;
    // The error-code form keeps a failed creation from throwing; the lock's outcome then decides
    // what is reported.
    std::filesystem::create_directories(folder, ec);
    lock.emplace(folder);
    switch (lock->outcome()) {
        case engine::DataFolderLock::Outcome::Held:
            return std::nullopt;
        case engine::DataFolderLock::Outcome::HeldByAnother: {
            std::string message = engine::already_open_message(folder);
            log.error(message);
            return message;
        }
        case engine::DataFolderLock::Outcome::Unavailable:
            break;
    }
    log.warning("The data folder " + folder.string() + " cannot be locked (" + lock->error() +
                "); a second copy of the game on it would not be stopped");
    return std::nullopt;
}

}  // namespace tapland
