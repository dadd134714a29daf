// The filter dialog's handlers, in its two modes: the filter of Window Select
// Filtered, and Change Properties of the selection.
#include "snapselect/filter_dialog.h"

#include "core/buttons.h"
#include "core/status.h"
#include "display/redraw.h"
#include "model/current_function.h"
#include "model/object_table.h"
#include "model/state.h"

#include <array>
#include <string>

namespace pel {

namespace {

const std::string ChangeCaption = "Change Properties";

struct KindItem {
    const char* caption;
    int16_t kind; // 7 stands for every dimension kind, 12 for hatch members
};
constexpr std::array<KindItem, 8> KindItems{{{"Line", 1},
                                             {"Circle", 2},
                                             {"Arc", 3},
                                             {"Ellipse", 4},
                                             {"Point", 5},
                                             {"Text", 6},
                                             {"Dimension", 7},
                                             {"Hatch", 12}}};

bool changeMode(const AppState& s) { return s.ui.filter.caption == ChangeCaption; }

void hideDialog(AppState& s) {
    s.ui.filter.visible = false;
    s.platform.host->hideFilterDialog();
}

// The copy of a selected object, field by field as each kind keeps them. The
// copy starts from a cleared row, so no field of an earlier occupant of the
// row survives; associate name, DXF tag and dimension number stay empty.
void copyKindFields(const DrawingObject& from, DrawingObject& to) {
    to.kind = from.kind;
    to.status = Status::On;
    switch (from.kind) {
    case Kind::Line:
        to.text = from.text;
        to.x1 = from.x1, to.y1 = from.y1, to.x2 = from.x2, to.y2 = from.y2;
        break;
    case Kind::Circle:
        to.text = from.text;
        to.x1 = from.x1, to.y1 = from.y1, to.radius = from.radius;
        break;
    case Kind::Arc:
        to.text = from.text;
        to.x1 = from.x1, to.y1 = from.y1, to.x2 = from.x2, to.y2 = from.y2;
        to.x3 = from.x3, to.y3 = from.y3, to.x4 = from.x4, to.y4 = from.y4;
        to.radius = from.radius, to.startAngle = from.startAngle, to.endAngle = from.endAngle;
        break;
    case Kind::Ellipse:
        to.x1 = from.x1, to.y1 = from.y1, to.x2 = from.x2, to.y2 = from.y2, to.x3 = from.x3, to.y3 = from.y3;
        break;
    case Kind::Point:
        to.text = from.text;
        to.x1 = from.x1, to.y1 = from.y1;
        to.lineStyle = 0;
        break;
    case Kind::Text:
        to.x1 = from.x1, to.y1 = from.y1, to.x2 = from.x2, to.y2 = from.y2, to.x3 = from.x3;
        to.x4 = from.x4, to.y4 = from.y4, to.radius = from.radius, to.startAngle = from.startAngle;
        to.text = from.text, to.fontName = from.fontName;
        to.lineStyle = 0;
        break;
    default: // the dimensions and leaders
        to.x1 = from.x1, to.y1 = from.y1, to.x2 = from.x2, to.y2 = from.y2, to.x3 = from.x3, to.y3 = from.y3;
        to.x4 = from.x4, to.y4 = from.y4, to.x5 = from.x5, to.y5 = from.y5;
        to.arrowStyle = from.arrowStyle, to.arrowSize = from.arrowSize;
        to.startAngle = from.startAngle, to.endAngle = from.endAngle;
        to.text = from.text, to.fontName = from.fontName;
        if (from.kind == Kind::AngularDimension) {
            to.textAngle = from.textAngle, to.radius = from.radius;
            // An angular dimension keeps its arrow style in the line-style field.
            to.lineStyle = from.lineStyle;
        } else {
            to.lineStyle = 0;
        }
        break;
    }
}

// Accept and Cancel of the change mode end the edit alike: back to the base
// function with the filter at All and the dialog hidden.
void endChange(AppState& s) {
    returnToBaseFunction(s.cmd);
    s.cmd.step = 0;
    stepDone(s);
    redrawAll(s);
    resetFilterSettings(s);
    hideDialog(s);
    s.ui.focus = Focus::Pic1;
}

void cancelChange(AppState& s) {
    s.cmd.editHoldsSelection = false;
    deselectAll(s);
    endChange(s);
}

enum class ChangeOutcome { Done, DrawingFull, Declined };

// What the boxes ask to change: a box showing "All" keeps the object's own.
struct AskedChange {
    bool layer, colour, style;
    bool any() const { return layer || colour || style; }
};
AskedChange askedChange(const AppState& s) {
    const FilterDialogControls& d = s.ui.filter;
    const FilterSettings& f = s.filter;
    return {d.text1 != "All" && f.layer >= 0 && f.layer < LayerTable::MaxLayers, d.text3 != "All",
            d.text4 != "All" && f.lineStyle >= 0};
}

ChangeOutcome changeProperties(AppState& s) {
    UndoGroup group(s);
    ObjectTable& t = s.objects;
    int32_t copies = 0, selected = 0;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        if (t[i].status != Status::Sel) continue;
        ++selected;
        copies += Kind::isDrawable(t[i].kind);
    }
    switch (group.ask(copies, static_cast<int64_t>(copies) + selected)) {
    case UndoGroup::Room::DrawingFull: return ChangeOutcome::DrawingFull;
    case UndoGroup::Room::Declined: return ChangeOutcome::Declined;
    case UndoGroup::Room::Granted: break;
    }

    const FilterSettings& f = s.filter;
    const AskedChange asked = askedChange(s);
    // The bound grows with the copies; they are "on", so the loop passes them.
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        const DrawingObject& o = t[i];
        if (o.status != Status::Sel || !Kind::isDrawable(o.kind)) continue;
        DrawingObject& n = newRow(s);
        n.layer = asked.layer ? f.layer : o.layer;
        n.colour = asked.colour ? f.colour : o.colour;
        n.lineStyle = asked.style && o.kind <= Kind::Ellipse ? f.lineStyle : o.lineStyle;
        copyKindFields(o, n);
        commitNewRow(s);
    }
    for (int32_t i = 1; i < t.nextObjectIndex; ++i)
        if (t[i].status == Status::Sel) retireRow(s, i);
    group.done();
    return ChangeOutcome::Done;
}

template <int I>
void kindItem(AppState& s) {
    filterKindItem(s, I);
}
template <int I>
void colourItem(AppState& s) {
    filterColourItem(s, I);
}
template <int I>
void styleItem(AppState& s) {
    filterStyleItem(s, I);
}
template <int I>
void boxClick(AppState& s) {
    filterBoxClick(s, I);
}

template <size_t N>
void registerItems(Routines& r, const char* prefix, Routine const (&items)[N]) {
    // The menus' items are numbered from 5, after their separators.
    for (size_t i = 0; i < N; ++i) r.commands[std::string("frmfilter.") + prefix + std::to_string(i + 5)] = items[i];
}

} // namespace

void filterLayerClick(AppState& s, int index) {
    if (index < 0 || index >= s.layers.layerCount) return;
    FilterDialogControls& d = s.ui.filter;
    d.text5 = std::to_string(index);
    d.text1 = "Layer:" + d.text5;
    s.filter.layer = static_cast<int16_t>(index);
}

void filterKindItem(AppState& s, int item) {
    const KindItem& k = KindItems.at(static_cast<size_t>(item));
    s.filter.kind = k.kind;
    s.ui.filter.text2 = k.caption;
}

void filterColourItem(AppState& s, int item) {
    // The box's text colour first; the setting is the colour the box shows.
    s.ui.filter.text3Colour = Colour::Pens[static_cast<size_t>(item)];
    s.ui.filter.text3 = Colour::PenNames.at(static_cast<size_t>(item));
    s.filter.colour = s.ui.filter.text3Colour;
}

void filterStyleItem(AppState& s, int item) {
    s.filter.lineStyle = static_cast<int16_t>(item);
    s.ui.filter.text4 = LineStyleNames.at(static_cast<size_t>(item));
}

void filterBoxClick(AppState& s, int box) {
    FilterDialogControls& d = s.ui.filter;
    switch (box) {
    case 1: d.text1 = "All", s.filter.layer = -1; break;
    case 2: d.text2 = "All", s.filter.kind = -1; break;
    case 3:
        d.text3 = "All", s.filter.colour = s.platform.pic1->backColor();
        d.text3Colour = FilterListTextColour;
        break;
    case 4: d.text4 = "All", s.filter.lineStyle = -1; break;
    default: return;
    }
    s.ui.focus = Focus::FilterList;
}

void filterAccept(AppState& s) {
    if (!changeMode(s)) {
        hideDialog(s);
        s.ui.focus = Focus::Pic1;
        return;
    }
    // Copies just like their objects would only take an undo step, and with
    // nothing selected there is nothing to copy: the edit ends with the
    // selection held for another choice, and says why nothing changed.
    const char* nothingChanged = !anySelected(s)         ? NothingSelectedToChangeMessage
                                 : !askedChange(s).any() ? NothingToChangeMessage
                                                         : nullptr;
    if (nothingChanged) {
        s.cmd.editHoldsSelection = false;
        endChange(s);
        s.ui.entry = nothingChanged;
        return;
    }
    switch (changeProperties(s)) {
    case ChangeOutcome::Declined: return; // the edit stays open, nothing changed
    case ChangeOutcome::DrawingFull: cancelChange(s); return;
    case ChangeOutcome::Done: break;
    }
    s.cmd.editHoldsSelection = false;
    endChange(s);
    // The words of an Accept before are no longer true of the drawing.
    s.ui.entry.clear();
}

void filterCancel(AppState& s) {
    if (changeMode(s)) {
        cancelChange(s);
        return;
    }
    // The filter goes back to All; Window Select Filtered stays current.
    resetFilterSettings(s);
    hideDialog(s);
}

bool filterDialogClosed(AppState& s) {
    if (!changeMode(s)) {
        hideDialog(s);
        return false;
    }
    cancelChange(s);
    return true;
}

void installFilterDialog(Routines& r) {
    static constexpr Routine kinds[] = {kindItem<0>, kindItem<1>, kindItem<2>, kindItem<3>,
                                        kindItem<4>, kindItem<5>, kindItem<6>, kindItem<7>};
    static constexpr Routine colours[] = {colourItem<0>, colourItem<1>, colourItem<2>, colourItem<3>,
                                          colourItem<4>, colourItem<5>, colourItem<6>, colourItem<7>};
    static constexpr Routine styles[] = {styleItem<0>, styleItem<1>, styleItem<2>, styleItem<3>, styleItem<4>};
    registerItems(r, "ob", kinds);
    registerItems(r, "cu", colours);
    registerItems(r, "st", styles);
    r.commands["frmfilter.rst1"] = resetFilterSettings;
    r.commands["frmfilter.Text1"] = boxClick<1>;
    r.commands["frmfilter.Text2"] = boxClick<2>;
    r.commands["frmfilter.Text3"] = boxClick<3>;
    r.commands["frmfilter.Text4"] = boxClick<4>;
    r.commands["frmfilter.Command1"] = filterAccept;
    r.commands["frmfilter.Command2"] = filterCancel;
    r.events.filterList1Click = filterLayerClick;
    r.events.filterDialogClosed = filterDialogClosed;
}

} // namespace pel
