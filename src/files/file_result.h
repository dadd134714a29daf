// What a drawing or library file routine did, handed back to its caller.
#pragma once

#include <cstdint>
#include <string>

namespace pel {

enum class FileOutcome {
    Done,          // written, or read and taken over
    CannotWrite,   // not created, written or moved into place; any earlier file is untouched
    CannotRead,    // the file could not be opened or read
    NotADrawing,   // no complete first record of kind 24, or a header no drawing can hold
    TooLarge,      // more objects than the drawing (or the room left in it) can hold
    AlreadyLoaded, // a hatch or multiple-line file whose first name is loaded already
    Damaged,       // a library file with a record no Pelmora file holds
    LibraryFull,   // the file's rows would take the library past its 1000 rows
    Declined,      // the user chose to keep the file there (nothing was written)
};

// Every refusal or failure has already been shown to the user when the routine
// returns; `message` repeats that text for the caller, who shows nothing more.
struct FileResult {
    FileOutcome outcome = FileOutcome::Done;
    std::string message;     // the text shown; empty when nothing was shown
    int32_t records = 0;     // records written, or records taken over
    int32_t setAside = 0;    // records read but set aside as invalid
    size_t missingBytes = 0; // of a file cut off inside a record: what that record lacks at the least

    bool ok() const { return outcome == FileOutcome::Done; }
    explicit operator bool() const { return ok(); }
};

// The chosen file's name without its folder, as the caption shows it: the text
// after the last "/" or "\".
std::string fileTitleOf(const std::string& path);

struct AppState;
// Shows `text` in a message box with an OK button and the application's title
// and returns it as the result of that outcome.
FileResult reportFailure(AppState& s, FileOutcome outcome, const std::string& text, bool warning = true);

} // namespace pel
