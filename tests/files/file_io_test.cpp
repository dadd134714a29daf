// The file layer every reader and writer goes through: what is no regular
// file is turned away at once by every open, a save's new file is never open
// to more people than the file it replaces, and a disk that fills part-way
// leaves the earlier file as it was.
#include "core/startup.h"
#include "dxf/dxf_import.h"
#include "files/drawing_file.h"
#include "files/file_io.h"
#include "files/file_test_support.h"
#include "files/library_files.h"
#include "files/settings_file.h"
#include "support/file_calls.h"
#include "support/small_disk.h"
#include "text/insert_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// A folder short enough for a socket's name.
struct ShortFolder {
    std::string path;
    ShortFolder() {
        char name[] = "/tmp/pelmora-XXXXXX";
        path = ::mkdtemp(name) ? name : "";
    }
    ~ShortFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

int boundSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    std::snprintf(at.sun_path, sizeof at.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) return -1;
    return fd;
}

TEST(FileLayer, EveryReaderTurnsAwayWhatIsNoRegularFileAtOnce) {
    ShortFolder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string fifo = dir.path + "/pipe.pmd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket = dir.path + "/socket.pmd";
    const int socketFd = boundSocket(socket);
    ASSERT_GE(socketFd, 0);
    const std::string folder = dir.path + "/folder.pmd";
    fs::create_directory(folder);

    using Read = std::function<void(AppState&, const std::string&)>;
    struct Reader {
        const char* name;
        Read read;
        std::string tail; // the end of its message
    } readers[] = {
        {"Open Drawing", [](AppState& s, const std::string& p) { readDrawing(s, p); },
         " The drawing was left as it was."},
        {"Load Layer", [](AppState& s, const std::string& p) { readDrawing(s, p, DrawingReadMode::LoadLayer, 3); },
         " Nothing was loaded."},
        {"Open DXF", [](AppState& s, const std::string& p) { importDxf(s, p); }, " The drawing was left as it was."},
        {"Open Hatch", [](AppState& s, const std::string& p) { readHatchFile(s, p); }, " Nothing was loaded."},
        {"Open Multiple Line", [](AppState& s, const std::string& p) { readMultipleLineFile(s, p); },
         " Nothing was loaded."},
        {"Open Associate", [](AppState& s, const std::string& p) { readAssociateFile(s, p, "door"); },
         " Nothing was loaded."},
    };
    const std::string reason = ": it is not a regular file (a folder, a device or a pipe).";
    for (const std::string& path : {fifo, socket, folder, std::string("/dev/zero")}) {
        const std::string title = fs::path(path).filename().string();
        for (const Reader& r : readers) {
            SCOPED_TRACE(std::string(r.name) + " of " + path);
            TestApp app;
            app.s.objects.nextObjectIndex = 5;
            const auto start = std::chrono::steady_clock::now();
            r.read(app.s, path);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
            ASSERT_EQ(app.dialogs.messages.size(), 1u);
            EXPECT_EQ(app.dialogs.messages[0].text, "The file " + title + " could not be read" + reason + r.tail);
            EXPECT_EQ(app.s.objects.nextObjectIndex, 5);
            EXPECT_EQ(app.s.hatch.hatchElementCount + app.s.multiLines.multiLineElementCount, 0);
        }
        TestApp app;
        app.dialogs.openAnswers.push_back(path);
        app.s.routines.commands.at("speca23")(app.s);
        ASSERT_EQ(app.dialogs.messages.size(), 1u) << path;
        EXPECT_EQ(app.dialogs.messages[0].text, "The text file could not be read" + reason);
        EXPECT_EQ(app.s.cmd.currentFunction, app.s.cmd.baseFunction) << path;
    }
    ::close(socketFd);
}

// Either kind of read stream takes a large file in pieces as large as its
// reader asks for, one call to the system each, and goes back into it as the
// DXF reader does to read a block again. The library's own room for such a
// stream held 8 KB: eight calls for each of the DXF reader's pieces.
TEST(FileLayer, AStreamReadsAPieceOfALargeFileInOneCall) {
    const fs::path path = testFolder() / "large.dxf";
    std::string bytes(1'000'003, ' ');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    writeBytes(path, bytes);
    constexpr size_t Piece = size_t{1} << 16;
    const auto rest = [](std::FILE* f) {
        std::string got;
        std::vector<char> piece(Piece);
        for (size_t n; (n = std::fread(piece.data(), 1, Piece, f)) > 0;) got.append(piece.data(), n);
        return got;
    };
    for (const bool onAnOpenFile : {false, true}) {
        SCOPED_TRACE(onAnOpenFile ? "a stream on a file open for reading" : "a stream that closes its file");
        CountingCalls calls;
        const CallsInForce inForce(calls);
        const ReadableFile file = onAnOpenFile ? openFileForReading(path.string()) : ReadableFile{};
        const FileHandle f = onAnOpenFile ? streamOn(file) : openForReading(path.string());
        ASSERT_TRUE(f);
        EXPECT_EQ(rest(f.get()), bytes);
        // 15 whole pieces, the last part and the end of the file.
        EXPECT_LE(calls.reads, 17);
        EXPECT_EQ(calls.bytesRead, bytes.size());
        ASSERT_EQ(std::fseek(f.get(), 300'001, SEEK_SET), 0);
        EXPECT_EQ(rest(f.get()), bytes.substr(300'001));
    }
}

TEST(FileLayer, ASaveOverAPipeLeavesARegularFile) {
    ShortFolder dir;
    const std::string fifo = dir.path + "/plan.pmd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string reason;
    ASSERT_TRUE(replaceFile(fifo, "drawing", reason)) << reason;
    EXPECT_TRUE(fs::is_regular_file(fifo));
    EXPECT_EQ(readBytes(fifo), "drawing");
}

// The mode the new file had when its first byte went in.
TEST(FileLayer, TheNewFileHasTheReplacedFilesModeFromItsFirstByte) {
    const fs::path dir = testFolder();
    struct Case {
        const char* what;
        int earlier; // -1: no file yet
        mode_t umask;
        int expected;
    } cases[] = {
        {"a private file stays private", 0600, 022, 0600},  {"a group's file stays the group's", 0640, 077, 0640},
        {"a file open to all stays so", 0666, 022, 0666},   {"a new file takes the umask", -1, 022, 0644},
        {"a new file under a strict umask", -1, 077, 0600},
    };
    for (const bool unnamed : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (unnamed ? ", unnamed until whole" : ", under a temporary name"));
            const fs::path target = dir / "plan.pmd";
            fs::remove(target);
            if (c.earlier >= 0) {
                writeBytes(target, "old");
                ::chmod(target.c_str(), static_cast<mode_t>(c.earlier));
            }
            FillingDisk unnamedDisk;
            NamedFilesOnly<FillingDisk> namedDisk;
            FillingDisk& disk = unnamed ? unnamedDisk : namedDisk;
            const CallsInForce inForce(disk);
            const mode_t earlierMask = ::umask(c.umask);
            std::string reason;
            const bool saved = replaceFile(target.string(), "new drawing", reason);
            ::umask(earlierMask);
            ASSERT_TRUE(saved) << reason;
            EXPECT_EQ(disk.unnamedFiles, unnamed ? 1 : 0);
            EXPECT_EQ(disk.modeAtFirstWrite, c.expected);
            EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"});
            struct ::stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(static_cast<int>(st.st_mode & 07777), c.expected);
        }
}

TEST(FileLayer, ADiskThatFillsPartWayLeavesTheEarlierFile) {
    const fs::path dir = testFolder();
    TestApp app;
    AppState& s = app.s;
    for (int i = 0; i < 100; ++i) addRow(s, line(static_cast<float>(i), 0, static_cast<float>(i), 1));
    struct Case {
        const char* what;
        uint64_t room;
    } cases[] = {{"no room at all", 0}, {"room for a part", 1000}};
    for (const bool unnamed : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (unnamed ? ", unnamed until whole" : ", under a temporary name"));
            writeBytes(dir / "plan.pmd", "the old drawing");
            app.dialogs.messages.clear();
            FillingDisk unnamedDisk(c.room);
            NamedFilesOnly<FillingDisk> namedDisk(c.room);
            FillingDisk& disk = unnamed ? unnamedDisk : namedDisk;
            FileResult r;
            {
                const CallsInForce inForce(disk);
                r = writeDrawing(s, (dir / "plan.pmd").string());
            }
            EXPECT_EQ(r.outcome, FileOutcome::CannotWrite);
            EXPECT_NE(r.message.find("(No space left on device)"), std::string::npos) << r.message;
            EXPECT_EQ(app.dialogs.messages.size(), 1u);
            EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");
            EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"}) << "no temporary file is left";
        }
}

// The system's calls, but for the new file's sync to the disk, which fails
// as a full disk's does, or its close, which fails as a file system's over
// its quota does (the descriptor still closed).
class FailingSync : public CountingCalls {
public:
    int fsync(int) override {
        errno = ENOSPC;
        return -1;
    }
};
class FailingClose : public CountingCalls {
public:
    int close(int fd) override {
        CountingCalls::close(fd);
        errno = EDQUOT;
        return -1;
    }
};

// However a save fails once its new file is open, the earlier file stays as
// it was, nothing else is left in the folder, and the reason is the failure's
// own; a writer that gives up leaves the reason as it was.
TEST(FileLayer, ASaveThatFailsLateLeavesTheEarlierFileAndNothingElse) {
    const fs::path dir = testFolder();
    struct Case {
        const char* what;
        bool unnamed;
        FileCalls* calls;
        bool writerGivesUp;
        const char* reason;
    };
    FailingSync sync;
    FailingClose close;
    NamedFilesOnly<FailingSync> namedSync;
    NamedFilesOnly<FailingClose> namedClose;
    CountingCalls plain;
    NamedFilesOnly<CountingCalls> namedPlain;
    const Case cases[] = {
        {"the sync fails", true, &sync, false, "No space left on device"},
        {"the sync fails", false, &namedSync, false, "No space left on device"},
        {"the close fails", true, &close, false, "Disk quota exceeded"},
        {"the close fails", false, &namedClose, false, "Disk quota exceeded"},
        {"the writer gives up", true, &plain, true, "as it was"},
        {"the writer gives up", false, &namedPlain, true, "as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.unnamed ? ", unnamed until whole" : ", under a temporary name"));
        writeBytes(dir / "plan.pmd", "the old drawing");
        std::string reason = "as it was";
        bool saved = true;
        {
            const CallsInForce inForce(*c.calls);
            saved = replaceFileWith((dir / "plan.pmd").string(),
                                    [&c](FileOutput& out) {
                                        out.put("the new drawing");
                                        return !c.writerGivesUp;
                                    },
                                    reason);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");
        EXPECT_EQ(folderEntries(dir), std::vector<std::string>{"plan.pmd"}) << "no temporary file is left";
    }
}

// A save through a link replaces the file it points to and leaves the link;
// one over a folder, or a path that names none, is refused with the reason.
TEST(FileLayer, ASaveFollowsALinkAndRefusesAFolder) {
    const fs::path dir = testFolder();
    fs::create_directories(dir / "real");
    writeBytes(dir / "real" / "plan.pmd", "the old drawing");
    fs::create_symlink(fs::path("real") / "plan.pmd", dir / "link.pmd");
    std::string reason;
    ASSERT_TRUE(replaceFile((dir / "link.pmd").string(), "the new drawing", reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(dir / "link.pmd"));
    EXPECT_EQ(readBytes(dir / "real" / "plan.pmd"), "the new drawing");
    EXPECT_EQ(folderEntries(dir), (std::vector<std::string>{"link.pmd", "real"}));

    writeBytes(dir / "real" / "kept.pmd", "kept");
    const struct {
        std::string path;
        const char* reason;
    } refused[] = {{(dir / "real").string() + "/", "Is a directory"}, {(dir / "real").string(), "Is a directory"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        reason.clear();
        EXPECT_FALSE(replaceFile(r.path, "the new drawing", reason));
        EXPECT_EQ(reason, r.reason);
        EXPECT_EQ(folderEntries(dir / "real"), (std::vector<std::string>{"kept.pmd", "plan.pmd"}));
        EXPECT_EQ(folderEntries(dir), (std::vector<std::string>{"link.pmd", "real"}));
    }
}

// A save killed half-way: the calls of `Base` end the process in the middle
// of the new file's bytes.
template <typename Base>
class KilledInTheMiddle : public Base {
public:
    long write(int fd, const void* from, size_t n) override {
        Base::write(fd, from, n / 2);
        ::raise(SIGKILL);
        return -1;
    }
};

// Saves `bytes` over `target` in a process of its own that is killed half-way.
template <typename Calls>
void saveKilledHalfWay(const fs::path& target, const std::string& bytes) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        KilledInTheMiddle<Calls> calls;
        useFileCalls(&calls);
        std::string reason;
        replaceFile(target.string(), bytes, reason);
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed";
}

// Where the system makes unnamed files a killed save leaves nothing; where it
// does not, the next save that succeeds removes what the killed one left, and
// only that.
TEST(FileLayer, ASaveKilledHalfWayLeavesTheOldFileAndNothingThatStays) {
    const fs::path dir = testFolder();
    const fs::path target = dir / "plan.pmd";
    const std::string drawing(300000, 'n');
    const std::vector<std::string> others = {".other.pmd.0123456789abcdef.tmp", ".plan.pmd.bak.tmp", "plan.pmd.tmp"};
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed until whole" : "under a temporary name");
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeBytes(target, "the old drawing");
        for (const std::string& name : others) writeBytes(dir / name, "not ours");
        if (unnamed) saveKilledHalfWay<CountingCalls>(target, drawing);
        else saveKilledHalfWay<NamedFilesOnly<CountingCalls>>(target, drawing);
        EXPECT_EQ(readBytes(target), "the old drawing");
        std::vector<std::string> left = folderEntries(dir);
        std::erase_if(left, [&others](const std::string& n) {
            return std::find(others.begin(), others.end(), n) != others.end();
        });
        if (unnamed) {
            EXPECT_EQ(left, std::vector<std::string>{"plan.pmd"});
            continue;
        }
        ASSERT_EQ(left.size(), 2u);
        EXPECT_TRUE(left[0].starts_with(".plan.pmd.") && left[0].ends_with(".tmp")) << left[0];

        // A save still writing its own file holds it; the next save passes
        // over that one.
        writeBytes(dir / ".plan.pmd.00000000000000aa.tmp", "being written");
        const int busy = ::open((dir / ".plan.pmd.00000000000000aa.tmp").c_str(), O_RDONLY);
        ASSERT_EQ(::flock(busy, LOCK_EX), 0);
        NamedFilesOnly<CountingCalls> named;
        const CallsInForce inForce(named);
        std::string reason;
        ASSERT_TRUE(replaceFile(target.string(), "the new drawing", reason)) << reason;
        ::close(busy);
        EXPECT_EQ(readBytes(target), "the new drawing");
        std::vector<std::string> expected = others;
        expected.push_back(".plan.pmd.00000000000000aa.tmp");
        expected.push_back("plan.pmd");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folderEntries(dir), expected);
    }
}

// A real small filesystem filled to the last byte, where the machine lets the
// test mount one; the simulated disk above stands in everywhere.
TEST(FileLayer, OnARealFullFilesystemTheEarlierFilesStay) {
    SmallDisk small("size=64k");
    if (!small.mounted) GTEST_SKIP() << small.why;
    const fs::path dir = small.path;
    writeBytes(dir / "plan.pmd", "the old drawing");
    writeBytes(dir / "settings.ini", "[datest]\nprtwt=normal\n");
    small.fill();

    TestApp app;
    for (int i = 0; i < 100; ++i) addRow(app.s, line(static_cast<float>(i), 0, static_cast<float>(i), 1));
    const FileResult r = writeDrawing(app.s, (dir / "plan.pmd").string());
    EXPECT_EQ(r.outcome, FileOutcome::CannotWrite);
    EXPECT_NE(r.message.find("(No space left on device)"), std::string::npos) << r.message;
    EXPECT_EQ(readBytes(dir / "plan.pmd"), "the old drawing");

    SettingsFile store((dir / "settings.ini").string());
    TestApp settings(false);
    settings.s.platform.store = &store;
    formLoad(settings.s);
    settings.s.settings.unitsCode = "mm";
    settings.s.routines.saveSettings(settings.s);
    ASSERT_EQ(settings.dialogs.messages.size(), 1u);
    EXPECT_EQ(settings.dialogs.messages[0].text,
              "The settings could not be saved (No space left on device). The settings file was left as it was.");
    EXPECT_EQ(readBytes(dir / "settings.ini"), "[datest]\nprtwt=normal\n");
    EXPECT_EQ(folderEntries(dir), (std::vector<std::string>{"filler", "plan.pmd", "settings.ini"}));
}

} // namespace
} // namespace pel::test
