// A WMS capabilities reply read as XML (and by lines when it is not well-formed XML), the line
// scan itself, and the box edits they fill.
#include "viewer/remote/wms_capabilities.h"
#include "fuzz_input.h"

FUZZ_BYTES(bytes) {
    remote::WmsBox box;
    remote::ScanCapabilities(remote::CapabilitiesLines(bytes), 0, box);
    remote::WithCrLfLineEnds(bytes);
    remote::BoxFromTexts(remote::DefaultBoxTexts(box));

    // Whatever the reply, every entry is one line of the list and of the macro file, and belongs
    // to the service asked.
    remote::WmsBox read;
    const remote::CapabilitiesScan scan = remote::ReadCapabilities(bytes, 7, read);
    for (const QString& entry : scan.entries) {
        FUZZ_CHECK(entry.startsWith(QLatin1String("7*")));
        FUZZ_CHECK(!entry.contains(QLatin1Char('\n')) && !entry.contains(QLatin1Char('\r')));
    }
    remote::BoxFromTexts(remote::DefaultBoxTexts(read));
}
