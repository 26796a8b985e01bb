/*
 * Checks the text file layer: Windows-1252 conversion both ways, reading that accepts CR LF, LF or
 * CR as line breaks, and writing with CR LF. Paths are Windows-style and resolve through the test
 * home's drives. A writer changes the target only on Close. A writer dropped before Close, or a
 * failing write, leaves the old file and no extra file beside it. Failures raise TextFileError,
 * whose message names the path or the drive.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

#include "platform/text_file.h"
#include "support/qt_printers.h"
#include "support/test_home.h"

namespace {

using platform::ReadTextLines;
using platform::TextFileError;
using platform::WriteTextLines;

// All 256 byte values decoded by the program's own conversion must match Qt's decoder where this
// Qt has one. Otherwise the test is skipped.
TEST(Windows1252, AgreesWithQtsConverterWhereQtHasOne) {
    QStringDecoder decoder("windows-1252");
    if (!decoder.isValid()) {
        GTEST_SKIP() << "this Qt has no windows-1252 converter; the built-in table is used";
    }
    QByteArray all;
    for (int i = 0; i < 256; ++i) {
        all.append(static_cast<char>(i));
    }
    EXPECT_EQ(platform::FromWindows1252(all), decoder.decode(all));
}

// Decoding and then encoding each of the 256 byte values gives back the same bytes, so no byte
// value is lost.
TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) {
        all.append(static_cast<char>(i));
    }
    EXPECT_EQ(platform::ToWindows1252(platform::FromWindows1252(all)), all);
}

// The accented letters and typographic marks each become one byte, and decoding those bytes gives
// back the same text.
TEST(Windows1252, PortugueseTextAndTheHighControlRange) {
    const QString text = QString::fromUtf8("Côr de preenchimento ção € “aspas” — ™");
    const QByteArray bytes = platform::ToWindows1252(text);
    EXPECT_EQ(bytes, QByteArray("C\xF4r de preenchimento \xE7\xE3o \x80 \x93"
                                "aspas\x94 \x97 \x99"));
    EXPECT_EQ(platform::FromWindows1252(bytes), text);
}

// Each character missing from the page becomes exactly one question mark, even the emoji, which
// takes two UTF-16 units.
TEST(Windows1252, CharactersOutsideThePageBecomeQuestionMarks) {
    EXPECT_EQ(platform::ToWindows1252(QString::fromUtf8("a中b😀c")), QByteArray("a?b?c"));
}

// The .. in the path is resolved before writing. Every line ends in CR LF, the last one included,
// so an empty line is a bare CR LF.
TEST(TextFiles, WriteUsesCrLfAndTheCodePage) {
    support::TestHome home;
    WriteTextLines("C:\\dados\\..\\saida.txt", {QString::fromUtf8("ação"), "", "fim"});
    EXPECT_EQ(home.ReadFile(home.DriveC() + "/saida.txt"), QByteArray("a\xE7\xE3o\r\n\r\nfim\r\n"));
}

struct ReadCase {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

// CR LF is one break, a lone CR or LF is one break, and LF then CR is two. A final break adds no
// empty line, text after the last break is still a line, and an empty file gives no lines. The
// read path's case differs from in.txt on disk.
TEST(TextFiles, ReadAcceptsCrLfLfAndCr) {
    const ReadCase cases[] = {
        {"CR LF", "um\r\ndois\r\n", {"um", "dois"}},
        {"LF", "um\ndois\n", {"um", "dois"}},
        {"CR", "um\rdois\r", {"um", "dois"}},
        {"mixed",
         "um\r\ndois\ntr\xEAs\rquatro",
         {"um", "dois", QString::fromUtf8("três"), "quatro"}},
        {"empty lines", "\r\n\r\nx\n\n", {"", "", "x", ""}},
        {"no final break", "x", {"x"}},
        {"empty file", "", {}},
        {"LF CR is two breaks", "a\n\rb", {"a", "", "b"}},
    };
    for (const ReadCase& c : cases) {
        support::TestHome home;
        home.CreateFile("in.txt", c.bytes);
        EXPECT_EQ(ReadTextLines("C:\\IN.TXT"), c.lines) << c.name;
    }
}

// The CR is the last byte of the first 64 KiB read and its LF the first byte of the next. The
// reader must wait for the byte after a CR, or an extra empty line would appear.
TEST(TextFiles, CrLfAcrossTheReadBufferIsOneBreak) {
    support::TestHome home;
    // The reader takes 64 KiB at a time; put the CR last in the first chunk.
    QByteArray bytes(64 * 1024 - 1, 'a');
    bytes += "\r\nb\r\n";
    home.CreateFile("big.txt", bytes);
    const QStringList lines = ReadTextLines("C:\\big.txt");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 64 * 1024 - 1);
    EXPECT_EQ(lines[1], "b");
}

// AtEnd turns true after the last line, and reading past the end returns an empty string instead
// of failing.
TEST(TextFiles, ReaderGivesLinesOneByOne) {
    support::TestHome home;
    home.CreateFile("l.txt", "1\r\n2\r\n");
    platform::TextReader reader("C:\\l.txt");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "1");
    EXPECT_EQ(reader.ReadLine(), "2");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
}

// After a line longer than one read, ReadChunk returns the raw bytes that follow, breaks included,
// and an empty chunk at the end. Seek takes a byte offset: 100 KiB of a plus CR LF puts last at
// 100*1024+2, and Seek(3) restarts inside the run of a.
TEST(TextFiles, ChunksGiveTheBytesAsTheyStandAndSeekGoesOnFromAnOffset) {
    support::TestHome home;
    QByteArray bytes(100 * 1024, 'a');
    bytes += "\r\nlast\r";
    home.CreateFile("c.txt", bytes);
    platform::TextReader reader("C:\\c.txt");
    EXPECT_EQ(reader.ReadLine().size(), 100 * 1024);
    QByteArray rest;
    for (QByteArray chunk = reader.ReadChunk(); !chunk.isEmpty(); chunk = reader.ReadChunk()) {
        rest += chunk;
    }
    EXPECT_EQ(rest, "last\r");
    reader.Seek(100 * 1024 + 2);
    EXPECT_EQ(reader.ReadLine(), "last");
    EXPECT_TRUE(reader.AtEnd());
    reader.Seek(3);
    EXPECT_TRUE(reader.ReadChunk().startsWith("aaa"));
}

// The message quotes the path as given, in Windows form. A folder, an unmapped drive and a missing
// folder for writing all fail as well. A TextWriter already throws in its constructor.
TEST(TextFiles, MissingFileOrFolderRaisesAnErrorNamingThePath) {
    support::TestHome home;
    try {
        ReadTextLines("C:\\dados\\nada.jjj");
        FAIL() << "no error";
    } catch (const TextFileError& error) {
        EXPECT_TRUE(error.Message().contains("C:\\dados\\nada.jjj")) << error.what();
    }
    EXPECT_THROW(ReadTextLines("C:\\"), TextFileError);
    EXPECT_THROW(ReadTextLines("Q:\\sem\\drive.txt"), TextFileError);
    EXPECT_THROW(WriteTextLines("C:\\pasta\\inexistente\\x.txt", {"a"}), TextFileError);
    EXPECT_THROW(WriteTextLines("Q:\\x.txt", {"a"}), TextFileError);
    EXPECT_THROW(platform::TextWriter("C:\\pasta\\inexistente\\x.txt"), TextFileError);
}

TEST(TextFiles, AFailedWriteLeavesThePreviousFile) {
    support::TestHome home;
    const QString path = home.CreateFile("dados/proj.jjj", "old\r\n");
    try {
        // The exception leaves the scope before Close, so the writer's destructor runs during
        // unwinding. It must leave the old file as it was.
        platform::TextWriter writer("C:\\dados\\proj.jjj");
        writer.WriteLine("half of a new file");
        throw std::runtime_error("handler failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(home.ReadFile(path), QByteArray("old\r\n"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(home.DriveC() + "/dados").entryList(QDir::Files), QStringList{"proj.jjj"});
}

// Before Close the file still shows the old contents, and Close replaces them. Append mode keeps
// what is there and adds after it, even through a path in another case.
TEST(TextFiles, WriterReplacesAtCloseAndAppendKeepsTheStart) {
    support::TestHome home;
    const QString path = home.CreateFile("r.txt", "old\r\n");
    {
        platform::TextWriter writer("C:\\r.txt");
        writer.Write("a");
        writer.WriteLine("b");
        EXPECT_EQ(home.ReadFile(path), QByteArray("old\r\n"));
        writer.Close();
    }
    EXPECT_EQ(home.ReadFile(path), QByteArray("ab\r\n"));
    {
        platform::TextWriter writer("C:\\R.TXT", platform::TextWriter::Mode::Append);
        writer.WriteLine("c");
        writer.Close();
    }
    EXPECT_EQ(home.ReadFile(path), QByteArray("ab\r\nc\r\n"));
}

// The folder loses its write permission, which also blocks creating a file beside the target. If a
// probe file can still be created, permissions are not enforced for this user, so they are
// restored and the test is skipped. Otherwise they are restored at the end.
TEST(TextFiles, WritingIntoAReadOnlyFolderFailsAndKeepsTheFile) {
    support::TestHome home;
    const QString path = home.CreateFile("ro/x.txt", "keep\r\n");
    QFile::setPermissions(home.DriveC() + "/ro", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile file(home.DriveC() + "/ro/probe"); file.open(QIODevice::WriteOnly)) {
        file.remove();
        QFile::setPermissions(home.DriveC() + "/ro", QFileDevice::ReadOwner |
                                                         QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner);
        GTEST_SKIP() << "permissions are not enforced here (running as root)";
    }
    EXPECT_THROW(WriteTextLines("C:\\ro\\x.txt", {"new"}), TextFileError);
    EXPECT_EQ(home.ReadFile(path), QByteArray("keep\r\n"));
    QFile::setPermissions(home.DriveC() + "/ro",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A full disk, made with a file-size limit (which also binds root).
TEST(TextFiles, AWriteThatRunsOutOfSpaceFailsAndKeepsTheFile) {
    // SIGXFSZ is ignored so the write that meets the 4096-byte limit fails instead of ending the
    // process. 2000 lines of 18 characters plus CR LF come to 40000 bytes, well past the limit.
    // The limit and the handler are restored before the checks.
    support::TestHome home;
    const QString path = home.CreateFile("dados/lista.txt", "keep\r\n");
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QStringList lines(2000, QStringLiteral("uma linha de texto"));
    EXPECT_THROW(WriteTextLines("C:\\dados\\lista.txt", lines), TextFileError);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(home.ReadFile(path), QByteArray("keep\r\n"));
    EXPECT_EQ(QDir(home.DriveC() + "/dados").entryList(QDir::Files), QStringList{"lista.txt"});
}

}  // namespace
