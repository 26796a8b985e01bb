/*
 * Translates libjpeg message codes into the numbers that errors are reported under, with one
 * switch case per code and a fixed number for each. Codes that only some library versions define
 * sit behind JPEG_LIB_VERSION checks, so the switch compiles against both older and newer libjpeg.
 * Any code not listed falls through to 46.
 */
#include "platform/jpeg_errors.h"

#include <cstdio>

#include <jpeglib.h>
// jpeglib.h first: jerror.h needs its types.
#include <jerror.h>

namespace platform {

// Several codes share a number, because the older table lacks some newer messages and gives them
// the number of the nearest one; so a reported number cannot always be traced back to a single
// code.
int ReportedJpegErrorNumber(int code) {
    switch (code) {
        // 0 is the number JpegResult::Ok takes to mean no error.
        case JMSG_NOMESSAGE:
            return 0;
#if JPEG_LIB_VERSION < 70
        // Only libraries before version 70 define this code; from 70 on, JERR_NO_ARITH_TABLE takes
        // the same number further down.
        case JERR_ARITH_NOTIMPL:
            return 1;
#endif
        case JERR_BAD_ALIGN_TYPE:
            return 2;
        case JERR_BAD_ALLOC_CHUNK:
            return 3;
        case JERR_BAD_BUFFER_MODE:
            return 4;
        case JERR_BAD_COMPONENT_ID:
            return 5;
        case JERR_BAD_DCTSIZE:
            return 6;
        case JERR_BAD_HUFF_TABLE:
            return 7;
        case JERR_BAD_IN_COLORSPACE:
            return 8;
        case JERR_BAD_J_COLORSPACE:
            return 9;
        case JERR_BAD_LENGTH:
            return 10;
        case JERR_BAD_LIB_VERSION:
            return 11;
        case JERR_BAD_MCU_SIZE:
            return 12;
        case JERR_BAD_POOL_ID:
            return 13;
        case JERR_BAD_PRECISION:
            return 14;
        case JERR_BAD_PROGRESSION:
            return 15;
        case JERR_BAD_PROG_SCRIPT:
            return 16;
        case JERR_BAD_SAMPLING:
            return 17;
        case JERR_BAD_SCAN_SCRIPT:
            return 18;
        case JERR_BAD_STATE:
            return 19;
        case JERR_BAD_STRUCT_SIZE:
            return 20;
        case JERR_BAD_VIRTUAL_ACCESS:
            return 21;
        case JERR_BUFFER_SIZE:
            return 22;
        case JERR_CANT_SUSPEND:
            return 23;
        case JERR_CCIR601_NOTIMPL:
            return 24;
        case JERR_COMPONENT_COUNT:
            return 25;
        case JERR_CONVERSION_NOTIMPL:
            return 26;
        case JERR_DAC_INDEX:
            return 27;
        case JERR_DAC_VALUE:
            return 28;
        case JERR_DHT_INDEX:
            return 29;
        case JERR_DQT_INDEX:
            return 30;
        case JERR_EMPTY_IMAGE:
            return 31;
        case JERR_EMS_READ:
            return 32;
        case JERR_EMS_WRITE:
            return 33;
        case JERR_EOI_EXPECTED:
            return 34;
        case JERR_FILE_READ:
            return 35;
        case JERR_FILE_WRITE:
            return 36;
        case JERR_FRACT_SAMPLE_NOTIMPL:
            return 37;
        case JERR_HUFF_CLEN_OVERFLOW:
            return 38;
        case JERR_HUFF_MISSING_CODE:
            return 39;
        // DecodeJpeg also reports its own pixel-budget refusal under this code, so an oversized
        // picture comes out as 40 whether the library or the budget stopped it.
        case JERR_IMAGE_TOO_BIG:
            return 40;
        // An empty stream reads as an end-of-image marker where the start-of-image belongs.
        case JERR_INPUT_EMPTY:
            // Shares 52 with JERR_NO_SOI further down.
            return 52;
        case JERR_INPUT_EOF:
            return 42;
        case JERR_MISMATCHED_QUANT_TABLE:
            return 43;
        case JERR_MISSING_DATA:
            return 44;
        case JERR_MODE_CHANGE:
            return 45;
        case JERR_NOTIMPL:
            return 46;
        case JERR_NOT_COMPILED:
            return 47;
        case JERR_NO_BACKING_STORE:
            return 48;
        case JERR_NO_HUFF_TABLE:
            return 49;
        case JERR_NO_IMAGE:
            return 50;
        case JERR_NO_QUANT_TABLE:
            return 51;
        case JERR_NO_SOI:
            return 52;
        case JERR_OUT_OF_MEMORY:
            return 53;
        case JERR_QUANT_COMPONENTS:
            return 54;
        case JERR_QUANT_FEW_COLORS:
            return 55;
        case JERR_QUANT_MANY_COLORS:
            return 56;
        case JERR_SOF_DUPLICATE:
            return 57;
        case JERR_SOF_NO_SOS:
            return 58;
        case JERR_SOF_UNSUPPORTED:
            return 59;
        case JERR_SOI_DUPLICATE:
            return 60;
        case JERR_SOS_NO_SOF:
            return 61;
        case JERR_TFILE_CREATE:
            return 62;
        case JERR_TFILE_READ:
            return 63;
        case JERR_TFILE_SEEK:
            return 64;
        case JERR_TFILE_WRITE:
            return 65;
        case JERR_TOO_LITTLE_DATA:
            return 66;
        case JERR_UNKNOWN_MARKER:
            return 67;
        case JERR_VIRTUAL_BUG:
            return 68;
        case JERR_WIDTH_OVERFLOW:
            return 69;
        case JERR_XMS_READ:
            return 70;
        case JERR_XMS_WRITE:
            return 71;
        // Messages the older table does not have, by nearest meaning.
        case JERR_BAD_DCT_COEF:
            // Shares 7 with JERR_BAD_HUFF_TABLE.
            return 7;  // corrupt entropy-coded data
#if JPEG_LIB_VERSION >= 70
        // These cases are compiled only where the library defines the codes, from version 70 on;
        // older headers lack them and would not build.
        case JERR_NO_ARITH_TABLE:
            return 1;  // arithmetic coding
        case JERR_BAD_CROP_SPEC:
            return 46;  // requested features are incompatible
#endif
        // Any unlisted code, such as a warning code or one a newer library adds, is reported as
        // 46, the number JERR_NOTIMPL has; so every result lies between 0 and 71.
        default:
            return 46;
    }
}

}  // namespace platform
