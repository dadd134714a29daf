// Files on disk for every reader and writer of the program: a safe replace for
// the writers and a guarded open for the readers, both reaching the disk
// through one set of calls that tests can stand in for.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace pel {

// What the file layer learns of an open file.
struct FileFacts {
    bool regular = false;
    uint64_t size = 0;
    unsigned mode = 0; // the permission bits
    // When its bytes were last written and when the file last changed in
    // any way (nanoseconds of the system's clock): a writer can set the
    // first back, not the second.
    int64_t modified = 0, changed = 0;
};

// The calls through which the file layer reaches the disk. The program runs
// on the system's; a test puts its own in place to count the bytes read, to
// serve a file that is not on the disk, or to fill the disk part-way. Each
// returns what the system call of the same name returns and sets errno.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags, unsigned mode);
    virtual int stat(int fd, FileFacts& facts);
    virtual long read(int fd, void* into, size_t n);
    virtual long write(int fd, const void* from, size_t n);
    virtual long long seek(int fd, long long offset, int whence);
    virtual int fsync(int fd);
    virtual int close(int fd);
};

// The calls in force.
FileCalls& fileCalls();
// Puts `calls` in force (nullptr: the system's again); returns those it replaced.
FileCalls* useFileCalls(FileCalls* calls);

// Replaces the file at `path` with `bytes`. They are written to a new file in
// the same folder, flushed to the disk and only then moved over the target in
// one step, so a failure at any point leaves the earlier file exactly as it
// was and no temporary file behind. Where the system offers it the new file
// has no name until it is whole, so not even a kill leaves one; elsewhere it
// has a hidden temporary name, and the temporary files a killed save of the
// same target left are removed once a save of it succeeds. A link is followed: the file it names is
// replaced. The new file has the earlier file's permissions from the moment
// it is made (a file made anew has those the user's umask leaves), so no one
// reads it who could not read the earlier one. A target that is no regular
// file (a pipe left where a drawing was) is replaced by a regular one. False,
// with the system's reason in `reason`, when the file could not be written.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason);

// The bytes of a file being replaced, as a writer makes them: put in place
// into one buffer, which goes to the file each time it is full, so a file of
// any size is written through the same little memory, still in the cache.
class FileOutput {
public:
    // The buffer's size: the bytes handed to the file at a time.
    static constexpr size_t Capacity = size_t{256} << 10;

    explicit FileOutput(int fd);
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // Where the next n bytes are to be put.
    char* room(size_t n) {
        if (capacity_ - size_ < n) makeRoom(n);
        return buffer_.get() + size_;
    }
    // The bytes put up to `end` are taken.
    void commit(const char* end) { size_ = static_cast<size_t>(end - buffer_.get()); }
    void put(std::string_view bytes);
    // Hands the bytes taken on to the file; false once any could not be
    // written (the bytes after that go nowhere), with errno set.
    bool flush();

private:
    void makeRoom(size_t n);

    int fd_;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = Capacity, size_ = 0;
    int error_ = 0;
};

// As replaceFile, with the bytes `write` puts into the output. When `write`
// gives up (returns false) the earlier file stays as it was and no temporary
// file is left; `reason` is then left as it was.
bool replaceFileWith(const std::string& path, const std::function<bool(FileOutput&)>& write, std::string& reason);

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A file open for reading. Its reads go through the calls in force, and it is
// closed with the object.
class ReadableFile {
public:
    ReadableFile() = default;
    ReadableFile(int fd, const FileFacts& facts) : fd_(fd), facts_(facts) {}
    ReadableFile(ReadableFile&& other) noexcept : fd_(other.release()), facts_(other.facts_) {}
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ~ReadableFile();

    explicit operator bool() const { return fd_ >= 0; }
    // What the open learnt of the file.
    const FileFacts& facts() const { return facts_; }
    // Reads up to n bytes: how many were read, 0 at the end of the file, -1
    // (errno set) when it could not be read.
    long read(void* into, size_t n);
    // The descriptor, which the object no longer closes.
    int release() { return std::exchange(fd_, -1); }
    // Whether the file is still as the open found it: its size and times of
    // change the same. A reader that reads a file long, or goes back into
    // it, so learns whether another program wrote it meanwhile.
    bool unchanged() const;

private:
    friend FileHandle streamOn(const ReadableFile& file);
    int fd_ = -1;
    FileFacts facts_;
};

// Why a file was not opened for reading.
struct ReadRefusal {
    bool notRegular = false; // a folder, a pipe, a device or a socket
};

// Opens a regular file for reading; empty when it cannot be opened or is no
// regular file. The open never waits: a pipe with no writer or a device is
// turned away at once instead of holding the program. `refusal` receives why
// it failed.
ReadableFile openFileForReading(const std::string& path, ReadRefusal* refusal = nullptr);

// The same open, as a stream for binary reading. `facts`, when given, receive
// what the open learnt of the file.
FileHandle openForReading(const std::string& path, FileFacts* facts = nullptr, ReadRefusal* refusal = nullptr);

// A stream on an open file, which `file` keeps open and closes: the reader
// of the stream may ask the file meanwhile whether it changed.
FileHandle streamOn(const ReadableFile& file);

// Whether both paths name one file that exists (through links, or spelt
// differently).
bool sameFile(const std::string& a, const std::string& b);

// The end of a "could not be read" sentence: "." or, for a file that is no
// regular file, ": it is not a regular file." with the reason.
std::string unreadableTail(const ReadRefusal& refusal);

} // namespace pel
