// The composition on the real main window: the blend in the picture box over the hidden map,
// and the way back after a server's exception document.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include "mapcontrol/map.h"
#include "platform/cursor_guard.h"
#include "remote_pictures.h"
#include "sorted_calls.h"
#include "viewer/picture_box.h"
#include "viewer/remote/window_composition_host.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// Tests run the remote composition through a WindowCompositionHost on the real main window, faking
// the server's reply by writing bytes to temp.jpg in the program folder. SetUp shows the window at
// 1024 x 740 in its normal state, handles pending events and clears the remote calls, so only the
// composition's calls are compared. A picture reply must hide the map and show the blend in
// Image1. An exception document must put the report's text in the message, restore the cursor and
// undo the window changes.
class ComposeForm : public ViewerFixture {
  protected:
    void SetUp() override {
        MakeForm();
        Form().setWindowState(Qt::WindowNoState);
        Form().resize(1024, 740);
        Form().show();
        QCoreApplication::processEvents();
        Remote().calls.clear();
    }
    // The QFile closes at the end of scope, so the bytes are on disk before the composition reads
    // them; an ASSERT failing here returns from this helper only.
    void WriteReply(const QByteArray& bytes) {
        QFile file(ProgramFolderPath("temp.jpg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(ComposeForm, ReplyIsShownOverTheHiddenMap) {
    TForm1& f = Form();
    const QSize box = f.Image1->size();
    // The reply is half the box each way, so it covers only the top-left quarter; the rest shows
    // the map's white.
    WriteReply(JpegBytes(SolidPicture(box / 2, QColor(230, 120, 20))));
    remote::WindowCompositionHost host(f.RemoteContext(), Remote());
    ASSERT_TRUE(remote::ComposeRemotePicture(host, remote::kBuiltInWmsSource, true));
    EXPECT_TRUE(f.Map1->isHidden());
    EXPECT_FALSE(f.Image1->isHidden());
    EXPECT_EQ(f.RemoteSource.PictureMode, 1);
    EXPECT_EQ(Remote().calls, QStringList{"StopConnectionAnimation"});
    // No themes: the reply whole over the empty (white) map, and white where it does not reach.
    const QImage& shown = f.Image1->Picture();
    EXPECT_EQ(shown.size(), box);
    // Allows a small tolerance around 229 for JPEG rounding.
    EXPECT_LT(std::abs(qRed(shown.pixel(5, 5)) - 229), 4);
    EXPECT_EQ(Colour(shown, box.width() - 3, box.height() - 3), qRgb(255, 255, 255));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ComposeForm, ExceptionReplyRestoresTheCursorAndShowsItsText) {
    TForm1& f = Form();
    WriteReply(
        "<?xml version='1.0' encoding=\"UTF-8\"?>\n<ServiceExceptionReport version=\"1.1.1\">\n"
        "<ServiceException code=\"LayerNotDefined\">\nInvalid layer(s) given in the LAYERS "
        "parameter.\n</ServiceException>\n</ServiceExceptionReport>\n");
    remote::WindowCompositionHost host(f.RemoteContext(), Remote());
    f.M2->setEnabled(true);
    {
        const platform::BusyCursor busy;  // the caller's, for its download
        EXPECT_FALSE(remote::ComposeRemotePicture(host, remote::kWmsPicture, true));
    }
    // No override cursor outlives the guard's scope, so the failed composition left none of its
    // own pushed.
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_EQ(dialogs_.messages,
              (std::vector<QString>{"a resposta não é uma figura (Invalid layer(s) given in the "
                                    "LAYERS parameter.)"}));
    EXPECT_EQ(Sorted(Remote().calls),
              Sorted({"StopConnectionAnimation", "SwitchPictureAndMap", "ClearSourceChoice"}));
    // M2 is disabled again, the window is held at one size, and no temp.bmp is left behind.
    EXPECT_FALSE(f.M2->isEnabled());
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "the window keeps its size";
    EXPECT_FALSE(QFile::exists(ProgramFolderPath("temp.bmp")));
}

}  // namespace
}  // namespace viewer_tests
