// Where the tests find their fixtures and leave their output. The folders are
// compiled into one file of the support library alone, so that every other
// test file compiles the same in any checkout and the compiler cache serves
// them all.
#pragma once

namespace pel::test {

const char* testDataDir();
const char* testOutputDir();

} // namespace pel::test

#define PELMORA_TEST_DATA (::pel::test::testDataDir())
#define PELMORA_TEST_OUTPUT (::pel::test::testOutputDir())
