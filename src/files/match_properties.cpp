// Match Selected Properties: the selected objects' colour, line style, layer, text,
// arrow and font settings made the current ones.
#include "files/match_properties.h"

#include "display/redraw.h"
#include "files/current_settings.h"
#include "files/layer_commands.h"
#include "files/layer_list.h"
#include "files/user_settings.h"
#include "model/bounds.h"
#include "model/dimension_settings.h"
#include "model/kinds/angular_dimension.h"
#include "model/kinds/dimension_arrows.h"
#include "model/kinds/dimension_text.h"
#include "model/kinds/text.h"
#include "model/modes.h"
#include "model/numbers.h"
#include "model/object_table.h"
#include "model/state.h"

#include <cmath>

namespace pel {

namespace {

// A size a setting can hold, by the check every text and arrow size passes.
void takeSize(float& setting, double v) {
    if (isSettingSize(v)) setting = static_cast<float>(v);
}

// A stored number rounded to a whole one, taken when it lies in lo..hi.
void takeChoice(int16_t& setting, double v, int lo, int hi) {
    if (!std::isfinite(v)) return;
    const double r = roundHalfEven(v);
    if (r >= lo && r <= hi) setting = static_cast<int16_t>(r);
}

void takeFont(std::string& font, const std::string& name) {
    if (!name.empty()) font = name;
}

// Only a style the Dimensions menu offers.
void takeArrowStyle(DrawingSettings& d, double v) {
    if (!std::isfinite(v)) return;
    const int16_t style = toInt16(v);
    if (isChoice(ArrowStyleChoices, style)) d.arrowStyle = style;
}

void takeSettingsOf(AppState& s, const DrawingObject& o, std::string& font) {
    DrawingSettings& d = s.settings;
    if (Colour::isPen(o.colour)) d.currentColour = o.colour;
    if (!lineStyleName(o.lineStyle).empty()) d.currentLineStyle = o.lineStyle;
    if (o.layer >= 0 && o.layer < s.layers.layerCount) d.workingLayer = o.layer;
    switch (o.kind) {
    case Kind::Text: {
        const TextFields t{o};
        takeSize(d.textSize, t.height());
        takeChoice(d.textJustification, t.justification(), 0, 2);
        if (t.underline() == 0) setTextUnderline(s, false);
        if (t.underline() == 1) setTextUnderline(s, true);
        takeFont(font, t.font());
        break;
    }
    case Kind::OrthoDimension:
    case Kind::RadialDimension:
    case Kind::Leader: {
        const DimensionArrowFields arrows{o};
        takeArrowStyle(d, arrows.arrowStyle());
        takeSize(d.arrowSize, arrows.arrowSize());
        takeFont(font, DimensionTextFields{o}.font());
        // A leader sizes its arrowhead by its second copy of the size.
        if (o.kind == Kind::Leader) takeSize(d.arrowSize, arrows.arrowSizeAsDouble());
        break;
    }
    case Kind::AngularDimension:
        // The size it was made with, which its text height keeps too.
        takeSize(d.arrowSize, DimensionTextFields{o}.height());
        takeFont(font, DimensionTextFields{o}.font());
        takeArrowStyle(d, AngularDimensionFields{o}.arrowStyle());
        break;
    default: break;
    }
}

} // namespace

void matchSelectedProperties(AppState& s) {
    if (!anySelected(s)) {
        s.ui.entry = "Nothing selected!";
        s.ui.focus = Focus::Pic1;
        return;
    }
    // The font shown in the settings box is the current one until a text,
    // dimension or leader gives another.
    std::string font = s.ui.settsFontName;
    ObjectTable& t = s.objects;
    for (int32_t i = 1; i < t.nextObjectIndex; ++i) {
        DrawingObject& o = t[i];
        if (o.status != Status::Sel) continue;
        takeSettingsOf(s, o, font);
        o.status = Status::On;
    }
    redrawAll(s);

    DrawingSettings& d = s.settings;
    showSettingMarks(s);
    s.ui.settsColour = d.currentColour;
    // The repaint leaves the drawing area in the font of the last text it
    // drew; new texts must take the matched font instead.
    if (!font.empty()) s.platform.pic1->setFontName(font);
    s.ui.settsFontName = d.fontName = s.platform.pic1->fontName();
    s.ui.setts = lineStyleName(d.currentLineStyle);

    s.ui.label3 = SetWorkingLayerMode;
    LayerTable& layers = s.layers;
    for (int32_t r = 0; r < layers.layerCount && r < LayerTable::MaxLayers; ++r)
        if (layers.rows[static_cast<size_t>(r)].layerState == "Wk :")
            layers.rows[static_cast<size_t>(r)].layerState = "On :";
    layers.rows[static_cast<size_t>(d.workingLayer)].layerState = "Wk :";
    listLayerRows(s);
    s.ui.focus = Focus::Pic1;
}

void installMatchProperties(Routines& r) { r.commands["speca12"] = matchSelectedProperties; }

} // namespace pel
