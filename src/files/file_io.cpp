// Files on disk for every reader and writer: the safe replace, the guarded open,
// and the system calls tests stand in for.
#include "files/file_io.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pel {

namespace fs = std::filesystem;

int FileCalls::open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}

int FileCalls::stat(int fd, FileFacts& facts) {
    struct ::stat st {};
    if (::fstat(fd, &st) != 0) return -1;
    facts.regular = S_ISREG(st.st_mode);
    facts.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    facts.mode = static_cast<unsigned>(st.st_mode & 07777);
    constexpr int64_t Billion = 1000000000;
    facts.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * Billion + st.st_mtim.tv_nsec;
    facts.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * Billion + st.st_ctim.tv_nsec;
    return 0;
}

long FileCalls::read(int fd, void* into, size_t n) { return static_cast<long>(::read(fd, into, n)); }
long FileCalls::write(int fd, const void* from, size_t n) { return static_cast<long>(::write(fd, from, n)); }
long long FileCalls::seek(int fd, long long offset, int whence) {
    return ::lseek(fd, static_cast<off_t>(offset), whence);
}
int FileCalls::fsync(int fd) { return ::fsync(fd); }
int FileCalls::close(int fd) { return ::close(fd); }

namespace {

FileCalls systemCalls;
std::atomic<FileCalls*> callsInForce{&systemCalls};

std::string systemReason(int error) { return std::generic_category().message(error); }

// The temporary files of one target: hidden, and named after the target
// with a tag of 16 hex digits, so a left-over file is recognised; short
// enough for any folder that holds the target.
constexpr size_t TagDigits = 16;
constexpr std::string_view TemporaryEnd = ".tmp";

std::string temporaryPrefix(const fs::path& target) { return '.' + target.filename().string().substr(0, 200) + '.'; }

// A name no other save of this or another process picks at the same moment.
fs::path temporaryBeside(const fs::path& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const unsigned long long tag = ticks ^ (static_cast<unsigned long long>(counter++) << 40) ^ attempt;
    char hex[TagDigits + 1];
    std::snprintf(hex, sizeof hex, "%016llx", tag);
    return target.parent_path() / (temporaryPrefix(target) + hex + std::string(TemporaryEnd));
}

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
    if (name.size() != prefix.size() + TagDigits + TemporaryEnd.size() || !name.starts_with(prefix) ||
        !name.ends_with(TemporaryEnd))
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()),
                       name.end() - static_cast<std::ptrdiff_t>(TemporaryEnd.size()), [](char c) {
                           return std::isxdigit(static_cast<unsigned char>(c)) &&
                                  !std::isupper(static_cast<unsigned char>(c));
                       });
}

// Removes the temporary files an earlier save of `target` left behind when it
// was killed. A save still writing one holds a lock on it and keeps it.
void removeStaleTemporaries(const fs::path& target) {
    const std::string prefix = temporaryPrefix(target);
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path found = it->path();
        if (!isTemporaryOf(found.filename().string(), prefix)) continue;
        const int fd = ::open(found.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct ::stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(found.c_str());
        ::close(fd);
    }
}

// Names the unnamed file `fd` beside the target; false, errno set, when it
// cannot be.
bool nameTemporary(int fd, const fs::path& target, fs::path& temp) {
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    for (unsigned attempt = 0; attempt < 16; ++attempt) {
        temp = temporaryBeside(target, attempt);
        if (::linkat(AT_FDCWD, self, AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// Every byte, however the system splits the writes.
bool writeAll(FileCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const long n = calls.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A read through the calls in force; one a signal interrupted is made again.
long readAgainWhenInterrupted(int fd, void* into, size_t n) {
    for (;;) {
        const long got = fileCalls().read(fd, into, n);
        if (got >= 0 || errno != EINTR) return got;
    }
}

// A read stream on a descriptor, whose reads go through the calls in force,
// with room of its own to read into. The library gives such a stream 8 KB
// and takes even a larger read through it: the DXF reader, asking for 64 KB
// at a time, made eight calls to the system for each, each costing more on
// a virtual machine than reading the bytes.
struct ReadStream {
    static constexpr size_t Room = size_t{1} << 16;
    int fd = -1;
    bool closesFile = false;
    std::unique_ptr<char[]> room = std::make_unique_for_overwrite<char[]>(Room);
};

int descriptorOf(void* cookie) { return static_cast<const ReadStream*>(cookie)->fd; }

ssize_t streamRead(void* cookie, char* into, size_t n) {
    return static_cast<ssize_t>(readAgainWhenInterrupted(descriptorOf(cookie), into, n));
}

int streamSeek(void* cookie, off64_t* offset, int whence) {
    const long long at = fileCalls().seek(descriptorOf(cookie), *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

// The file a path names: a link is followed to the file it points to, so
// the save replaces that file and the link stays.
fs::path followedLink(const std::string& path) {
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    return target;
}

// Whether a save may replace the target; the reason why not when it may
// not. A file the user may not write stays as it is, although its folder
// would let a new file take its place.
bool refusedTarget(const fs::path& target, std::string& reason) {
    if (target.filename().empty()) {
        reason = systemReason(EISDIR);
        return true;
    }
    std::error_code ec;
    if (fs::exists(target, ec) && ::access(target.c_str(), W_OK) != 0) {
        reason = systemReason(errno);
        return true;
    }
    return false;
}

// The new file is made with the earlier one's permissions, so it is never
// open to more people than that one was, not even while it is written.
struct KeptMode {
    bool keep;
    unsigned mode;
};
KeptMode modeToKeep(const fs::path& target) {
    struct ::stat old {};
    const bool keep = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    return {keep, keep ? static_cast<unsigned>(old.st_mode & 07777) : 0666u};
}

// The file a save writes before it takes the target's place. Where the
// system offers it, it has no name until it is whole (it is named from
// /proc), so a save killed half-way leaves nothing behind. Elsewhere it is
// written under a temporary name. No descriptor, errno set, when neither
// can be made.
struct NewFile {
    int fd = -1;
    bool unnamed = false;
    fs::path temp;
};
NewFile openNewFile(const fs::path& target, unsigned mode) {
    FileCalls& calls = fileCalls();
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    NewFile file;
    file.fd =
        ::access("/proc/self/fd", X_OK) == 0 ? calls.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode) : -1;
    file.unnamed = file.fd >= 0;
    for (unsigned attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        file.temp = temporaryBeside(target, attempt);
        errno = 0;
        file.fd = calls.open(file.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    return file;
}

// What became of writing the new file: whether it is whole and in the
// target's place, whether `write` gave up, whether it has a name to remove,
// and the errno of what failed.
struct Written {
    bool whole = false;
    bool abandoned = false;
    bool named = false;
    int error = 0;
};

// The bytes `write` puts, on the disk, under a name, closed.
Written writeAndClose(NewFile& file, const fs::path& target, const KeptMode& kept,
                      const std::function<bool(FileOutput&)>& write) {
    FileCalls& calls = fileCalls();
    // Held while the file is written: another save's clean-up passes over a
    // file that is still being written.
    ::flock(file.fd, LOCK_EX | LOCK_NB);
    errno = 0;
    Written w;
    // The umask may have taken bits the earlier file had; they are given back
    // before the first byte.
    w.whole = !kept.keep || ::fchmod(file.fd, static_cast<mode_t>(kept.mode)) == 0;
    if (w.whole) {
        FileOutput out(file.fd);
        w.abandoned = !write(out);
        w.whole = !w.abandoned && out.flush();
    }
    // The data must be on the disk before the rename makes it the file.
    w.whole = w.whole && calls.fsync(file.fd) == 0;
    w.named = !file.unnamed;
    if (w.whole && file.unnamed) w.whole = w.named = nameTemporary(file.fd, target, file.temp);
    w.error = errno;
    if (calls.close(file.fd) != 0 && w.whole) {
        w.whole = false;
        w.error = errno;
    }
    return w;
}

// The new file written and put in the target's place.
Written writeWhole(NewFile& file, const fs::path& target, const KeptMode& kept,
                   const std::function<bool(FileOutput&)>& write) {
    Written w = writeAndClose(file, target, kept, write);
    if (!w.whole) return w;
    std::error_code ec;
    fs::rename(file.temp, target, ec);
    if (ec) {
        w.whole = false;
        w.error = ec.value();
    }
    return w;
}

// Called as the stream closes, after the last use of its room.
int streamClose(void* cookie) {
    const std::unique_ptr<ReadStream> stream(static_cast<ReadStream*>(cookie));
    return stream->closesFile ? fileCalls().close(stream->fd) : 0;
}

// A read stream on `fd`, which closes it where `closesFile`; none when it
// could not be made, the descriptor then left open.
FileHandle readStream(int fd, bool closesFile) {
    auto stream = std::make_unique<ReadStream>();
    stream->fd = fd;
    stream->closesFile = closesFile;
    std::FILE* f = ::fopencookie(stream.get(), "rb", {streamRead, nullptr, streamSeek, streamClose});
    if (!f) return nullptr;
    char* room = stream.release()->room.get();
    // Refused, the stream keeps the library's own room, which reads as well
    // if not as fast.
    static_cast<void>(std::setvbuf(f, room, _IOFBF, ReadStream::Room));
    return FileHandle(f);
}

} // namespace

FileCalls& fileCalls() { return *callsInForce.load(); }

FileCalls* useFileCalls(FileCalls* calls) { return callsInForce.exchange(calls ? calls : &systemCalls); }

FileOutput::FileOutput(int fd) : fd_(fd), buffer_(std::make_unique_for_overwrite<char[]>(Capacity)) {}

void FileOutput::put(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t n = std::min(bytes.size(), Capacity);
        char* at = room(n);
        std::memcpy(at, bytes.data(), n);
        commit(at + n);
        bytes.remove_prefix(n);
    }
}

void FileOutput::makeRoom(size_t n) {
    flush();
    // A record longer than the buffer widens it.
    if (n > capacity_) {
        buffer_ = std::make_unique_for_overwrite<char[]>(n);
        capacity_ = n;
    }
}

bool FileOutput::flush() {
    if (error_ == 0 && size_ > 0 && !writeAll(fileCalls(), fd_, std::string_view(buffer_.get(), size_)))
        error_ = errno ? errno : EIO;
    size_ = 0;
    errno = error_;
    return error_ == 0;
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason) {
    return replaceFileWith(
        path,
        [bytes](FileOutput& out) {
            out.put(bytes);
            return true;
        },
        reason);
}

bool replaceFileWith(const std::string& path, const std::function<bool(FileOutput&)>& write, std::string& reason) {
    const fs::path target = followedLink(path);
    if (refusedTarget(target, reason)) return false;
    const KeptMode kept = modeToKeep(target);
    NewFile file = openNewFile(target, kept.mode);
    if (file.fd < 0) {
        reason = systemReason(errno ? errno : EIO);
        return false;
    }
    const Written w = writeWhole(file, target, kept, write);
    if (!w.whole) {
        if (w.named) {
            std::error_code ec;
            fs::remove(file.temp, ec);
        }
        if (!w.abandoned) reason = systemReason(w.error ? w.error : EIO);
        return false;
    }
    syncFolder(target.parent_path());
    removeStaleTemporaries(target);
    return true;
}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        ReadableFile gone(std::move(*this));
        fd_ = other.release();
        facts_ = other.facts_;
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (fd_ >= 0) fileCalls().close(fd_);
}

long ReadableFile::read(void* into, size_t n) { return readAgainWhenInterrupted(fd_, into, n); }

bool ReadableFile::unchanged() const {
    FileFacts now;
    if (fd_ < 0 || fileCalls().stat(fd_, now) != 0) return false;
    return now.regular == facts_.regular && now.size == facts_.size && now.modified == facts_.modified &&
           now.changed == facts_.changed;
}

ReadableFile openFileForReading(const std::string& path, ReadRefusal* refusal) {
    FileCalls& calls = fileCalls();
    // Opened without waiting: a pipe with no writer would otherwise hold the
    // open for ever. Only a regular file is read.
    const int fd = calls.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    FileFacts found;
    const bool known = fd >= 0 && calls.stat(fd, found) == 0;
    if (!known || !found.regular) {
        if (refusal) {
            // A socket cannot be opened at all; it is named for what it is too.
            struct ::stat st {};
            refusal->notRegular = known || (fd < 0 && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
        }
        if (fd >= 0) calls.close(fd);
        return {};
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return ReadableFile(fd, found);
}

FileHandle openForReading(const std::string& path, FileFacts* facts, ReadRefusal* refusal) {
    ReadableFile file = openFileForReading(path, refusal);
    if (!file) return nullptr;
    const int fd = file.release();
    FileHandle f = readStream(fd, true);
    if (!f) {
        fileCalls().close(fd);
        return nullptr;
    }
    if (facts) *facts = file.facts();
    return f;
}

FileHandle streamOn(const ReadableFile& file) {
    if (!file) return nullptr;
    // The descriptor is the file's, which closes it.
    return readStream(file.fd_, false);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string unreadableTail(const ReadRefusal& refusal) {
    return refusal.notRegular ? ": it is not a regular file (a folder, a device or a pipe)." : ".";
}

} // namespace pel
