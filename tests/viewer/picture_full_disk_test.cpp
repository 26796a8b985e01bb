// Picture saves on a full disk, made by a file-size limit in a child process (the limit binds
// every write of the process, so the saves run in a copy of this test program): each save over
// an existing file shows why it failed and leaves the old file byte for byte, with nothing
// beside it.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>

#include "platform/paths.h"
#include "platform/scripted_dialogs.h"
#include "support/child_test.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/metafile_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace {

constexpr char kChildVariable[] = "QUINTARA_PICTURE_FULL_DISK_CHILD";
constexpr rlim_t kSizeLimit = 1024;  // every picture below is bigger

struct Windows {
    TForm1& form;
    TForm10& form10;
    TForm14& form14;
    platform::ScriptedDialogs& dialogs;
};

struct PictureSave {
    const char* name;
    const char* windowsPath;  // the file saved over
    void (*save)(Windows& windows, const QString& windowsPath);
};

const PictureSave kPictureSaves[] = {
    {"Metafile", "C:\\saida\\mapa.emf",
     [](Windows& w, const QString& path) {
         w.form.Edit4->setText("1000000");
         w.form10.ComboBox1->setCurrentText("500.000");  // twice the map's size
         w.dialogs.saveFileNames.push_back(path);
         w.form10.SpeedButton1Click();
     }},
    {"PrintToPdfFile", "C:\\saida\\mapa.pdf",
     [](Windows& w, const QString& path) {
         w.dialogs.printSetups.push_back(true);
         w.dialogs.printFiles.push_back(platform::ToNativePath(path));
         w.form.SpeedButton8Click();
     }},
    {"TiffMenu", "C:\\saida\\tela.tif",
     [](Windows& w, const QString& path) {
         w.dialogs.saveFileNames.push_back(path);
         w.form.Grvatela1Click();
     }},
    {"BitmapMenu", "C:\\saida\\tela.bmp",
     [](Windows& w, const QString& path) {
         w.dialogs.saveFileNames.push_back(path);
         w.form.Gravatelabmp1Click();
     }},
    {"TiffWithWorldFile", "C:\\saida\\zoom.tif",
     [](Windows& w, const QString& path) {
         w.dialogs.saveFileNames.push_back(path);
         w.form14.SpeedButton2Click();
     }},
    {"MemoryScreen", "C:\\Quintara\\fox1.bmp",
     [](Windows& w, const QString&) { w.form.x1Click(); }},
};

// What each file held before the saves; the world file beside zoom.tif must stay too.
const std::pair<const char*, QByteArray> kOldFiles[] = {
    {"saida/mapa.emf", "old metafile"},    {"saida/mapa.pdf", "old pdf"},
    {"saida/tela.tif", "old tiff"},        {"saida/tela.bmp", "old bitmap"},
    {"saida/zoom.tif", "old zoom tiff"},   {"saida/zoom.tfw", "old world file"},
    {"Quintara/fox1.bmp", "old memory 1"},
};

// The saves, under the limit. Runs only inside the child started below, in the parent's home.
TEST(PictureFullDiskChild, SavesUnderAFileSizeLimit) {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) {
        GTEST_SKIP() << "runs only as the child of PictureFullDisk.EverySaveKeepsThePreviousFile";
    }
    platform::ScopedScriptedDialogs dialogs;
    ViewerWindows handles;
    TForm1 form(handles.ForMainWindow());
    TForm10 form10(*form.Map1, form);
    TForm14 form14(form.Navigation, form.Modes, form.RemoteSource, *form.Map1, form, form, form);
    handles.Form10 = &form10;
    handles.Form14 = &form14;
    form.resize(800, 600);
    form.show();
    dialogs.openFileNames.push_back("C:\\amostra\\nc.shp");
    form.SpeedButton3Click();
    ASSERT_EQ(form.CheckListBox1->count(), 1);
    ASSERT_TRUE(support::LimitFileSize(kSizeLimit));

    Windows windows{form, form10, form14, dialogs};
    for (const PictureSave& c : kPictureSaves) {
        SCOPED_TRACE(c.name);
        dialogs.messages.clear();
        c.save(windows, QString::fromUtf8(c.windowsPath));
        EXPECT_EQ(dialogs.messages, std::vector<QString>{"Não foi possível gravar o arquivo " +
                                                         QString::fromUtf8(c.windowsPath) +
                                                         " (arquivo grande demais para o disco)"});
    }
}

TEST(PictureFullDisk, EverySaveKeepsThePreviousFile) {
    if (!QFile::exists(support::SamplesFolder() + "/nc.shp")) {
        GTEST_SKIP() << "sample data missing";
    }
    support::TestHome home;
    support::CopySample("nc", home.DriveC() + "/amostra", "nc");
    for (const auto& [file, bytes] : kOldFiles) {
        home.CreateFile(file, bytes);
    }
    const auto listing = [&] {
        return QDir(home.DriveC() + "/saida")
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System) +
               QDir(home.DriveC() + "/Quintara")
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                              QDir::System);
    };
    const QStringList before = listing();

    QProcess child;
    support::StartChildTest(child, "PictureFullDiskChild.SavesUnderAFileSizeLimit", kChildVariable,
                            "1");
    ASSERT_TRUE(child.waitForFinished(300000));
    const QByteArray output = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();

    for (const auto& [file, bytes] : kOldFiles) {
        EXPECT_EQ(home.ReadFile(home.DriveC() + "/" + file), bytes) << file;
    }
    EXPECT_EQ(listing(), before);  // no temporary file left behind
}

}  // namespace
