/*
 * Tests the converter's main window and its usage window through Qt: captions, window flags,
 * widget names and colours, the conversion button's dialog flow, where the windows are placed, and
 * the exit button. The conversion tests share a fixture that writes a small semicolon table into a
 * temporary folder and fills the five edits. A ScopedScriptedDialogs object answers the file
 * dialogs from queued Windows-form paths and records requests, proposed paths and messages for the
 * checks. Tests that change the current folder or the global Form1/Form2 pointers set them back at
 * their end, so later tests start from the same state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "converter_main_window.h"
#include "file_helpers.h"
#include "platform/file_dialog.h"
#include "platform/paths.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_title.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "support/when_modal_shown.h"
#include "usage_window.h"

namespace {

using namespace converter_test;

TEST(ConverterMainWindow, CaptionWithoutBorderIcons) {
    // The form is never shown: its caption and flags are read as constructed, and the title bar
    // keeps only its text, with no system menu or minimise, maximise or close button.
    TForm1 form;
    EXPECT_EQ(form.windowTitle(), "Conversor -arquivo gride tif - txt para arquivo txt   * gride");
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
}

// The whole caption shows in the title bar, the window cannot be resized (so not maximised) and
// closing it from the window manager leaves it open.
TEST(ConverterMainWindow, FixedSizeWideEnoughForTheCaptionAndNoClose) {
    TForm1 form;
    form.show();
    // WidthForTitle measures the title in the bold application font and adds 150 for the bar's
    // icon and buttons, so this holds for whatever font the test machine uses.
    EXPECT_GE(form.width(), platform::WidthForTitle(form.windowTitle()));
    // Equal minimum and maximum sizes are what keep the window from being resized or maximised.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // close() returns false when the close is refused.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    // The picture goes to the artifacts folder to be looked at; nothing checks it.
    form.grab().save(support::ArtifactsFolder() + "/converter_main_window.png");
}

TEST(ConverterMainWindow, ComponentsCarryTheirNamesAndCaptions) {
    TForm1 form;
    const std::pair<const char*, QString> captions[] = {
        {"Label9", " Entre com as informações da  imagem TIF"},
        {"Label5", "Casas decimais dos valores devem ser separados por pontos"},
        {"Label1", "No de Linhas"},
        {"Label2", "No de Colunas"},
        {"Label4", "Vértice inferior esquerdo - extent - valores decimais"},
        {"Label6", "Latitude"},
        {"Label7", "Longitude"},
        {"Label8", "Tamanho da celula - imagem"},
        {"SpeedButton1", "Abre arquivo/converte"},
        {"SpeedButton3", "Sair"},
        {"SpeedButton2", "Utilização"},
    };
    // Each widget is found by its object name and read through the generic "text" property, so
    // labels and buttons are checked the same way whatever their class; a missing widget ends the
    // test at once.
    for (const auto& [name, caption] : captions) {
        const QWidget* widget = form.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name;
        const QString text = widget->property("text").toString();
        EXPECT_EQ(text, caption) << name;
    }
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"}) {
        const auto* edit = form.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(edit->text().isEmpty()) << name;
    }
}

TEST(ConverterMainWindow, CornerLabelsRedAndCellSizeBlue) {
    TForm1 form;
    // The colour is read from each label's palette as its WindowText role.
    EXPECT_EQ(form.Label6->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(form.Label7->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(form.Label8->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// Members are built in declaration order, so the temporary folder and the scripted dialogs exist
// before the form and outlive it.
class ConverterConversion : public ::testing::Test {
  protected:
    void SetUp() override {
        // The table has a header and four data lines, each with CR LF and a decimal comma.
        WriteBytes(Path("pontos.txt"), "FID;GRID_CODE\r\n 1;1,5\r\n 2;2,5\r\n 3;3,5\r\n 4;4,5\r\n");
        // The edits are written one per line, in this order, into the .conf file; Edit2 is the
        // column count, so with 3 the four values fill row 0 and the fourth starts row 1.
        form_.Edit1->setText("2");
        form_.Edit2->setText("3");
        form_.Edit3->setText("-9.5");
        form_.Edit4->setText("-40.25");
        form_.Edit5->setText("0.5");
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    // The dialogs answer in Windows form.
    QString WindowsPath(const QString& name) const { return platform::ToWindowsPath(Path(name)); }

    QTemporaryDir dir_;
    platform::ScopedScriptedDialogs dialogs_;
    TForm1 form_;
};

TEST_F(ConverterConversion, ConvertsTheChosenTableIntoTheChosenFiles) {
    dialogs_.openFileNames.push_back(WindowsPath("pontos.txt"));
    dialogs_.saveFileNames.push_back(WindowsPath("mapa.txt"));
    form_.show();
    support::Click(form_.SpeedButton1);
    EXPECT_TRUE(dialogs_.messages.empty());
    // Each cell is row,column,value with the comma turned into a point, and the .conf file takes
    // the output's name with its extension replaced.
    EXPECT_EQ(ReadBytes(Path("mapa.txt")), "0,0,1.5\r\n0,1,2.5\r\n0,2,3.5\r\n1,0,4.5\r\n");
    EXPECT_EQ(ReadBytes(Path("mapa.conf")), "2\r\n3\r\n-9.5\r\n-40.25\r\n0.5\r\n");
    EXPECT_EQ(form_.Edit2->text(), "3");  // the edits keep their texts for the next table
}

TEST_F(ConverterConversion, CancelledOpenDialogAsksNothingMore) {
    form_.SpeedButton1Click();
    // With no queued open name the open dialog is cancelled, and the single request shows that no
    // save dialog followed.
    EXPECT_EQ(dialogs_.requests.size(), 1u);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(EntriesOf(dir_.path()), QStringList({"pontos.txt"}));
}

TEST_F(ConverterConversion, CancelledSaveDialogWritesNothing) {
    dialogs_.openFileNames.push_back(WindowsPath("pontos.txt"));
    form_.SpeedButton1Click();
    // Two requests: the open dialog answered, then the save dialog cancelled for lack of a queued
    // name.
    EXPECT_EQ(dialogs_.requests.size(), 2u);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(EntriesOf(dir_.path()), QStringList({"pontos.txt"}));
}

TEST_F(ConverterConversion, UnusableColumnCountIsRefusedBeforeAnyFileIsWritten) {
    // Empty, zero, negative, non-numeric and fractional texts must each be refused with one
    // message about columns.
    for (const QString columns : {"", "0", "-2", "tres", "2.5"}) {
        // Each case scripts its own dialogs, so its messages are counted from zero.
        platform::ScopedScriptedDialogs dialogs;
        dialogs.openFileNames.push_back(WindowsPath("pontos.txt"));
        dialogs.saveFileNames.push_back(WindowsPath("mapa.txt"));
        form_.Edit2->setText(columns);
        form_.SpeedButton1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u) << columns.toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains("colunas")) << dialogs.messages[0].toStdString();
        // The save name still queued shows that the save dialog never took it.
        EXPECT_EQ(dialogs.saveFileNames.size(), 1u) << "no save dialog after the refusal";
        EXPECT_EQ(EntriesOf(dir_.path()), QStringList({"pontos.txt"}));
    }
}

TEST_F(ConverterConversion, MissingTableShowsFileNotFound) {
    dialogs_.openFileNames.push_back(WindowsPath("nada.txt"));
    dialogs_.saveFileNames.push_back(WindowsPath("mapa.txt"));
    form_.SpeedButton1Click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].startsWith("File not found"))
        << dialogs_.messages[0].toStdString();
    // Neither an output nor a .conf file appears beside the table.
    EXPECT_EQ(EntriesOf(dir_.path()), QStringList({"pontos.txt"}));
}

// A drive letter without a folder in the drive table: refused by name, and no file is made,
// neither under that name in the current folder nor anywhere else.
TEST_F(ConverterConversion, PathOnAnUnmappedDriveIsRefusedAndWritesNothing) {
    // The current folder moves to an empty temporary one, so a file created under the raw
    // "Q:\x\o.txt" taken as a relative name would show up there.
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    struct Case {
        const char* name;
        QString table;
        QString cells;
    };
    // One case names the unmapped drive for the output, the other for the table.
    for (const Case& c : {Case{"output", WindowsPath("pontos.txt"), "Q:\\x\\o.txt"},
                          Case{"table", "Q:\\x\\pontos.txt", WindowsPath("mapa.txt")}}) {
        SCOPED_TRACE(c.name);
        platform::ScopedScriptedDialogs dialogs;
        dialogs.openFileNames.push_back(c.table);
        dialogs.saveFileNames.push_back(c.cells);
        form_.SpeedButton1Click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].contains("unidade Q:"))
            << dialogs.messages[0].toStdString();
        EXPECT_EQ(EntriesOf(current.path()), QStringList());
        EXPECT_EQ(EntriesOf(dir_.path()), QStringList({"pontos.txt"}));
    }
    QDir::setCurrent(previous);
}

// The table dialog first proposes "*.txt", then the table chosen last; the cell file dialog
// first proposes nothing, then the cell file chosen last.
TEST_F(ConverterConversion, DialogsProposeStarTxtThenTheFilesChosenLast) {
    dialogs_.openFileNames = {WindowsPath("pontos.txt"), WindowsPath("pontos.txt")};
    dialogs_.saveFileNames = {WindowsPath("mapa.txt"), WindowsPath("mapa.txt")};
    form_.SpeedButton1Click();
    form_.SpeedButton1Click();
    // Two clicks give four dialogs in request order: open, save, open, save.
    const std::vector<QString> expected = {"*.txt", "", WindowsPath("pontos.txt"),
                                           WindowsPath("mapa.txt")};
    EXPECT_EQ(dialogs_.initialPaths, expected);
}

// The table dialog as the user first sees it: in drive C's folder (not the folder the program
// was started in), "*.txt" in its name box and only the text files in its list.
TEST(ConverterMainWindow, TableDialogShowsStarTxtInItsNameBox) {
    // Three files go into drive C's folder of the test home; only the .txt one may be listed.
    support::TestHome home;
    for (const char* name : {"pontos.txt", "mapa.tif", "leia.doc"}) {
        home.CreateFile(name, "x");
    }
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    // The program starts in an empty folder, so a dialog opening there instead of drive C's folder
    // fails the folder check.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    TForm1 form;
    form.show();
    QString nameBox;
    QString folder;
    QStringList listed;
    QSize size;
    // The callback runs while the dialog is modal, gathers everything the checks need and then
    // rejects the dialog, which lets Click return.
    support::WhenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        const auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        // The folder is read in the background; wait (a while at most) until it is listed.
        QElapsedTimer waited;
        waited.start();
        // Polls in 50 ms slices until rows appear or five seconds pass; a list still empty after
        // that fails only the contains check.
        while (list->model()->rowCount(list->rootIndex()) == 0 && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
            listed.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
        }
        nameBox = platform::NameBox(*dialog)->text();
        // Both sides are made canonical so that a folder reached through a symbolic link compares
        // equal.
        folder = QFileInfo(dialog->directory().absolutePath()).canonicalFilePath();
        size = dialog->size();
        dialog->grab().save(support::ArtifactsFolder() + "/converter_open_dialog.png");
        dialog->reject();
    });
    support::Click(form.SpeedButton1);
    QDir::setCurrent(previous);
    EXPECT_EQ(nameBox, "*.txt");
    EXPECT_EQ(folder, QFileInfo(home.DriveC()).canonicalFilePath());
    EXPECT_TRUE(listed.contains("pontos.txt")) << listed.join(", ").toStdString();
    EXPECT_FALSE(listed.contains("mapa.tif"));
    EXPECT_FALSE(listed.contains("leia.doc"));
    // The dialog must fit on a 1024 by 768 screen.
    EXPECT_LE(size.width(), 1024);
    EXPECT_LE(size.height(), 768);
}

TEST(ConverterMainWindow, UsageButtonShowsTheUsageWindowAgainAfterItWasClosed) {
    TForm1 form;
    TForm2 usage;
    // The usage button reaches the window through the global Form2, which points at the local
    // window until the end of the test.
    Form2 = &usage;
    form.show();
    support::Click(form.SpeedButton2);
    EXPECT_TRUE(usage.isVisible());
    usage.close();
    EXPECT_FALSE(usage.isVisible());
    support::Click(form.SpeedButton2);
    EXPECT_TRUE(usage.isVisible());
    Form2 = nullptr;
}

// The converter's window opens in the middle of the screen, its usage window centred over it;
// the usage window shown again stays where the user moved it.
TEST(ConverterMainWindow, OpensInTheMiddleOfTheScreenWithTheUsageWindowOverIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm1 form;
    Form1 = &form;
    TForm2 usage;
    Form2 = &usage;
    form.show();
    const QRect main = form.frameGeometry();
    EXPECT_TRUE(screen.contains(main));
    // A frame centre within 16 pixels of the screen centre is accepted.
    EXPECT_LE((main.center() - screen.center()).manhattanLength(), 16);

    support::Click(form.SpeedButton2);
    const QRect frame = usage.frameGeometry();
    EXPECT_TRUE(screen.contains(frame));
    // The tolerance is larger vertically, where the title bar's height sits in the frame.
    EXPECT_LE(std::abs(frame.center().x() - main.center().x()), 8);
    EXPECT_LE(std::abs(frame.center().y() - main.center().y()), 16);

    // The window is moved by a known offset; showing it again must keep that position.
    const QPoint moved = usage.pos() + QPoint(25, 40);
    usage.move(moved);
    usage.close();
    support::Click(form.SpeedButton2);
    EXPECT_EQ(usage.pos(), moved);
    Form2 = nullptr;
    Form1 = nullptr;
}

TEST(ConverterMainWindow, SairEndsTheProgram) {
    TForm1 form;
    form.show();
    // The click is queued so that it runs inside the event loop that exec() starts.
    QTimer::singleShot(0, &form, [&form] { support::Click(form.SpeedButton3); });
    // Should "Sair" not end the loop, this ends it with another code and the test fails.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
    // Sair ends the loop with code 0; the timeout's 99 shows that it did not.
    EXPECT_EQ(QApplication::exec(), 0);
}

TEST(UsageWindow, CaptionAndTheTwentyEightLinesOfTheMemo) {
    TForm2 form;
    EXPECT_EQ(form.windowTitle(), "Programa Conversor ");
    EXPECT_FALSE(form.isVisible());
    // Splitting on newline gives 28 pieces, two of them the empty last lines.
    const QStringList lines = form.Memo1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 28);
    EXPECT_EQ(lines, UsageTextLines());
    EXPECT_EQ(lines[0], QString(30, u' ') + "UTILIZAÇÃO DO PROGRAMA CONVERSOR");
    EXPECT_EQ(lines[9], QString(47, u' ') + "PROCEDIMENTO");
    EXPECT_EQ(lines[5],
              "Arquivos tif associados a este arquivo e com o  mesmo nome, obtido   pelo   ");
    EXPECT_EQ(lines[18], " ");
    EXPECT_EQ(lines[25], " serão usadas no mesmo programa (cabeçario). ");
    for (const int empty : {1, 8, 21, 26, 27}) {
        // The number printed is the line's one-based position.
        EXPECT_TRUE(lines[empty].isEmpty()) << empty + 1;
    }
}

}  // namespace
