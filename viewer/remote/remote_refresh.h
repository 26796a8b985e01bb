#pragma once

// The steps of the main window's navigation that reach the remote sources. The connection
// windows and the remote clients are not part of the program yet: until they are, every step
// here does nothing, the source choice reads "none" and the WMS window's identify choice reads
// "the local shape", which are those windows' states at start-up.
//
// Each step reports its name to the observer when one is set, so that the order in which the
// navigation handlers reach the remote sources can be checked before the sources exist.

#include <QString>
#include <functional>
#include <optional>

#include "mapcontrol/geometry.h"

class TForm1;

namespace remote {

// The built-in sources window's source choice (its RadioGroup2): -1 none, 0 map groups,
// 1 imagery, 2 geology, 3 and 4 relief, 5 mineral interest.
int BuiltInSourceChoice();
// The WMS window's identify choice (its RadioGroup2): 0 the WMS layer, 1 the local shape.
int WmsIdentifyChoice();

// The WMS window's extent boxes as typed; none while that window does not exist.
struct WmsBoxTexts {
    QString left;
    QString right;
    QString top;
    QString bottom;
};
std::optional<WmsBoxTexts> WmsWindowBoxTexts();

// Zoom buttons: a new picture of the chosen WMS services, and of the chosen built-in source
// (the extent before the zoom goes back on the map when the imagery download fails).
void RefreshWmsPicture(TForm1& form);
void RefreshSourcePicture(TForm1& form, int source, const mapcontrol::Rectangle& extentBefore);

// Full extent: the built-in sources window's connect button, which fetches the chosen
// source's picture anew; its enabled state and that of the opacity control.
void ClickBuiltInSourceConnect(TForm1& form);
void EnableBuiltInSourceConnect();
void DisableOpacityControl();
// The connection animation of the built-in sources window.
void StopConnectionAnimation(bool hide);

// Map press: the picture box and the live map swap places; the zoom window's picture of a
// built-in source; the identify answers of the remote sources; the research points.
void SwitchPictureAndMap(TForm1& form);
void RefreshZoomWindowSource(TForm1& form, int source, const mapcontrol::Rectangle& extentBefore);
void RequestWmsFeatureInfo(TForm1& form);
void RequestBedrockFeatureInfo(TForm1& form);
void LookUpIndexSheet(TForm1& form);
void RequestMapGeneratorIdentify(TForm1& form);
void RefreshResearchPoints(TForm1& form);

// The field-team tracking window's timer.
void PauseCollectorTimer();
void ResumeCollectorTimer();

// Receives the name of every step above as it runs; empty to stop.
void SetStepObserver(std::function<void(const QString&)> observer);

// What the three readers above answer until the windows they read exist; tests set it to reach
// the branches that a chosen source opens.
struct StandInState {
    int sourceChoice = -1;
    int wmsIdentifyChoice = 1;
    std::optional<WmsBoxTexts> wmsBox;
};
StandInState& StandIn();

}  // namespace remote
