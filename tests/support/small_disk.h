// A small real file system for the cases where a disk fills up: a tmpfs of a
// few hundred KiB mounted on a fresh folder, which only root may do. Where it
// cannot be mounted, `why` says so and the test skips with that line.
#pragma once

#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace pel::test {

struct SmallDisk {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString();
    bool mounted = false;
    std::string why;

    explicit SmallDisk(const char* size = "size=256k") {
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, size) == 0) mounted = true;
        else
            why = std::string("a small tmpfs cannot be mounted here (") + std::strerror(errno) +
                  "), so the full disk was played only through the file layer";
    }
    ~SmallDisk() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }

    // Fills the disk to its last byte with a file of its own.
    void fill() {
        const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 'x');
        for (size_t n : {block.size(), size_t{1}})
            while (::write(fd, block.data(), n) == static_cast<ssize_t>(n)) {}
        ::close(fd);
    }
    void makeRoom() { ::unlink(file("filler").c_str()); }
};

} // namespace pel::test
