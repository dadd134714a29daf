// The hatch pattern reader.
#include "fuzz_common.h"

#include "files/library_files.h"

// Runs readHatchFile on the input through the shared helper, together with the hatch count and
// rows it fills and a test for one element.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pel;
    AppState& s = fuzz::state();
    fuzz::readLibraryTwice<HatchElement>(s, fuzz::inputFile(data, size), s.hatch.hatchElementCount, s.hatch.rows,
                                         readHatchFile, [](const HatchElement& e) {
                                             // Kind 4 fails this test; a listed kind still fails
                                             // unless all three numbers are sane.
                                             return (e.kind == 1 || e.kind == 2 || e.kind == 3 || e.kind == 5) &&
                                                    fuzz::sane(e.radius) && fuzz::sane(e.startAngle) &&
                                                    fuzz::sane(e.repeatX);
                                         });
    return 0;
}
