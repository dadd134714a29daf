// The associate names in the selection list, and Create Associate, which
// turns the selection into a new associate's template rows.
#pragma once

#include "core/plane.h"
#include "model/records.h"

#include <string>

namespace pel {

struct FunctionRecord;

struct AppState;

// True when some template row carries an associate name.
bool associatesLoaded(const AppState& s);

// List1 under `mode` with each run of rows of one associate name once, in
// row order; no associate is current afterwards.
void fillAssociateNames(AppState& s, const char* mode);

// After an associate file was read: the list in "Select Associate" mode, when
// the table holds any template row.
void listAssociateNames(AppState& s);

// The template row of selected object m for the reference point ref: its
// position fields relative to ref, the fields its kind keeps, hidden ("out")
// on `layer`.
DrawingObject templateRowOf(const DrawingObject& m, PointF ref, int16_t layer, const std::string& name);

inline constexpr const char* CreateBeyondBoundMessage =
    "The associate would reach beyond the drawing's limits from this reference point. Nothing was created.";

// Associates > Create: with a selection, asks for the name (the entry box
// takes it) and then the reference point.
void startCreateAssociate(AppState& s);
// The reference point's click.
void createAssociateClick(AppState& s);

// The record of the function, registered by the subsystem.
extern const FunctionRecord CreateAssociateFunction;

} // namespace pel
