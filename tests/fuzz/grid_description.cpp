// Grid description files (mapa.conf) beside a TIF image.
#include "fuzz_input.h"
#include "viewer/attribfrm/raster_identify.h"

FUZZ_LINES(lines) {
    viewer::ParseGridDescription(lines);
}
