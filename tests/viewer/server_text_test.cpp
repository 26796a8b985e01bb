// A server's text as the windows show it: cut to what a message box can hold, and the first
// words of a reply that should have been a picture.

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include "platform/windows1252.h"
#include "viewer/remote/server_text.h"

namespace {

using remote::kServerLinesShown;
using remote::kServerTextShown;
using remote::ServerTextForm;
using remote::ServerTextForMessage;

// Concatenates piece times copies, so Repeated("ab", 3) gives "ababab"; reserving the full size
// first avoids regrowing the string while the 4 MB inputs are built.
QString Repeated(const QString& piece, qsizetype times) {
    QString text;
    text.reserve(piece.size() * times);
    for (qsizetype i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The lines a message box shows the text in, a long line counting as the lines it wraps into.
qsizetype WrappedLines(const QString& text) {
    // Each '\n'-separated piece counts as ceil(size / kServerLineWidth) lines, and at least one,
    // so an empty piece still counts. With a width of 80, a 99-character line counts as 2, and a
    // trailing newline adds one more empty line.
    qsizetype lines = 0;
    for (const QString& line : text.split(u'\n')) {
        lines += std::max<qsizetype>(
            1, (line.size() + remote::kServerLineWidth - 1) / remote::kServerLineWidth);
    }
    return lines;
}

// Rows with a non-empty shown must come back exactly. Rows with an empty shown are cut, so they
// are checked by properties instead: the "..." ending, the character limit, the wrapped-line limit
// and being a prefix of the input.
TEST(ServerTextForMessage, KeepsWhatFitsAndCutsTheRestToCharactersAndLines) {
    // Twenty-four lines ending in '\n' plus one without make 25 lines. The table expects these to
    // be shown whole, and the same text with one more line to be cut.
    const QString twentyFive = Repeated("linha curta\n", 24) + "linha curta";
    const struct {
        const char* name;
        QString text;
        QString shown;  // empty: cut, checked below
    } cases[] = {
        {"short", "LayerNotDefined", "LayerNotDefined"},
        {"one line at the character limit", QString(kServerTextShown, u'x'),
         QString(kServerTextShown, u'x')},
        {"25 short lines", twentyFive, twentyFive},
        {"line ends of Windows and old Macs", "a\r\nb\rc", "a\nb\nc"},
        {"one character more", QString(kServerTextShown + 1, u'x'), {}},
        {"26 short lines", twentyFive + "\núltima", {}},
        {"4 MB on one line", QString(4 * 1024 * 1024, u'x'), {}},
        {"4 MB of short lines", Repeated("ServiceException\n", 250'000), {}},
        {"4 MB of line breaks", QString(4 * 1024 * 1024, u'\n'), {}},
        {"lines of 100 characters", Repeated(QString(99, u'y') + u'\n', 40), {}},
    };
    for (const auto& c : cases) {
        // Names the row in any failure message, since all rows run through the same assertions.
        SCOPED_TRACE(c.name);
        const QString shown = ServerTextForMessage(c.text);
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        // Only the first 200 characters go into the failure message, so a 4 MB result does not
        // flood the output.
        EXPECT_TRUE(shown.endsWith("...")) << shown.left(200).toStdString();
        // The +3 is the room taken by the "..." marker added after the kept text.
        EXPECT_LE(shown.size(), kServerTextShown + 3);
        // Counting wrapped lines makes the 100-character rows fail if only newlines were counted,
        // since each of those lines wraps in the message box.
        EXPECT_LE(WrappedLines(shown), kServerLinesShown);
        // Drops the "..." marker. What is left, trimmed, must start the input after "\r\n" is made
        // "\n". The empty alternative covers inputs such as the 4 MB of line breaks, where only
        // blanks are kept.
        const QString kept = shown.chopped(3);
        EXPECT_TRUE(QString(c.text).replace("\r\n", "\n").startsWith(kept.trimmed()) ||
                    kept.trimmed().isEmpty());
    }
    // What fits is shown whole, up to the last line that fits.
    EXPECT_EQ(ServerTextForMessage(twentyFive + "\núltima"), twentyFive + "...");
}

TEST(ServerTextForMessage, OneLineGivesTheFirstWords) {
    // OneLine turns the CRLF, the tab and the runs of spaces each into one space and trims both
    // ends, per this expectation.
    EXPECT_EQ(ServerTextForMessage("  Not\r\n  Found \t here ", ServerTextForm::OneLine),
              "Not Found here");
    const QString cut =
        ServerTextForMessage(Repeated("palavra ", 500'000), ServerTextForm::OneLine);
    EXPECT_LE(cut.size(), remote::kServerWordsShown + 3);
    EXPECT_TRUE(cut.startsWith("palavra palavra"));
    EXPECT_TRUE(cut.endsWith("..."));
    EXPECT_FALSE(cut.contains(u'\n'));
}

// Encodes a 4x4 red image as PNG into memory through a QBuffer, giving real picture bytes that
// ReplyWords must treat as binary.
QByteArray PngBytes() {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// ReplyWords gives the readable text of a reply: the message inside an XML exception, the visible
// text of an HTML page, and plain or Windows-1252 text joined onto one line. Picture bytes, bytes
// containing NUL, or markup with no text give an empty string.
TEST(ReplyWords, AreWhatAReaderSeesOfTheReplyOrNothingForBinaryData) {
    const struct {
        const char* name;
        QByteArray reply;
        QString words;
    } cases[] = {
        {"MapServer exception",
         "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n"
         "<ServiceExceptionReport version=\"1.1.1\">\n<ServiceException code=\"LayerNotDefined\">\n"
         "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given in the LAYERS "
         "parameter.\n</ServiceException>\n</ServiceExceptionReport>\n",
         "msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) given in the LAYERS "
         "parameter."},
        {"web server error page",
         "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">\n<html><head>\n"
         "<title>404 Not Found</title>\n</head><body>\n<h1>Not Found</h1>\n<p>The requested URL "
         "was not found on this server.</p>\n</body></html>\n",
         "Not Found The requested URL was not found on this server."},
        {"plain text", "Serviço em manutenção\r\nvolte mais tarde",
         "Serviço em manutenção volte mais tarde"},
        {"Windows-1252 text", platform::ToWindows1252("Manutenção"), "Manutenção"},
        {"PNG picture", PngBytes(), {}},
        {"bytes with NUL", QByteArray("GIF89a\0\0\x01", 9), {}},
        {"only markup", "<html><body></body></html>", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(remote::ReplyWords(c.reply), c.words) << c.name;
    }
    // NotAPictureReason puts the reply words in parentheses after a fixed message. With no words,
    // as for PNG header bytes, only the message is returned.
    EXPECT_EQ(remote::NotAPictureReason("<html><body>Erro interno</body></html>"),
              "a resposta não é uma figura (Erro interno)");
    EXPECT_EQ(remote::NotAPictureReason(QByteArray("\x89PNG\r\n\x1a\n\0\0", 10)),
              "a resposta não é uma figura");
}

}  // namespace
