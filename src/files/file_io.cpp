#include "files/file_io.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define PELMORA_POSIX_FILES 1
#endif

namespace pel {

namespace fs = std::filesystem;

WriteBytes writeBytesSeam = nullptr;

namespace {

std::string systemReason(int error) { return std::generic_category().message(error); }

// A name no other save of this or another process picks at the same moment.
fs::path temporaryBeside(const fs::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long tag = ticks ^ (static_cast<unsigned long long>(counter++) << 40) ^ attempt;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", tag);
    // Hidden, and named after the target so a left-over file is recognised;
    // short enough for any folder that holds the target.
    std::string name(1, '.');
    name += target.filename().string().substr(0, 200);
    name += '.';
    name += hex;
    name += ".tmp";
    return target.parent_path() / name;
}

// The data must be on the disk before the rename makes it the file.
bool flushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0) return false;
#ifdef PELMORA_POSIX_FILES
    if (::fsync(::fileno(f)) != 0) return false;
#endif
    return true;
}

void syncFolder(const fs::path& folder) {
#ifdef PELMORA_POSIX_FILES
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

} // namespace

bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (target.filename().empty()) {
        reason = systemReason(EISDIR);
        return false;
    }
#ifdef PELMORA_POSIX_FILES
    // A file the user may not write stays as it is, although its folder would
    // let a new file take its place.
    if (fs::exists(target, ec) && ::access(target.c_str(), W_OK) != 0) {
        reason = systemReason(errno);
        return false;
    }
#endif

    fs::path temp;
    std::FILE* f = nullptr;
    for (unsigned attempt = 0; attempt < 16 && !f; ++attempt) {
        temp = temporaryBeside(target, attempt);
        errno = 0;
        f = std::fopen(temp.c_str(), "wbx");
        if (!f && errno != EEXIST) break;
    }
    if (!f) {
        reason = systemReason(errno ? errno : EIO);
        return false;
    }

    errno = 0;
    const WriteBytes write = writeBytesSeam ? writeBytesSeam
                                            : [](const void* data, std::size_t size, std::FILE* file) {
                                                  return std::fwrite(data, 1, size, file);
                                              };
    bool written = bytes.empty() || write(bytes.data(), bytes.size(), f) == bytes.size();
    written = written && flushToDisk(f);
    int error = errno;
    if (std::fclose(f) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        const fs::file_status old = fs::status(target, ec);
        if (!ec && fs::is_regular_file(old)) fs::permissions(temp, old.permissions(), ec);
        fs::rename(temp, target, ec);
        if (ec) {
            written = false;
            error = ec.value();
        }
    }
    if (!written) {
        fs::remove(temp, ec);
        reason = systemReason(error ? error : EIO);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

FileHandle openForReading(const std::string& path) { return FileHandle(std::fopen(path.c_str(), "rb")); }

} // namespace pel
