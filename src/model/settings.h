// Drawing settings and the remembered folders of the file dialogs.
#pragma once

#include "model/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pel {

struct DrawingSettings {
    int16_t workingLayer = 0;
    int32_t currentColour = 0;
    int16_t currentLineStyle = 0;
    float textSize = 0;
    std::string fontName;
    std::string fontNameCopy;
    int16_t textJustification = 0; // 0 left, 1 right, 2 centre
    bool textUnderline = false;
    double textRotation = 0; // degrees
    float arrowSize = 0;     // also the dimension text height
    int16_t arrowStyle = 0;  // 1 closed, 2 open, 3 slash
    float dimTolerance = 0;  // inches
    std::string unitsCode;   // "us", "2f", "3i", "br", "cm", "mm"
    int16_t commaMetric = 0;
    int16_t angularDisplay = 0;    // 0 three-place degrees, 1 degrees-minutes-seconds
    bool radialAsDiameter = false; // a radial dimension reads as its diameter
    float snapFraction = 0;
    float filletRadius = 0;
    int16_t polygonSides = 0;
    double orthoAngle = 0;        // radians
    double defaultOrthoAngle = 0; // the user's ortho angle, restored by every cancel
    bool orthoChosen = true;      // the user's ortho mode, restored by every cancel
    double associateRotation = 0;
    float associateScaleX = 0, associateScaleY = 0;
    double hatchRotation = 0;
    float hatchScale = 0;
    std::string dxfTextAspect; // the width factor of exported texts, kept as typed
};

// The width factor of exported texts: a text that reads as a number from 0.5
// to 3, or nothing. A stored or typed value that does not would reach every
// exported text, so it is never taken.
inline constexpr float DxfTextAspectMin = 0.5f, DxfTextAspectMax = 3.0f;
inline constexpr const char* DxfTextAspectDefault = "1.0";
std::optional<float> dxfTextAspectValue(std::string_view text);

struct FolderSettings {
    std::string drawingDrive, associateDrive, hatchDrive, multiLineDrive, dxfDrive;
    std::string drawingFolder, associateFolder, hatchFolder, multiLineFolder, dxfFolder, textFileFolder;
};

} // namespace pel
