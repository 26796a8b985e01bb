// The line scan of a WMS capabilities reply, and the box edits it fills.
#include "viewer/remote/wms_capabilities.h"
#include "fuzz_input.h"

FUZZ_BYTES(bytes) {
    remote::WmsBox box;
    remote::ScanCapabilities(remote::CapabilitiesLines(bytes), 0, box);
    remote::WithCrLfLineEnds(bytes);
    remote::BoxFromTexts(remote::DefaultBoxTexts(box));
}
