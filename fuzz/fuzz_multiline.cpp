// The multiple-line style reader.
#include "fuzz_common.h"

#include "files/library_files.h"

// Hands readMultipleLineFile, the style table and its count to the same kind of helper call as the
// hatch target, where an element's offset alone is tested.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pel;
    AppState& s = fuzz::state();
    fuzz::readLibraryTwice<MultiLineElement>(s, fuzz::inputFile(data, size), s.multiLines.multiLineElementCount,
                                             s.multiLines.rows, readMultipleLineFile,
                                             [](const MultiLineElement& e) { return fuzz::sane(e.offset); });
    return 0;
}
