#pragma once

// The classification, symbol and label windows without the main window: a host that records
// what they ask of it, over a real map with real layers (small shapefiles made through OGR, or
// the sample data).

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "mapcontrol/factories.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "platform/scripted_dialogs.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/main_window_commands.h"
#include "viewer/model/theme_items.h"
#include "viewer/state/classification.h"

namespace viewer_tests {

// The main window's commands as the classification, symbol and label windows use them,
// recorded, over a real map.
class RecordingHost : public MainWindowCommands {
  public:
    // Gives the map a fixed 400 by 300 size and sets a ramp running from (255, 255, 128) to (255,
    // 128, 0) as the classification's start and end colours.
    RecordingHost() {
        map.resize(400, 300);
        classification.RampStartColor = QColor(255, 255, 128);
        classification.RampEndColor = QColor(255, 128, 0);
    }

    std::vector<ThemeEntry> ThemeEntries() const override { return themes; }
    int SelectedThemeIndex() const override { return selected; }
    // Uses at(), so a position outside `statistical` throws std::out_of_range instead of reading
    // past the end; AddTheme grows this list together with `themes`.
    bool IsStatisticalTheme(int position) const override {
        return statistical.at(static_cast<size_t>(position));
    }
    void SetStatisticalTheme(int position, bool on) override {
        statistical.at(static_cast<size_t>(position)) = on;
    }
    int SelectedLegendEntry() const override { return legendEntry; }
    void ClearLegend() override { calls << "ClearLegend"; }
    void BuildLegend() override { calls << "BuildLegend"; }
    void BuildLegendIfShown() override { calls << "BuildLegendIfShown"; }
    void EndClassificationTool() override { calls << "EndClassificationTool"; }
    void EndMapTip() override { calls << "EndMapTip"; }
    // Besides recording the call, this zeroes TransparencyOn, so a window that reads the state
    // afterwards sees transparency off.
    void SwitchTransparency() override {
        calls << "SwitchTransparency";
        classification.TransparencyOn = 0;
    }
    void RaiseTransparencyButton() override { calls << "RaiseTransparencyButton"; }
    void ReturnToOriginalPalette() override { calls << "ReturnToOriginalPalette"; }
    void RemoveLabels() override { calls << "RemoveLabels"; }
    void MarkExtentChanged() override { calls << "MarkExtentChanged"; }
    void StartTrackingCycle() override { calls << "StartTrackingCycle"; }
    void ShowTrackingButton(bool) override { calls << "ShowTrackingButton"; }
    // Not asked by these windows.
    void EndMoveThemeMode() override { calls << "EndMoveThemeMode"; }
    void UpdateScale() override { calls << "UpdateScale"; }
    void FinishDistanceMeasure() override { calls << "FinishDistanceMeasure"; }
    void FlashShape(const mapcontrol::Shape&) override { calls << "FlashShape"; }
    void ReturnFromIdentify() override { calls << "ReturnFromIdentify"; }
    QString MediaThemePath() const override { return {}; }
    QRect MapAreaOnScreen() const override { return mapArea; }
    QRect WindowFrameOnScreen() const override { return windowFrame; }
    void ShowCoordinateBoxes() override { calls << "ShowCoordinateBoxes"; }
    void PressZoomWindowTool() override { calls << "PressZoomWindowTool"; }
    void UpdateScaleBar() override { calls << "UpdateScaleBar"; }
    void ReturnToLocalMap() override { calls << "ReturnToLocalMap"; }
    int BuiltInSourceChoice() const override { return builtInSource; }
    QImage ShownPicture() const override { return shownPicture; }
    void ArmMapTip() override { calls << "ArmMapTip"; }
    QString ScaleBoxText() const override { return scaleBox; }
    // No query layer is ever offered, so any window code that asks gets null.
    std::shared_ptr<mapcontrol::MapLayer> QueryThemeLayer(int) const override { return nullptr; }
    // Records the call and always reports no selection result.
    std::optional<QStringList> RunQuerySelection(const QString&) override {
        calls << "RunQuerySelection";
        return std::nullopt;
    }
    QStringList QueryResultExtent() const override { return {}; }
    void ZoomToQueryResult(const mapcontrol::Rectangle&) override { calls << "ZoomToQueryResult"; }
    void EndQueryTool() override { calls << "EndQueryTool"; }
    // Derived from `themes`, so the count always agrees with ThemeEntries().
    int ThemeCount() const override { return static_cast<int>(themes.size()); }
    void SetWindowResizable(bool) override { calls << "SetWindowResizable"; }
    void DisableMemory2() override { calls << "DisableMemory2"; }
    void ReturnFromWms() override { calls << "ReturnFromWms"; }
    remote::MapGroupSelection MapGroupSelection() const override { return {}; }
    void EnterBuiltInSource(bool) override { calls << "EnterBuiltInSource"; }
    void BeginSourceFetch() override { calls << "BeginSourceFetch"; }
    void PrepareSourcePicture(remote::SourcePreparation) override {
        calls << "PrepareSourcePicture";
    }
    void ShowSourcePanel(bool) override { calls << "ShowSourcePanel"; }
    void EndSourceFetch() override { calls << "EndSourceFetch"; }
    void EndIndexMapFetch() override { calls << "EndIndexMapFetch"; }
    void ShowPictureView(int) override { calls << "ShowPictureView"; }
    void ShowMapView(int) override { calls << "ShowMapView"; }
    void BeginWmsMode() override { calls << "BeginWmsMode"; }
    void ZoomOut() override { calls << "ZoomOut"; }
    bool OverviewMapShown() const override { return overviewShown; }
    void TurnCoordinateDisplayOn() override { calls << "TurnCoordinateDisplayOn"; }
    void EnableDistanceTool() override { calls << "EnableDistanceTool"; }
    void ReleaseIdentifyTool() override { calls << "ReleaseIdentifyTool"; }

    mapcontrol::Map map;
    ClassificationState classification;
    std::vector<ThemeEntry> themes;
    std::vector<bool> statistical;
    // -1 stands for no theme selected until AddTheme sets it to 0.
    int selected = -1;
    int legendEntry = -1;
    int builtInSource = -1;
    // Starts true, so windows see the overview map as shown unless a test clears it.
    bool overviewShown = true;
    QImage shownPicture;
    QRect mapArea;
    QRect windowFrame;
    QString scaleBox;
    // Command names in the order they were called, repeats kept, for tests to compare against an
    // expected list.
    QStringList calls;
};

// One feature of a made shapefile: a number, a text and its place.
struct MadeFeature {
    double value = 0;
    QString name;
};

class ThemeWindowsFixture : public ::testing::Test {
  protected:
    // A shapefile in C:\dados with the real field VALOR and the text field NOME, one feature per
    // row (points on a diagonal, short lines, or unit squares side by side); returns its theme
    // entry's Windows path. Without `withName` the table has VALOR only.
    QString MakeShapefile(const QString& stem, OGRwkbGeometryType type,
                          const std::vector<MadeFeature>& rows, bool withName = true) {
        // Registers the drivers so that GetDriverByName can find the shapefile driver below.
        GDALAllRegister();
        // mkpath creates both the drive folder and `dados` if they are missing, and does nothing
        // if they already exist.
        QDir().mkpath(home_.DriveC() + "/dados");
        const QString path = home_.DriveC() + "/dados/" + stem + ".shp";
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
        GDALDatasetUniquePtr ds(
            driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
        OGRLayer* layer = ds->CreateLayer(stem.toUtf8().constData(), nullptr, type, nullptr);
        // The numeric field is 12 wide with 3 decimals, so a value such as 1.23456 is stored as
        // 1.235.
        OGRFieldDefn value("VALOR", OFTReal);
        value.SetWidth(12);
        value.SetPrecision(3);
        layer->CreateField(&value);
        // The definition is built in every case, but the field is added to the table only with
        // `withName`; the per-row write is guarded the same way.
        OGRFieldDefn name("NOME", OFTString);
        name.SetWidth(30);
        if (withName) {
            layer->CreateField(&name);
        }
        // The row index is the x offset. Row 2, for example, gives the point (2,2), the line
        // (2,0)-(3,1), or the square with corners (2,0) and (3,1).
        for (size_t i = 0; i < rows.size(); ++i) {
            OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            feature->SetField("VALOR", rows[i].value);
            if (withName) {
                feature->SetField("NOME", rows[i].name.toUtf8().constData());
            }
            const double x = static_cast<double>(i);
            if (type == wkbPoint) {
                OGRPoint point(x, x);
                feature->SetGeometry(&point);
            } else if (type == wkbLineString) {
                OGRLineString line;
                line.addPoint(x, 0);
                line.addPoint(x + 1, 1);
                feature->SetGeometry(&line);
            } else {
                OGRLinearRing ring;
                ring.addPoint(x, 0);
                ring.addPoint(x + 1, 0);
                ring.addPoint(x + 1, 1);
                ring.addPoint(x, 1);
                // Appends the first vertex again so the ring is closed before it goes into the
                // polygon.
                ring.closeRings();
                OGRPolygon polygon;
                polygon.addRing(&ring);
                feature->SetGeometry(&polygon);
            }
            // A non-fatal check: one failed feature is reported, and the remaining rows are still
            // written.
            EXPECT_EQ(layer->CreateFeature(feature.get()), OGRERR_NONE);
        }
        // The file is written under the native home path, but callers get the Windows-style path
        // that AddTheme and the theme entry expect.
        return "C:\\dados\\" + stem + ".shp";
    }

    // Copies a sample data set into C:\dados; empty when it is not installed.
    QString CopySampleTheme(const QString& stem) {
        // Returns empty without copying when the sample is not installed, so callers can skip.
        if (support::ExistingSample(stem + ".shp").isEmpty()) {
            return {};
        }
        support::CopySample(stem, home_.DriveC() + "/dados", stem);
        return "C:\\dados\\" + stem + ".shp";
    }

    // Adds the theme on top of the map and of the theme list, checked, and selects it.
    std::shared_ptr<mapcontrol::MapLayer> AddTheme(const QString& windowsPath) {
        auto layer = mapcontrol::CreateMapLayer();
        // Drops the three-character drive prefix and flips the separators. For example,
        // "C:\dados\a.shp" becomes "dados/a.shp" and is then joined to DriveC().
        QString native = windowsPath.mid(3);
        native.replace('\\', '/');
        layer->SetFile(home_.DriveC() + "/" + native);
        // A failed Add is reported with the layer's own error, but the theme entry is still added
        // below.
        EXPECT_TRUE(host_.map.Layers().Add(layer)) << layer->LastError().toStdString();
        // Inserting at the front makes the new theme index 0 and moves earlier ones down by one.
        // The same insert on `statistical` keeps position N in both lists on the same theme.
        host_.themes.insert(host_.themes.begin(), NewThemeEntry(windowsPath));
        host_.statistical.insert(host_.statistical.begin(), false);
        host_.selected = 0;
        // Resets the view to the full extent of every layer now on the map after each addition.
        host_.map.SetExtent(host_.map.FullExtent());
        return layer;
    }

    // Declared first, so the test home is built before the map and destroyed after it, while the
    // map's layers still read files under it.
    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    RecordingHost host_;
};

}  // namespace viewer_tests
