#include "engine/base/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string reason(int err) { return std::strerror(err); }

// Callers copy errno first: building the message may allocate and disturb it.
Error failure(std::string what, int err) { return fail(what + ": " + reason(err)); }

// Closes on scope exit; close errors that matter are checked explicitly before.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    // Closes now and reports the result (a delayed write error can surface here).
    int close_now() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileReadResult read_file(const std::filesystem::path& file, std::size_t max_bytes) {
    FileReadResult result;
    auto failed = [&](std::string why, int err = 0) {
        result.status = FileReadResult::Status::Failed;
        result.error = std::move(why);
        result.system_error = err;
        result.contents.clear();
        return result;
    };
    // Non-blocking, so opening a FIFO without a writer returns at once; it is refused below.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        // A file under a path that is not a folder does not exist either.
        if (err == ENOENT || err == ENOTDIR) return result;
        return failed(reason(err), err);
    }
    FileDescriptor guard(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        return failed(reason(err), err);
    }
    if (S_ISDIR(info.st_mode)) return failed(reason(EISDIR));
    if (!S_ISREG(info.st_mode)) return failed("not a regular file");
    const auto too_large = [&] { return failed("larger than " + std::to_string(max_bytes) + " bytes"); };
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) return too_large();
    result.contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            int err = errno;
            if (err == EINTR) continue;
            return failed(reason(err), err);
        }
        // The file may grow while it is read.
        if (result.contents.size() + static_cast<std::size_t>(n) > max_bytes) return too_large();
        result.contents.append(buffer, static_cast<std::size_t>(n));
    }
    result.status = FileReadResult::Status::Ok;
    return result;
}

Result<void> write_file(const std::filesystem::path& file, std::string_view contents) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        int err = errno;
        return failure("cannot open " + file.string(), err);
    }
    FileDescriptor out(fd);
    if (!write_all(fd, contents)) {
        int err = errno;
        return failure("cannot write " + file.string(), err);
    }
    // A full disk may only show when the data reaches it.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::fsync(fd) != 0) {
        int err = errno;
        return failure("cannot flush " + file.string(), err);
    }
    if (out.close_now() != 0) {
        int err = errno;
        return failure("cannot close " + file.string(), err);
    }
    return {};
}

Result<void> write_file_atomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return fail("cannot create folder " + folder.string() + ": " + ec.message());

    // A unique name in the same folder, so the rename stays on one file system.
    std::string temp = file.string() + ".tmp.XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        return failure("cannot create a temporary file in " + folder.string(), err);
    }
    FileDescriptor out(fd);
    int err = 0;
    const char* step = nullptr;
    if (!write_all(fd, contents)) {
        err = errno, step = "cannot write the new contents of ";
    } else if (::fsync(fd) != 0) {
        err = errno, step = "cannot flush the new contents of ";
    } else if (out.close_now() != 0) {
        err = errno, step = "cannot close the new contents of ";
    } else if (::rename(temp.c_str(), file.c_str()) != 0) {
        err = errno, step = "cannot replace ";
    }
    if (step) {
        ::unlink(temp.c_str());
        return failure(step + file.string(), err);
    }

    // The rename itself is durable only once the folder entry is flushed.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        int err = errno;
        return failure("written but cannot open folder " + folder.string(), err);
    }
    FileDescriptor dir_guard(dir);
    if (::fsync(dir) != 0) {
        int err = errno;
        // Some file systems cannot flush a folder; the data is in place all the same.
        if (err != EINVAL) return failure("written but cannot flush folder " + folder.string(), err);
    }
    return {};
}

}  // namespace engine
