// The help window and the about window: the keyword list and its filter, the page shown for a
// clicked keyword, the external browser, and pictures of both windows.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/settings.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/help_page_view.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/model/help_index.h"

namespace {

// Members are built in declaration order, so the test home exists before the form reads its
// settings. The form is destroyed first.
class HelpWindow : public ::testing::Test {
  protected:
    // The constructor body runs after form_ is built, so the page folder appears only after the
    // form exists. Each test puts its own pages there.
    HelpWindow() { QDir().mkpath(home_.DriveC() + "/ruzerorav"); }

    // Setting the filter text first fills ListBox2 with matching rows. The first row starting with
    // the keyword is then selected, and the click handler is called directly.
    void ClickKeyword(const QString& keyword) {
        form_.Edit1->setText(keyword);
        const auto items = form_.ListBox2->findItems(keyword, Qt::MatchStartsWith);
        ASSERT_FALSE(items.isEmpty()) << keyword.toStdString();
        form_.ListBox2->setCurrentItem(items.front());
        form_.ListBox2Click();
    }
    // A browser stand-in that writes its one argument beside itself; returns the log's path.
    QString RecordingBrowser() {
        const QString browser = scratch_.filePath("browser.sh");
        QFile script(browser);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        platform::SetSetting("Programs/Browser", browser);
        return browser + ".log";
    }
    QStringList Shown() const {
        QStringList rows;
        for (int i = 0; i < form_.ListBox2->count(); ++i) {
            rows << form_.ListBox2->item(i)->text();
        }
        return rows;
    }

    support::TestHome home_;
    QTemporaryDir scratch_;
    TForm7 form_;
};

// ListBox1 keeps every row but stays hidden, while ListBox2 shows the filtered rows. Clearing the
// box leaves the list empty, as an empty filter does, even though all 98 rows show at creation.
TEST_F(HelpWindow, AtCreationEveryKeywordIsListedAndTypingFiltersThem) {
    EXPECT_EQ(form_.windowTitle(), "Ajuda do Programa Quintara ");
    EXPECT_EQ(form_.ListBox1->count(), 98);
    EXPECT_FALSE(form_.ListBox1->isVisibleTo(&form_));
    EXPECT_EQ(form_.ListBox2->count(), 98);
    QTest::keyClicks(form_.Edit1, "ZOOM");
    EXPECT_EQ(Shown(), viewer::FilterHelpTopics(viewer::HelpIndexRows(), "zoom"));
    EXPECT_EQ(Shown().size(), 8);
    form_.Edit1->clear();
    EXPECT_TRUE(Shown().isEmpty());
}

// The page is on the pane as soon as the keyword is clicked, with nothing to wait for.
TEST_F(HelpWindow, ClickedKeywordShowsItsPageWhateverTheCaseOfItsName) {
    // The page is stored with an upper-case extension and is still found. HelpPageName and the URL
    // keep the file's own case.
    home_.CreateFile("ruzerorav/29.HTM",
                     "<html><head><meta charset=\"utf-8\"></head><body>troca de ambientes "
                     "<b>básica</b></body></html>");
    ClickKeyword("troca de ambientes - blend e mapas");
    EXPECT_EQ(form_.HelpPageName, "29.HTM");
    EXPECT_EQ(form_.WebBrowser1->Url(), QUrl::fromLocalFile(home_.DriveC() + "/ruzerorav/29.HTM"));
    EXPECT_EQ(form_.WebBrowser1->toPlainText(), "troca de ambientes básica");
}

TEST_F(HelpWindow, MissingPageIsSaidOnThePane) {
    // "distância" points to page 11, which has no file here, so the pane names the missing 11.htm
    // instead of staying blank.
    ClickKeyword("distância");
    EXPECT_TRUE(form_.WebBrowser1->toPlainText().startsWith("Página de ajuda não encontrada: "))
        << form_.WebBrowser1->toPlainText().toStdString();
    EXPECT_TRUE(form_.WebBrowser1->toPlainText().contains("11.htm"));
}

// A link to another help page opens it in the window; a web address goes to the web browser.
TEST_F(HelpWindow, LinksToPagesOpenHereAndWebAddressesOutside) {
    const QString log = RecordingBrowser();
    home_.CreateFile("ruzerorav/5.htm", "<html><body>imprimir</body></html>");
    home_.CreateFile("ruzerorav/4.htm", "<html><body>clipboard</body></html>");
    ClickKeyword("imprimir");
    // A relative link resolves against the folder of the page being shown.
    emit form_.WebBrowser1->anchorClicked(QUrl("4.htm"));
    EXPECT_EQ(form_.WebBrowser1->toPlainText(), "clipboard");
    EXPECT_EQ(form_.WebBrowser1->Url(), QUrl::fromLocalFile(home_.DriveC() + "/ruzerorav/4.htm"));
    emit form_.WebBrowser1->anchorClicked(QUrl("http://mapas.example.org/ajuda"));
    // The browser is a separate process, so the test waits up to 10 s for the log to appear, then
    // a little longer for its write to finish. The pane must still show the previous page.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log); }, 10000));
    QTest::qWait(300);
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("http://mapas.example.org/ajuda\n"));
    EXPECT_EQ(form_.WebBrowser1->toPlainText(), "clipboard");
}

TEST_F(HelpWindow, ExternalBrowserStartsOnceWithTheChosenPage) {
    const QString log = RecordingBrowser();
    home_.CreateFile("ruzerorav/9.htm", "<html><body>query</body></html>");
    // The log must then hold exactly one line, which proves this first press started nothing.
    form_.SpeedButton2Click();  // no keyword clicked yet: nothing starts
    ClickKeyword("realizar consultas");
    form_.SpeedButton2Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log); }, 10000));
    QTest::qWait(300);
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(),
              QUrl::fromLocalFile(home_.DriveC() + "/ruzerorav/9.htm").toString().toUtf8() + "\n");
}

// The 300 ms wait gives a wrongly started browser time to write its log.
TEST_F(HelpWindow, ExternalBrowserWithoutThePageFileDoesNothing) {
    const QString log = RecordingBrowser();
    ClickKeyword("distância");
    form_.SpeedButton2Click();
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(HelpWindow, VoltarCloses) {
    form_.show();
    support::Click(form_.SpeedButton1);
    EXPECT_FALSE(form_.isVisible());
}

// A real page from the help sources is used so the picture shows actual content. The second,
// smaller picture is taken after a wait so the layout can settle at the new size.
TEST_F(HelpWindow, ScreenshotWithAPageShown) {
    const QDir pages(support::FixturesFolder() + "/../../help");
    ASSERT_TRUE(QFile::copy(pages.filePath("9.htm"), home_.DriveC() + "/ruzerorav/9.htm"));
    form_.resize(1000, 700);
    form_.show();
    ClickKeyword("que contém");
    EXPECT_TRUE(form_.WebBrowser1->toPlainText().contains("consulta"));
    EXPECT_TRUE(form_.grab().save(support::ArtifactsFolder() + "/help_window.png"));
    form_.resize(800, 560);  // on a 1024 x 768 screen
    QTest::qWait(300);
    EXPECT_TRUE(form_.grab().save(support::ArtifactsFolder() + "/help_window_small.png"));
}

// The credits are checked by the start of Label1 and a name within Label2. The picture is saved
// before the window is closed.
TEST(AboutWindow, ShowsTheCreditsAndVoltarCloses) {
    TForm6 form;
    form.show();
    EXPECT_TRUE(form.Label1->text().startsWith("Quintara"));
    EXPECT_TRUE(form.Label2->text().contains("Ulvena"));
    EXPECT_TRUE(form.grab().save(support::ArtifactsFolder() + "/about_window.png"));
    support::Click(form.SpeedButton1);
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
