// A folder of the running test's own for whatever it writes, so that no other
// test, and no other run of the same test at the same time, writes there.
#pragma once

#include <filesystem>

namespace pel::test {

// Under the tests' output folder (or the folder PELMORA_TEST_OUTPUT names in
// the environment, for a user who may not write into the build tree): a
// folder named for the running test, and in it one for this process. Empty
// when the test first asks for it and the same for the rest of the test;
// what a run that has ended left there is removed then, and what a failed
// test wrote stays until the test runs again.
std::filesystem::path ownFolder();

} // namespace pel::test
