// The tests' own output folders: two runs of one test at once, as two
// checkouts or CTest's parallel entries make them, write apart.
#include "file_test_support.h"

#include "support/test_folder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace pel::test {
namespace {

namespace fs = std::filesystem;

// This test runs itself again as a second program while its own folder
// holds what it wrote: each run finds its own folder empty, writes there,
// and neither touches the other's.
TEST(OwnFolder, TwoRunsOfOneTestAtOnceWriteApart) {
    const fs::path mine = ownFolder();
    EXPECT_TRUE(fs::is_empty(mine));
    if (const char* second = std::getenv("PELMORA_SECOND_RUN")) {
        writeBytes(mine / "run", second);
        return;
    }
    writeBytes(mine / "run", "first");
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The second run is this test alone: a shard this run may be would leave
    // it out there.
    const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX -u GTEST_SHARD_STATUS_FILE "
                                "PELMORA_SECOND_RUN=second '" +
                                self + "' --gtest_filter=OwnFolder.TwoRunsOfOneTestAtOnceWriteApart > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(readBytes(mine / "run"), "first");
    EXPECT_EQ(ownFolder(), mine) << "the same folder for the whole test";
    int others = 0;
    for (const auto& e : fs::directory_iterator(mine.parent_path())) {
        if (e.path() == mine || !e.is_directory()) continue;
        ++others;
        EXPECT_EQ(readBytes(e.path() / "run"), "second");
    }
    EXPECT_EQ(others, 1) << "a folder for each run, the ended run's left until the test runs again";
    EXPECT_EQ(mine.filename().string(), std::to_string(::getpid()));
}

} // namespace
} // namespace pel::test
