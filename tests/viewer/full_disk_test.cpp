// A full disk, made without root by a file-size limit in a child process (the limit binds every
// write of the process, so the saves run in a copy of this test program). Each save over an
// existing file must report the error and leave the old file byte for byte.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include "converter/grid_conversion.h"
#include "converter/grid_files.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "platform/error_handler.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"
#include "support/child_test.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "value_renderer_fixture.h"
#include "viewer/model/palette_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace {

constexpr char kChildVariable[] = "QUINTARA_FULL_DISK_CHILD";
constexpr rlim_t kSizeLimit = 1024;  // every new file below is bigger, and smaller than 16 KiB

const QByteArray kOldProject = "amostra\\antigo.shp\r\n";
const QByteArray kOldPalette = "NAME,1\r\nAshe,0,0,0,0\r\n";
const QByteArray kOldCells = "0,0,1.5\r\n";
const QByteArray kOldDescription = "1\r\n1\r\n0\r\n0\r\n1\r\n";

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString Folder() {
    return qEnvironmentVariable(kChildVariable);
}

// The saves, under the limit. Runs only inside the child started below.
TEST(FullDiskChild, SavesUnderAFileSizeLimit) {
    if (Folder().isEmpty()) {
        GTEST_SKIP() << "runs only as the child of FullDisk.EverySaveKeepsThePreviousFile";
    }
    ASSERT_TRUE(support::LimitFileSize(kSizeLimit));

    platform::ScopedScriptedDialogs dialogs;
    ViewerWindows windows;
    TForm1 form(windows.ForMainWindow());
    dialogs.messages.clear();

    // A palette of 100 classes for the county theme, through "Grava legenda".
    dialogs.openFileNames.push_back("C:\\amostra\\nc.shp");
    form.SpeedButton3Click();
    ASSERT_EQ(form.CheckListBox1->count(), 1);
    QStringList values;
    for (int i = 0; i < 100; ++i) {
        values << QStringLiteral("Condado %1").arg(i, 3, 10, QLatin1Char('0'));
    }
    std::dynamic_pointer_cast<mapcontrol::MapLayer>(form.Map1->Layers().Item("nc"))
        ->SetRenderer(
            viewer_tests::MakeValueRenderer("NAME", values, 2, [](int, mapcontrol::Symbol&) {}));
    form.SelectTheme(0);
    dialogs.messages.clear();
    form.SpeedButton25Click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Erro ao gravar"))
        << dialogs.messages[0].toStdString();
    EXPECT_NE(dialogs.messages[0].toStdString(), palette::kWrittenMessage.toStdString());

    // A project of 100 theme lines, through "Gravar projeto"; its error reaches the top-level
    // handler as an exception.
    form.ThemesOnMaps().LoadProject(
        std::vector<ThemeEntry>(100, ThemeEntry{"C:\\amostra\\nc.shp", true}));
    dialogs.messages.clear();
    dialogs.saveFileNames.push_back("C:\\amostra\\projeto.jjj");
    EXPECT_THROW(form.Gravaprojeto1Click(), platform::TextFileError);

    // A small conversion: 200 cells.
    try {
        converter::ConvertGridFiles(Folder() + "/pontos.txt", Folder() + "/mapa.txt", 20,
                                    {"10", "20", "-9.5", "-40.25", "0.001"});
        ADD_FAILURE() << "the conversion reported success";
    } catch (const converter::GridConversionError& error) {
        const QString expected =
            "Write error (" + QString::fromLocal8Bit(std::strerror(EFBIG)) + ")";
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(expected)) << error.what();
    }
}

TEST(FullDisk, EverySaveKeepsThePreviousFile) {
    if (!QFile::exists(support::SamplesFolder() + "/nc.shp")) {
        GTEST_SKIP() << "sample data missing";
    }
    support::TestHome home;
    const QString folder = home.DriveC() + "/amostra";
    support::CopySample("nc", folder, "nc");
    WriteBytes(folder + "/projeto.jjj", kOldProject);
    WriteBytes(folder + "/nc.cor", kOldPalette);
    WriteBytes(folder + "/mapa.txt", kOldCells);
    WriteBytes(folder + "/mapa.conf", kOldDescription);
    QByteArray table = "FID;GRID_CODE\r\n";
    for (int i = 1; i <= 200; ++i) {
        table += " " + QByteArray::number(i) + ";10,5\r\n";
    }
    WriteBytes(folder + "/pontos.txt", table);
    const QStringList before = QDir(folder).entryList(QDir::Files, QDir::Name);

    QProcess child;
    support::StartChildTest(child, "FullDiskChild.SavesUnderAFileSizeLimit", kChildVariable,
                            folder);
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    EXPECT_EQ(ReadBytes(folder + "/projeto.jjj"), kOldProject);
    EXPECT_EQ(ReadBytes(folder + "/nc.cor"), kOldPalette);
    EXPECT_EQ(ReadBytes(folder + "/mapa.txt"), kOldCells);
    EXPECT_EQ(ReadBytes(folder + "/mapa.conf"), kOldDescription);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), before);
}

}  // namespace
