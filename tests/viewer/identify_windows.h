#pragma once

// A main window with the identify window, the media viewer, the area window and the browser
// windows, in a fresh QUINTARA_HOME, and small shapefiles made through OGR for identify presses.

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <memory>
#include <utility>
#include <vector>

#include "fake_remote_sources.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/memory.h"
#include "platform/scripted_dialogs.h"
#include "support/qt_printers.h"
#include "support/shapefile_writer.h"
#include "support/test_home.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

namespace identify_tests {

// One feature: its geometry as WKT and its attribute texts in the layer's field order.
struct Feature {
    const char* wkt;
    std::vector<QString> values;
};

// Writes a shapefile below drive C (relative path "dados/x.shp") with text fields.
inline void WriteShapefile(const QString& nativePath, OGRwkbGeometryType type,
                           const std::vector<const char*>& fieldNames,
                           const std::vector<Feature>& features) {
    std::vector<support::ShapeField> fields;
    for (const char* name : fieldNames) {
        fields.push_back({name, OFTString, 80});
    }
    std::vector<support::ShapeFeature> rows;
    for (const Feature& f : features) {
        support::ShapeFeature row{f.wkt, {}};
        for (const QString& value : f.values) {
            row.values.push_back(value.toStdString());
        }
        rows.push_back(row);
    }
    ASSERT_TRUE(support::WriteShapefile(nativePath, type, fields, rows));
}

class IdentifyWindows : public ::testing::Test {
  protected:
    IdentifyWindows() {
        // The web engine's sandbox refuses to start as root, as on the CI machines.
        if (geteuid() == 0) {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        }
        platform::SetPhysicalMemoryFunction([] { return 8ull * 1024 * 1024 * 1024; });
        form1_ = std::make_unique<TForm1>(windows_.ForMainWindow(),
                                          viewer_tests::FakeRemoteSourcesFactory(remote_));
        form2_ = viewer_tests::MakeWindow(windows_.Form2, form1_->Identify, *form1_, *form1_,
                                          *form1_, windows_.ForIdentifyWindow());
        form12_ = viewer_tests::MakeWindow(windows_.Form12, *form1_, *form1_);
        form15_ = viewer_tests::MakeWindow(windows_.Form15, form1_->Identify);
        form16_ = viewer_tests::MakeWindow(windows_.Form16, form1_->Identify);
        form17_ = viewer_tests::MakeWindow(windows_.Form17);
        form18_ = viewer_tests::MakeWindow(windows_.Form18);
        form1_->resize(1000, 700);
        dialogs_.messages.clear();
    }
    ~IdentifyWindows() override {
        form18_.reset();
        form17_.reset();
        form16_.reset();
        form15_.reset();
        form12_.reset();
        form2_.reset();
        form1_.reset();
        platform::SetPhysicalMemoryFunction({});
    }

    TForm1& F() { return *form1_; }

    // Adds a theme through the add-theme button, as the user does.
    void AddTheme(const QString& windowsPath) {
        dialogs_.openFileNames.push_back(windowsPath);
        form1_->SpeedButton3Click();
        ASSERT_EQ(form1_->CheckListBox1->item(0)->text().section(',', 1), windowsPath);
    }

    // The pixel of Map1 over a map point (the inverse of ToMapPoint).
    std::pair<int, int> PixelOf(double x, double y) {
        const mapcontrol::Rectangle e = form1_->Map1->Extent();
        const int px = static_cast<int>((x - e.left) / (e.right - e.left) * form1_->Map1->width());
        const int py = static_cast<int>((e.top - y) / (e.top - e.bottom) * form1_->Map1->height());
        return {px, py};
    }

    // A left press of the identify tool at a map point.
    void IdentifyAt(double x, double y) {
        form1_->SpeedButton6->SetDown(true);
        const auto [px, py] = PixelOf(x, y);
        form1_->map1MouseDown(1, 0, px, py);
    }

    static QStringList Texts(const QListWidget* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    std::unique_ptr<TForm1> form1_;
    viewer_tests::FakeRemoteSources* remote_ = nullptr;  // owned by form1_
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm12> form12_;
    std::unique_ptr<TForm15> form15_;
    std::unique_ptr<TForm16> form16_;
    std::unique_ptr<TForm17> form17_;
    std::unique_ptr<TForm18> form18_;
};

}  // namespace identify_tests
