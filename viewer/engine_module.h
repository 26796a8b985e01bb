#pragma once

// The module that holds the web and media engines (see engine_views.h), loaded the first time a
// window asks for a page view or a player and kept until the program ends.

#include <QLibrary>
#include <QString>

#include "viewer/engine_views.h"

namespace viewer {

class EngineModule final {
  public:
    // The module file in `folder`.
    explicit EngineModule(const QString& folder);
    EngineModule(const EngineModule&) = delete;
    EngineModule& operator=(const EngineModule&) = delete;

    // The module's engines, loaded on the first call. When the module cannot be loaded, a
    // message names its file and the loader's reason, the result is null and the next call
    // tries again.
    const Engines* Get();
    bool Loaded() const { return engines_ != nullptr; }
    QString FilePath() const { return library_.fileName(); }

  private:
    QLibrary library_;
    const Engines* engines_ = nullptr;
};

// The program's module: the file beside the program's own.
EngineModule& ProgramEngines();

}  // namespace viewer
