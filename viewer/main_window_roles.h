#pragma once

// What the other windows (and the remote sources) may ask of the main window, split by role: a
// window is handed only the roles it uses, each named for what it means, and never reaches the
// main window's controls. The main window implements every role (MainWindowCommands); the
// component-named handlers of the main window forward to these (SpeedButton32Click to
// EndMoveThemeMode, ...).

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "viewer/model/map_group_selection.h"
#include "viewer/model/theme_items.h"

namespace mapcontrol {
class MapLayer;
class Shape;
struct Rectangle;
}  // namespace mapcontrol

// Where the main window lies on the screen, so a window can first appear beside it.
class WindowPlacement {
  public:
    virtual ~WindowPlacement() = default;

    // Where the map (or the picture standing in for it) lies on the screen, in global
    // coordinates: the result windows first appear on it, clear of the menu and the theme list.
    virtual QRect MapAreaOnScreen() const = 0;

    // Where the main window's frame (title bar and borders included) lies on the screen: its
    // tool windows first appear centred over it.
    virtual QRect WindowFrameOnScreen() const = 0;
};

// The theme list as the other windows read it (and the statistics mark they set).
class ThemeListAccess {
  public:
    virtual ~ThemeListAccess() = default;

    // The theme list's entries with their check marks, top first.
    virtual std::vector<ThemeEntry> ThemeEntries() const = 0;

    // Position of the last selected theme-list entry; -1 when none is.
    virtual int SelectedThemeIndex() const = 0;

    // Whether the theme at a position is drawn by a statistics classification.
    virtual bool IsStatisticalTheme(int position) const = 0;
    virtual void SetStatisticalTheme(int position, bool statistical) = 0;

    // The last selected legend entry; -1 when none is.
    virtual int SelectedLegendEntry() const = 0;

    // How many themes the theme list holds.
    virtual int ThemeCount() const = 0;

    // The file of the theme the identified record belongs to: the last selected theme of the
    // list, or the first when none is selected; empty without themes.
    virtual QString MediaThemePath() const = 0;
};

// How the main map and its legend look: legend, transparency, palettes, labels, redraws.
class MapLook {
  public:
    virtual ~MapLook() = default;

    // Builds the legend of the themes anew.
    virtual void BuildLegend() = 0;

    // Builds the legend anew when its button is down.
    virtual void BuildLegendIfShown() = 0;

    // Empties the legend (it is not built again).
    virtual void ClearLegend() = 0;

    // The transparency switch, as its button runs it.
    virtual void SwitchTransparency() = 0;

    // The transparency switch's button comes up (transparency itself is left as it is).
    virtual void RaiseTransparencyButton() = 0;

    // Every theme gets its loaded look back and no theme counts as statistical.
    virtual void ReturnToOriginalPalette() = 0;

    // Every theme's labels go; its colours, classes and the query selection stay.
    virtual void RemoveLabels() = 0;

    // The extent counts as changed: the overview box and the query selection are drawn anew, and
    // CurrentExtent follows the main map's extent.
    virtual void MarkExtentChanged() = 0;

    // Flashes a shape on the main map.
    virtual void FlashShape(const mapcontrol::Shape& shape) = 0;
};

// The main window's map tools and modes that another window starts or ends.
class ToolModes {
  public:
    virtual ~ToolModes() = default;

    // Ends the move-theme mode: its buttons off, both maps redrawn, the moved theme selected.
    // Does nothing outside that mode's effects.
    virtual void EndMoveThemeMode() = 0;

    // Ends the distance tool when it is on; does nothing otherwise.
    virtual void FinishDistanceMeasure() = 0;

    // The identify window is left: with field-team tracking on, the identify tool comes up and
    // the tracking timer starts again.
    virtual void ReturnFromIdentify() = 0;

    // The classification tool's button comes up.
    virtual void EndClassificationTool() = 0;

    // The map tips stop: tip mode off, its timer stopped, its button up.
    virtual void EndMapTip() = 0;

    // The map tips start with the field chosen in the field chooser: tip button down,
    // FeatureTipArmed 1, the tip timer running.
    virtual void ArmMapTip() = 0;

    // The zoom-window tool's button goes down (its click is not run).
    virtual void PressZoomWindowTool() = 0;

    // The pointer's coordinate boxes come on show.
    virtual void ShowCoordinateBoxes() = 0;

    // The query window was closed: the query tool comes up.
    virtual void EndQueryTool() = 0;

    // A field-team tracking cycle is about to draw on the picture box: the distance tool takes
    // the box's presses and starts afresh, the move-theme mode and the map tip end, the live map
    // is frozen into the box unless a remote picture is shown, and the box replaces the map.
    virtual void StartTrackingCycle() = 0;
};

// The scale box and the scale bar.
class ScaleDisplay {
  public:
    virtual ~ScaleDisplay() = default;

    // Shows the numeric scale and the scale bar for the extent the map shows now.
    virtual void UpdateScale() = 0;

    // The scale bar's caption follows the extent shown now.
    virtual void UpdateScaleBar() = 0;

    // The text of the scale box ("Escala   -  1 :").
    virtual QString ScaleBoxText() const = 0;
};

// What the query window runs on the main map.
class QueryHost {
  public:
    virtual ~QueryHost() = default;

    // The main map's shapefile layer at a theme-list position; null when there is none.
    virtual std::shared_ptr<mapcontrol::MapLayer> QueryThemeLayer(int position) const = 0;

    // Turns the query selection on for the expression and redraws both maps, which searches
    // again. The report lines of that search; none when the redraw ran no search.
    virtual std::optional<QStringList> RunQuerySelection(const QString& expression) = 0;

    // The extent of the last query result as the main window keeps it: four lines or none.
    virtual QStringList QueryResultExtent() const = 0;
    virtual void ZoomToQueryResult(const mapcontrol::Rectangle& extent) = 0;
};

// The picture that stands in for the map, and the way back to the live map.
class PictureViewHost {
  public:
    virtual ~PictureViewHost() = default;

    // Back to the local map: Map1 shown and Image1 hidden, the picture, WMS and memory modes
    // off, the tools and the theme list enabled, presses on the picture routed to the map.
    virtual void ReturnToLocalMap() = 0;

    // The WMS window's "Desconecta" (and "XM"): every remote picture and memory screen left, the
    // live map, its tools, menus and theme
    // list back, the picture and memory modes off, the distance tool and move-theme mode ended.
    virtual void ReturnFromWms() = 0;

    // What the main map area shows: the picture box's picture while it stands in for the map,
    // otherwise the map's own picture.
    virtual QImage ShownPicture() const = 0;

    // The built-in remote source chosen in the sources window; -1 when none is.
    virtual int BuiltInSourceChoice() const = 0;

    // While a remote picture is shown the window keeps its size (a single border); leaving it
    // makes the window sizeable again.
    virtual void SetWindowResizable(bool resizable) = 0;

    // After a failed connection the second memory screen cannot be taken.
    virtual void DisableMemory2() = 0;
};

// What the built-in sources and the index map set on the main window around a fetch.
class SourceFetchHost {
  public:
    virtual ~SourceFetchHost() = default;

    // The map-group panel: the chosen map line, whether the group is "OUTROS MAPAS", and the
    // layer options ticked.
    virtual remote::MapGroupSelection MapGroupSelection() const = 0;

    // A built-in source was chosen: the window keeps its size; pan, the scale and add theme are
    // off; the map-group panel comes up for the map generator, the "Todos" box for the others.
    virtual void EnterBuiltInSource(bool mapGroups) = 0;

    // A picture fetch starts: the coordinates shown, the map's scroll bars off, "Toda area" on,
    // the map list hidden.
    virtual void BeginSourceFetch() = 0;

    // A fetch ended: add theme off, the map list back.
    virtual void EndSourceFetch() = 0;

    // The tools, menus and modes of a fetched picture, as the kind of fetch sets them.
    virtual void PrepareSourcePicture(remote::SourcePreparation kind) = 0;

    // The map-group panel (or the "Todos" box) after a fetch of the map generator or the
    // imagery; distances on, pan off.
    virtual void ShowSourcePanel(bool mapGroups) = 0;

    // The index map's fetch ended, shown or not: add theme and the zoom window off, the map list
    // and the pointer's coordinates shown.
    virtual void EndIndexMapFetch() = 0;

    // The picture/map switch: the picture box in front with the tools of a picture, or the live
    // map with its tools back. `source` is the source choice (-1 none).
    virtual void ShowPictureView(int source) = 0;
    virtual void ShowMapView(int source) = 0;

    // The opener of the tracking window, shown while the map generator is the chosen source.
    virtual void ShowTrackingButton(bool shown) = 0;
};

// What the WMS window sets on the main window.
class WmsModeHost {
  public:
    virtual ~WmsModeHost() = default;

    // WMS mode starts: pan off, the zoom-window tool and the queries on, the coordinates shown
    // and followed, the map's scroll bars off, full extent on.
    virtual void BeginWmsMode() = 0;

    // The zoom-out button, as a click runs it (in WMS mode it fetches the WMS picture).
    virtual void ZoomOut() = 0;

    // Whether the navigation box shows the overview map ("Visível").
    virtual bool OverviewMapShown() const = 0;

    // The pointer's coordinates are written as it moves.
    virtual void TurnCoordinateDisplayOn() = 0;

    // The distance tool may be used on the picture.
    virtual void EnableDistanceTool() = 0;

    // The identify tool's button comes up.
    virtual void ReleaseIdentifyTool() = 0;
};
