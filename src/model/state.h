// The one state object: every shared record of the program, taken by reference
// by the procedures of every subsystem. A test starts from a fresh one.
#pragma once

#include "model/controls.h"
#include "model/function_memory.h"
#include "model/plane_point.h"
#include "model/records.h"
#include "model/registers.h"
#include "model/routines.h"
#include "model/settings.h"
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pel {

inline constexpr const char* AppTitle = "Pelmora 6.0";

// Where the running function stands in its points: its step, its anchor and
// its cursor. Blank Line keeps the interrupted function's whole while it
// moves its own reference point.
struct PointState {
    int16_t step = 0;
    float anchorX = 0, anchorY = 0;
    // The anchor is a point given in the running function (by a press, or
    // taken from one): only then may a press on it end the function. A
    // function whose first point follows typing still holds the anchor of
    // the function before it.
    bool anchorGiven = false;
    float cursorX = 0, cursorY = 0;
};

struct CommandState : PointState {
    std::string currentFunction;
    std::string baseFunction;
    std::string lastBaseFunction;
    float clickX = 0, clickY = 0;
    float pointerX = 0, pointerY = 0;
    int32_t windowClickCount = 0;
    float windowCornerX1 = 0, windowCornerY1 = 0, windowCornerX2 = 0, windowCornerY2 = 0;
    // The direction of the last move from the anchor, 0 up to 2 pi.
    double cursorAngle = 0;
    int16_t orthoSector = 0;
    int16_t pointSnapped = 0;
    // Presses and moves are squared to the ortho directions (as each
    // function's record allows), and a typed distance runs along them.
    bool ortho = true;
    // Blank Line is on: a reference point moves through the drawing without
    // drawing (its button `Command9`).
    bool blankLine = false;
    // Zoom Window awaits its two corners; the snap label `snaplab` says so.
    bool zoomWindow = false;
    // Ortho Dimension's preview draws the lines of the dimension it keeps,
    // once, whatever the step, and no text.
    bool dimensionLinesOnly = false;
    // An edit holds the selection it works on: the cancel drops it.
    bool editHoldsSelection = false;
    // 1 while 3pt. Radial Copy waits for its count: its step 2 also means
    // the second reference point is awaited.
    int16_t countAwaited = 0;
    std::string stepPrompt;
    int32_t pickedIndex = 0;
    int32_t secondPickedIndex = 0;
    float bestPickDistance = 0;
    // The point state alone, to keep or give back as one.
    PointState& points() { return *this; }
    const PointState& points() const { return *this; }
};

// While Blank Line is on it works on the command state's step (0 no
// reference point, 1 given, 2 a move being handled), anchor (the reference
// point) and cursor (where it moves to); the interrupted function's are kept
// here until it resumes.
struct BlankLineState {
    std::string savedFunction;
    PointState saved;
};

struct DrawingFile {
    std::string drawingName;
    int32_t savedObjectCount = 0;
    // An Undo or Redo since the last save or open changes the drawing without
    // moving nextObjectIndex; this keeps the save question honest.
    bool undoSinceSave = false;
    // The drawing files opened this run that were cut off: a save over one
    // asks before it replaces the file with what was read of it.
    std::vector<std::string> cutOffFiles;
};

struct ViewState {
    float viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    std::string zoomWindowCaption;
    int16_t wholeDrawingInView = 0;
};

// What the last full repaint drew from, so that a repaint of a few rows can
// tell whether the rest of the picture still stands.
struct PictureStamp {
    uint64_t mark = 0; // the surface's mark of that picture; 0 none
    ScaleRect scale;
    float viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    int16_t wholeDrawingInView = 0;
    int32_t nextObjectIndex = 0;
    int32_t editedRow = 0; // the row whose text Text Edit leaves out; 0 none
    bool selectionHidden = false;
};

// What the last repaint of the whole walk learned of each row, for repainting
// part of that picture: the box of pixels each row reached (by row; empty for
// rows not drawn). A partial repaint walks again the runs of RowRunLength
// rows (run k holds rows k * RowRunLength up to the next run) that hold the
// rows changed. Kept for the picture of `mark`.
struct PictureRows {
    static constexpr int32_t RowRunLength = 256;
    uint64_t mark = 0;
    std::vector<PixelBox> boxes;
};

struct ZoomHistory {
    static constexpr int Slots = 100;
    std::array<float, Slots> zoomLeft{}, zoomTop{}, zoomWidth{}, zoomHeight{};
    int16_t zoomWritePosition = 0;
    int16_t zoomReadPosition = 0;
    int32_t zoomViewRecorded = 0; // 0: the next full redraw pushes the view
};

// One line, circle, arc or point of a hatch pattern, relative to the
// pattern's base point; the fields in the order of a hatch file's record.
struct HatchElement {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
    float repeatX = 0, repeatY = 0; // the pattern's repeat offsets, alike in all its rows
    float radius = 0;
    double startAngle = 0, endAngle = 0; // radians
    int32_t colour = 0;
    int16_t lineStyle = 0;
    int16_t kind = 0; // 1 line, 2 circle, 3 arc, 5 point
    std::string hatchName;
    friend bool operator==(const HatchElement&, const HatchElement&) = default;
};

struct HatchLibrary {
    static constexpr int32_t Rows = 1000;
    std::vector<HatchElement> rows = std::vector<HatchElement>(Rows);
    int32_t hatchElementCount = 0;
    std::string currentHatchName;
};

// One parallel line of a multiple-line style; the fields in the order of a
// style file's record. The segment values are the drawing function's work
// values, stored and restored with the row.
struct MultiLineElement {
    float offset = 0;
    float segmentStartX = 0, segmentStartY = 0, segmentEndX = 0, segmentEndY = 0;
    int32_t colour = 0;
    int16_t lineStyle = 0;
    std::string styleName;
    friend bool operator==(const MultiLineElement&, const MultiLineElement&) = default;
};

struct MultiLineLibrary {
    static constexpr int32_t Rows = 1000;
    std::vector<MultiLineElement> rows = std::vector<MultiLineElement>(Rows);
    int32_t multiLineElementCount = 0;
    std::string currentMultiLineName;
};

// The lines of the text file Insert Text File read, waiting for their place;
// they stay until the next file is read.
struct TextFileLines {
    static constexpr int Rows = 1000;
    std::vector<std::string> insertTextLines;
    int16_t insertTextLastLine = -1; // -1: the file had no line
    int32_t insertTextReplaced = 0;  // characters the code page lacks, read as "?"
};

struct BoundaryPolygon {
    static constexpr int Edges = 100;
    std::array<float, Edges + 1> startX{}, startY{}, endX{}, endY{};
    int32_t edgeCount = 0;
};

struct FilterSettings {
    int16_t layer = -1;
    int16_t kind = -1;
    int32_t colour = Colour::Black; // the drawing area's background stands for All
    int16_t lineStyle = -1;
};

struct PrintSettings {
    double pageWidth = 0, pageHeight = 0; // twips
    int32_t pageOrientation = 0;
};

// Drawing units to the printed page: a point (x, y) prints at
// (x * printScale - printOffsetX, y * printScale - printOffsetY) twips from
// the printable area's top-left corner, y downward as on the screen.
struct PrintMapping {
    float printScale = 0, printOffsetX = 0, printOffsetY = 0;
    float printScaleRatio = 0; // the fitted scale over the accepted one
};

// The rows of the associate being placed as the preview last found them, so
// that a mouse move need not pass over the whole table: the preview checks
// them and looks only at the rows appended since.
struct AssociateMembers {
    std::string name;
    std::vector<int32_t> rows;
    int32_t scannedTo = 1; // the rows below this were looked at
};

// The pieces of the line of text last measured for the drawing area (the line
// being typed or edited), each with its width in the font named by `font`:
// a key typed at the end of a long line measures only its last piece again.
struct TextLinePieces {
    std::string font;
    std::vector<std::string> pieces;
    std::vector<float> widths;
};

struct AppState {
    ObjectTable objects;
    UndoRing undo;
    LayerTable layers;
    CommandState cmd;
    // What each function keeps between its events, a block per subsystem
    // that only the subsystem's own files see inside.
    FunctionMemory memory;
    BlankLineState blank;
    DrawingSettings settings;
    FolderSettings folders;
    DrawingFile file;
    ViewState view;
    ZoomHistory zoom;
    PictureStamp picture;
    PictureRows pictureRows;
    WorkRegisters work;
    HatchLibrary hatch;
    MultiLineLibrary multiLines;
    BoundaryPolygon boundary;
    TextFileLines textFile;
    FilterSettings filter;
    PrintSettings print;
    PrintMapping printMapping;
    std::string currentAssociateName;
    AssociateMembers associateMembers;
    TextLinePieces textLinePieces;
    std::string lastAngleText, lastLengthText;
    Controls ui;         // the texts, captions and marks of the windows' controls
    Routines routines;   // the click and preview routines of every function
    Platform platform;   // the desktop: surfaces, dialogs, settings store, clipboard, printer
    SpareRows spareRows; // the rows an opened drawing replaced, to read the next one into

    // The routine table starts empty and the platform with its quiet
    // stand-ins: the composition root (main, a test's fixture) installs the
    // routines, since nothing down here may know the subsystems.
    AppState() = default;
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;
};

// The folder the file dialogs of one kind open in: the kind's work folder
// once the user has chosen one, else the user's documents folder. A work
// folder stays empty, in the settings too, until the user chooses one, so a
// folder the user never chose is never pinned.
inline const std::string& dialogFolder(const AppState& s, const std::string& workFolder) {
    return workFolder.empty() ? s.platform.documentsFolder : workFolder;
}

// The main window's title: the program, the drawing's name and what the user
// is asked for (a function's name and its prompt).
inline std::string windowCaption(const AppState& s, const std::string& currentFunction) {
    return std::string(AppTitle) + "    Drawing Name: " + s.file.drawingName +
           "    Current Function: " + currentFunction;
}

} // namespace pel
