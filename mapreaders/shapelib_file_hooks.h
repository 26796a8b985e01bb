#pragma once

#include <shapefil.h>

namespace mapreaders {

// shapelib's file hooks for reading through BufferedFile: a shape read costs a copy out of a
// megabyte buffer instead of a seek and a read of its own. Read-only: opening for writing fails.
// `error` receives shapelib's complaints about the file.
SAHooks BufferedReadHooks(void (*error)(const char* message));

}  // namespace mapreaders
