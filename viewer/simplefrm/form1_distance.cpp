// The distance tool's button and menu entry; the tool itself is maptools::DistanceTool.

#include <QAction>

#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/tools/distance_tool.h"
#include "viewer/speed_button.h"

void TForm1::ConnectDistanceCommands() {
    connect(SpeedButton13, &QAbstractButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(Clculodedistancias1, &QAction::triggered, this, [this] { Clculodedistancias1Click(); });
}

void TForm1::Clculodedistancias1Click() {
    // The menu entry presses the button down first, so the button shows the tool as on before it
    // starts.
    SpeedButton13->SetDown(true);
    SpeedButton13Click();
}

void TForm1::SpeedButton13Click() {
    distanceTool_->Start();
}

// The tool handlers call this before they act, so a measure in progress ends when another command
// runs.
void TForm1::FinishDistanceMeasure() {
    distanceTool_->Finish();
}
