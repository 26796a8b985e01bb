#pragma once

// For the loaders of both modules: whether a module is mapped, and module files that cannot
// serve (how each is made in a folder, and what the loader says of it).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <vector>

// Whether a library whose file name contains `name` is mapped into this process.
inline bool Mapped(const char* name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

struct BadModule {
    const char* name;
    std::function<bool(const QString& file)> make;
    const char* reason;
};

inline std::vector<BadModule> BadModules() {
    return {
        {"missing", [](const QString&) { return true; }, "No such file"},
        {"not a library",
         [](const QString& file) {
             QFile f(file);
             return f.open(QIODevice::WriteOnly) &&
                    f.write(QByteArray("isto não é uma biblioteca, só texto: ").repeated(8)) > 0;
         },
         "invalid ELF header"},
        {"another library",
         [](const QString& file) {
             return QFile::copy(QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1"), file);
         },
         "não é desta versão do programa"},
    };
}
