// What the user sees on the screen (legend_and_messages_xvfb.sh runs these on a 1024 x 768 X
// display with a window manager; elsewhere they run on the offscreen platform): the WMS legend
// window with MapServer's legend, and the messages of a project that names a missing picture, a
// missing shapefile and a .tif that is no picture. Pictures of the screen are saved among the
// artefacts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "platform/dialogs.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"
#include "platform/window_title.h"
#include "support/mapserver_wms.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

bool OnX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the screen shows `window`'s inside as the window paints it (on X, once the server has
// its picture); always true off X, where there is no screen to wait for.
bool ShownOnScreen(QWidget& window) {
    if (!OnX()) {
        return true;
    }
    const QImage own = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = window.geometry();
    const QImage shown = window.screen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    return own == shown;
}

// The whole screen on X; the window alone elsewhere.
void SaveScreen(QWidget& window, const QString& name) {
    const QPixmap picture = OnX() ? window.screen()->grabWindow(0) : window.grab();
    EXPECT_TRUE(picture.save(support::ArtifactsFolder() + "/" + name));
}

TEST(LegendWindowOnTheScreen, MapServerLegendSizedToItsPicture) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    ViewerWindows windows;
    TForm18 pages;
    windows.Form18 = &pages;
    TForm24 form(windows.ForWmsWindow());
    support::MapServerWms wms;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Edit6->setText(wms.WmsUrl());
    form.Edit7->setText("0*Setores, Olinda,setores");
    support::Click(form.SpeedButton11);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pages));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownOnScreen(pages); }, 60000));
    // The legend whole, in a window about its size (a window manager may keep a window a little
    // taller than a small legend), not a page-sized one.
    const QSize legend = pages.Image1->pixmap().size();
    ASSERT_FALSE(legend.isEmpty());
    EXPECT_GE(pages.height(), legend.height());
    EXPECT_LE(pages.height(), std::max(legend.height(), 120));
    EXPECT_LE(pages.width(), std::max(legend.width(), platform::WidthForTitle("Quintara")) + 40);
    EXPECT_TRUE(pages.screen()->availableGeometry().contains(pages.frameGeometry()));
    if (OnX()) {
        ASSERT_EQ(pages.screen()->geometry().size(), QSize(1024, 768));
    }
    SaveScreen(pages, "wms_legend_1024x768.png");
}

class ProjectMessagesOnTheScreen : public ViewerFixture {
  protected:
    void SetUp() override { MakeForm(); }
};

// The themes the project names that cannot be opened are told in one message, each with the
// reason after the file's name; the themes that open are loaded.
TEST_F(ProjectMessagesOnTheScreen, MissingPictureMissingShapefileAndANonPictureTif) {
    if (!QFile::exists(support::SamplePath("nc.shp"))) {
        GTEST_SKIP() << "sample data missing";
    }
    support::CopySamples(home_.DriveC() + "/amostra");
    home_.CreateFile("ruim/falsa.tif", "isto não é uma imagem\r\n");
    platform::WriteTextLines("C:\\ruim\\projeto.jjj", {"amostra\\nc.shp", "ruim\\sumida.tif",
                                                       "ruim\\sumido.shp", "ruim\\falsa.tif"});
    dialogs_.openFileNames.push_back("C:\\ruim\\projeto.jjj");
    // Real message boxes, answered with the Enter key once the screen shows them.
    platform::MessageService* scripted = platform::InstallMessageService(nullptr);
    const auto restore = qScopeGuard([scripted] { platform::InstallMessageService(scripted); });

    Form().setWindowState(Qt::WindowMaximized);
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));

    QStringList texts;
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool() ||
            !ShownOnScreen(*box)) {
            return;
        }
        box->setProperty("answered", true);
        texts << box->text();
        SaveScreen(*box, QStringLiteral("project_message_%1_1024x768.png").arg(texts.size()));
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    poll.start();
    Form().Projeto1Click();
    // The themes left out are told together, once the main window has been drawn again.
    QTRY_VERIFY_WITH_TIMEOUT(!texts.isEmpty(), 60000);
    QCoreApplication::processEvents();
    poll.stop();

    // Each refusal under its own heading, with its reason after the file's name.
    ASSERT_EQ(texts.size(), 1) << texts.join("|").toStdString();
    EXPECT_EQ(texts[0],
              QString::fromUtf8("3 temas não puderam ser adicionados:\n"
                                "Non puede adicionar tema:\n"
                                "Arquivo não encontrado: C:\\ruim\\sumida.tif\n"
                                "Nao posso  adicionar tema:\n"
                                "Não foi possível ler o shapefile C:\\ruim\\sumido.shp: o arquivo "
                                "não existe\n"
                                "Non puede adicionar tema:\n"
                                "Não foi possível ler a imagem C:\\ruim\\falsa.tif: o arquivo não "
                                "é uma imagem num formato conhecido"))
        << texts[0].toStdString();
    EXPECT_EQ(Form().CheckListBox1->count(), 1);
}

}  // namespace
}  // namespace viewer_tests
