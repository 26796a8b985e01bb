#include <QDir>
#include <QFile>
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

    QByteArray Get(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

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
    explicit FileSizeLimit(rlim_t bytes) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, handler_);
    }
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
    EXPECT_EQ(Get("a.txt"), "old");
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(Get("a.txt"), "new contents");
    EXPECT_EQ(Entries(), QStringList{"a.txt"});
}

TEST_F(FileWriterTest, AWriterDroppedWithoutCommitKeepsTheOldFile) {
    Put("a.txt", "old");
    {
        FileWriter writer(Path("a.txt"));
        ASSERT_TRUE(writer.Open());
        ASSERT_TRUE(writer.Write("half"));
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
    for (const Case& c : {Case{"just over the limit", 1025}, Case{"a few kilobytes", 5000},
                          Case{"past Qt's buffer", 40000}}) {
        SCOPED_TRACE(c.name);
        Put("a.txt", "old");
        {
            const FileSizeLimit limit(1024);
            FileWriter writer(Path("a.txt"));
            ASSERT_TRUE(writer.Open());
            writer.Write(QByteArray(c.size, 'x'));
            EXPECT_FALSE(writer.Commit());
            EXPECT_EQ(writer.ErrorString(), QString::fromLocal8Bit(std::strerror(EFBIG)));
        }
        EXPECT_EQ(Get("a.txt"), "old");
        EXPECT_EQ(Entries(), QStringList{"a.txt"});
    }
}

TEST_F(FileWriterTest, WholeFileWithinTheLimitIsWritten) {
    const FileSizeLimit limit(1024);
    EXPECT_TRUE(platform::WriteWholeFile(Path("a.txt"), QByteArray(1024, 'x')));
    EXPECT_EQ(Get("a.txt").size(), 1024);
}

TEST_F(FileWriterTest, NeverWritesOverAFolderOrAPipe) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pasta"));
    ASSERT_EQ(mkfifo(QFile::encodeName(Path("fila")).constData(), 0600), 0);
    for (const char* name : {"pasta", "fila"}) {
        SCOPED_TRACE(name);
        FileWriter writer(Path(name));
        EXPECT_FALSE(writer.Open());
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_EQ(Entries(), QStringList({"fila", "pasta"}));
}

TEST_F(FileWriterTest, AMissingFolderCannotBeOpened) {
    FileWriter writer(Path("falta/a.txt"));
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(writer.Write("x"));
}

}  // namespace
