#pragma once

namespace platform {

// The system's number for a libjpeg message code. The system numbers its JPEG errors after an
// older table of the IJG library, which lacks some entries of today's; the mapping goes by the
// meaning of each message, not by its position.
int SystemJpegErrorNumber(int libjpegMessageCode);

}  // namespace platform
