#pragma once

// Remote sources for tests: the connection windows' states are set by the test, and every call
// is recorded with its arguments, so a test can tell what the viewer asked of the sources.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "mapcontrol/geometry.h"
#include "mapcontrol/map.h"
#include "viewer/remote/remote_sources.h"

namespace viewer_tests {

class FakeRemoteSources final : public remote::RemoteSources {
  public:
    explicit FakeRemoteSources(const remote::RemoteSourceContext& context) : map1_(context.Map1) {}

    // What the connection windows hold; the defaults are those of a program without them.
    int sourceChoice = -1;
    int wmsIdentifyChoice = 1;
    std::optional<remote::WmsBoxTexts> wmsBox;

    // Every call by name, in order.
    QStringList calls;
    // Runs at every call, after it is recorded (a test may throw from it).
    std::function<void(const QString&)> onCall;
    // The main map's extent at every picture fetch: the extent the picture is fetched for.
    std::vector<mapcontrol::Rectangle> pictureExtents;
    // The source and extent before the zoom of the latest built-in source's picture.
    int lastSource = -2;
    mapcontrol::Rectangle lastExtentBefore;
    // The tracking timer as the last pause or resume left it.
    bool collectorTimerPaused = false;

    int Count(const QString& call) const { return static_cast<int>(calls.count(call)); }

    int BuiltInSourceChoice() const override { return sourceChoice; }
    int WmsIdentifyChoice() const override { return wmsIdentifyChoice; }
    std::optional<remote::WmsBoxTexts> WmsWindowBoxTexts() const override { return wmsBox; }

    void RefreshWmsPicture() override { FetchPicture("RefreshWmsPicture"); }
    void ShowCheckedWmsLayers() override { FetchPicture("ShowCheckedWmsLayers"); }
    void RefreshSourcePicture(int source, const mapcontrol::Rectangle& extentBefore) override {
        lastSource = source;
        lastExtentBefore = extentBefore;
        FetchPicture("RefreshSourcePicture");
    }
    void RefreshZoomWindowSource(int source, const mapcontrol::Rectangle& extentBefore) override {
        lastSource = source;
        lastExtentBefore = extentBefore;
        FetchPicture("RefreshZoomWindowSource");
    }
    void RefetchBuiltInSourcePicture() override { Record("RefetchBuiltInSourcePicture"); }
    void FetchBuiltInSourcePicture() override { Record("FetchBuiltInSourcePicture"); }
    void RefreshResearchPoints() override { Record("RefreshResearchPoints"); }

    void EnableBuiltInSourceConnect() override { Record("EnableBuiltInSourceConnect"); }
    void DisableBuiltInSourceConnect() override { Record("DisableBuiltInSourceConnect"); }
    void DisableOpacityControl() override { Record("DisableOpacityControl"); }
    void EnableOpacityControl() override { Record("EnableOpacityControl"); }
    void ShowBuiltInSourcesWindow() override { Record("ShowBuiltInSourcesWindow"); }
    void DisconnectWms() override { Record("DisconnectWms"); }
    void ShowWmsWindow() override { Record("ShowWmsWindow"); }
    void ShowSourceLegendWindow() override { Record("ShowSourceLegendWindow"); }
    void ShowConnectionControls() override { Record("ShowConnectionControls"); }
    void StopConnectionAnimation(bool hide) override {
        Record(hide ? "StopAndHideConnectionAnimation" : "StopConnectionAnimation");
    }
    void EnableSourceSwitch() override { Record("EnableSourceSwitch"); }
    void ClearSourceChoice() override { Record("ClearSourceChoice"); }

    void SwitchPictureAndMap() override { Record("SwitchPictureAndMap"); }
    void RequestWmsFeatureInfo() override { Record("RequestWmsFeatureInfo"); }
    void RequestBedrockFeatureInfo() override { Record("RequestBedrockFeatureInfo"); }
    void LookUpIndexSheet() override { Record("LookUpIndexSheet"); }
    void RequestMapGeneratorIdentify() override { Record("RequestMapGeneratorIdentify"); }

    void PauseCollectorTimer() override {
        collectorTimerPaused = true;
        Record("PauseCollectorTimer");
    }
    void ResumeCollectorTimer() override {
        collectorTimerPaused = false;
        Record("ResumeCollectorTimer");
    }

  private:
    void Record(const QString& call) {
        calls << call;
        if (onCall) {
            onCall(call);
        }
    }
    void FetchPicture(const QString& call) {
        pictureExtents.push_back(map1_.Extent());
        Record(call);
    }

    mapcontrol::Map& map1_;
};

// A factory for the main window that makes one fake and points `made` at it.
inline remote::RemoteSourcesFactory FakeRemoteSourcesFactory(FakeRemoteSources*& made) {
    return [&made](const remote::RemoteSourceContext& context) {
        auto fake = std::make_unique<FakeRemoteSources>(context);
        made = fake.get();
        return fake;
    };
}

}  // namespace viewer_tests
