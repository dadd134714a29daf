// The folders of the tests' fixtures and output, as this checkout's build set them.
#include "support/test_paths.h"

namespace pel::test {

const char* testDataDir() { return PELMORA_TEST_DATA_DIR; }
const char* testOutputDir() { return PELMORA_TEST_OUTPUT_DIR; }

} // namespace pel::test
