#include "viewer/engine_module.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/dialogs.h"

namespace viewer {

EngineModule::EngineModule(const QString& folder)
    : library_(QDir(folder).absoluteFilePath(QString::fromLatin1(kEnginesModuleFile))) {}

const Engines* EngineModule::Get() {
    if (engines_ != nullptr) {
        return engines_;
    }
    QString reason;
    if (!library_.load()) {
        reason = library_.errorString();
    } else if (const auto entry =
                   reinterpret_cast<const Engines* (*)()>(library_.resolve(kEnginesEntry))) {
        engines_ = entry();
        return engines_;
    } else {
        // A module of another build: its classes may not be these. It stays mapped (the engines'
        // libraries it brought may have hooked into the application), but it is never called.
        reason = QStringLiteral("o módulo não é desta versão do programa (%1)")
                     .arg(library_.errorString());
    }
    platform::Messages().ShowMessage(
        QStringLiteral("Não foi possível carregar o módulo de páginas web, filmes e sons \"%1\": "
                       "%2")
            .arg(QDir::toNativeSeparators(library_.fileName()), reason));
    return nullptr;
}

EngineModule& ProgramEngines() {
    // Beside the program, never from the current folder or a path that input could name.
    static EngineModule module(QCoreApplication::applicationDirPath());
    return module;
}

}  // namespace viewer
