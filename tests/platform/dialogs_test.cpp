/*
 * Checks the message and dialog services in two forms: scripted ones that answer from queues and
 * record what was asked, and Qt ones that show real boxes and dialogs. The Qt tests hand
 * WhenModalShown a callback that receives the modal widget, reads it and closes it, so the
 * blocking service call returns with its answer. File paths cross in Windows form: a TestHome
 * gives the folder for drive C, and paths outside it come back under Z:. Other tests cover where a
 * file dialog starts and what its name box holds, how wide and tall boxes get, and loading Qt's
 * own Portuguese texts.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/file_dialog.h"
#include "platform/qt_dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_title.h"
#include "support/qt_printers.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "support/when_modal_shown.h"

namespace {

using platform::Dialogs;
using platform::Messages;
namespace id = platform::id;
namespace mb = platform::mb;

using support::WhenModalShown;

// Each queue answers one call, in order. The queued path, answer, color and text come back exactly
// as pushed.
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
    // With no queued answer, MessageBox gives the negative button of its kind: No for YesNo,
    // Cancel for OkCancel, and Ok when Ok is the only button.
    EXPECT_EQ(Messages().MessageBox("?", "", mb::YesNo), id::No);
    EXPECT_EQ(Messages().MessageBox("?", "", mb::OkCancel), id::Cancel);
    EXPECT_EQ(Messages().MessageBox("!", "", mb::Ok), id::Ok);

    // ShowMessage and MessageBox texts are both recorded, in call order, including the ones
    // answered from an empty queue. requests starts with the method and its title.
    const std::vector<QString> expected = {"Nao posso adicionar tema", "Apagar?", "?", "?", "!"};
    EXPECT_EQ(scripted.messages, expected);
    EXPECT_EQ(scripted.requests.front(), "OpenFileName: Abrir");
}

// Scopes nest like a stack. While inner lives, only inner records. outer sees only what was said
// after inner ended. Leaving outer brings back the very service object that was current before.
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
    // The callback presses No itself; the service must turn Qt's No button into id::No.
    WhenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        support::Click(box->button(QMessageBox::No));
    });
    EXPECT_EQ(service.MessageBox("Deseja salvar?", "Quintara", mb::YesNo | mb::IconQuestion),
              id::No);
    EXPECT_EQ(shownText, "Deseja salvar?");
}

// The first dialog starts with the default text and is accepted with new text. The second is
// rejected, which gives nullopt rather than the default.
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
    // TestHome maps drive C to a folder, so a file under it comes back as C:\dados\Mapa.shp with
    // the name's case kept.
    support::TestHome home;
    QTemporaryDir elsewhere;
    const QString underC = home.CreateFile("dados/Mapa.shp", "x");
    const QString outside = elsewhere.path() + "/fora.shp";
    // The file is created empty so the open dialog has an existing file to select.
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
    // A file outside drive C's folder has no C: form. It comes back as Z: plus its absolute path
    // with slashes turned to backslashes, so /tmp/ab/fora.shp gives Z:\tmp\ab\fora.shp.
    QString expected = "Z:" + outside;
    expected.replace('/', '\\');
    EXPECT_EQ(choose(outside), expected);

    WhenModalShown([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(service.OpenFileName("Abrir", "", ""), std::nullopt);
}

// The chosen name novo has no suffix, so the default suffix jjj is added, giving
// C:\projetos\novo.jjj.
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
    // The width is read in the callback, while the box is still shown.
    platform::QtMessageService messages;
    int boxWidth = 0;
    WhenModalShown([&](QWidget* modal) {
        boxWidth = modal->width();
        support::Click(qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok));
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

// A message of more lines than the screen holds is cut at the last line that fits, so the box and
// its OK button stay on the screen; a message that fits is shown whole.
TEST(QtDialogs, MessageBoxesAreNeverTallerThanTheScreen) {
    // 200 short lines and 60 wrapping lines overflow a screen's height. One 20,000-character
    // paragraph (2,500 times "palavra ") wraps into many lines. Three short lines fit.
    QString manyShortLines;
    QString manyLongLines;
    for (int i = 0; i < 200; ++i) {
        manyShortLines += QStringLiteral("linha %1\n").arg(i);
    }
    for (int i = 0; i < 60; ++i) {
        manyLongLines += QStringLiteral("parágrafo %1: ").arg(i) +
                         QStringLiteral("texto longo do servidor ").repeated(8) + u'\n';
    }
    const struct {
        const char* name;
        QString text;
        bool cut;
    } cases[] = {
        {"three lines", "um\ndois\ntrês", false},
        {"200 short lines", manyShortLines.trimmed(), true},
        {"60 lines that wrap", manyLongLines.trimmed(), true},
        {"one paragraph of 20,000 characters", QStringLiteral("palavra ").repeated(2500), true},
    };
    platform::QtMessageService messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString shown;
        QRect frame;
        QRect button;
        QRect free;
        WhenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            shown = box->text();
            frame = box->frameGeometry();
            QWidget* ok = box->button(QMessageBox::Ok);
            button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            free = box->screen()->availableGeometry();
            // Return closes the box through its default button, so ShowMessage returns.
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        messages.ShowMessage(c.text);
        // The frame must fit the screen's free height and the OK button must lie wholly on it, for
        // cut and whole messages alike.
        EXPECT_LE(frame.height(), free.height());
        EXPECT_TRUE(free.contains(button)) << button.y() << " of " << free.height();
        if (c.cut) {
            EXPECT_TRUE(shown.endsWith("...")) << shown.right(40).toStdString();
            // A cut text is a prefix of the message with "..." added: chopping the three dots and
            // trimming must leave the start of the original.
            EXPECT_TRUE(c.text.startsWith(shown.chopped(3).trimmed()));
        } else {
            EXPECT_EQ(shown, c.text);
        }
    }
}

// Changes the current folder for one test and puts the previous one back.
class ScopedCurrentFolder final {
  public:
    // Remembers the current folder before changing it. A failed change is reported, and the
    // destructor still restores previous_.
    explicit ScopedCurrentFolder(const QString& folder) : previous_(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(folder));
    }
    ~ScopedCurrentFolder() { QDir::setCurrent(previous_); }
    // Copying is disabled so that only one object restores the folder.
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  private:
    QString previous_;
};

// canonicalFilePath resolves symbolic links and relative parts, so two spellings of one folder
// compare equal. It gives an empty text for a path that does not exist.
QString Canonical(const QString& folder) {
    return QFileInfo(folder).canonicalFilePath();
}

// A dialog opens in the folder of the path it is given, else in the folder of the last file
// chosen, else in drive C's folder, never in the current folder; its name box holds the name or
// pattern of that path.
TEST(FileDialogStart, FolderAndNameBoxFromTheProposedPath) {
    // Drive C's folder holds dados/mapa.txt. last and current are separate temporary folders, and
    // current's grades subfolder serves only the relative-path case.
    support::TestHome home;
    home.CreateFile("dados/mapa.txt", "x");
    QTemporaryDir last;
    QTemporaryDir current;
    QDir(current.path()).mkdir("grades");
    const ScopedCurrentFolder inCurrent(current.path());
    const QString dados = home.DriveC() + "/dados";
    struct Case {
        const char* name;
        QString initial;
        QString lastFolder;
        QString folder;
        QString nameBox;
    };
    // Fallbacks in order: a C: path's own folder when it exists, matched without regard to case
    // (c:\DADOS gives dados); else lastFolder if it still exists; else drive C's folder. A missing
    // folder keeps the name, as mapa.txt in last's folder. An unmapped Q: falls back to drive C. A
    // relative path resolves against the current folder, the only case that uses it.
    const Case cases[] = {
        {"nothing, first use", "", "", home.DriveC(), ""},
        {"pattern, first use", "*.txt", "", home.DriveC(), "*.txt"},
        {"pattern after a choice", "*.txt", last.path(), last.path(), "*.txt"},
        {"last folder removed since", "*.txt", last.path() + "/sumiu", home.DriveC(), "*.txt"},
        {"file in its folder", "C:\\dados\\mapa.txt", last.path(), dados, "mapa.txt"},
        {"folder in another case", "c:\\DADOS\\novo.txt", last.path(), dados, "novo.txt"},
        {"pattern in a folder", "C:\\dados\\*.txt", last.path(), dados, "*.txt"},
        {"a folder", "C:\\dados", last.path(), dados, ""},
        {"a folder with its backslash", "C:\\dados\\", last.path(), dados, ""},
        {"drive root", "C:\\", last.path(), home.DriveC(), ""},
        {"missing folder", "C:\\sumiu\\mapa.txt", last.path(), last.path(), "mapa.txt"},
        {"unmapped drive", "Q:\\x\\mapa.txt", "", home.DriveC(), "mapa.txt"},
        {"relative folder", "grades\\mapa.txt", last.path(), current.path() + "/grades",
         "mapa.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::FileDialogStart start =
            platform::StartOfFileDialog(c.initial, c.lastFolder);
        EXPECT_EQ(Canonical(start.folder), Canonical(c.folder));
        EXPECT_EQ(start.name, c.nameBox);
    }
}

// The dialog as the service shows it: its folder, the proposed name or pattern in its name box,
// and its list filtered by the caller's filter.
TEST(QtDialogs, FileDialogsShowTheProposedNameOverTheFilteredList) {
    support::TestHome home;
    home.CreateFile("dados/mapa.txt", "x");
    QTemporaryDir current;
    const ScopedCurrentFolder inCurrent(current.path());
    platform::QtDialogService service;
    struct Case {
        const char* name;
        QFileDialog::AcceptMode mode;
        QString initial;
        QString folder;
        QString nameBox;
    };
    const Case cases[] = {
        {"open with a pattern", QFileDialog::AcceptOpen, "*.txt", home.DriveC(), "*.txt"},
        {"open a known file", QFileDialog::AcceptOpen, "C:\\dados\\mapa.txt",
         home.DriveC() + "/dados", "mapa.txt"},
        {"save with a pattern", QFileDialog::AcceptSave, "*.txt", home.DriveC(), "*.txt"},
        {"save without a name", QFileDialog::AcceptSave, "", home.DriveC(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is built without being shown, so its name box, folder, filters and modes are
        // read directly. Open mode asks for an existing file; save mode accepts any name.
        const auto dialog = service.MakeFileDialog("Abrir", "*.txt", c.initial, c.mode);
        const QLineEdit* box = platform::NameBox(*dialog);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.nameBox);
        EXPECT_EQ(Canonical(dialog->directory().absolutePath()), Canonical(c.folder));
        EXPECT_EQ(dialog->nameFilters(), QStringList{"*.txt"});
        EXPECT_EQ(dialog->acceptMode(), c.mode);
        EXPECT_EQ(dialog->fileMode(), c.mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                                        : QFileDialog::AnyFile);
    }
}

// Confirming a pattern (the "*.txt" a save dialog starts with, or one typed) shows only the
// files that match it and leaves the dialog open: no file is ever named "*.txt".
TEST(QtDialogs, ConfirmedPatternFiltersTheListInsteadOfNamingAFile) {
    // Only saida/antigo.txt exists. The dialog starts in C:\saida with "*.txt" in its name box.
    support::TestHome home;
    home.CreateFile("saida/antigo.txt", "x");
    platform::QtDialogService service;
    QString shownName;
    // Starts true so the expectation fails unless the callback reached the check after the second
    // accept.
    bool acceptedPattern = true;
    QStringList listFilters;
    WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QLineEdit* box = platform::NameBox(*dialog);
        ASSERT_NE(box, nullptr);
        shownName = box->text();
        // Accepting with the initial "*.txt" must not name a file; the dialog stays up for the
        // next steps.
        static_cast<QDialog*>(dialog)->accept();
        box->setText("*.asc; *.txt");
        static_cast<QDialog*>(dialog)->accept();
        acceptedPattern = !dialog->isVisible() || dialog->result() == QDialog::Accepted;
        // The typed "*.asc; *.txt" is split at the semicolon and trimmed into two list filters.
        listFilters = dialog->findChild<QFileSystemModel*>()->nameFilters();
        box->setText("grade.txt");
        // Only a real name ends the dialog, giving C:\saida\grade.txt.
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(service.SaveFileName("Salvar", "*.txt", "C:\\saida\\*.txt"), "C:\\saida\\grade.txt");
    EXPECT_EQ(shownName, "*.txt");
    EXPECT_FALSE(acceptedPattern);
    EXPECT_EQ(listFilters, QStringList({"*.asc", "*.txt"}));
}

// After a file is chosen, a dialog without a folder of its own starts in that file's folder.
TEST(QtDialogs, FileDialogsStartInDriveCThenInTheLastFolderUsed) {
    // Three calls in order share one service. The first, with no initial path, starts in drive C
    // and picks chosen. The second, with only a pattern, and the third, with nothing, both start
    // in chosen's folder. The current folder is changed so that a start there would show.
    support::TestHome home;
    const QString chosen = home.CreateFile("dados/mapa.shp", "x");
    QTemporaryDir current;
    const ScopedCurrentFolder inCurrent(current.path());
    platform::QtDialogService service;
    const auto startFolder = [&](const QString& initial, const QString& select) {
        QString folder;
        // An empty select cancels the dialog. The third call shows that this cancel leaves the
        // last folder used unchanged.
        WhenModalShown([&folder, select](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            folder = Canonical(dialog->directory().absolutePath());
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
    EXPECT_EQ(startFolder("", chosen), Canonical(home.DriveC()));
    EXPECT_EQ(startFolder("*.jjj", ""), Canonical(QFileInfo(chosen).absolutePath()));
    EXPECT_EQ(startFolder("", ""), Canonical(QFileInfo(chosen).absolutePath()));
}

// When loading fails, the message names the package that carries Qt's Portuguese translations.
TEST(QtTranslations, QtsOwnDialogTextsInPortuguese) {
    ASSERT_TRUE(platform::LoadPortugueseQtTexts(*QCoreApplication::instance()))
        << "qt6-translations-l10n is not installed";
    EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), "Save As");
    // Every translator is removed and deleted afterwards, so tests run later see Qt's texts
    // untranslated.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
