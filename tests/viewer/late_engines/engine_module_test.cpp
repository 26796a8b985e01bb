// The web and media module beside the program, loaded the first time a page or a film is asked
// for. This suite links neither engine, as the program: before the first page nothing of them is
// in the process; afterwards pages and sounds work through the module; a module that is missing
// or is not ours is said in a message naming its file, and nothing breaks.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QOpenGLContext>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "module_checks.h"
#include "platform/scripted_dialogs.h"
#include "sound_files.h"
#include "support/test_home.h"
#include "theme_windows_fixture.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/engine_module.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/state/identify.h"

namespace {

// Waits until the player has played into its sound or to its end, and says whether it did so
// without an error. Read through the player's properties: this suite does not link its library.
bool PlaysWithoutError(viewer::MediaPlayer& player) {
    const QObject* engine = player.VideoOutput()->findChild<QObject*>("MediaPlayer1");
    if (engine == nullptr) {
        return false;
    }
    const QMetaObject& meta = *engine->metaObject();
    const QMetaEnum statuses = meta.enumerator(meta.indexOfEnumerator("MediaStatus"));
    const QMetaEnum errors = meta.enumerator(meta.indexOfEnumerator("Error"));
    const int endOfMedia = statuses.keyToValue("EndOfMedia");
    const int noError = errors.keyToValue("NoError");
    const auto error = [&] { return engine->property("error").toInt(); };
    return QTest::qWaitFor(
               [&] {
                   return error() != noError || engine->property("position").toLongLong() > 0 ||
                          engine->property("mediaStatus").toInt() == endOfMedia;
               },
               20000) &&
           error() == noError;
}

TEST(EnginesLoadedLate, FirstPageLoadsTheModuleOnceThenPagesAndSoundsWork) {
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    const QString page = home.CreateFile(
        "dados/leg.htm", "<html><head><title>sem</title></head><body>Legenda</body></html>");
    home.CreateFile("dados/rio.wav", viewer_tests::WaveFile());
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(home.DriveC() + "/dados/f01.jpg", "JPG"));
    // The only test here that asks the program's module for anything.
    ASSERT_FALSE(viewer::ProgramEngines().Loaded());
    ASSERT_FALSE(Mapped("libQt6WebEngineCore"));
    ASSERT_FALSE(Mapped("libQt6Multimedia"));

    // A photo needs neither engine.
    viewer_tests::RecordingHost host;
    TForm12 media(host, host);
    ASSERT_TRUE(media.ShowPhoto("C:\\dados\\f01.jpg"));
    EXPECT_FALSE(viewer::ProgramEngines().Loaded());

    TForm18 pages;
    QSignalSpy loaded(pages.WebBrowser1, &WebBrowser::LoadFinished);
    pages.OpenLocalPage(page);
    ASSERT_TRUE(viewer::ProgramEngines().Loaded());
    EXPECT_TRUE(Mapped("libQt6WebEngineCore"));
    EXPECT_TRUE(pages.isVisible());
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(pages.WebBrowser1->CurrentUrl(), QUrl::fromLocalFile(page));

    // Another window and the player come from the module already loaded.
    const viewer::Engines* engines = viewer::ProgramEngines().Get();
    IdentifyState identify;
    TForm16 records(identify);
    QSignalSpy recordLoaded(records.WebBrowser1, &WebBrowser::LoadFinished);
    records.OpenLocalPage(page);
    EXPECT_EQ(viewer::ProgramEngines().Get(), engines);
    ASSERT_TRUE(recordLoaded.wait(30000));
    EXPECT_TRUE(recordLoaded.at(0).at(0).toBool());

    media.PlayMedia("C:\\dados\\rio.wav");
    ASSERT_NE(media.MediaPlayer1, nullptr);
    EXPECT_EQ(viewer::ProgramEngines().Get(), engines);
    EXPECT_TRUE(media.isVisible());
    EXPECT_EQ(media.MediaPlayer1->Source().fileName(), "rio.wav");
    EXPECT_TRUE(PlaysWithoutError(*media.MediaPlayer1))
        << media.MediaPlayer1->ErrorString().toStdString();
    EXPECT_TRUE(dialogs.messages.empty());
}

// The engine draws pages in software: the program makes no OpenGL context for it to share, and a
// page is drawn all the same, not left blank.
TEST(EnginesLoadedLate, PageIsDrawnWithoutAnOpenGlContextOfTheProgram) {
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    const QString page = home.CreateFile(
        "dados/cor.htm", "<html><body style=\"margin:0;background:#1f77b4\"></body></html>");
    TForm18 pages;
    pages.resize(400, 300);
    QSignalSpy loaded(pages.WebBrowser1, &WebBrowser::LoadFinished);
    pages.OpenLocalPage(page);
    ASSERT_TRUE(loaded.wait(30000));
    ASSERT_TRUE(loaded.at(0).at(0).toBool());

    const QColor pageColour(0x1f, 0x77, 0xb4);
    const auto centre = [&pages] {
        const QImage picture = pages.WebBrowser1->grab().toImage();
        return picture.pixelColor(picture.rect().center());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return centre() == pageColour; }, 30000))
        << centre().name().toStdString();
    EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(EngineModule, ModuleThatCannotBeLoadedIsSaidAndNothingBreaks) {
    for (const BadModule& bad : BadModules()) {
        SCOPED_TRACE(bad.name);
        support::TestHome home;
        platform::ScopedScriptedDialogs dialogs;
        QTemporaryDir folder;
        const QString file = folder.filePath(QString::fromLatin1(viewer::kEnginesModuleFile));
        ASSERT_TRUE(bad.make(file));
        viewer::EngineModule module(folder.path());
        WebBrowser browser(QStringLiteral("WebBrowser1"), nullptr, module);

        browser.Navigate(QUrl(QStringLiteral("http://127.0.0.1:9/pagina")));
        EXPECT_FALSE(module.Loaded());
        EXPECT_TRUE(browser.EngineMissing());
        EXPECT_TRUE(browser.Url().isEmpty());
        // Asked again, it tries again and says so again.
        EXPECT_EQ(browser.View(), nullptr);
        ASSERT_EQ(dialogs.messages.size(), 2u);
        for (const QString& message : dialogs.messages) {
            EXPECT_TRUE(message.startsWith("Não foi possível carregar o módulo"))
                << message.toStdString();
            EXPECT_TRUE(message.contains(file)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(bad.reason))) << message.toStdString();
        }
    }
}

}  // namespace
