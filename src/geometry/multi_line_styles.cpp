// The multiple-line styles: listed in the selection list, chosen from the Multiple
// Lines menu, and made from selected lines by Create Multiple Lines.
#include "geometry/multi_line_styles.h"

#include "core/entry_values.h"
#include "core/status.h"
#include "display/redraw.h"
#include "files/file_dialogs.h"
#include "files/file_result.h"
#include "files/library_files.h"
#include "files/selection_list.h"
#include "geometry/commit.h"
#include "geometry/multiple_lines.h"
#include "model/current_function.h"
#include "model/function_names.h"
#include "model/kinds/line.h"
#include "model/object_table.h"
#include "model/routines.h"
#include "model/state.h"

#include <cmath>
#include <optional>
#include <vector>

namespace pel {

namespace {

// Keeps the library of multiple-line styles, a flat table in which rows sharing a style name make
// up one style. Create Multiple Lines clears the current name and starts a function; once a name
// is set, its click turns the selected lines into rows by their signed distance from the clicked
// point. Open reads a file into the library and goes straight on to Multiple Lines, while the
// other menu commands only show the style list in their mode or report that it is empty.
bool holdsStyle(const AppState& s) {
    const MultiLineLibrary& lib = s.multiLines;
    for (int32_t i = 0; i < lib.multiLineElementCount && i < MultiLineLibrary::Rows; ++i)
        if (lib.rows[static_cast<size_t>(i)].styleName != NoName) return true;
    return false;
}

void startMultipleLines(AppState& s) {
    startFunction(s.cmd, fn::MultipleLines, 0, AsBase::Yes);
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    takeUpBaseFunction(s);
    s.ui.focus = Focus::Pic1;
}

// The style list in the mode of Save or Remove.
void listForChange(AppState& s, const char* mode, Focus whenEmpty) {
    // Rows that exist but carry no style name match neither branch, so the list and the focus then
    // stay as they are.
    if (holdsStyle(s)) {
        listMultipleLineStyles(s, mode);
        s.ui.focus = Focus::List1;
    } else if (s.multiLines.multiLineElementCount == 0) {
        s.ui.focus = whenEmpty;
    }
}

// Rows come back in table order, starting from index 1. That order matters: offsetsFrom takes its
// direction from the first of them that has a length.
std::vector<int32_t> selectedLines(const AppState& s) {
    std::vector<int32_t> rows;
    for (int32_t i = 1; i < s.objects.nextObjectIndex; ++i)
        if (s.objects[i].status == Status::Sel && s.objects[i].kind == Kind::Line) rows.push_back(i);
    return rows;
}

// The signed distance of each sample line's start from the reference line
// through r along the first sample line that has a length: positive to its
// right as seen on the screen. Nothing when no sample line has a length.
std::optional<std::vector<float>> offsetsFrom(const AppState& s, const std::vector<int32_t>& lines, PointF r) {
    double ux = 0, uy = 0;
    bool found = false;
    for (int32_t i : lines) {
        const LineFields line{s.objects[i]};
        const PointF a = line.start(), b = line.end();
        const double len = distance(a, b);
        if (len > 0) {
            ux = (static_cast<double>(b.x) - a.x) / len;
            uy = (static_cast<double>(b.y) - a.y) / len;
            found = true;
            break;
        }
    }
    if (!found) return std::nullopt;
    // The direction turned a quarter: for a line running right, (1, 0), this gives (0, 1), which
    // points down the screen and so to the line's right.
    const double nx = -uy, ny = ux;
    std::vector<float> offsets;
    for (int32_t i : lines) {
        const PointF a = LineFields{s.objects[i]}.start();
        // Only the start is measured, so a sample line of no length still gets an offset. With u =
        // (1, 0) and r = (0, 5), a start at (3, 9) has its foot at (3, 5) and d = 4.
        const double along = (static_cast<double>(a.x) - r.x) * ux + (static_cast<double>(a.y) - r.y) * uy;
        const double fx = r.x + along * ux, fy = r.y + along * uy;
        const float d = static_cast<float>(std::hypot(a.x - fx, a.y - fy));
        const double gx = fx + d * nx, gy = fy + d * ny;
        // The start lies either on the point d to the right or 2d away from it, so a ninth of d
        // tells the sides apart despite rounding. From r = (0, 5) a start at (3, 9) gives +4 and
        // one at (0, 0) gives -5. A start on the reference line gives 0.
        const bool right = std::hypot(a.x - gx, a.y - gy) <= d / 9.0f;
        offsets.push_back(right ? d : -d);
    }
    return offsets;
}

} // namespace

void listMultipleLineStyles(AppState& s, const char* mode) {
    MultiLineLibrary& lib = s.multiLines;
    listLibraryNames(s.ui, mode, lib.rows, lib.multiLineElementCount, &MultiLineElement::styleName,
                     lib.currentMultiLineName);
}

void listMultipleLineNames(AppState& s) { listMultipleLineStyles(s, SelectMultipleLinesMode); }

void createMultipleLinesClick(AppState& s) {
    MultiLineLibrary& lib = s.multiLines;
    // Without a name the click is ignored and the function goes on waiting, since the rows could
    // not be told apart as a style.
    if (lib.currentMultiLineName == NoName) return;
    const std::vector<int32_t> lines = selectedLines(s);
    const std::optional<std::vector<float>> offsets = offsetsFrom(s, lines, cursorPoint(s));
    // No offsets means no selected line has a length: nothing is added, but the function still
    // ends below.
    if (offsets) {
        // The whole style or none of it.
        if (static_cast<int32_t>(offsets->size()) > MultiLineLibrary::Rows - lib.multiLineElementCount) {
            // The selection is left as it is on this path, unlike after a style is made.
            s.platform.dialogs->messageBox(MultiLineLibraryFullMessage, MsgButtons::Ok, MsgIcon::Exclamation, AppTitle);
            lib.currentMultiLineName = NoName;
            s.cmd.step = 0;
            returnToBaseFunction(s.cmd);
            stepDone(s);
            s.ui.focus = Focus::Pic1;
            return;
        }
        for (size_t i = 0; i < lines.size(); ++i) {
            const DrawingObject& o = s.objects[lines[i]];
            // The count moves on as the row is taken; the room check above keeps the index below
            // Rows for the whole loop.
            MultiLineElement& e = lib.rows[static_cast<size_t>(lib.multiLineElementCount++)];
            e = MultiLineElement{};
            e.offset = (*offsets)[i];
            e.colour = o.colour;
            e.lineStyle = o.lineStyle;
            e.styleName = lib.currentMultiLineName;
        }
    }
    deselectAll(s);
    s.cmd.step = 0;
    returnToBaseFunction(s.cmd);
    stepDone(s);
    redrawAll(s);
    // Listed after the rows are added, so the new style is among the names.
    listMultipleLineNames(s);
    s.ui.focus = Focus::Pic1;
}

void placeMultipleLines(AppState& s) {
    if (holdsStyle(s)) {
        listMultipleLineNames(s);
        s.ui.focus = Focus::List1;
        return;
    }
    s.ui.entry = "No Multiple Line loaded:";
    s.ui.focus = Focus::Pic1;
}

// Any selected object gets past this check, not just lines; the click picks out the lines itself.
void createMultipleLines(AppState& s) {
    if (!anySelected(s)) {
        s.ui.entry = "Nothing Selected!";
        return;
    }
    startFunctionInstead(s, fn::CreateMultipleLines, 0);
    // Cleared so that a click before the new name is given does nothing, rather than adding rows
    // to the style last used.
    s.multiLines.currentMultiLineName = NoName;
    s.platform.pic1->restoreFromBacking();
    stepDone(s);
    s.ui.focus = Focus::Pic1;
}

void openMultipleLines(AppState& s) {
    const std::optional<std::string> path =
        chooseLibraryFile(s, "Open Multiple Lines", &FolderSettings::multiLineFolder, MultiLineFilter);
    if (!path) return;
    // A path under way ends in the style it was drawn in.
    leaveCurrentFunction(s);
    const std::string title = fileTitleOf(*path);
    if (s.platform.host) s.platform.host->setWaitCursor(true);
    // The wait cursor is taken off before the result is looked at, so a refused file does not
    // leave it on.
    const FileResult read = readMultipleLineFile(s, *path);
    if (s.platform.host) s.platform.host->setWaitCursor(false);
    if (!read) {
        // A refused file leaves no style current, rather than its file name.
        s.multiLines.currentMultiLineName = NoName;
        return;
    }
    listMultipleLineNames(s);
    // The style takes the file title up to its first dot: "wall.a.b" gives "wall", and a title
    // without a dot is kept whole. It is set after the listing, which is handed the same field,
    // and before the function starts.
    s.multiLines.currentMultiLineName = title.substr(0, title.find('.'));
    startMultipleLines(s);
}

void saveMultipleLines(AppState& s) { listForChange(s, SaveMultipleLinesMode, Focus::List1); }

void removeMultipleLines(AppState& s) { listForChange(s, RemoveMultipleLinesMode, Focus::Pic1); }

void installMultiLineStyles(Routines& r) {
    registerFunction(r, MultipleLinesFunction);
    registerFunction(r, CreateMultipleLinesFunction);
    r.commands["mla1"] = placeMultipleLines;
    r.commands["ml3"] = createMultipleLines;
    r.commands["ml6"] = openMultipleLines;
    r.commands["ml5"] = saveMultipleLines;
    r.commands["ml9"] = removeMultipleLines;
}

// The record of the function this file runs.
namespace {

constexpr StepPrompt CreateMultipleLinesPrompts[] = {
    {0, StepPrompt::Exact, "(Enter Multiple Lines Name:)"},
    {1, StepPrompt::Exact, "(Enter reference point:)"},
};

} // namespace

// One click routine serves both steps and does not look at the step: the empty name is what holds
// it back until the reference point is due.
const FunctionRecord CreateMultipleLinesFunction{
    .name = fn::CreateMultipleLines,
    .click = createMultipleLinesClick,
    .prompts = CreateMultipleLinesPrompts,
    .blankReentry = BlankReentry::Point,
    .keys = {.anyStartsTyping = true, .inEntryBox = multiLineNameKey},
    .snaps = {.pointKeptAt = EveryStep},
};

} // namespace pel
