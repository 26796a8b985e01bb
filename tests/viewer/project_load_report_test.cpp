// A project whose themes cannot all be loaded is told in one message: the text of that message,
// and the real main window loading a project of 10,000 missing themes at start-up and through
// "Abrir projeto".

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <vector>

#include "mapcontrol/map.h"
#include "platform/dialogs.h"
#include "viewer/model/theme_items.h"
#include "viewer/model/theme_load_report.h"
#include "viewer_fixture.h"

namespace {

// ---- The message ---------------------------------------------------------------------------

ThemeRefusal MissingShapefile(int i) {
    // Pads the number to five digits with zeros, so theme 1 becomes t00001.shp. The message has
    // the refusal's heading on its first line and, on its second, the reason that names the path.
    const QString path = QStringLiteral("C:\\dados\\t%1.shp").arg(i, 5, 10, QLatin1Char('0'));
    return {path, "Nao posso  adicionar tema\nNão foi possível ler o shapefile " + path +
                      ": o arquivo não existe"};
}

TEST(ThemeLoadMessage, OneRefusalIsSaidAsItIsWhenItIsAlone) {
    const ThemeRefusal refusal = MissingShapefile(1);
    // A single refusal comes back as its own message, both lines unchanged. An empty report gives
    // an empty string and reports itself empty.
    EXPECT_EQ(ThemeLoadMessage({{refusal}}), refusal.message);
    EXPECT_EQ(ThemeLoadMessage({}), QString());
    EXPECT_TRUE(ThemeLoadReport{}.Empty());
}

TEST(ThemeLoadMessage, NamesTheFirstTwentyWithTheirReasonsAndCountsTheRest) {
    const QString refusal = "Nao posso  adicionar tema:";
    // Each case fills a report with refused themes numbered from 1 and sets the project's theme
    // count and how many were left out. head and last are what the message must start and end
    // with; an empty last means there is no closing count line.
    struct Case {
        const char* name;
        int refused;
        int projectThemes;
        int leftOut;
        QStringList head;  // the lines before the named themes
        QString last;      // the last line
    } cases[] = {
        {"two", 2, 0, 0, {"2 temas não puderam ser adicionados:", refusal}, {}},
        {"twenty", 20, 0, 0, {"20 temas não puderam ser adicionados:", refusal}, {}},
        {"twenty-one", 21, 0, 0, {"21 temas não puderam ser adicionados:", refusal}, "e mais 1"},
        {"a project beyond the list, every theme missing",
         2001,
         10000,
         7999,
         {"O projeto tem 10000 temas, mais que os 2001 que a lista comporta: os 7999 últimos não "
          "foram carregados.",
          "2001 temas não puderam ser adicionados:", refusal},
         "e mais 1981"},
        {"one beyond the list, one missing",
         1,
         2002,
         1,
         {"O projeto tem 2002 temas, mais que os 2001 que a lista comporta: o último não foi "
          "carregado.",
          "1 tema não pôde ser adicionado:", refusal},
         {}},
        {"beyond the list, nothing missing",
         0,
         3000,
         999,
         {"O projeto tem 3000 temas, mais que os 2001 que a lista comporta: os 999 últimos não "
          "foram carregados."},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThemeLoadReport report;
        for (int i = 1; i <= c.refused; ++i) {
            report.refused.push_back(MissingShapefile(i));
        }
        report.projectThemes = c.projectThemes;
        report.leftOut = c.leftOut;
        // Splitting on newline gives one entry per line of the message, so counts and positions
        // below are line numbers.
        const QStringList lines = ThemeLoadMessage(report).split('\n');
        // Only the first kRefusalsNamed refusals are named. For 2001 refused with the limit line,
        // that is 3 head lines, 20 named lines and "e mais 1981" (2001 − 20), 24 lines in all. For
        // 3000 themes and none refused only the limit line remains, with 3000 − 2001 = 999 left
        // out.
        const int named = std::min(c.refused, kRefusalsNamed);
        ASSERT_EQ(lines.size(), c.head.size() + named + (c.last.isEmpty() ? 0 : 1));
        EXPECT_EQ(lines.mid(0, c.head.size()), c.head);
        for (int i = 0; i < named; ++i) {
            // The reason, which names the file, under the refusal's own text.
            EXPECT_EQ(lines[c.head.size() + i], MissingShapefile(i + 1).message.section('\n', 1));
        }
        // Cases with 20 or fewer refusals end on the last named theme, so no count line is checked
        // for them.
        if (!c.last.isEmpty()) {
            EXPECT_EQ(lines.last(), c.last);
        }
    }
}

// Each refusal's own text heads the themes refused alike that follow one another; a reason that
// does not name its theme's file is given after the file.
TEST(ThemeLoadMessage, RefusalsOfEveryKindKeepTheirOwnText) {
    // Five refusals form four runs of the same heading. The two missing shapefiles share one
    // heading. d.shp has that same heading but is not next to them, so the heading is given again.
    const ThemeLoadReport report{{
        {"C:\\dados\\a.txt", kUnknownThemeKindMessage},
        MissingShapefile(1),
        MissingShapefile(2),
        {"C:\\dados\\c.tif", "Non puede adicionar tema\nimagem corrompida"},
        {"C:\\dados\\d.shp", "Nao posso  adicionar tema"},
    }};
    // The unknown-kind text heads its file alone. c.tif's reason does not name its file, so it
    // becomes "path: reason". d.shp's message has no second line, which leaves only the path.
    EXPECT_EQ(ThemeLoadMessage(report).split('\n'),
              QStringList({"5 temas não puderam ser adicionados:", kUnknownThemeKindMessage + ":",
                           "C:\\dados\\a.txt", "Nao posso  adicionar tema:",
                           MissingShapefile(1).message.section('\n', 1),
                           MissingShapefile(2).message.section('\n', 1),
                           "Non puede adicionar tema:", "C:\\dados\\c.tif: imagem corrompida",
                           "Nao posso  adicionar tema:", "C:\\dados\\d.shp"}));
}

// ---- The main window -----------------------------------------------------------------------

// Every message shown, with whether the main window had been painted when it came.
class MessagesAfterPaint final : public QObject, public platform::MessageService {
  public:
    // Keeps a reference to the caller's window pointer, not a copy, so a later assignment to that
    // pointer is seen by eventFilter. While the pointer is null, no paint is counted.
    explicit MessagesAfterPaint(QWidget* const& window) : window_(window) {
        // Takes over messages for its lifetime and keeps the previous service, which the
        // destructor puts back.
        previous_ = platform::InstallMessageService(this);
        // An application-wide filter sees the paint events of every widget, including the children
        // of the main window.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~MessagesAfterPaint() override {
        QCoreApplication::instance()->removeEventFilter(this);
        platform::InstallMessageService(previous_);
    }

    void ShowMessage(const QString& text) override {
        messages.push_back(text);
        // Records, for each message, whether any paint of the main window had come before it.
        paintedBefore.push_back(paints_ > 0);
    }
    int MessageBox(const QString& text, const QString&, int) override {
        ShowMessage(text);
        // Message boxes are recorded like plain messages and answered as if OK were pressed.
        return platform::id::Ok;
    }

    std::vector<QString> messages;
    std::vector<bool> paintedBefore;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && window_ != nullptr && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == window_) {
            ++paints_;
        }
        // Returning false lets every event go on to its target; the filter only watches.
        return false;
    }

  private:
    QWidget* const& window_;
    platform::MessageService* previous_ = nullptr;
    int paints_ = 0;
};

class ProjectOfMissingThemes : public viewer_tests::ViewerFixture {
  protected:
    static constexpr int kThemes = 10000;

    void SetUp() override {
        QByteArray lines;
        for (int i = 1; i <= kThemes; ++i) {
            // One line per theme, t00001.shp to t10000.shp under the relative folder faltam, with
            // CRLF endings. The expected message shows these paths resolved as C:\faltam\....
            lines += QStringLiteral("faltam\\t%1.shp\r\n").arg(i, 5, 10, QLatin1Char('0')).toUtf8();
        }
        home_.CreateFile("faltam.jjj", lines);
    }

    // The one message of this project: the limit, then the first 20 missing themes and the
    // count of the others.
    static void ExpectTheProjectsMessage(const QString& message) {
        const QStringList lines = message.split('\n');
        // Three head lines, the named refusals, and the count line "e mais 1981", which is 2001
        // refused minus the 20 named.
        ASSERT_EQ(lines.size(), 3 + kRefusalsNamed + 1) << message.toStdString();
        EXPECT_EQ(lines[0],
                  "O projeto tem 10000 temas, mais que os 2001 que a lista comporta: os 7999 "
                  "últimos não foram carregados.");
        EXPECT_EQ(lines[1], "2001 temas não puderam ser adicionados:");
        EXPECT_EQ(lines[2], "Nao posso  adicionar tema:");
        // lines[3] to lines[22] are the twenty named themes in order.
        EXPECT_TRUE(lines[3].contains("C:\\faltam\\t00001.shp")) << lines[3].toStdString();
        EXPECT_TRUE(lines[22].contains("C:\\faltam\\t00020.shp")) << lines[22].toStdString();
        EXPECT_EQ(lines.last(), "e mais 1981");
    }

    QWidget* window_ = nullptr;
    // said_ is built after window_, in declaration order, so the reference it keeps points at a
    // pointer that is already initialized. Tests assign window_ once the form exists.
    MessagesAfterPaint said_{window_};
};

TEST_F(ProjectOfMissingThemes, AtStartUpOneMessageComesOnceTheMainWindowWasDrawn) {
    home_.CreateFile("ruzerorav/config.dat", "C\r\nS\r\nfaltam.jjj\r\n");
    MakeForm();  // the start-up project loads while the window is made, before it shows
    // Assigned only after MakeForm, so paints of the window are counted from here on.
    window_ = form_.get();
    // Lets queued events run, so a message posted while the window was being made would already be
    // recorded.
    QCoreApplication::processEvents();
    EXPECT_TRUE(said_.messages.empty()) << "a message before the main window shows";
    EXPECT_EQ(Form().CheckListBox1->count(), 0);

    ShowAndSettle(QSize(1024, 740));
    // Waits up to 120 seconds for the first message once the window is shown.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !said_.messages.empty(); }, 120000));
    // Nothing more comes after it.
    WaitForMapsDrawn();
    // A further 200 ms after the maps are drawn, so that a late second message would be caught.
    QTest::qWait(200);
    ASSERT_EQ(said_.messages.size(), 1u);
    // The message came after the window had been painted at least once.
    EXPECT_TRUE(said_.paintedBefore[0]);
    ExpectTheProjectsMessage(said_.messages[0]);
}

TEST_F(ProjectOfMissingThemes, AbrirProjetoSaysOneMessageForThemAll) {
    // "Abrir projeto" wants its first theme: it is there, the 9,999 others are not.
    support::CopySample("nc", home_.DriveC() + "/faltam", "t00001");
    MakeForm();
    window_ = form_.get();
    ShowAndSettle(QSize(1024, 740));
    ASSERT_TRUE(said_.messages.empty());
    // The scripted open dialog answers the project menu with this file.
    dialogs_.openFileNames.push_back("C:\\faltam.jjj");
    Form().Projeto1Click();
    // The single message is already recorded when the click handler returns.
    ASSERT_EQ(said_.messages.size(), 1u);
    const QStringList lines = said_.messages[0].split('\n');
    // The list's limit first, then the refusals under their common heading.
    ASSERT_EQ(lines.size(), 3 + kRefusalsNamed + 1) << said_.messages[0].toStdString();
    EXPECT_TRUE(lines[0].contains("os 7999 últimos não foram carregados")) << lines[0].toStdString();
    // Only 2000 of the 2001 listed themes are refused, because t00001 is present. So the first
    // named theme is t00002 and the count line is 2000 − 20 = 1980.
    EXPECT_EQ(lines[1], "2000 temas não puderam ser adicionados:");
    EXPECT_EQ(lines[2], "Nao posso  adicionar tema:");
    EXPECT_TRUE(lines[3].contains("C:\\faltam\\t00002.shp")) << lines[3].toStdString();
    EXPECT_EQ(lines.last(), "e mais 1980");
    // The one theme found is listed and is on the map.
    EXPECT_EQ(Form().CheckListBox1->count(), 1);
    EXPECT_EQ(Form().Map1->Layers().Count(), 1);
}

}  // namespace
