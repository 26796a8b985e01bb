#include "mapcontrol/file_readers.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "mapcontrol/error.h"

namespace mapcontrol {

namespace {

using Entry = const FileReaders* (*)();

// The program's own folder, known also before the application object exists (when Qt's answer
// would be empty, and an empty folder would mean the current one).
QString ProgramFolder() {
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

}  // namespace

ReadersModule::ReadersModule(const QString& folder)
    : path_(QDir(folder).absoluteFilePath(QString::fromLatin1(kReadersModuleFile))) {}

const FileReaders& ReadersModule::Get() {
    // Asked for by every label of a drawing, on several threads: a lock only until loaded.
    if (const FileReaders* loaded = readers_.load(std::memory_order_acquire))
        return *loaded;
    const std::lock_guard lock(mutex_);
    if (const FileReaders* loaded = readers_.load(std::memory_order_relaxed))
        return *loaded;
    QString reason;
    if (void* module = dlopen(QFile::encodeName(path_).constData(), RTLD_NOW | RTLD_LOCAL)) {
        if (const auto entry = reinterpret_cast<Entry>(dlsym(module, kReadersEntry))) {
            const FileReaders* readers = entry();
            readers_.store(readers, std::memory_order_release);
            return *readers;
        }
        // A module of another build: its classes may not be these. It stays mapped but is never
        // called.
        reason = QStringLiteral("o módulo não é desta versão do programa");
    } else {
        reason = QString::fromLocal8Bit(dlerror());
    }
    throw MapControlError(
        QStringLiteral(
            "Não foi possível carregar o módulo de leitura de temas e imagens \"%1\": %2")
            .arg(QDir::toNativeSeparators(path_), reason));
}

const FileReaders& Readers() {
    // Linked into the program itself when it exports their entry.
    static const auto linkedIn = reinterpret_cast<Entry>(dlsym(RTLD_DEFAULT, kReadersEntry));
    if (linkedIn != nullptr) {
        static const FileReaders* const readers = linkedIn();
        return *readers;
    }
    // Beside the program, never from the current folder or a path that input could name.
    static ReadersModule module(ProgramFolder());
    return module.Get();
}

}  // namespace mapcontrol
