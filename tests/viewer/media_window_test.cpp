// The media viewer and the identify window's media buttons on real files: a photo shown, a
// sound played by the platform's media backend, documents in the browser window, and names
// that would leave the theme's folder refused.

#include <QImage>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "identify_windows.h"
#include "sound_files.h"
#include "viewer/engine_views.h"
#include "viewer/picture_box.h"

namespace {

using identify_tests::WriteShapefile;
using viewer_tests::MidiFile;
using viewer_tests::WaveFile;

class MediaWindow : public identify_tests::IdentifyWindows {
  protected:
    void SetUp() override {
        // One square theme in C:\dados whose single record holds f01 in FOTO and rio in FILME.
        WriteShapefile(home_.DriveC() + "/dados/geo.shp", wkbPolygon, {"FOTO", "FILME"},
                       {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"f01", "rio"}}});
        AddTheme("C:\\dados\\geo.shp");
    }

    // Waits until the player has played into the file or ended it, without an error.
    bool PlayerPlays() {
        // The engine of the window's player, made by the sound button before this is called.
        QMediaPlayer* player = form12_->MediaPlayer1->Engine();
        // Waits up to 20 seconds for an error, any progress or the end of the media, then succeeds
        // only if no error came.
        return QTest::qWaitFor(
                   [player] {
                       return player->error() != QMediaPlayer::NoError || player->position() > 0 ||
                              player->mediaStatus() == QMediaPlayer::EndOfMedia;
                   },
                   20000) &&
               player->error() == QMediaPlayer::NoError;
    }
};

TEST_F(MediaWindow, PhotoButtonShowsThePhotoOfTheThemesFolder) {
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    // A 40 × 30 picture named after the record's FOTO value, in the theme's folder.
    ASSERT_TRUE(photo.save(home_.DriveC() + "/dados/f01.jpg", "JPG"));
    // Identifying inside the square fills the media fields from the record and shows the media
    // buttons.
    IdentifyAt(5, 5);
    ASSERT_FALSE(form2_->SpeedButton3->isHidden());

    form2_->SpeedButton3Click();
    EXPECT_TRUE(form12_->isVisible());
    EXPECT_EQ(form12_->PageControl1->currentIndex(), 0);
    // The picture shown is the saved one, known by its size.
    EXPECT_EQ(form12_->Image1->Picture().size(), QSize(40, 30));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MediaWindow, MissingPhotoDoesNothing) {
    // No f01.jpg exists, so the window stays hidden and no message is given.
    IdentifyAt(5, 5);
    form2_->SpeedButton3Click();
    EXPECT_FALSE(form12_->isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MediaWindow, NameLeavingTheThemesFolderIsRefused) {
    // The file exists one folder above the theme's, so the refusal comes from the name and not
    // from a missing file.
    home_.CreateFile("segredo.jpg", "x");
    // Set directly, without identify, as the name the photo button reads.
    form12_->Edit1->setText("..\\segredo");
    form2_->SpeedButton3Click();
    EXPECT_FALSE(form12_->isVisible());
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    // The message names the refused text.
    EXPECT_TRUE(dialogs_.messages[0].contains("..\\segredo"));
}

TEST_F(MediaWindow, SoundButtonPlaysTheWave) {
    home_.CreateFile("dados/rio.wav", WaveFile());
    IdentifyAt(5, 5);
    ASSERT_FALSE(form2_->SpeedButton2->isHidden());

    form2_->SpeedButton2Click();
    ASSERT_NE(form12_->MediaPlayer1, nullptr);
    EXPECT_TRUE(form12_->isVisible());
    // Page 1 is the sound page.
    EXPECT_EQ(form12_->PageControl1->currentIndex(), 1);
    EXPECT_EQ(form12_->MediaPlayer1->Engine()->source().fileName(), "rio.wav");
    EXPECT_EQ(form12_->MediaPlayer1->Engine()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_TRUE(PlayerPlays()) << form12_->MediaPlayer1->Engine()->errorString().toStdString();
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MediaWindow, MidiIsPlayedThroughTheSynthesiser) {
    home_.CreateFile("dados/rio.midi", MidiFile());
    // A MIDI file with the same base name is found and given to the player.
    form12_->Edit2->setText("rio");
    form2_->SpeedButton2Click();
    ASSERT_NE(form12_->MediaPlayer1, nullptr);
    EXPECT_EQ(form12_->MediaPlayer1->Engine()->source().fileName(), "rio.midi");
    EXPECT_TRUE(PlayerPlays()) << form12_->MediaPlayer1->Engine()->errorString().toStdString();
}

TEST_F(MediaWindow, FilmPagePlaysOnlyAviFiles) {
    home_.CreateFile("dados/rio.wav", WaveFile());
    form12_->Edit2->setText("rio");
    // The film page takes only AVI files, so a wave file of the same name makes no player and the
    // window stays hidden.
    form12_->PageControl1MouseDown(TForm12::FilmPage);
    EXPECT_EQ(form12_->MediaPlayer1, nullptr);
    EXPECT_FALSE(form12_->isVisible());
}

TEST_F(MediaWindow, OtherPhotosListChoosesThePhotoOfThePhotoPage) {
    for (const char* name : {"a", "b"}) {
        // Widths 10 and 20 tell the two photos apart.
        QImage photo(name == QLatin1String("a") ? 10 : 20, 10, QImage::Format_RGB32);
        photo.fill(Qt::white);
        ASSERT_TRUE(photo.save(home_.DriveC() + "/dados/" + name + ".jpg", "JPG"));
    }
    form12_->ListBox1->addItems({"a", "b"});
    form12_->ListBox1->setCurrentRow(1);
    // Choosing in the list copies the name into Edit1; the photo is loaded only when the photo
    // page is pressed.
    form12_->ListBox1Click();
    EXPECT_EQ(form12_->Edit1->text(), "b");
    form12_->PageControl1MouseDown(TForm12::PhotoPage);
    EXPECT_EQ(form12_->Image1->Picture().width(), 20);

    // The second list fills Edit2 the same way.
    form12_->ListBox2->addItems({"x", "y"});
    form12_->ListBox2->setCurrentRow(0);
    form12_->ListBox2Click();
    EXPECT_EQ(form12_->Edit2->text(), "x");
}

TEST_F(MediaWindow, DocumentOpensOnceWithoutScripts) {
    // The script would change the title to "com" if it ran.
    home_.CreateFile("dados/leg.htm",
                     "<html><head><title>sem</title>"
                     "<script>document.title='com';</script></head><body>Legenda</body></html>");
    form12_->Edit3->setText("leg");
    QSignalSpy loaded(form18_->WebBrowser1, &WebBrowser::LoadFinished);
    form2_->SpeedButton6Click();

    EXPECT_TRUE(form18_->isVisible());
    // Edit3 is cleared on opening, which is why a second press without a new identify opens
    // nothing.
    EXPECT_TRUE(form12_->Edit3->text().isEmpty());
    EXPECT_EQ(form18_->WebBrowser1->Url(), QUrl::fromLocalFile(home_.DriveC() + "/dados/leg.htm"));
    // The browser has scripts off and does not let local content reach other files.
    QWebEngineSettings* settings = form18_->WebBrowser1->View()->settings();
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
    EXPECT_FALSE(settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
    ASSERT_TRUE(loaded.wait(30000));
    // The load reports success, and the title is still the one from the markup.
    EXPECT_TRUE(loaded.at(0).at(0).toBool());
    EXPECT_EQ(form18_->WebBrowser1->View()->title(), "sem");

    // A second press does nothing until the next identify.
    form18_->hide();
    form2_->SpeedButton6Click();
    EXPECT_FALSE(form18_->isVisible());
}

}  // namespace
