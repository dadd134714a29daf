// The drawing reader, both ways: opening the input as a drawing, then loading
// it as a layer onto a drawing that has room.
#include "fuzz_common.h"

#include "files/drawing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pel;
    AppState& s = fuzz::state();
    const std::string& path = fuzz::inputFile(data, size);

    const int32_t before = s.objects.nextObjectIndex;
    const FileResult opened = readDrawing(s, path);
    fuzz::require(opened.ok() || s.objects.nextObjectIndex == before);
    fuzz::requireSaneTable(s, 0);

    if (s.objects.nextObjectIndex > 100) s.objects.nextObjectIndex = 100;
    const int32_t next = s.objects.nextObjectIndex;
    const FileResult loaded = readDrawing(s, path, DrawingReadMode::LoadLayer, 7);
    fuzz::require(loaded.ok() || s.objects.nextObjectIndex == next);
    for (int32_t i = next; i < s.objects.nextObjectIndex; ++i) fuzz::require(s.objects[i].layer == 7);
    fuzz::requireSaneTable(s, 0);
    return 0;
}
