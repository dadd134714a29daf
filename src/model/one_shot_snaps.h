// The one-shot snaps, one record each: the button that parks a snap, the code
// it parks, the caption that says so, the key that parks it, and where it
// applies. Whatever parks, runs, lays out or shows a snap reads this table. It
// is plain data below the command core, so that the core's dispatch, Blank
// Line, window layout and map of controls read it as the snap subsystem and
// the window do. The routine the next click runs is the snap's entry of
// `Routines::snaps`, at the record's place in this table, which the snap
// subsystem fills (`SnapRoutines`, snapselect/snapselect.cpp); the snap
// subsystem registers the buttons' commands from the table too.
#pragma once

#include "model/controls.h"
#include "model/function_record.h"
#include "model/routines.h"
#include "model/state.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace pel {

struct OneShotSnap {
    ButtonFace button;
    // Held while parked in the hidden box `snapbox`; compared exactly.
    const char* code;
    // What the label `snaplab` shows while the snap is parked.
    const char* parkedCaption;
    // The key that parks the snap while it is held in the drawing area
    // (`Key::`), or 0.
    int key = 0;
    // Parks only once a function has its first point, and never in Blank
    // Line: the snap works from the anchor.
    bool needsFirstPoint = false;
    // Parks only while the drawing has a circle, an arc or an ellipse,
    // deleted ones too.
    bool needsRoundObject = false;
    // A Blank Line click runs it; otherwise it is dropped there unrun.
    bool worksInBlankLine = true;
};

// In the order the buttons stand on the window, left to right.
inline constexpr OneShotSnap OneShotSnaps[] = {
    {.button = {"Command7", "SP", "Snap to a point."},
     .code = "sp",
     .parkedCaption = "Snap Point is on:",
     .key = Key::Ctrl},
    {.button = {"Command6", "SO", "Snap to an object."},
     .code = "so",
     .parkedCaption = "Snap Object is on:",
     .key = Key::Shift},
    {.button = {"Command5", "SM", "Snap to the midpoint of an object."},
     .code = "sm",
     .parkedCaption = "Snap Midpoint is on:"},
    {.button = {"Command4", "SI", "Snap to the intersection of (2) objects."},
     .code = "si",
     .parkedCaption = "Snap Intersection is on:"},
    {.button = {"Command3", "SN", "Snap perpendicular to an object."},
     .code = "sn",
     .parkedCaption = "Snap Perpendicular is on:",
     .needsFirstPoint = true,
     .worksInBlankLine = false},
    {.button = {"Command2", "ST", "Snap tangent to an arc, circle or ellipse."},
     .code = "st",
     .parkedCaption = "Snap Tangent is on:",
     .needsFirstPoint = true,
     .needsRoundObject = true,
     .worksInBlankLine = false},
    {.button = {"Command1", "SF", "Snap to a percentage of an object."},
     .code = "sf",
     .parkedCaption = "Snap Percentage is on:"},
};
inline constexpr size_t OneShotSnapCount = std::size(OneShotSnaps);

// The place of a record of the table, and so of its routine in
// `Routines::snaps`.
inline size_t snapIndex(const OneShotSnap& snap) { return static_cast<size_t>(&snap - OneShotSnaps); }

// The place of the snap that parks `code`; a code that no snap parks does not
// compile.
consteval size_t snapIndexOf(std::string_view code) {
    for (size_t i = 0; i < OneShotSnapCount; ++i)
        if (code == OneShotSnaps[i].code) return i;
    throw "no snap of the table parks this code";
}

// The routine the next click runs for the snap, null while the snap subsystem
// has not filled it (a test may install only some subsystems).
inline Routine snapRoutine(const Routines& r, const OneShotSnap& snap) {
    const size_t i = snapIndex(snap);
    return i < r.snaps.size() ? r.snaps[i] : nullptr;
}

// The snap parked under `code`, or null (an empty box parks none).
inline const OneShotSnap* snapOfCode(std::string_view code) {
    for (const OneShotSnap& snap : OneShotSnaps)
        if (code == snap.code) return &snap;
    return nullptr;
}

// The snap a held key parks, or null.
inline const OneShotSnap* snapOfKey(int key) {
    for (const OneShotSnap& snap : OneShotSnaps)
        if (snap.key != 0 && key == snap.key) return &snap;
    return nullptr;
}

// Parks the snap, replacing whatever was parked, and ends Zoom Window, whose
// caption the label also shows. The texts are built and moved in: a literal
// assigned in place, inlined at -O3, draws a false -Wrestrict from GCC 12.
inline void parkSnap(AppState& s, const OneShotSnap& snap) {
    s.cmd.zoomWindow = false;
    s.ui.parkedSnapCode = std::string(snap.code);
    s.ui.parkedSnapCaption = std::string(snap.parkedCaption);
}

} // namespace pel
