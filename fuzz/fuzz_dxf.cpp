// The DXF reader: any input is either opened as the drawing or refused with
// the drawing, its name and its undo ring left as they were.
#include "fuzz_common.h"

#include "dxf/dxf_import.h"

namespace {

// The reader reads no more objects than its table holds. A table of 1,100
// objects (room for the 1,000 layer-name rows a file can ask for, and more)
// makes an input whose blocks insert themselves reach its end after as many
// copies, not 80,000, and every import clears the rows past the drawing: the
// target stays quick, and still meets the table's end. An input of more
// than 3,850 bytes may fill half of it, and is read into the spare rows as a
// large file is in the program.
constexpr size_t TableRows = 1101;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pel;
    AppState& s = fuzz::state();
    if (s.objects.rows.size() != TableRows) s.objects.rows.resize(TableRows);
    const std::string& path = fuzz::inputFile(data, size);

    const int32_t before = s.objects.nextObjectIndex;
    const std::string name = s.file.drawingName;
    const int32_t undoPosition = s.undo.undoPosition;
    const FileResult r = importDxf(s, path);
    if (r.ok()) {
        fuzz::require(s.layers.layerCount >= 1 && s.layers.layerCount <= LayerTable::MaxLayers);
        fuzz::require(s.file.savedObjectCount == s.objects.nextObjectIndex && s.undo.undoPosition == 0);
    } else {
        fuzz::require(s.objects.nextObjectIndex == before && s.file.drawingName == name &&
                      s.undo.undoPosition == undoPosition);
    }
    fuzz::requireSaneTable(s, 0);
    return 0;
}
