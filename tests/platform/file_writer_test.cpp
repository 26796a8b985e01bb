/*
 * Tests platform::FileWriter and WriteWholeFile, which write the new contents apart from the named
 * file and replace it only at Commit. A failed write, or a writer destroyed without Commit, must
 * leave the old file and no extra entries in the folder. The calls go Open, Write, then Commit.
 * FileSizeLimit turns writes past a byte limit into EFBIG, and one test mounts a real 64 KiB tmpfs
 * inside a child process. SaveFailureReason turns errno values into the Portuguese words that
 * WriteWholeFile puts in SaveResult.reason.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/file_writer.h"

namespace {

using platform::FileWriter;

class FileWriterTest : public testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be read gives "<missing>", so a failed comparison shows a readable value.
    QByteArray Get(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Hidden and system entries are included, so a leftover temporary file shows up. Sorting by
    // name keeps the list comparable.
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                       QDir::Name);
    }

    QTemporaryDir dir_;
};

// A file-size limit stands in for a full disk (it binds root too). Small files matter most:
// below Qt's 16 KiB buffer they would reach the disk only in the final step.
class FileSizeLimit final {
  public:
    // SIGXFSZ is ignored, so a write past the limit fails with EFBIG instead of killing the test
    // process. The old handler is kept for the destructor. Only the soft limit (rlim_cur) is
    // changed.
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored before the handler, so no write can meet the low limit while the
        // default handler is back.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }
    // Copies are deleted because each copy's destructor would restore the limit and the handler
    // again.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*handler_)(int);
};

TEST_F(FileWriterTest, ReplacesTheFileOnlyAtCommit) {
    Put("a.txt", "old");
    FileWriter writer(Path("a.txt"));
    ASSERT_TRUE(writer.Open());
    ASSERT_TRUE(writer.Write("new contents"));
    // Write succeeds, but the old bytes stay visible until Commit.
    EXPECT_EQ(Get("a.txt"), "old");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Get("a.txt"), "new contents");
    // After Commit only a.txt is listed, so the separate copy was moved into place or removed.
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(FileWriterTest, AWriterDroppedWithoutCommitKeepsTheOldFile) {
    Put("a.txt", "old");
    {
        FileWriter writer(Path("a.txt"));
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
        // Complete succeeding is not enough: without Commit, the destructor drops the new
        // contents.
        ASSERT_TRUE(writer.Complete());
    }
    EXPECT_EQ(Get("a.txt"), "old");
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(FileWriterTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    struct Case {
        const char* name;
        qsizetype size;
    };
    // With a limit of 1024, the case of 1025 bytes is one byte over. 40000 bytes pass the 16 KiB
    // buffer, so the smaller cases fail only when the buffer is flushed.
    for (const Case& c : {Case{"just over the limit", 1025}, Case{"a few kilobytes", 5000},
                          Case{"past Qt's buffer", 40000}}) {
        SCOPED_TRACE(c.name);
        Put("a.txt", "old");
        {
            const FileSizeLimit limit(1024);
            FileWriter writer(Path("a.txt"));
            ASSERT_TRUE(writer.Open());
            // The result of Write is not checked because the failure may show only at Commit,
            // which must then report it.
            writer.Write(QByteArray(c.size, 'x'));
            EXPECT_FALSE(writer.Commit());
            // The error text is the system's own message for EFBIG.
            EXPECT_EQ(writer.ErrorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        }
        EXPECT_EQ(Get("a.txt"), "old");
        EXPECT_EQ(Entries(), QStringList{"a.txt"});
    }
}

TEST_F(FileWriterTest, WholeFileWithinTheLimitIsWritten) {
    const FileSizeLimit limit(1024);
    // Exactly 1024 bytes under a limit of 1024 must succeed, so the limit itself is not an error.
    EXPECT_TRUE(platform::WriteWholeFile(Path("a.txt"), QByteArray(1024, 'x')));
    EXPECT_EQ(Get("a.txt").size(), 1024);
}

TEST_F(FileWriterTest, NeverWritesOverAFolderOrAPipe) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta"));
    // mkfifo makes a named pipe, the second kind of non-regular file that must be refused.
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fila")).constData(), 0600), 0);
    for (const char* name : {"pasta", "fila"}) {
        SCOPED_TRACE(name);
        FileWriter writer(Path(name));
        EXPECT_FALSE(writer.Open());
        // Commit after a failed Open also fails, and both entries stay as they were.
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Entries(), QStringList({"fila", "pasta"}));
}

TEST_F(FileWriterTest, AMissingFolderCannotBeOpened) {
    FileWriter writer(Path("falta/a.txt"));
    EXPECT_FALSE(writer.Open());
    // Write after a failed Open returns false instead of writing anywhere.
    EXPECT_FALSE(writer.Write("x"));
}

// The words a message gives for the system's errors a user meets when saving.
TEST(SaveFailureReason, NamesTheCausesAUserMeets) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {ENOSPC, "disco cheio"},       {EDQUOT, "disco cheio"},
        {EACCES, "sem permissão"},     {EPERM, "sem permissão"},
        {EROFS, "sem permissão"},      {ENOENT, "pasta não existe"},
        {ENOTDIR, "pasta não existe"}, {EBUSY, "arquivo em uso"},
        {ETXTBSY, "arquivo em uso"},   {0, ""},
    };
    for (const auto& c : cases) {
        // Several errno values share one reason, and 0 gives an empty string.
        EXPECT_EQ(platform::SaveFailureReason(c.error), QString::fromUtf8(c.reason)) << c.error;
    }
    EXPECT_EQ(platform::WithSaveFailureReason("Não foi possível gravar o arquivo C:\\m.bmp",
                                              "disco cheio"),
              "Não foi possível gravar o arquivo C:\\m.bmp (disco cheio)");
    // An empty reason leaves the message unchanged. Otherwise the reason is added in parentheses
    // after a blank.
    EXPECT_EQ(platform::WithSaveFailureReason("Erro", ""), "Erro");
}

// Real failures of the system, each named with its reason and leaving the old file as it was.
TEST_F(FileWriterTest, AFailedSaveSaysWhy) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta"));
    Put("a.txt", "old");
    EXPECT_EQ(platform::WriteWholeFile(Path("falta/a.txt"), "x").reason, "pasta não existe");
    // A folder gets its own reason, distinct from a missing folder.
    EXPECT_EQ(platform::WriteWholeFile(Path("pasta"), "x").reason, "o nome é de uma pasta");
    {
        const FileSizeLimit limit(1024);
        const platform::SaveResult saved =
            platform::WriteWholeFile(Path("a.txt"), QByteArray(5000, 'x'));
        EXPECT_FALSE(saved.ok);
        // EFBIG has its own reason, different from the "disco cheio" given for ENOSPC and EDQUOT.
        EXPECT_EQ(saved.reason, "arquivo grande demais para o disco");
    }
    const platform::SaveResult saved = platform::WriteWholeFile(Path("b.txt"), "novo");
    EXPECT_TRUE(saved.ok);
    EXPECT_TRUE(saved.reason.isEmpty());
    EXPECT_EQ(Get("a.txt"), "old");
    // a.txt keeps its old bytes, b.txt is new, and no other entry remains.
    EXPECT_EQ(Entries(), QStringList({"a.txt", "b.txt", "pasta"}));
}

// ---- A disk that is really full ----------------------------------------------------------------

constexpr char kTinyDiskVariable[] = "QUINTARA_TINY_DISK";

// Runs only inside the child below, with a disk of 64 KiB mounted on the folder.
TEST(TinyDiskChild, ASaveBiggerThanTheDiskSaysTheDiskIsFull) {
    const QString folder = qEnvironmentVariable(kTinyDiskVariable);
    // Only the parent sets the variable, so in an ordinary run this test is skipped.
    if (folder.isEmpty()) {
        GTEST_SKIP() << "runs only as the child of FullDisk.ASaveSaysTheDiskIsFull";
    }
    const QString path = folder + "/mapa.bmp";
    ASSERT_TRUE(platform::WriteWholeFile(path, "old").ok);
    // 256 KiB cannot fit on a 64 KiB disk, which already holds the "old" file.
    const platform::SaveResult saved = platform::WriteWholeFile(path, QByteArray(256 * 1024, 'x'));
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.reason, "disco cheio");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
    // No temporary copy may stay on the small disk after the failure.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"mapa.bmp"});
}

// A disk of 64 KiB, mounted in a mount namespace of the child's own (no root needed where the
// system lets users have one).
TEST(FullDisk, ASaveSaysTheDiskIsFull) {
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (unshare.isEmpty() ||
        QProcess::execute(unshare, {"-Urm", "mount", "-t", "tmpfs", "none", "/tmp"}) != 0) {
        GTEST_SKIP() << "no mount namespace for a small disk here";
    }
    // The folder is made on the real disk. The child mounts the small tmpfs over it only inside
    // its own namespace.
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kTinyDiskVariable, folder.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // In sh -c the argument after the script is $0, here the test binary. The script mounts the
    // disk and then execs the binary with only the TinyDiskChild tests.
    child.start(unshare, {"-Urm", "sh", "-c",
                          "mount -t tmpfs -o size=64k none \"$QUINTARA_TINY_DISK\" && exec \"$0\" "
                          "--gtest_filter=TinyDiskChild.*",
                          QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 would also accept a skipped child, so the summary must show that one test
    // passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

}  // namespace
