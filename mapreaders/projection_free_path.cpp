#include "mapreaders/projection_free_path.h"

#include <cpl_vsi.h>

#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <string_view>

namespace mapcontrol {

namespace {

constexpr char kPrefix[] = "/vsiquintara_noprj/";

bool IsProjectionFile(const char* name) {
    const std::string_view n(name);
    return n.size() >= 4 && n[n.size() - 4] == '.' &&
           (n.substr(n.size() - 3) == "prj" || n.substr(n.size() - 3) == "PRJ" ||
            n.substr(n.size() - 3) == "Prj");
}

VSILFILE* FileOf(void* handle) {
    return static_cast<VSILFILE*>(handle);
}

int Stat(void* /*user*/, const char* name, VSIStatBufL* buffer, int flags) {
    if (IsProjectionFile(name)) {
        return -1;
    }
    return VSIStatExL(name, buffer, flags);
}

void* Open(void* /*user*/, const char* name, const char* access) {
    if (IsProjectionFile(name) || std::strpbrk(access, "wa+") != nullptr) {
        return nullptr;
    }
    return VSIFOpenExL(name, "rb", FALSE);
}

vsi_l_offset Tell(void* file) {
    return VSIFTellL(FileOf(file));
}

int Seek(void* file, vsi_l_offset offset, int whence) {
    return VSIFSeekL(FileOf(file), offset, whence);
}

size_t Read(void* file, void* buffer, size_t size, size_t count) {
    return VSIFReadL(buffer, size, count, FileOf(file));
}

int Eof(void* file) {
    return VSIFEofL(FileOf(file));
}

int Close(void* file) {
    return VSIFCloseL(FileOf(file));
}

void InstallOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
        callbacks->stat = Stat;
        callbacks->open = Open;
        callbacks->tell = Tell;
        callbacks->seek = Seek;
        callbacks->read = Read;
        callbacks->eof = Eof;
        callbacks->close = Close;
        VSIInstallPluginHandler(kPrefix, callbacks);
        VSIFreeFilesystemPluginCallbacksStruct(callbacks);
    });
}

}  // namespace

QByteArray ProjectionFreePath(const QString& nativePath) {
    InstallOnce();
    // The view strips its prefix and hands the rest to GDAL: an absolute path keeps its slash.
    return QByteArray(kPrefix) + QFileInfo(nativePath).absoluteFilePath().toUtf8();
}

}  // namespace mapcontrol
