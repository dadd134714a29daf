// Files on disk for the record files: a safe replace for the writers and a
// plain open for the readers.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace pel {

// Replaces the file at `path` with `bytes`. They are written to a new file in
// the same folder, flushed to the disk and only then moved over the target in
// one step, so a failure at any point leaves the earlier file exactly as it
// was and no temporary file behind. A link is followed: the file it names is
// replaced. The new file keeps the earlier file's permissions. False, with the
// system's reason in `reason`, when the file could not be written.
bool replaceFile(const std::string& path, std::string_view bytes, std::string& reason);

// The one place the file layer hands bytes to the system, as fwrite does. A
// test puts its own here to play a disk that fills part-way (a short count
// with errno set); empty is the system's own.
using WriteBytes = std::size_t (*)(const void* data, std::size_t size, std::FILE* f);
extern WriteBytes writeBytesSeam;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Opens a file for binary reading; empty when it cannot be opened.
FileHandle openForReading(const std::string& path);

} // namespace pel
