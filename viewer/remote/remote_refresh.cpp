/*
 * Stands in for the navigation steps that reach the remote sources: each step only passes its own
 * name to an observer, and the three readers answer from one shared StandInState. Both the
 * observer and the state live in function-local statics, so whatever a test sets holds for every
 * later call until it is set again.
 */
#include "viewer/remote/remote_refresh.h"

#include <utility>

namespace remote {

namespace {

// Empty until SetStepObserver gives it a target, so the steps stay silent by default.
std::function<void(const QString&)>& Observer() {
    static std::function<void(const QString&)> observer;
    return observer;
}

// The step name is a Latin-1 literal; nothing happens while no observer is set.
void Report(const char* step) {
    if (Observer()) {
        Observer()(QString::fromLatin1(step));
    }
}

}  // namespace

void SetStepObserver(std::function<void(const QString&)> observer) {
    Observer() = std::move(observer);
}

StandInState& StandIn() {
    static StandInState state;
    return state;
}

int BuiltInSourceChoice() {
    return StandIn().sourceChoice;
}

int WmsIdentifyChoice() {
    return StandIn().wmsIdentifyChoice;
}

std::optional<WmsBoxTexts> WmsWindowBoxTexts() {
    return StandIn().wmsBox;
}

void RefreshWmsPicture(TForm1&) {
    Report("RefreshWmsPicture");
}

void RefreshSourcePicture(TForm1&, int, const mapcontrol::Rectangle&) {
    Report("RefreshSourcePicture");
}

void ClickBuiltInSourceConnect(TForm1&) {
    Report("ClickBuiltInSourceConnect");
}

void EnableBuiltInSourceConnect() {
    Report("EnableBuiltInSourceConnect");
}

void DisableOpacityControl() {
    Report("DisableOpacityControl");
}

// The two names let an observer tell a stop that hides from a plain one.
void StopConnectionAnimation(bool hide) {
    Report(hide ? "StopAndHideConnectionAnimation" : "StopConnectionAnimation");
}

void SwitchPictureAndMap(TForm1&) {
    Report("SwitchPictureAndMap");
}

void RefreshZoomWindowSource(TForm1&, int, const mapcontrol::Rectangle&) {
    Report("RefreshZoomWindowSource");
}

void RequestWmsFeatureInfo(TForm1&) {
    Report("RequestWmsFeatureInfo");
}

void RequestBedrockFeatureInfo(TForm1&) {
    Report("RequestBedrockFeatureInfo");
}

void LookUpIndexSheet(TForm1&) {
    Report("LookUpIndexSheet");
}

void RequestMapGeneratorIdentify(TForm1&) {
    Report("RequestMapGeneratorIdentify");
}

void RefreshResearchPoints(TForm1&) {
    Report("RefreshResearchPoints");
}

void PauseCollectorTimer() {
    Report("PauseCollectorTimer");
}

void ResumeCollectorTimer() {
    Report("ResumeCollectorTimer");
}

}  // namespace remote
