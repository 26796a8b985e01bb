/*
 * Gives shapelib read-only file hooks backed by BufferedFile. Each SAFile handle is a BufferedFile
 * pointer, owned from Open until Close deletes it. Writes report nothing written, and removal
 * reports failure.
 */
#include "mapreaders/shapelib_file_hooks.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "mapcontrol/buffered_file.h"

namespace mapreaders {

namespace {

mapcontrol::BufferedFile& File(SAFile file) {
    return *reinterpret_cast<mapcontrol::BufferedFile*>(file);
}

SAFile Open(const char* filename, const char* access) {
    // Any write, append or update mode is refused, so shapelib can only read through these hooks.
    if (std::strpbrk(access, "wa+") != nullptr)
        return nullptr;
    auto file = std::make_unique<mapcontrol::BufferedFile>(filename);
    if (!file->IsOpen())
        return nullptr;
    return reinterpret_cast<SAFile>(file.release());  // given back in Close
}

int Close(SAFile file) {
    // Retakes ownership of the file that Open released, so the file is deleted when Close returns.
    const std::unique_ptr<mapcontrol::BufferedFile> owned(&File(file));
    return 0;
}

SAOffset Read(void* to, SAOffset size, SAOffset count, SAFile file) {
    if (size == 0)
        return 0;
    // Returns whole elements: a short read of 10 bytes with size 8 counts as 1.
    return File(file).Read(to, size * count) / size;
}

SAOffset Seek(SAFile file, SAOffset offset, int whence) {
    mapcontrol::BufferedFile& f = File(file);
    // shapelib's offsets are unsigned: a step back from the current position wraps around.
    const SAOffset base = whence == SEEK_END ? f.Size() : whence == SEEK_CUR ? f.Tell() : 0;
    f.Seek(base + offset);
    return 0;
}

SAOffset Tell(SAFile file) {
    return File(file).Tell();
}

// Reports that no element was written.
SAOffset Write(void* /*from*/, SAOffset /*size*/, SAOffset /*count*/, SAFile /*file*/) {
    return 0;
}

int Flush(SAFile /*file*/) {
    return 0;
}

int Remove(const char* /*filename*/) {
    // Reports every removal as failed.
    return -1;
}

}  // namespace

SAHooks BufferedReadHooks(void (*error)(const char* message)) {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.FOpen = &Open;
    hooks.FRead = &Read;
    hooks.FWrite = &Write;
    hooks.FSeek = &Seek;
    hooks.FTell = &Tell;
    hooks.FFlush = &Flush;
    hooks.FClose = &Close;
    hooks.Remove = &Remove;
    hooks.Error = error;
    return hooks;
}

}  // namespace mapreaders
