#include "viewer/simplefrm/tools/identify_tool.h"

#include "viewer/remote/remote_sources.h"

namespace maptools {

// Each answer is tested on its own: a WMS layer and a local theme may both answer one press.
void IdentifyTool::Press(const MapPress& press) {
    if (press.button != 1) {
        return;
    }
    remote::RemoteSources& sources = c_.window.RemoteSources();
    const Flag& wmsMode = c_.remoteSource.WmsMode;
    if (wmsMode == 1) {
        sources.RequestWmsFeatureInfo();
    }
    if (sources.BuiltInSourceChoice() == 2 && wmsMode == 0) {
        sources.RequestBedrockFeatureInfo();
    }
    if (sources.BuiltInSourceChoice() == 0 && wmsMode == 0) {
        sources.RequestMapGeneratorIdentify();
    }
    const int source = sources.BuiltInSourceChoice();
    if (source != 0 && source != 2 && (wmsMode == 0 || sources.WmsIdentifyChoice() == 1)) {
        c_.window.IdentifyAtPress();
    }
}

}  // namespace maptools
