#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>

#include "platform/dialogs.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_title.h"
#include "support/qt_printers.h"
#include "support/test_home.h"

namespace {

using platform::Dialogs;
using platform::Messages;
namespace id = platform::id;
namespace mb = platform::mb;

// Runs `act` on the modal dialog once it is shown (the dialog's exec() blocks the test). Each
// look that finds none schedules the next; nothing refers to itself, so nothing is left behind.
void PollForModal(std::function<void(QWidget*)> act, int delayMs) {
    QTimer::singleShot(delayMs, [act = std::move(act)]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            act(modal);
        } else {
            PollForModal(std::move(act), 10);
        }
    });
}

void WhenModalShown(std::function<void(QWidget*)> act) {
    PollForModal(std::move(act), 0);
}

TEST(ScriptedDialogs, RecordMessagesAndAnswerFromQueues) {
    platform::ScopedScriptedDialogs scripted;
    scripted.openFileNames.push_back("C:\\dados\\mapa.shp");
    scripted.messageBoxAnswers.push_back(id::Yes);
    scripted.colors.push_back(QColor(255, 2, 2));
    scripted.inputs.push_back("rótulo");

    Messages().ShowMessage("Nao posso adicionar tema");
    EXPECT_EQ(Messages().MessageBox("Apagar?", "Quintara", mb::YesNo), id::Yes);
    EXPECT_EQ(Dialogs().OpenFileName("Abrir", "Shapefiles (*.shp)", ""), "C:\\dados\\mapa.shp");
    EXPECT_EQ(Dialogs().ChooseColor(Qt::white), QColor(255, 2, 2));
    EXPECT_EQ(Dialogs().InputBox("Rótulo", "Texto", ""), "rótulo");

    // Empty queues answer as a cancelled dialog.
    EXPECT_EQ(Dialogs().OpenFileName("Abrir", "", ""), std::nullopt);
    EXPECT_EQ(Dialogs().SaveFileName("Salvar", "", ""), std::nullopt);
    EXPECT_EQ(Dialogs().ChooseColor(Qt::white), std::nullopt);
    EXPECT_EQ(Dialogs().InputBox("c", "p", "d"), std::nullopt);
    QPrinter printer;
    EXPECT_FALSE(Dialogs().PrintSetup(printer));
    EXPECT_EQ(Messages().MessageBox("?", "", mb::YesNo), id::No);
    EXPECT_EQ(Messages().MessageBox("?", "", mb::OkCancel), id::Cancel);
    EXPECT_EQ(Messages().MessageBox("!", "", mb::Ok), id::Ok);

    const std::vector<QString> expected = {"Nao posso adicionar tema", "Apagar?", "?", "?", "!"};
    EXPECT_EQ(scripted.messages, expected);
    EXPECT_EQ(scripted.requests.front(), "OpenFileName: Abrir");
}

TEST(ScriptedDialogs, ScopeRestoresThePreviousServices) {
    platform::MessageService* before = &Messages();
    {
        platform::ScopedScriptedDialogs outer;
        {
            platform::ScopedScriptedDialogs inner;
            Messages().ShowMessage("inner");
            EXPECT_EQ(inner.messages.size(), 1u);
        }
        Messages().ShowMessage("outer");
        EXPECT_EQ(outer.messages, std::vector<QString>{"outer"});
    }
    EXPECT_EQ(&Messages(), before);
}

TEST(QtDialogs, MessageBoxReturnsThePressedButton) {
    platform::QtMessageService service;
    QString shownText;
    WhenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(service.MessageBox("Deseja salvar?", "Quintara", mb::YesNo | mb::IconQuestion),
              id::No);
    EXPECT_EQ(shownText, "Deseja salvar?");
}

TEST(QtDialogs, InputBoxGivesTheTypedTextOrNothing) {
    platform::QtDialogService service;
    WhenModalShown([](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->textValue(), "padrão");
        input->setTextValue("novo");
        input->accept();
    });
    EXPECT_EQ(service.InputBox("Título", "Nome:", "padrão"), "novo");
    WhenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(service.InputBox("Título", "Nome:", "padrão"), std::nullopt);
}

// The file dialog answers with a native path; the service gives it in Windows form.
TEST(QtDialogs, FileDialogResultComesInWindowsForm) {
    support::TestHome home;
    QTemporaryDir elsewhere;
    const QString underC = home.CreateFile("dados/Mapa.shp", "x");
    const QString outside = elsewhere.path() + "/fora.shp";
    QFile(outside).open(QIODevice::WriteOnly);

    platform::QtDialogService service;
    const auto choose = [&](const QString& native) {
        WhenModalShown([native](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(native);
            static_cast<QDialog*>(dialog)->accept();
        });
        return service.OpenFileName("Abrir tema", "Shapefiles (*.shp *.SHP)", "C:\\dados\\");
    };
    EXPECT_EQ(choose(underC), "C:\\dados\\Mapa.shp");
    QString expected = "Z:" + outside;
    expected.replace('/', '\\');
    EXPECT_EQ(choose(outside), expected);

    WhenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(service.OpenFileName("Abrir", "", ""), std::nullopt);
}

TEST(QtDialogs, SaveDialogAddsTheDefaultSuffix) {
    support::TestHome home;
    QDir().mkpath(home.DriveC() + "/projetos");
    platform::QtDialogService service;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(home.DriveC() + "/projetos/novo");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(service.SaveFileName("Salvar projeto", "Projetos (*.jjj)", "C:\\projetos", "jjj"),
              "C:\\projetos\\novo.jjj");
}

}  // namespace

// Boxes are as wide as their titles need, so the title bar shows them whole.
TEST(QtDialogs, MessageAndInputBoxesAreWideEnoughForTheirTitles) {
    platform::QtMessageService messages;
    int boxWidth = 0;
    WhenModalShown([&](QWidget* modal) {
        boxWidth = modal->width();
        qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    messages.MessageBox("Erro na impressao", "Quintara - impressão de relatório", mb::Ok);
    EXPECT_GE(boxWidth, platform::WidthForTitle("Quintara - impressão de relatório"));

    platform::QtDialogService dialogs;
    int inputWidth = 0;
    WhenModalShown([&](QWidget* modal) {
        inputWidth = modal->width();
        qobject_cast<QDialog*>(modal)->reject();
    });
    dialogs.InputBox("Texto explicativo", "Entre c/o texto ", "");
    EXPECT_GE(inputWidth, platform::WidthForTitle("Texto explicativo"));
}

// A dialog without a folder of its own starts in drive C's folder, later in the folder of the
// last file chosen; never in the folder the program was started from.
TEST(QtDialogs, FileDialogsStartInDriveCThenInTheLastFolderUsed) {
    support::TestHome home;
    const QString chosen = home.CreateFile("dados/mapa.shp", "x");
    platform::QtDialogService service;
    const auto startFolder = [&](const QString& initial, const QString& select) {
        QString folder;
        WhenModalShown([&folder, select](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            folder = dialog->directory().absolutePath();
            if (select.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(select);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        service.OpenFileName("Abrir", "", initial);
        return folder;
    };
    EXPECT_EQ(startFolder("", chosen), QDir(home.DriveC()).absolutePath());
    EXPECT_EQ(startFolder("*.jjj", ""), QFileInfo(chosen).absolutePath());
    EXPECT_EQ(startFolder("", ""), QFileInfo(chosen).absolutePath());
}

TEST(QtTranslations, QtsOwnDialogTextsInPortuguese) {
    ASSERT_TRUE(platform::LoadPortugueseQtTexts(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), "Save As");
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
