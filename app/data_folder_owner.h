#pragma once
// Makes this process the one owner of the data folder before anything in it is read or written.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/data_folder_lock.h"

namespace engine {
class Log;
}

namespace tapland {

// Makes the folder if needed and locks it into `lock`. Returns the message for the player when another
// copy owns it (also logged as an error); a folder that cannot be locked at all is a warning, and
// the run goes on.
std::optional<std::string> own_data_folder(engine::Log& log, const std::filesystem::path& folder,
                                           std::optional<engine::DataFolderLock>& lock);

}  // namespace tapland
