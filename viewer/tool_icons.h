#pragma once

#include <QIcon>

// Small drawn pictures for the tool buttons, so every button is recognisable without a theme.
enum class ToolGlyph {
    AddTheme,
    DeleteThemes,
    Transparency,
    Clipboard,
    Print,
    MapTips,
    FullExtent,
    ZoomIn,
    ZoomOut,
    Pan,
    ZoomWindow,
    Identify,
    Query,
    ClearSelection,
    Distance,
    Reclassify,
    Legend,
    OriginalPalette,
    SaveLegend,
    Credits,
    Help,
    LabelTexts,
    Blend,
    CoordinateBar,
    WmsServices,
    WebServer,
    Collectors,
    MoveMap,
    ScaleBar,
    NumericScale,
    Coordinates,
    Exit,
    MoveThemeStart,
    MoveUp,
    MoveDown,
    MoveThemeEnd,
};

QIcon ToolIcon(ToolGlyph glyph);
