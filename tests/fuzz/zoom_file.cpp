// The zoom-rectangle file of the coordinate window: its corners, and each corner's text turned
// into degree boxes and written back.
#include "fuzz_input.h"
#include "viewer/model/zoom_files.h"

FUZZ_LINES(lines) {
    const viewer::ZoomRectTexts corners = viewer::ZoomRectOfLines(lines);
    for (const QString& text : {corners.left, corners.top, corners.right, corners.bottom}) {
        viewer::DegreeBoxesOfCommaText(text);
        viewer::DecimalPointToComma(text);
    }
    viewer::ZoomRectFileLines(corners);
}
