#pragma once

// What a fuzz target is given, in the forms our parsers take: raw bytes, one line of text, or
// the lines of a text file as the platform's reader gives them (Windows-1252; CR LF, LF or CR
// end a line; a final line break starts no empty line).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

#include "platform/windows1252.h"

namespace fuzz {

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString Text(const std::uint8_t* data, std::size_t size) {
    return platform::FromWindows1252(Bytes(data, size));
}

inline QStringList Lines(const std::uint8_t* data, std::size_t size) {
    QStringList lines;
    const char* p = reinterpret_cast<const char*>(data);
    const char* end = p + size;
    while (p != end) {
        const char* stop = p;
        while (stop != end && *stop != '\r' && *stop != '\n') {
            ++stop;
        }
        lines.append(platform::FromWindows1252(QByteArray(p, stop - p)));
        if (stop != end && *stop == '\r' && stop + 1 != end && stop[1] == '\n') {
            ++stop;
        }
        p = stop == end ? end : stop + 1;
    }
    return lines;
}

// A broken promise of the code under test: reported as a finding like a crash.
[[noreturn]] inline void Fail(const char* what) {
    __builtin_printf("fuzz check failed: %s\n", what);
    __builtin_trap();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition) ((condition) ? (void)0 : fuzz::Fail(#condition))

// The body runs with `bytes`, `text` or `lines` bound to the input.
#define FUZZ_ENTRY(Type, binding, expression)                                           \
    static void FuzzOne(const Type& binding);                                           \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
        FuzzOne(expression);                                                            \
        return 0;                                                                       \
    }                                                                                   \
    static void FuzzOne(const Type& binding)
#define FUZZ_BYTES(bytes) FUZZ_ENTRY(QByteArray, bytes, fuzz::Bytes(data, size))
#define FUZZ_TEXT(text) FUZZ_ENTRY(QString, text, fuzz::Text(data, size))
#define FUZZ_LINES(lines) FUZZ_ENTRY(QStringList, lines, fuzz::Lines(data, size))
