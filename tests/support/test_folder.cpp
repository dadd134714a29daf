// The running test's own output folder: named for the test and the process.
#include "support/test_folder.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

#include <signal.h>
#include <unistd.h>

namespace pel::test {

namespace {

// Whether a folder is that of a process that has ended: named by a number
// that is no running process's.
bool ofEndedRun(const std::filesystem::path& folder) {
    const std::string name = folder.filename().string();
    int pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (ec != std::errc() || end != name.data() + name.size() || pid <= 0) return false;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

std::filesystem::path ownFolder() {
    static std::string owner;
    static std::filesystem::path folder;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside-tests";
    for (char& c : name)
        if (c == '/') c = '_';
    if (name == owner) return folder;
    owner = name;
    const char* env = std::getenv("PELMORA_TEST_OUTPUT");
    const std::filesystem::path runs = std::filesystem::path(env && *env ? env : testOutputDir()) / name;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(runs, ec))
        if (ofEndedRun(e.path())) std::filesystem::remove_all(e.path(), ec);
    folder = runs / std::to_string(::getpid());
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace pel::test
