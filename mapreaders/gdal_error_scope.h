#pragma once

// GDAL reports errors on the calling thread through a stack of handlers; the default prints them
// to standard error. A GdalErrorScope puts `handler` on top of that stack for its lifetime and
// takes it off again on every way out, a return or an exception alike. The quiet handler only
// keeps the last error (CPLGetLastErrorType), for code that checks it itself.

#include <cpl_error.h>

namespace mapcontrol {

class GdalErrorScope final {
  public:
    explicit GdalErrorScope(CPLErrorHandler handler = CPLQuietErrorHandler,
                            void* userData = nullptr) {
        CPLPushErrorHandlerEx(handler, userData);
    }
    ~GdalErrorScope() { CPLPopErrorHandler(); }
    GdalErrorScope(const GdalErrorScope&) = delete;
    GdalErrorScope& operator=(const GdalErrorScope&) = delete;
};

}  // namespace mapcontrol
