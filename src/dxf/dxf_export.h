// Save DXF: the selected objects as a Release 12 ASCII DXF file in inches.
#pragma once

#include "dxf/dxf_writer.h"

#include <cstdint>
#include <string>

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

// The whole file of the current selection, tags set on the way.
std::string dxfFileBytes(AppState& s);

// Writes the selection to `path`, replacing any file there only once the new
// one is complete. On failure the user is told and the old file stays.
// `textsCut`, where given, hears how many texts were too long for a drawing's
// text and were written cut.
bool writeDxfFile(AppState& s, const std::string& path, int32_t* textsCut = nullptr);

// What a selection leaves out of the file without the user's choice: the
// objects on hidden layers, which no selection takes. "690 objects on the
// hidden layers BEMASSUNG and LEGENDE-70 were not selected and are not in the
// file."; empty when there are none.
std::string hiddenLayersLeftOutText(const AppState& s);

// Registers Save DXF and Set DXF Text Aspect.
void installDxf(Routines& r);

} // namespace pel
