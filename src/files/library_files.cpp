// The library files: hatch patterns (.pmh), multiple-line styles (.pmm) and
// associates (.pma), read with every record checked and written safely.
#include "files/library_files.h"

#include "files/file_io.h"
#include "files/record_codec.h"
#include "model/object_table.h"
#include "model/state.h"

#include <algorithm>
#include <vector>

namespace pel {

namespace {

FileResult cannotRead(AppState& s, const std::string& path, const ReadRefusal& refusal = {}) {
    return reportFailure(s, FileOutcome::CannotRead,
                         "The file " + fileTitleOf(path) + " could not be read" + unreadableTail(refusal) +
                             " Nothing was loaded.");
}

FileResult cannotWrite(AppState& s, const std::string& what, const std::string& path, const std::string& reason) {
    return reportFailure(s, FileOutcome::CannotWrite,
                         "The " + what + " could not be saved to " + path + " (" + reason +
                             "). Any file already there was left as it was.");
}

// Records read from a library file, before anything of them is taken over.
template <typename Record>
struct Records {
    FileOutcome outcome = FileOutcome::Done;
    std::vector<Record> rows;
};

// Reads every record; at most `room` are kept, one more makes the file too
// large. A file cut off inside the fixed part of its last record keeps the
// whole records before it, unless `whole` asks for every record complete; a
// name running past the end, or a record no such file holds, damages the
// whole file.
template <typename Record>
Records<Record> readRecords(ReadableFile& f, size_t room, RecordRead (*read)(ByteInput&, Record&),
                            bool (*damaged)(const Record&), bool whole = false) {
    Records<Record> out;
    ByteInput in(f);
    for (;;) {
        Record e;
        const RecordRead r = read(in, e);
        if (r == RecordRead::End || (r == RecordRead::CutFixed && !whole)) break;
        if (r == RecordRead::CutFixed || r == RecordRead::CutString || damaged(e)) {
            out.outcome = FileOutcome::Damaged;
            break;
        }
        if (out.rows.size() == room) {
            out.outcome = FileOutcome::TooLarge;
            break;
        }
        out.rows.push_back(std::move(e));
    }
    if (in.failed()) out.outcome = FileOutcome::CannotRead;
    return out;
}

// What differs between the hatch and the multiple-line library.
struct LibraryWords {
    const char* alreadyLoaded; // the refusal of a name loaded already
    const char* fileKind;      // "hatch pattern"
    const char* libraryFull;   // the refusal of a file that does not fit
};

template <typename Element>
FileResult readLibrary(AppState& s, const std::string& path, std::vector<Element>& library, int32_t& count,
                       std::string Element::*name, RecordRead (*read)(ByteInput&, Element&),
                       bool (*damaged)(const Element&), const LibraryWords& words) {
    Records<Element> file;
    {
        ReadRefusal refusal;
        ReadableFile f = openFileForReading(path, &refusal);
        if (!f) return cannotRead(s, path, refusal);
        const int32_t room = static_cast<int32_t>(library.size()) - count;
        file = readRecords<Element>(f, static_cast<size_t>(room > 0 ? room : 0), read, damaged);
    }
    if (file.outcome == FileOutcome::CannotRead) return cannotRead(s, path);
    if (file.outcome == FileOutcome::Damaged)
        return reportFailure(s, FileOutcome::Damaged,
                             "The file " + fileTitleOf(path) + " is not a Pelmora " + words.fileKind +
                                 ". Nothing was loaded.");
    // Only the first record's name is compared, with every row the library
    // holds, removed rows included.
    if (count > 0 && !file.rows.empty()) {
        const std::string& first = file.rows.front().*name;
        for (int32_t i = 0; i < std::min(count, static_cast<int32_t>(library.size())); ++i)
            if (library[static_cast<size_t>(i)].*name == first)
                return reportFailure(s, FileOutcome::AlreadyLoaded, words.alreadyLoaded, false);
    }
    if (file.outcome == FileOutcome::TooLarge) return reportFailure(s, FileOutcome::LibraryFull, words.libraryFull);

    for (Element& e : file.rows) library[static_cast<size_t>(count++)] = std::move(e);
    FileResult r;
    r.records = static_cast<int32_t>(file.rows.size());
    return r;
}

// Writes the rows 0..count-1 that carry `current`, then `current` names no
// row any more, whether or not the file could be written.
template <typename Element>
FileResult writeLibrary(AppState& s, const std::string& path, const std::vector<Element>& library, int32_t count,
                        std::string Element::*name, std::string& current, bool (*append)(std::string&, const Element&),
                        const char* what) {
    std::string bytes;
    int32_t records = 0;
    bool fits = true;
    for (int32_t i = 0; i < count && fits; ++i) {
        const Element& e = library[static_cast<size_t>(i)];
        if (e.*name != current) continue;
        fits = append(bytes, e);
        ++records;
    }
    current = NoName;
    std::string reason = "a text is longer than 65,535 characters";
    if (!fits || !replaceFile(path, bytes, reason)) return cannotWrite(s, what, path, reason);
    FileResult r;
    r.records = records;
    return r;
}

// An associate file holds template rows and nothing else: a plain object, a
// header or a layer name in it would load as a hidden row no associate shows
// and the next Save Associate writes back.
bool isDamagedTemplate(const DrawingObject& o) {
    return o.kind < Kind::AssociateTemplateFirst || o.kind > Kind::AssociateTemplateLast || isDamagedObject(o);
}

} // namespace

FileResult readHatchFile(AppState& s, const std::string& path) {
    static const LibraryWords words{"Hatch is already loaded!", "hatch pattern",
                                    "The hatch library is full: it holds at most 1000 elements. Nothing was loaded."};
    return readLibrary<HatchElement>(s, path, s.hatch.rows, s.hatch.hatchElementCount, &HatchElement::hatchName,
                                     readHatchRecord, isDamagedHatchElement, words);
}

FileResult writeHatchFile(AppState& s, const std::string& path) {
    return writeLibrary<HatchElement>(s, path, s.hatch.rows, s.hatch.hatchElementCount, &HatchElement::hatchName,
                                      s.hatch.currentHatchName, appendHatchRecord, "hatch pattern");
}

FileResult readMultipleLineFile(AppState& s, const std::string& path) {
    static const LibraryWords words{
        "Multiple Line is already loaded!", "multiple-line style",
        "The multiple-line library is full: it holds at most 1000 lines. Nothing was loaded."};
    return readLibrary<MultiLineElement>(s, path, s.multiLines.rows, s.multiLines.multiLineElementCount,
                                         &MultiLineElement::styleName, readMultiLineRecord, isDamagedMultiLineElement,
                                         words);
}

FileResult writeMultipleLineFile(AppState& s, const std::string& path) {
    return writeLibrary<MultiLineElement>(s, path, s.multiLines.rows, s.multiLines.multiLineElementCount,
                                          &MultiLineElement::styleName, s.multiLines.currentMultiLineName,
                                          appendMultiLineRecord, "multiple-line style");
}

FileResult readAssociateFile(AppState& s, const std::string& path, const std::string& associateName) {
    Records<DrawingObject> file;
    {
        ReadRefusal refusal;
        ReadableFile f = openFileForReading(path, &refusal);
        if (!f) return cannotRead(s, path, refusal);
        file = readRecords<DrawingObject>(f, static_cast<size_t>(std::max(0, s.objects.freeRows())), readObjectRecord,
                                          isDamagedTemplate, true);
    }
    if (file.outcome == FileOutcome::CannotRead) return cannotRead(s, path);
    if (file.outcome == FileOutcome::Damaged)
        return reportFailure(s, FileOutcome::Damaged,
                             "The file " + fileTitleOf(path) + " is not a Pelmora associate. Nothing was loaded.");
    if (file.outcome == FileOutcome::TooLarge) return reportFailure(s, FileOutcome::TooLarge, DrawingFullMessage);
    // Templates are hidden rows: never drawn, picked or saved with the drawing.
    ObjectTable& t = s.objects;
    for (DrawingObject& o : file.rows) {
        o.status = Status::Out;
        o.associateName = associateName;
        markLayerUsed(s, o.layer);
        t[t.nextObjectIndex++] = std::move(o);
    }
    FileResult r;
    r.records = static_cast<int32_t>(file.rows.size());
    return r;
}

FileResult writeAssociateFile(AppState& s, const std::string& path) {
    FileResult r =
        writeLibrary<DrawingObject>(s, path, s.objects.rows, s.objects.nextObjectIndex, &DrawingObject::associateName,
                                    s.currentAssociateName, appendObjectRecord, "associate");
    s.cmd.step = 0;
    return r;
}

} // namespace pel
