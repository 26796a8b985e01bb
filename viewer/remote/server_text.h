#pragma once

// A server's own text (an exception report, an error page, a name in a list it sent) as a window
// shows it. A server may send megabytes where a line was expected: laid out whole, such a text
// holds the window thread for minutes and makes a message box taller than the screen. Every
// text from a server passes through ServerTextForMessage before a window shows it.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace remote {

// How much of a server's text a message shows: characters, and lines as a message box wraps
// them (a line longer than kServerLineWidth counts as the lines it wraps into).
inline constexpr qsizetype kServerTextShown = 2000;
inline constexpr int kServerLinesShown = 25;
inline constexpr qsizetype kServerLineWidth = 80;
// How much of a server's text is shown as its first words on one line.
inline constexpr qsizetype kServerWordsShown = 300;

enum class ServerTextForm {
    Lines,    // as sent, at most kServerTextShown characters and kServerLinesShown lines
    OneLine,  // its first words: blanks and line breaks made single blanks, at most
              // kServerWordsShown characters
};

// `text` cut for a window, with "..." where it was cut. The whole text goes to the log.
QString ServerTextForMessage(const QString& text, ServerTextForm form = ServerTextForm::Lines);

// The first words of a reply, on one line and cut: an exception report's own text, or the text
// a reader sees of a page (its markup left out); empty when the reply is no text at all (a
// picture of another kind, other binary data) or holds no words.
QString ReplyWords(const QByteArray& reply);

// Why a reply that should have been a picture cannot be shown: "a resposta não é uma figura",
// followed by its first words in parentheses when it is text.
QString NotAPictureReason(const QByteArray& reply);

}  // namespace remote
