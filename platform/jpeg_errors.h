#pragma once

namespace platform {

// The number a JPEG error is reported under, for a libjpeg message code. The numbers follow an
// older table of the IJG library, which lacks some entries of today's; the mapping goes by the
// meaning of each message, not by its position.
int ReportedJpegErrorNumber(int libjpegMessageCode);

}  // namespace platform
