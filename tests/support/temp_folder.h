#pragma once
// A fresh folder under the system's temporary folder, unique to this process and this object, removed
// with everything in it when it goes. Tests use it for every file they write, so two checkouts testing
// side by side on one machine never share or remove each other's files.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace tapland::testing {

class TempFolder {
public:
    // `label` only makes the folder easier to recognise; uniqueness comes from the process id and a counter.
    explicit TempFolder(std::string_view label = "test") {
        static std::atomic<int> counter = 0;
        std::string name = "tapland-";
        for (char c : label) name += (c == '/' || c == '\\') ? '_' : c;
        name += "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

    // Writes a file below the folder, making its folders.
    void write(const std::filesystem::path& relative, const std::string& contents) const {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << contents;
    }
    std::string read(const std::filesystem::path& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path path_;
};

}  // namespace tapland::testing
