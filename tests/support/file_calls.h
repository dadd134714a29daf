// Stand-ins for the calls of the file layer: a count of the bytes read, reads
// that fail, a disk that fills up, a file that is served without being on
// the disk, and files another program writes while they are read.
#pragma once

#include "files/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pel::test {

// Puts calls in force for the life of the object.
class CallsInForce {
public:
    explicit CallsInForce(FileCalls& calls) : earlier_(useFileCalls(&calls)) {}
    ~CallsInForce() { useFileCalls(earlier_); }
    CallsInForce(const CallsInForce&) = delete;
    CallsInForce& operator=(const CallsInForce&) = delete;

private:
    FileCalls* earlier_;
};

// The system's calls, counting what they read, in how many reads, and the
// unnamed files they made.
class CountingCalls : public FileCalls {
public:
    int open(const char* path, int flags, unsigned mode) override {
        const int fd = FileCalls::open(path, flags, mode);
        if (fd >= 0 && (flags & O_TMPFILE) == O_TMPFILE) ++unnamedFiles;
        return fd;
    }
    long read(int fd, void* into, size_t n) override {
        ++reads;
        const long got = FileCalls::read(fd, into, n);
        if (got > 0) bytesRead += static_cast<uint64_t>(got);
        return got;
    }
    uint64_t bytesRead = 0;
    int reads = 0; // the calls, the one finding the end too
    int unnamedFiles = 0;
};

// The calls of `Base` on a file system that offers no unnamed files, as some
// do not: the safe replace then writes under a temporary name.
template <typename Base>
class NamedFilesOnly : public Base {
public:
    using Base::Base;
    int open(const char* path, int flags, unsigned mode) override {
        if ((flags & O_TMPFILE) == O_TMPFILE) {
            errno = EOPNOTSUPP;
            return -1;
        }
        return Base::open(path, flags, mode);
    }
};

// The system's calls, whose reads fail as a failing disk's do once `good`
// more bytes have been read.
class FailingReads : public FileCalls {
public:
    explicit FailingReads(uint64_t good) : good(good) {}
    long read(int fd, void* into, size_t n) override {
        if (good == 0) {
            errno = EIO;
            return -1;
        }
        const long got = FileCalls::read(fd, into, static_cast<size_t>(std::min<uint64_t>(n, good)));
        if (got > 0) good -= static_cast<uint64_t>(got);
        return got;
    }
    uint64_t good;
};

// A disk with room for `room` more bytes; a write beyond fails as a full disk
// does. Each file's permission bits are noted at its first write.
class FillingDisk : public CountingCalls {
public:
    explicit FillingDisk(uint64_t room = UINT64_MAX) : room(room) {}
    long write(int fd, const void* from, size_t n) override {
        struct ::stat st {};
        if (::fstat(fd, &st) == 0 && modeAtFirstWrite < 0) modeAtFirstWrite = static_cast<int>(st.st_mode & 07777);
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        const size_t part = static_cast<size_t>(std::min<uint64_t>(n, room));
        const long put = FileCalls::write(fd, from, part);
        if (put > 0) room -= static_cast<uint64_t>(put);
        return put;
    }
    uint64_t room;
    int modeAtFirstWrite = -1;
};

// `path` opens as a regular file that says it holds `claimed` bytes and reads
// as `length` bytes of `fill` (a file no test writes to the disk).
class ServedFile : public CountingCalls {
public:
    ServedFile(std::string path, uint64_t claimed, uint64_t length, char fill)
        : path_(std::move(path)), claimed_(claimed), length_(length), fill_(fill) {}
    int open(const char* path, int flags, unsigned mode) override {
        if (path_ != path) return FileCalls::open(path, flags, mode);
        served_ = FileCalls::open("/dev/null", O_RDONLY | O_CLOEXEC, 0);
        at_ = 0;
        return served_;
    }
    int stat(int fd, FileFacts& facts) override {
        if (fd != served_) return FileCalls::stat(fd, facts);
        facts = {true, claimed_, 0644};
        return 0;
    }
    long read(int fd, void* into, size_t n) override {
        if (fd != served_) return CountingCalls::read(fd, into, n);
        const size_t part = static_cast<size_t>(std::min<uint64_t>(n, length_ - at_));
        std::memset(into, fill_, part);
        at_ += part;
        bytesRead += part;
        return static_cast<long>(part);
    }
    int close(int fd) override {
        if (fd == served_) served_ = -1;
        return FileCalls::close(fd);
    }

private:
    std::string path_;
    uint64_t claimed_, length_;
    char fill_;
    int served_ = -1;
    uint64_t at_ = 0;
};

// The system's calls, which write `bytes` over the file at `path` in place
// (the same file, as a program copying another file over it does) once its
// reader has first read from it, or at the reader's first seek back into it:
// between two of the reader's calls, where no clock could place it. The
// file's times are set an hour back first, so that the rewrite shows in them
// whatever the step of the system's clock.
class RewrittenWhileRead : public FileCalls {
public:
    enum class When { AfterFirstRead, AtFirstSeek };
    RewrittenWhileRead(std::string path, std::string bytes, When when)
        : path_(std::move(path)), bytes_(std::move(bytes)), when_(when) {
        const timespec back[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, path_.c_str(), back, 0);
    }
    int open(const char* path, int flags, unsigned mode) override {
        const int fd = FileCalls::open(path, flags, mode);
        if (path_ == path) watched_ = fd;
        return fd;
    }
    long read(int fd, void* into, size_t n) override {
        const long got = FileCalls::read(fd, into, n);
        if (fd == watched_ && when_ == When::AfterFirstRead) rewrite();
        return got;
    }
    long long seek(int fd, long long offset, int whence) override {
        if (fd == watched_ && when_ == When::AtFirstSeek) rewrite();
        return FileCalls::seek(fd, offset, whence);
    }
    int close(int fd) override {
        if (fd == watched_) watched_ = -1;
        return FileCalls::close(fd);
    }
    bool rewritten = false;

private:
    void rewrite() {
        if (rewritten) return;
        rewritten = true;
        const int fd = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        std::string_view left = bytes_;
        while (fd >= 0 && !left.empty()) {
            const ssize_t put = ::write(fd, left.data(), left.size());
            if (put <= 0) break;
            left.remove_prefix(static_cast<size_t>(put));
        }
        if (fd >= 0) ::close(fd);
    }

    std::string path_, bytes_;
    When when_;
    int watched_ = -1;
};

// The system's calls, which write `bytes` into the file at `path` through a
// shared mapping of it at its reader's first seek back into it, as another
// program that holds the file mapped writes into it: its size stays, and so
// do its times, since the system marks a file written at the first write to
// each page of a mapping only, and this one writes each page once as the
// file opens, before its reader looks. `timesKept` tells whether the size
// and times are still those the reader found after the write; `bytes` beyond
// the file's size are not written.
class WrittenThroughMapping : public FileCalls {
public:
    WrittenThroughMapping(std::string path, std::string bytes) : path_(std::move(path)), bytes_(std::move(bytes)) {}
    ~WrittenThroughMapping() override {
        if (mapped_ != MAP_FAILED) ::munmap(mapped_, size_);
    }
    WrittenThroughMapping(const WrittenThroughMapping&) = delete;
    WrittenThroughMapping& operator=(const WrittenThroughMapping&) = delete;

    int open(const char* path, int flags, unsigned mode) override {
        const int fd = FileCalls::open(path, flags, mode);
        if (path_ == path && fd >= 0 && mapped_ == MAP_FAILED) {
            watched_ = fd;
            map();
            FileCalls::stat(fd, atOpen_);
        }
        return fd;
    }
    long long seek(int fd, long long offset, int whence) override {
        if (fd == watched_ && !written && mapped_ != MAP_FAILED) write();
        return FileCalls::seek(fd, offset, whence);
    }
    int close(int fd) override {
        if (fd == watched_) watched_ = -1;
        return FileCalls::close(fd);
    }
    bool written = false, timesKept = false;

private:
    void map() {
        const int rw = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
        struct ::stat st {};
        if (rw < 0 || ::fstat(rw, &st) != 0 || st.st_size <= 0) {
            if (rw >= 0) ::close(rw);
            return;
        }
        size_ = static_cast<size_t>(st.st_size);
        mapped_ = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, rw, 0);
        ::close(rw);
        if (mapped_ == MAP_FAILED) return;
        auto* bytes = static_cast<volatile char*>(mapped_);
        const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        for (size_t at = 0; at < size_; at += page) bytes[at] = bytes[at];
    }
    void write() {
        written = true;
        std::memcpy(mapped_, bytes_.data(), std::min(size_, bytes_.size()));
        FileFacts now;
        timesKept = FileCalls::stat(watched_, now) == 0 && now.size == atOpen_.size &&
                    now.modified == atOpen_.modified && now.changed == atOpen_.changed;
    }

    std::string path_, bytes_;
    void* mapped_ = MAP_FAILED;
    size_t size_ = 0;
    int watched_ = -1;
    FileFacts atOpen_;
};

} // namespace pel::test
