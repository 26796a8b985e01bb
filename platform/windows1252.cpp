#include "platform/windows1252.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

// Code points of 0x80-0x9F; the rest of the page is Latin-1. Used when Qt has no converter for
// the page (a build without ICU); the five unassigned bytes keep their C1 control code points,
// so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;
};

const CodePage& Page() {
    static const CodePage page = [] {
        CodePage built;
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i) {
            all[i] = static_cast<char>(i);
        }
        QStringDecoder decoder("windows-1252");
        const QString decoded = decoder.isValid() ? decoder.decode(all) : QString();
        for (int i = 0; i < 256; ++i) {
            if (decoded.size() == 256) {
                built.toUnicode[i] = decoded[i].unicode();
            } else {
                built.toUnicode[i] =
                    (i >= 0x80 && i < 0xA0) ? kHighControls[i - 0x80] : static_cast<char16_t>(i);
            }
            built.fromUnicode.insert(built.toUnicode[i], static_cast<char>(i));
        }
        return built;
    }();
    return page;
}

}  // namespace

QByteArray ToWindows1252(const QString& text) {
    const CodePage& page = Page();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;  // one character outside the page, written as one "?"
            bytes.append('?');
            continue;
        }
        const auto found = page.fromUnicode.constFind(c.unicode());
        bytes.append(found == page.fromUnicode.constEnd() ? '?' : *found);
    }
    return bytes;
}

QString FromWindows1252(const QByteArray& bytes) {
    const CodePage& page = Page();
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        text[i] = QChar(page.toUnicode[static_cast<unsigned char>(bytes[i])]);
    }
    return text;
}

}  // namespace platform
