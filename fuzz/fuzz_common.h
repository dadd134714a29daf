// What the fuzz targets share: one state for the whole run, the input served
// as the file the readers open, and checks that end the run when a reader let a
// value no drawing holds into the state.
#pragma once

#include "core/startup.h"
#include "files/file_io.h"
#include "files/file_result.h"
#include "model/state.h"
#include "wiring/wiring.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace pel::fuzz {

inline AppState& state() {
    static const std::unique_ptr<AppState> s = [] {
        auto st = std::make_unique<AppState>();
        installRoutines(st->routines);
        formLoad(*st);
        return st;
    }();
    return *s;
}

// The input as the file the readers open. It is served from memory through
// the file layer's calls, so the readers take it as they take any file (a
// path, an open that checks it, reads through a stream) and no file is
// written for each input.
class InputFile : public FileCalls {
public:
    static constexpr const char* Path = "/pelmora-fuzz/input.bin";

    InputFile() : fd_(FileCalls::open("/dev/null", O_RDONLY | O_CLOEXEC, 0)) {
        if (fd_ < 0) __builtin_trap();
        useFileCalls(this);
    }
    void serve(const uint8_t* data, size_t size) {
        data_ = data;
        size_ = size;
    }

    int open(const char* path, int flags, unsigned mode) override {
        if (std::strcmp(path, Path) != 0) return FileCalls::open(path, flags, mode);
        at_ = 0;
        return fd_;
    }
    int stat(int fd, FileFacts& facts) override {
        if (fd != fd_) return FileCalls::stat(fd, facts);
        facts = {true, size_, 0644};
        return 0;
    }
    long read(int fd, void* into, size_t n) override {
        if (fd != fd_) return FileCalls::read(fd, into, n);
        const size_t part = std::min(n, size_ - at_);
        if (part) std::memcpy(into, data_ + at_, part);
        at_ += part;
        return static_cast<long>(part);
    }
    long long seek(int fd, long long offset, int whence) override {
        if (fd != fd_) return FileCalls::seek(fd, offset, whence);
        const long long base = whence == SEEK_END   ? static_cast<long long>(size_)
                               : whence == SEEK_CUR ? static_cast<long long>(at_)
                                                    : 0;
        if (base + offset < 0) {
            errno = EINVAL;
            return -1;
        }
        at_ = static_cast<size_t>(base + offset);
        return base + offset;
    }
    int close(int fd) override { return fd == fd_ ? 0 : FileCalls::close(fd); }

private:
    int fd_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0, at_ = 0;
};

inline const std::string& inputFile(const uint8_t* data, size_t size) {
    static InputFile served;
    static const std::string path = InputFile::Path;
    served.serve(data, size);
    return path;
}

inline void require(bool ok) {
    if (!ok) __builtin_trap();
}

inline bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= 1.0e9; }

// Every row below the next free one holds what a drawing can hold.
inline void requireSaneTable(const AppState& s, int32_t from) {
    const ObjectTable& t = s.objects;
    require(t.nextObjectIndex >= 0 && t.nextObjectIndex <= ObjectTable::MaxObjects + 1 &&
            static_cast<size_t>(t.nextObjectIndex) <= t.rows.size());
    for (int32_t i = from; i < t.nextObjectIndex; ++i) {
        const DrawingObject& o = t[i];
        require(o.layer >= 0 && o.layer < LayerTable::MaxLayers);
        for (const double v :
             {double(o.x1), double(o.y1), double(o.x2), double(o.y2), double(o.x3), double(o.y3), double(o.x4),
              double(o.y4), double(o.x5), double(o.y5), double(o.radius), o.startAngle, o.endAngle, o.textAngle})
            require(sane(v));
    }
    require(s.layers.layerCount >= 0 && s.layers.layerCount <= LayerTable::MaxLayers);
}

// A library reader fed the input twice, into an empty library and then over
// what it took, so that the "already loaded" test meets every name the input
// can hold. A refused file leaves the count; every row kept is sound.
template <typename Element>
void readLibraryTwice(AppState& s, const std::string& path, int32_t& count, const std::vector<Element>& rows,
                      FileResult (*read)(AppState&, const std::string&), bool (*rowOk)(const Element&)) {
    count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t before = count;
        const FileResult r = read(s, path);
        require(r.ok() || count == before);
        require(count >= 0 && count <= static_cast<int32_t>(rows.size()));
        for (int32_t i = 0; i < count; ++i) require(rowOk(rows[static_cast<size_t>(i)]));
    }
}

} // namespace pel::fuzz
