// Lines of a grid's cell file (mapa.txt): "row,column,value".
#include "fuzz_input.h"
#include "viewer/attribfrm/raster_identify.h"

FUZZ_TEXT(text) {
    for (const viewer::GridCell cell :
         {viewer::GridCell{0, 0}, viewer::GridCell{1, 2}, viewer::GridCell{-1, 1LL << 53}}) {
        viewer::CellLineValue(text, cell);
    }
}
