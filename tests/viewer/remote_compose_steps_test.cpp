// The steps after a download as the windows see them: what is drawn, shown and switched, and
// what the user is told, for a good reply, a failed download and an exception document.

#include <gtest/gtest.h>

#include <QFile>

#include "platform/scripted_dialogs.h"
#include "remote_pictures.h"
#include "support/test_home.h"
#include "viewer/remote/compose_remote_picture.h"

namespace viewer_tests {
namespace {

using remote::ComposeRemotePicture;

// Records every step asked of the windows, in order.
class RecordingHost : public remote::CompositionHost {
  public:
    QImage MapPicture() override { return SolidPicture({40, 30}, QColor(20, 100, 200)); }
    QSize PictureBoxSize() const override { return {80, 60}; }
    int ThemeCount() const override { return themes; }
    void DrawOnPictureBox(const QImage& picture) override {
        drawn = picture;
        steps << "draw";
    }
    void ShowPictureBox() override { steps << "show picture box"; }
    void SetPictureMode() override { steps << "picture mode"; }
    void StopConnectionAnimation() override { steps << "stop animation"; }
    void FixWindowSize() override { steps << "fixed border"; }
    void SwitchBackToMap() override { steps << "back to map"; }
    void DisableMemory2() override { steps << "M2 off"; }
    void ClearSourceChoice() override { steps << "choice cleared"; }

    int themes = 1;
    QImage drawn;
    QStringList steps;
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
    RecordingHost host_;
};

const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

TEST_F(ComposeSteps, GoodReplyIsDrawnAndShown) {
    WriteReply(JpegBytes(SolidPicture({80, 60}, Qt::yellow)));
    EXPECT_TRUE(ComposeRemotePicture(host_, remote::kBuiltInWmsSource, true));
    EXPECT_EQ(host_.steps,
              QStringList({"draw", "show picture box", "picture mode", "stop animation"}));
    EXPECT_EQ(host_.drawn.size(), QSize(80, 60));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ComposeSteps, FailedDownloadGoesBackToTheMap) {
    struct Case {
        const char* name;
        remote::ComposeVariant variant;
        QStringList steps;
    } cases[] = {
        {"WMS picture",
         remote::kWmsPicture,
         {"show picture box", "picture mode", "stop animation", "fixed border", "back to map",
          "M2 off", "choice cleared"}},
        {"map group",
         remote::kMapGroupPicture,
         {"show picture box", "stop animation", "choice cleared", "fixed border", "back to map",
          "M2 off"}},
    };
    for (const Case& c : cases) {
        platform::ScopedScriptedDialogs dialogs;
        RecordingHost host;
        EXPECT_FALSE(ComposeRemotePicture(host, c.variant, false)) << c.name;
        EXPECT_EQ(host.steps, c.steps) << c.name;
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
              (std::vector<QString>{"msWMSLoadGetMapParams(): WMS server error. Invalid layer(s) "
                                    "given in the LAYERS parameter.",
                                    kNoConnection}));
    EXPECT_FALSE(host_.steps.contains("draw"));
    EXPECT_TRUE(host_.steps.contains("back to map"));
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
