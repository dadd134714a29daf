// A file written over in place while it opens, by a program that keeps its
// size and puts its modification time back: only the time the file last
// changed in any way shows it, and the open is refused all the same.
#include "dxf_support.h"

#include "model/kinds/line.h"
#include "support/file_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

using namespace pel;

namespace {

// The file's modification and change times, in nanoseconds.
struct Times {
    int64_t modified = 0, changed = 0;
};

Times timesOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    constexpr int64_t Billion = 1000000000;
    return {st.st_mtim.tv_sec * Billion + st.st_mtim.tv_nsec, st.st_ctim.tv_sec * Billion + st.st_ctim.tv_nsec};
}

// The rewrite of the file at its first read, its modification time then
// put back as it stood when the open began. The system sets the change time
// to its clock at each change, a clock that moves on in steps of a few
// milliseconds: the time is put back until the change time has moved.
class RewrittenKeepingItsTime : public test::RewrittenWhileRead {
public:
    RewrittenKeepingItsTime(const std::string& path, std::string bytes)
        : RewrittenWhileRead(path, std::move(bytes), When::AfterFirstRead), path_(path), before_(timesOf(path)) {}
    long read(int fd, void* into, size_t n) override {
        const long got = RewrittenWhileRead::read(fd, into, n);
        if (rewritten && !timeKept_) keepTime();
        return got;
    }

private:
    void keepTime() {
        timeKept_ = true;
        constexpr int64_t Billion = 1000000000;
        const timespec times[2] = {{0, UTIME_OMIT}, {before_.modified / Billion, before_.modified % Billion}};
        do {
            ASSERT_EQ(::utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
        } while (timesOf(path_).changed == before_.changed);
    }

    std::string path_;
    Times before_;
    bool timeKept_ = false;
};

// `count` unit lines from the origin along x, every one past the first
// `from` ending at `x` instead.
std::string linesFile(int count, int from, const char* x) {
    std::string text = test::dxfText({{0, "SECTION"}, {2, "ENTITIES"}});
    for (int i = 0; i < count; ++i) text += test::dxfText({{0, "LINE"}, {11, i < from ? "1" : x}});
    return text + test::dxfText({{0, "ENDSEC"}, {0, "EOF"}});
}

} // namespace

// 20,000 lines, more than one read of the reader takes; at its first read
// the file is written over with lines of another length from the 5,000th
// on, byte for byte as long, and its modification time is put back. Read
// on, the file would open as a mix of both; it is refused, and the drawing
// open before stays.
TEST(DxfChangedFile, ARewriteKeepingSizeAndModificationTimeIsRefused) {
    const std::string first = linesFile(20000, 20000, "1"), second = linesFile(20000, 5000, "2");
    ASSERT_EQ(first.size(), second.size());
    test::TestApp app;
    AppState& s = app.s;
    ASSERT_TRUE(test::importPairs(s, test::entitiesSection({{0, "LINE"}, {11, "3"}})).ok());
    const std::vector<DrawingObject> before = test::objectRows(s);

    const auto path = test::workFolder() / "lines.dxf";
    test::writeBytes(path, first);
    RewrittenKeepingItsTime calls(path.string(), second);
    const Times was = timesOf(path.string());
    FileResult r;
    {
        const test::CallsInForce inForce(calls);
        r = importDxf(s, path.string());
    }
    ASSERT_TRUE(calls.rewritten);
    const Times now = timesOf(path.string());
    ASSERT_EQ(std::filesystem::file_size(path), first.size());
    ASSERT_EQ(now.modified, was.modified) << "the modification time put back";
    ASSERT_NE(now.changed, was.changed);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message, "lines.dxf changed while it was opened. The drawing was left as it was.");
    EXPECT_EQ(test::objectRows(s), before);

    // Opened again as it now stands, it opens whole.
    ASSERT_TRUE(importDxf(s, path.string()).ok());
    int longer = 0;
    for (const DrawingObject& o : test::visibleRows(s)) longer += LineFields{o}.end().x == 24.f ? 1 : 0;
    EXPECT_EQ(longer, 15000);
}
