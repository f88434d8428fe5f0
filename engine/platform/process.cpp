#include "engine/platform/process.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {

SpawnResult spawn_process(const std::vector<std::string>& argv) {
    SpawnResult result;
    if (argv.empty()) {
        result.error = "no program given";
        return result;
    }
#ifdef __EMSCRIPTEN__
    // A page cannot start programs; its URLs open through the page instead.
    result.error = argv[0] + ": a browser page cannot start programs";
#else
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int rc = ::posix_spawnp(&result.pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        result.pid = -1;
        result.error = argv[0] + ": " + std::strerror(rc);
    }
#endif
    return result;
}

void reap_in_background(pid_t pid) {
    try {
        std::thread([pid] {
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the child stays a zombie until the program ends, which harms nothing.
    }
}

std::string launch_url_opener(const std::string& url) {
    SpawnResult spawned = spawn_process({"xdg-open", url});
    if (spawned.pid < 0) return spawned.error;
    reap_in_background(spawned.pid);
    return {};
}

}  // namespace engine
