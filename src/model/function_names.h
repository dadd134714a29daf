// The program's functions by their display names. A function is known by its
// name in `currentFunction`, in the caption and in the orders the command core
// tests; every place that names one uses these constants, so a misspelt name
// does not compile. The layer check fails on any of these texts written out as
// a literal anywhere else in src/.
#pragma once

namespace pel::fn {

inline constexpr char TangentLine[] = "Tangent Line";
inline constexpr char Intersection[] = "Intersection";
inline constexpr char InsertText[] = "Insert Text";
inline constexpr char Line[] = "Line";
inline constexpr char MeasureDistance[] = "Measure Distance";
inline constexpr char TwoPointCircle[] = "2pt. Circle";
inline constexpr char ThreePointCircle[] = "3pt. Circle";
inline constexpr char TwoPointArc[] = "2pt. Arc";
inline constexpr char ThreePointArc[] = "3pt. Arc";
inline constexpr char Ellipse[] = "Ellipse";
inline constexpr char Curve[] = "Curve";
inline constexpr char Point[] = "Point";
inline constexpr char OrthoAngleMatch[] = "Ortho Angle Match";
inline constexpr char TextRotationMatch[] = "Text Rotation Match";
inline constexpr char Polygon[] = "Polygon";
inline constexpr char MultipleLines[] = "Multiple Lines";
inline constexpr char CreateMultipleLines[] = "Create Multiple Lines";
inline constexpr char OrthoDimension[] = "Ortho Dimension";
inline constexpr char PlaceText[] = "Place Text";
inline constexpr char RadialDimension[] = "Radial Dimension";
inline constexpr char Leader[] = "Leader";
inline constexpr char AngularDimension[] = "Angular Dimension";
inline constexpr char TextEdit[] = "Text Edit";
inline constexpr char CreateHatch[] = "Create Hatch";
inline constexpr char PlaceHatch[] = "Place Hatch";
inline constexpr char PlaceAssociate[] = "Place Associate";
inline constexpr char CreateAssociate[] = "Create Associate";
inline constexpr char Copy[] = "Copy";
inline constexpr char Move[] = "Move";
inline constexpr char Break[] = "Break";
inline constexpr char Trim[] = "Trim";
inline constexpr char Stretch[] = "Stretch";
inline constexpr char MirrorCopy[] = "Mirror Copy";
inline constexpr char RadialCopy[] = "Radial Copy";
inline constexpr char Rotate[] = "Rotate";
inline constexpr char Scale[] = "Scale";
inline constexpr char Fillet[] = "Fillet";
inline constexpr char MeasureArea[] = "Measure Area";
inline constexpr char MoveDimensionText[] = "Move Dimension Text";
inline constexpr char ThreePointRotate[] = "3pt. Rotate";
inline constexpr char ThreePointRadialCopy[] = "3pt. Radial Copy";
inline constexpr char MeasureAngle[] = "Measure Angle";
inline constexpr char ObjectSelect[] = "Object Select";
inline constexpr char WindowSelect[] = "Window Select";
inline constexpr char WindowSelectFiltered[] = "Window Select Filtered";
inline constexpr char BlankLine[] = "Blank Line";
inline constexpr char ConcentricCopy[] = "Concentric Copy";
inline constexpr char Change[] = "Change";

// How many functions the program has: the one place the count is written
// (the layer check reads it from here).
inline constexpr int Count = 48;

// Every function once, in the order above, which is also the order in which
// the press handler tests them for their click routines and the move for
// their previews, and Blank Line hands its point back. Each test reads the
// current function afresh, so one press may run a routine that switches the
// current function and then the routine of the new name; the functions
// whose presses stop earlier, or take no point, come last.
inline constexpr const char* All[] = {
    TangentLine,
    Intersection,
    InsertText,
    Line,
    MeasureDistance,
    TwoPointCircle,
    ThreePointCircle,
    TwoPointArc,
    ThreePointArc,
    Ellipse,
    Curve,
    Point,
    OrthoAngleMatch,
    TextRotationMatch,
    Polygon,
    MultipleLines,
    CreateMultipleLines,
    OrthoDimension,
    PlaceText,
    RadialDimension,
    Leader,
    AngularDimension,
    TextEdit,
    CreateHatch,
    PlaceHatch,
    PlaceAssociate,
    CreateAssociate,
    Copy,
    Move,
    Break,
    Trim,
    Stretch,
    MirrorCopy,
    RadialCopy,
    Rotate,
    Scale,
    Fillet,
    MeasureArea,
    MoveDimensionText,
    ThreePointRotate,
    ThreePointRadialCopy,
    MeasureAngle,
    ObjectSelect,
    WindowSelect,
    WindowSelectFiltered,
    BlankLine,
    ConcentricCopy,
    Change,
};
static_assert(sizeof All / sizeof All[0] == Count);

} // namespace pel::fn
