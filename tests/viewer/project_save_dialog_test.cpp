// "Gravar projeto" with the real file dialog: after a file was chosen in another folder (the
// dialogs open in the folder of the last file chosen), the project's dialog still opens where
// the save is accepted, the folder of the themes, and the first save there is written.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>

#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "support/user_input.h"
#include "support/when_modal_shown.h"
#include "viewer/main_menu.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// Puts the Qt file dialogs in place of the scripted ones; messages stay recorded.
class QtFileDialogsInstalled final {
  public:
    QtFileDialogsInstalled() : before_(platform::InstallDialogService(&service_)) {}
    ~QtFileDialogsInstalled() { platform::InstallDialogService(before_); }
    QtFileDialogsInstalled(const QtFileDialogsInstalled&) = delete;
    QtFileDialogsInstalled& operator=(const QtFileDialogsInstalled&) = delete;
    platform::QtDialogService& Service() { return service_; }

  private:
    platform::QtDialogService service_;
    platform::DialogService* before_;
};

class ProjectSaveDialog : public ViewerFixture {};

TEST_F(ProjectSaveDialog, OpensInTheThemesFolderAfterAFileChosenElsewhere) {
    MakeForm();
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample project missing";
    }
    ShowAndSettle(QSize(1024, 730));
    QtFileDialogsInstalled qt;

    // A file chosen outside drive C first, as a zoom file or a picture may be.
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + "/area.txt";
    QFile(outside).open(QIODevice::WriteOnly);
    support::WhenModalShown([outside](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(outside);
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(qt.Service().OpenFileName("Abrir", "*.txt (*.txt)", "*.txt").has_value());

    QString folderShown;
    support::WhenModalShown([this, &folderShown](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        folderShown = dialog->directory().absolutePath();
        dialog->selectFile(dialog->directory().absoluteFilePath("novo.jjj"));
        static_cast<QDialog*>(dialog)->accept();
    });
    TForm1& form = Form();
    support::Click(form.MainMenu1,
                   form.MainMenu1->actionGeometry(form.ArquivoMenu->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.ArquivoMenu->isVisible(); }, 30000));
    support::Click(form.ArquivoMenu, form.ArquivoMenu->actionGeometry(form.Gravaprojeto1).center());

    EXPECT_EQ(folderShown, QDir(home_.DriveC() + "/amostra").absolutePath());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(home_.DriveC() + "/amostra/novo.jjj"));
}

}  // namespace
}  // namespace viewer_tests
