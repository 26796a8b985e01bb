/*
 * Installs two read-only GDAL virtual file systems, under kPrefix and kTablePrefix, that pass
 * stat, open and read calls to GDAL's ordinary file access while reporting some files as absent.
 * The plugin's user data pointer tells the shared callbacks which view they serve: null hides only
 * .prj files, non-null also hides .shp and .shx. Either public function calls InstallOnce first,
 * so both handlers exist before any prefixed path is handed out.
 */
#include "mapreaders/projection_free_path.h"

#include <cpl_vsi.h>

#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <string_view>

namespace mapreaders {

namespace {

constexpr char kPrefix[] = "/vsiquintara_noprj/";
constexpr char kTablePrefix[] = "/vsiquintara_table/";

// Case-insensitive test of the name's ending, with `lower` given in lower case and a dot required
// before it: "a.PRJ" matches "prj" ('P' | 0x20 is 'p'), while "aprj" and a bare "prj" do not.
bool HasExtension(std::string_view name, std::string_view lower) {
    if (name.size() < lower.size() + 1 || name[name.size() - lower.size() - 1] != '.') {
        return false;
    }
    const std::string_view ext = name.substr(name.size() - lower.size());
    for (size_t i = 0; i < ext.size(); ++i) {
        if ((ext[i] | 0x20) != lower[i]) {
            return false;
        }
    }
    return true;
}

bool IsProjectionFile(const char* name) {
    return HasExtension(name, "prj");
}

// Outside the table view: its .prj. Inside it: the .shp and .shx too.
bool IsHidden(const char* name, bool table) {
    return IsProjectionFile(name) ||
           (table && (HasExtension(name, "shp") || HasExtension(name, "shx")));
}

VSILFILE* FileOf(void* handle) {
    return static_cast<VSILFILE*>(handle);
}

int Stat(void* user, const char* name, VSIStatBufL* buffer, int flags) {
    // A failed stat makes GDAL treat the file as missing.
    if (IsHidden(name, user != nullptr)) {
        return -1;
    }
    return VSIStatExL(name, buffer, flags);
}

void* Open(void* user, const char* name, const char* access) {
    // Any mode with write, append or update is refused; everything else opens as binary read.
    if (IsHidden(name, user != nullptr) || std::strpbrk(access, "wa+") != nullptr) {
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

void Install(const char* prefix, bool table) {
    VSIFilesystemPluginCallbacksStruct* callbacks = VSIAllocFilesystemPluginCallbacksStruct();
    // The view's only state: whether it hides the geometry files (any non-null pointer).
    static char tableView = 0;
    callbacks->pUserData = table ? &tableView : nullptr;
    callbacks->stat = Stat;
    callbacks->open = Open;
    callbacks->tell = Tell;
    callbacks->seek = Seek;
    callbacks->read = Read;
    callbacks->eof = Eof;
    callbacks->close = Close;
    VSIInstallPluginHandler(prefix, callbacks);
    VSIFreeFilesystemPluginCallbacksStruct(callbacks);
}

void InstallOnce() {
    static std::once_flag once;
    // std::call_once makes concurrent first calls install the two handlers exactly once.
    std::call_once(once, [] {
        Install(kPrefix, false);
        Install(kTablePrefix, true);
    });
}

}  // namespace

QByteArray ProjectionFreePath(const QString& nativePath) {
    InstallOnce();
    // The view strips its prefix and hands the rest to GDAL: an absolute path keeps its slash.
    return QByteArray(kPrefix) + QFileInfo(nativePath).absoluteFilePath().toUtf8();
}

QByteArray TableOnlyPath(const QString& nativeDbfPath) {
    InstallOnce();
    return QByteArray(kTablePrefix) + QFileInfo(nativeDbfPath).absoluteFilePath().toUtf8();
}

}  // namespace mapreaders
