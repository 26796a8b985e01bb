// The memory screens on the main window: M1 keeps the view, M2 shows the first blended over the
// second, "XM" gives the local map back; the files and what the user sees.

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QListWidget>

#include "navigation_fixture.h"
#include "remote_pictures.h"
#include "sorted_calls.h"
#include "support/test_data.h"
#include "viewer/main_menu.h"
#include "viewer/picture_box.h"
#include "viewer/remote/no_remote_sources.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// Adds a fixed window size and a check of single main menu items, by position, to the navigation
// fixture.
class MemoryForm : public NavigationFixture {
  protected:
    // A window of the size of a 1024 x 768 screen.
    void ShowAtScreenSize() {
        // A maximised window would take the screen's size rather than the one asked for, so the
        // normal state comes first.
        F().setWindowState(Qt::WindowNoState);
        ShowAndSettle(QSize(1024, 740));
    }
    bool MenuEnabled(int position) { return F().MainMenu1->Items(position)->isEnabled(); }
};

// M1 writes the live map to fox1.bmp at the picture box's size, then turns itself off and M2 on.
TEST_F(MemoryForm, Memory1KeepsTheLiveMapAtThePictureBoxsSize) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    ShowAtScreenSize();
    F().x1Click();
    const QImage kept = ReadPicture("fox1.bmp");
    EXPECT_EQ(kept.size(), F().Image1->size());
    // The file must equal the map rendered at its own size, then scaled to the picture box and
    // converted to 32-bit RGB.
    EXPECT_EQ(kept, F().Map1->RenderToImage(F().Map1->size())
                        .scaled(F().Image1->size())
                        .convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(F().M1->isEnabled());
    EXPECT_TRUE(F().M2->isEnabled());
    EXPECT_TRUE(MenuEnabled(11));
    // Item 11 stays usable while 1, 3 to 7, 9 and 10 go off; 2 and 8 are not checked.
    for (int position : {1, 3, 4, 5, 6, 7, 9, 10}) {
        EXPECT_FALSE(MenuEnabled(position)) << position;
    }
    // Sorting both sides lets the two calls come in either order, but no third call may appear.
    EXPECT_EQ(Sorted(Remote().calls),
              Sorted({"DisableBuiltInSourceConnect", "EnableOpacityControl"}));
    EXPECT_EQ(F().Navigation.CurrentExtent.left, F().Map1->Extent().left);
}

TEST_F(MemoryForm, Memory1WhileAPictureIsShownKeepsThatPicture) {
    ShowAtScreenSize();
    const QImage shown = SolidPicture(F().Image1->size(), QColor(90, 30, 160));
    // With a picture already shown, M1 keeps that picture rather than the map and leaves the
    // opacity control alone.
    F().Image1->SetPicture(shown);
    F().Image1->show();
    F().x1Click();
    EXPECT_EQ(ReadPicture("fox1.bmp"), shown);
    EXPECT_FALSE(Remote().calls.contains("EnableOpacityControl"));
}

TEST_F(MemoryForm, Memory2WithoutMemory1BlendsTheViewWithWhite) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    ShowAtScreenSize();
    // M1 is never pressed here, so M2 is turned on by hand.
    F().M2->setEnabled(true);
    F().x2Click();
    const QImage view = ReadPicture("fox2.bmp");
    ASSERT_EQ(view.size(), F().Image1->size());
    EXPECT_FALSE(QFile::exists(ProgramFolderPath("fox1.bmp")));
    const QImage& shown = F().Image1->Picture();
    // One pixel near the corner and one at the centre, each the view mixed with white at weight
    // 128.
    for (QPoint p : {QPoint(5, 5), QPoint(view.width() / 2, view.height() / 2)}) {
        EXPECT_EQ(Colour(shown, p.x(), p.y()),
                  BlendedPixel(qRgb(255, 255, 255), Colour(view, p.x(), p.y()), 128));
    }
    EXPECT_TRUE(F().Map1->isHidden());
    EXPECT_FALSE(F().Image1->isHidden());
    EXPECT_EQ(F().RemoteSource.MemoryBlendMode, 1);
    EXPECT_EQ(F().RemoteSource.PictureMode, 0);
    EXPECT_FALSE(F().M2->isEnabled());
    EXPECT_TRUE(F().M1->isEnabled());
    // These buttons and the theme list go off while the blend is shown.
    for (QWidget* w : std::initializer_list<QWidget*>{F().SpeedButton2, F().SpeedButton4,
                                                      F().SpeedButton5, F().CheckListBox1}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_TRUE(F().SpeedButton6->isEnabled()) << "identify stays without a chosen source";
}

TEST_F(MemoryForm, TwoViewsBlendedAndLeftWithXm) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    ShowAtScreenSize();
    F().x1Click();
    F().SpeedButton2Click();  // zoom in: the second view differs from the first
    F().x2Click();
    const QImage first = ReadPicture("fox1.bmp");
    const QImage second = ReadPicture("fox2.bmp");
    EXPECT_EQ(first.size(), F().Image1->size());
    EXPECT_EQ(second.size(), F().Image1->size());
    // Without the zoom the two files could be equal, and the blend check below would prove
    // nothing.
    EXPECT_NE(first, second);
    const QPoint p(first.width() / 3, first.height() / 3);
    EXPECT_EQ(Colour(F().Image1->Picture(), p.x(), p.y()),
              BlendedPixel(Colour(first, p.x(), p.y()), Colour(second, p.x(), p.y()), 128));
    F().grab().save(support::ArtifactsFolder() + "/memory_screens_blend_1024x768.png");

    // XM disconnects WMS exactly once when leaving the blend.
    F().SpeedButton37Click();
    EXPECT_EQ(Remote().Count("DisconnectWms"), 1);
}

// Without connection windows "XM" still gives the local map back.
TEST_F(MemoryForm, XmReturnsToTheLocalMap) {
    TForm1 form(windows_.ForMainWindow(), remote::NoRemoteSourcesFactory());
    form.M2->setEnabled(true);
    form.x2Click();
    // If x2Click had not entered the blend, every check after XM would pass without meaning.
    ASSERT_EQ(form.RemoteSource.MemoryBlendMode, 1);
    form.SpeedButton37Click();
    EXPECT_EQ(form.RemoteSource.MemoryBlendMode, 0);
    EXPECT_EQ(form.RemoteSource.PictureMode, 0);
    EXPECT_FALSE(form.Map1->isHidden());
    EXPECT_TRUE(form.Image1->isHidden());
    EXPECT_TRUE(form.M1->isEnabled());
    EXPECT_TRUE(form.SpeedButton2->isEnabled());
    EXPECT_TRUE(form.CheckListBox1->isEnabled());
    // Unlike after M2, identify is off here, as this form has no themes.
    EXPECT_FALSE(form.SpeedButton6->isEnabled()) << "no themes: identify stays off";
    EXPECT_TRUE(form.MainMenu1->Items(1)->isEnabled());
}

}  // namespace
}  // namespace viewer_tests
