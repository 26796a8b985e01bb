// What a download's end leaves in the windows: what is drawn, what is in front and what else is
// switched, and what the user is told, for a good reply, a failed download and an exception
// document.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/scripted_dialogs.h"
#include "remote_pictures.h"
#include "support/test_home.h"
#include "viewer/remote/compose_remote_picture.h"

namespace viewer_tests {
namespace {

using remote::ComposeRemotePicture;

// The windows as the composition leaves them: what the picture box holds, which of the picture
// box and the map is in front, and what else was changed.
class WindowsHost : public remote::CompositionHost {
  public:
    enum class Front { Map, PictureBox };

    QImage MapPicture() override { return SolidPicture({40, 30}, QColor(20, 100, 200)); }
    QSize PictureBoxSize() const override { return {80, 60}; }
    int ThemeCount() const override { return themes; }
    void DrawOnPictureBox(const QImage& picture) override {
        drawn = picture;
        ++draws;
    }
    void PaintOnPictureBox(const std::function<void(QImage&)>& paint) override { paint(drawn); }
    void ShowPictureBox() override { front = Front::PictureBox; }
    void SetPictureMode() override { pictureMode = true; }
    void StopConnectionAnimation() override { animationRunning = false; }
    void FixWindowSize() override { sizeFixed = true; }
    void SwitchBackToMap() override { front = Front::Map; }
    void DisableMemory2() override { memory2Enabled = false; }
    void ClearSourceChoice() override { sourceChosen = false; }

    // What the windows were before: the map in front, the animation running while the
    // download ran, a chosen source.
    int themes = 1;
    QImage drawn;
    int draws = 0;
    Front front = Front::Map;
    bool pictureMode = false;
    bool animationRunning = true;
    bool sizeFixed = false;
    bool memory2Enabled = true;
    bool sourceChosen = true;
};

class ComposeSteps : public ::testing::Test {
  protected:
    void WriteReply(const QByteArray& bytes) {
        QFile file(ProgramFolderPath("temp.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    WindowsHost host_;
};

const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

TEST_F(ComposeSteps, GoodReplyIsDrawnAndShown) {
    WriteReply(JpegBytes(SolidPicture({80, 60}, Qt::yellow)));
    EXPECT_TRUE(ComposeRemotePicture(host_, remote::kBuiltInWmsSource, true));
    EXPECT_EQ(host_.draws, 1);
    EXPECT_EQ(host_.drawn.size(), QSize(80, 60));
    EXPECT_EQ(host_.front, WindowsHost::Front::PictureBox);
    EXPECT_TRUE(host_.pictureMode);
    EXPECT_FALSE(host_.animationRunning);
    // Nothing of the way back.
    EXPECT_FALSE(host_.sizeFixed);
    EXPECT_TRUE(host_.memory2Enabled);
    EXPECT_TRUE(host_.sourceChosen);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Both end with the map in front, the animation stopped, the window's size fixed, M2 off and no
// source chosen; only the WMS picture has been put in picture mode on the way.
TEST_F(ComposeSteps, FailedDownloadGoesBackToTheMap) {
    struct Case {
        const char* name;
        remote::ComposeVariant variant;
        bool pictureMode;
    } cases[] = {
        {"WMS picture", remote::kWmsPicture, true},
        {"map group", remote::kMapGroupPicture, false},
    };
    for (const Case& c : cases) {
        platform::ScopedScriptedDialogs dialogs;
        WindowsHost host;
        EXPECT_FALSE(ComposeRemotePicture(host, c.variant, false)) << c.name;
        EXPECT_EQ(host.front, WindowsHost::Front::Map) << c.name;
        EXPECT_EQ(host.pictureMode, c.pictureMode) << c.name;
        EXPECT_FALSE(host.animationRunning) << c.name;
        EXPECT_TRUE(host.sizeFixed) << c.name;
        EXPECT_FALSE(host.memory2Enabled) << c.name;
        EXPECT_FALSE(host.sourceChosen) << c.name;
        EXPECT_EQ(host.draws, 0) << c.name;
        EXPECT_EQ(dialogs.messages, std::vector<QString>{kNoConnection}) << c.name;
        EXPECT_FALSE(QFile::exists(ProgramFolderPath("temp.bmp"))) << "nothing composed";
    }
}

TEST_F(ComposeSteps, ExceptionDocumentShowsItsTextAndTakesTheFailurePath) {
    WriteReply(
        "<?xml version='1.0' encoding=\"UTF-8\"?>\n<ServiceExceptionReport version=\"1.1.1\">\n"
        "<ServiceException code=\"LayerNotDefined\">\nmsWMSLoadGetMapParams(): WMS server error. "
        "Invalid layer(s) given in the LAYERS parameter.\n</ServiceException>\n"
        "</ServiceExceptionReport>\n");
    EXPECT_FALSE(ComposeRemotePicture(host_, remote::kBuiltInWmsSource, true));
    EXPECT_EQ(dialogs_.messages,
              (std::vector<QString>{"a resposta não é uma figura (msWMSLoadGetMapParams(): WMS "
                                    "server error. Invalid layer(s) given in the LAYERS "
                                    "parameter.)"}));
    EXPECT_EQ(host_.draws, 0);
    EXPECT_EQ(host_.front, WindowsHost::Front::Map);
}

TEST_F(ComposeSteps, EmptyImageryReplyAsksToTryAgainAndShowsTheBlend) {
    WriteReply({});
    EXPECT_TRUE(ComposeRemotePicture(host_, remote::kImagerySource, true));
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Tente novamente..."});
    EXPECT_EQ(Colour(host_.drawn, 10, 10),
              BlendedPixel(qRgb(255, 255, 255), qRgb(20, 100, 200), 128));
}

TEST_F(ComposeSteps, CallersOwnPictureIsBlendedWholeWithoutThemes) {
    host_.themes = 0;
    EXPECT_TRUE(ComposeRemotePicture(host_, remote::kWmsPicture, true,
                                     SolidPicture({80, 60}, QColor(10, 10, 10))));
    EXPECT_EQ(Colour(host_.drawn, 79, 59), qRgb(10, 10, 10));
}

}  // namespace
}  // namespace viewer_tests
