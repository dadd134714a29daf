// The library files: hatch patterns (.pmh), multiple-line styles (.pmm) and
// associates (.pma). Readers append to their library or the object table only
// when the whole file is sound; writers replace the file safely.
#pragma once

#include "files/file_result.h"

#include <string>

namespace pel {

struct AppState;

// Hatch patterns. The reader appends the file's records to the HatchLibrary.
// Refusals, each shown to the user and returned, leave the library exactly as
// it was: AlreadyLoaded ("Hatch is already loaded!") when the library held rows
// and the first record's name equals a name of an earlier row (removed rows
// included); Damaged for a record no hatch file holds; LibraryFull when the
// rows would not fit in its 1000; CannotRead. An empty file is accepted and
// appends nothing; a file cut off inside the fixed part of its last record
// appends the whole records before it.
FileResult readHatchFile(AppState& s, const std::string& path);
// Writes the rows named `currentHatchName` in row order, then sets that name
// to "??????" (also when the write failed).
FileResult writeHatchFile(AppState& s, const std::string& path);

// Multiple-line styles: as the hatch routines, on the MultiLineLibrary with
// `currentMultiLineName`; the refusal reads "Multiple Line is already loaded!".
FileResult readMultipleLineFile(AppState& s, const std::string& path);
FileResult writeMultipleLineFile(AppState& s, const std::string& path);

// Associates. The reader appends every record after the last object as a
// hidden template row ("out") named `associateName`, marking its layer used;
// no undo record, the saved mark unchanged. The caller has refused a name
// already loaded. Damaged (a record that is no template row, of kinds 11 to
// 20, or one cut off), TooLarge (no room left in the drawing) and CannotRead
// append nothing.
FileResult readAssociateFile(AppState& s, const std::string& path, const std::string& associateName);
// Writes every row 0..next-1 named `currentAssociateName` (whatever its kind
// and status), then sets that name to "??????" and `step` to 0.
FileResult writeAssociateFile(AppState& s, const std::string& path);

} // namespace pel
