#include "viewer/remote/server_text.h"

#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>

#include "platform/windows1252.h"
#include "viewer/remote/markup_text.h"
#include "viewer/remote/service_exception.h"

namespace remote {

namespace {

Q_LOGGING_CATEGORY(serverTexts, "quintara.remote", QtWarningMsg)

// How much of a reply is read for its first words: enough for any real error page's title and
// first paragraph, and a bounded cost for a reply of megabytes.
constexpr qsizetype kReplyBytesRead = 64 * 1024;
// How much of a reply decides whether it is text at all.
constexpr qsizetype kReplyBytesProbed = 4096;

// The lines a message box shows `text` in, a line longer than kServerLineWidth counting as the
// lines it wraps into.
qsizetype WrappedLines(QStringView text) {
    qsizetype lines = 0;
    for (const QStringView line : text.tokenize(u'\n')) {
        lines += std::max<qsizetype>(1, (line.size() + kServerLineWidth - 1) / kServerLineWidth);
    }
    return lines;
}

// The end of the part of `text` that fits kServerLinesShown wrapped lines, or -1 when all of it
// does. Only the part up to the cut is looked at.
qsizetype LinesCut(QStringView text) {
    qsizetype lines = 0;
    for (qsizetype from = 0;;) {
        qsizetype end = text.indexOf(u'\n', from);
        const bool last = end < 0;
        if (last) {
            end = text.size();
        }
        const qsizetype room = (kServerLinesShown - lines) * kServerLineWidth;
        if (end - from > room) {
            return from + room;
        }
        lines += std::max<qsizetype>(1, (end - from + kServerLineWidth - 1) / kServerLineWidth);
        if (last) {
            return -1;
        }
        if (lines >= kServerLinesShown) {
            return end;
        }
        from = end + 1;
    }
}

// The first `length` characters, a surrogate pair kept whole.
QStringView Head(QStringView text, qsizetype length) {
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate()) {
        --length;
    }
    return text.first(std::min(length, text.size()));
}

QString Lines(QStringView text) {
    // Line ends as the box shows them; only the part that can be shown is looked at, since the
    // change makes a text shorter, never longer.
    const QStringView start = Head(text, 2 * kServerTextShown + 2);
    QString shown = start.toString();
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    qsizetype end = LinesCut(shown);
    if (end < 0 && start.size() == text.size() && shown.size() <= kServerTextShown) {
        return shown;
    }
    // The "..." that marks the cut takes room too.
    const QString cut = QStringLiteral("...");
    end = std::min(end < 0 ? shown.size() : end, kServerTextShown - cut.size());
    QString kept = Head(shown, end).trimmed().toString();
    while (!kept.isEmpty() && WrappedLines(QString(kept + cut)) > kServerLinesShown) {
        kept = Head(kept, kept.size() - 1).trimmed().toString();
    }
    return kept + cut;
}

QString OneLine(QStringView text) {
    const QStringView start = Head(text, 8 * kServerWordsShown);
    const QString words = start.toString().simplified();
    if (start.size() == text.size() && words.size() <= kServerWordsShown) {
        return words;
    }
    return Head(words, kServerWordsShown).trimmed().toString() + QStringLiteral("...");
}

// Text holds no control characters but blanks and line breaks.
bool LooksLikeText(QByteArrayView bytes) {
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') || u == 0x7F;
    });
}

// The start of a reply, not cut in the middle of a character.
QByteArray ReplyStart(const QByteArray& bytes) {
    qsizetype length = std::min(bytes.size(), kReplyBytesRead);
    if (length < bytes.size()) {
        while (length > 0 && (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    return bytes.first(length);
}

// Text of a reply: UTF-8 when it is, otherwise Windows-1252.
QString Decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        text = platform::FromWindows1252(bytes);
    }
    return text;
}

}  // namespace

QString ServerTextForMessage(const QString& text, ServerTextForm form) {
    const QString shown = form == ServerTextForm::Lines ? Lines(text) : OneLine(text);
    if (shown.size() < text.size()) {
        qCInfo(serverTexts).noquote()
            << "server text of" << text.size() << "characters, shown cut:" << text;
    }
    return shown;
}

QString ReplyWords(const QByteArray& reply) {
    if (!LooksLikeText(QByteArrayView(reply).first(std::min(reply.size(), kReplyBytesProbed)))) {
        return {};
    }
    QString text = ServiceExceptionText(reply);
    if (text.isEmpty()) {
        text = Decoded(VisibleText(ReplyStart(reply)));
    }
    return ServerTextForMessage(text, ServerTextForm::OneLine);
}

QString NotAPictureReason(const QByteArray& reply) {
    const QString reason = QStringLiteral("a resposta não é uma figura");
    const QString words = ReplyWords(reply);
    return words.isEmpty() ? reason : reason + QStringLiteral(" (") + words + u')';
}

}  // namespace remote
