// Save DXF: the selected objects as a Release 12 ASCII DXF file in inches.
#pragma once

#include "dxf/dxf_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pel {

struct AppState;
struct Routines;

inline constexpr const char* DxfFilter = "DXF File Format (*.dxf)|*.dxf";

// File > Save DXF (fildxf2).
void saveDxf(AppState& s);

// The extents of the selected rows in file units, each counted point
// rounded to whole drawing units first; a text counts the four corners of its
// measured box.
dxf::Extents dxfSelectionExtents(AppState& s);

// Tags every selected row "ENT" or with its hatch group's block name
// ("HCH1", ...) and returns the highest layer among them (at least 0).
int16_t nameHatchGroups(AppState& s);

// What a written file holds otherwise than the drawing: how many texts
// were too long for a drawing's text and were written cut, and the layers
// it names otherwise.
struct DxfFileNotes {
    int32_t textsCut = 0;
    std::vector<dxf::RenamedLayer> renamedLayers;
};

// The whole file of the current selection, tags set on the way; `notes`,
// where given, hears what it holds otherwise than the drawing.
std::string dxfFileBytes(AppState& s, DxfFileNotes* notes = nullptr);

// Writes the selection to `path`, replacing any file there only once the new
// one is complete. On failure the user is told and the old file stays.
// `notes`, where given, hears what the file holds otherwise.
bool writeDxfFile(AppState& s, const std::string& path, DxfFileNotes* notes = nullptr);

// The layers a file names otherwise, old and new, the first ten of them:
// "2 layers were written under other names, as ...: A/B as A_B and a_b as
// a_b (2)."; empty when there are none.
std::string renamedLayersText(const std::vector<dxf::RenamedLayer>& renamed);

// What a selection leaves out of the file without the user's choice: the
// objects on hidden layers, which no selection takes. "690 objects on the
// hidden layers BEMASSUNG and LEGENDE-70 were not selected and are not in the
// file."; empty when there are none.
std::string hiddenLayersLeftOutText(const AppState& s);

// Registers Save DXF and Set DXF Text Aspect.
void installDxf(Routines& r);

} // namespace pel
