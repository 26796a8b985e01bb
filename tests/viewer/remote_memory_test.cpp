// The memory screens' pictures and the opacity controls' re-blend, on real files in a
// temporary program folder.

#include <gtest/gtest.h>

#include <QFile>
#include <QToolButton>

#include <vector>

#include "remote_pictures.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "viewer/remote/memory_screens.h"
#include "viewer/up_down.h"

namespace viewer_tests {
namespace {

using remote::OpacityPictures;
using remote::Placement;
using remote::ShownView;

// The picture box size that every stored and blended picture must match, so (63, 47) is its
// bottom-right pixel.
const QSize kBox(64, 48);

class MemoryScreens : public ::testing::Test {
  protected:
    // Each test gets its own support::TestHome, whose program folder is where fox1.bmp, fox2.bmp,
    // temp.bmp and temp1.bmp are written and read.
    support::TestHome home_;
};

TEST_F(MemoryScreens, Memory1KeepsTheViewAtThePictureBoxsSize) {
    // A stretched view fills the whole box, so its corner is blue. A 32x24 picture at the origin
    // leaves the rest white. A 100x100 one is cropped to the box and stays blue at the corner.
    struct Case {
        const char* name;
        ShownView view;
        QRgb bottomRight;
    } cases[] = {
        {"live map, stretched",
         {SolidPicture({32, 24}, Qt::blue), Placement::Stretched},
         qRgb(0, 0, 255)},
        {"picture box, unscaled",
         {SolidPicture({32, 24}, Qt::blue), Placement::AtOrigin},
         qRgb(255, 255, 255)},
        {"picture box, larger",
         {SolidPicture({100, 100}, Qt::blue), Placement::AtOrigin},
         qRgb(0, 0, 255)},
    };
    for (const auto& c : cases) {
        // StoreMemory1 returns its messages, and an empty list means the picture was stored.
        EXPECT_TRUE(remote::StoreMemory1(kBox, c.view).isEmpty()) << c.name;
        const QImage kept = ReadPicture("fox1.bmp");
        EXPECT_EQ(kept.size(), kBox) << c.name;
        EXPECT_EQ(Colour(kept, 0, 0), qRgb(0, 0, 255)) << c.name;
        EXPECT_EQ(Colour(kept, 63, 47), c.bottomRight) << c.name;
    }
}

TEST_F(MemoryScreens, Memory2WithoutMemory1BlendsWithWhite) {
    // With no fox1.bmp, white takes memory 1's place as the foreground. At factor 128 the red byte
    // is 0 + floor(255·128/256) = 127, so the expected pixel is (127, 172, 227).
    const remote::MemoryBlend blend = remote::BlendMemoryScreens(
        kBox, {SolidPicture({32, 24}, QColor(0, 90, 200)), Placement::Stretched});
    EXPECT_TRUE(blend.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(ProgramFolderPath("fox1.bmp")));
    EXPECT_EQ(ReadPicture("fox2.bmp"), SolidPicture(kBox, QColor(0, 90, 200)));
    ASSERT_EQ(blend.picture.size(), kBox);
    EXPECT_EQ(Colour(blend.picture, 40, 40),
              BlendedPixel(qRgb(255, 255, 255), qRgb(0, 90, 200), 128));
}

TEST_F(MemoryScreens, Memory2BlendsMemory1OverTheViewAndKeepsBothAtTheBoxSize) {
    remote::StoreMemory1(kBox, {SolidPicture(kBox, QColor(200, 10, 10)), Placement::Stretched});
    const remote::MemoryBlend blend = remote::BlendMemoryScreens(
        kBox, {SolidPicture({20, 20}, QColor(10, 10, 200)), Placement::AtOrigin});
    EXPECT_EQ(ReadPicture("fox1.bmp").size(), kBox);
    EXPECT_EQ(ReadPicture("fox2.bmp").size(), kBox);
    // (5, 5) lies inside the 20x20 view, while (50, 40) lies outside it.
    EXPECT_EQ(Colour(blend.picture, 5, 5), BlendedPixel(qRgb(200, 10, 10), qRgb(10, 10, 200), 128));
    EXPECT_EQ(Colour(blend.picture, 50, 40),
              BlendedPixel(qRgb(200, 10, 10), qRgb(255, 255, 255), 128))
        << "outside the smaller view memory 2 is white";
}

TEST(OpacityControl, WhichPicturesAreBlendedAgain) {
    struct Case {
        bool memoryBlend;
        bool remoteShown;
        OpacityPictures expected;
    } cases[] = {
        {false, false, OpacityPictures::None},
        {false, true, OpacityPictures::Remote},
        {true, false, OpacityPictures::Memory},
        {true, true, OpacityPictures::Memory},
    };
    // A memory blend takes precedence: whenever memoryBlend is set, the memory pictures are
    // re-blended, whether or not the remote picture is shown.
    for (const auto& c : cases) {
        EXPECT_EQ(remote::OpacityPicturesFor(c.memoryBlend, c.remoteShown), c.expected)
            << c.memoryBlend << c.remoteShown;
    }
}

TEST_F(MemoryScreens, OpacityBlendsTheMapOverTheRemotePictureAtTheTenth) {
    const QRgb remotePixel = qRgb(200, 40, 40);
    const QRgb mapPixel = qRgb(20, 100, 200);
    // temp.bmp holds the remote picture and temp1.bmp holds the map. The map is blended over the
    // remote picture as the foreground.
    SolidPicture(kBox, remotePixel).save(ProgramFolderPath("temp.bmp"), "BMP");
    SolidPicture(kBox, mapPixel).save(ProgramFolderPath("temp1.bmp"), "BMP");
    // The expected factor for each position from 0 to 10; position 5 gives 128, a half blend. Even
    // at 255 the map is not reached exactly: the green byte is 40 + floor(60·255/256) = 99, not
    // 100.
    const int factors[11] = {0, 26, 51, 76, 102, 128, 153, 178, 204, 230, 255};
    for (int position = 0; position <= 10; ++position) {
        const QImage shown = remote::ReblendForOpacity(OpacityPictures::Remote, position);
        ASSERT_EQ(shown.size(), kBox);
        EXPECT_EQ(Colour(shown, 3, 3), BlendedPixel(mapPixel, remotePixel, factors[position]))
            << "position " << position;
    }
    // Re-blending only returns a picture and leaves the source files as they were.
    EXPECT_EQ(ReadPicture("temp.bmp"), SolidPicture(kBox, remotePixel)) << "files unchanged";
    EXPECT_TRUE(remote::ReblendForOpacity(OpacityPictures::None, 5).isNull());
}

TEST_F(MemoryScreens, OpacityWithMissingFiles) {
    // fox1.bmp is the background and fox2.bmp is memory 2, which is blended over it.
    SolidPicture(kBox, Qt::red).save(ProgramFolderPath("fox1.bmp"), "BMP");
    // Without memory 2 the background shows unchanged.
    EXPECT_EQ(Colour(remote::ReblendForOpacity(OpacityPictures::Memory, 5), 1, 1), qRgb(255, 0, 0));
    // Without the background nothing is drawn.
    QFile::remove(ProgramFolderPath("fox1.bmp"));
    SolidPicture(kBox, Qt::blue).save(ProgramFolderPath("fox2.bmp"), "BMP");
    EXPECT_TRUE(remote::ReblendForOpacity(OpacityPictures::Memory, 5).isNull());
}

// The opacity handler reads the position from before the click: from 5, up blends at 0.5 and
// then at 0.6; at the top one more click still gives 1.0.
TEST(OpacityControl, HandlerSeesThePositionBeforeEachClick) {
    // The range is 0 to 10, starting at 5.
    UpDown up("up", 0, 10, 5);
    std::vector<int> seen;
    // The handler records the position as it was before each change.
    up.OnChanging = [&](int before) { seen.push_back(before); };
    up.Click(+1);
    up.Click(+1);
    EXPECT_EQ(seen, (std::vector<int>{5, 6}));
    // The handler saw 5 and then 6, so after two clicks the position is 7.
    EXPECT_EQ(up.Position(), 7);
    for (int i = 0; i < 5; ++i) {
        up.Click(+1);
    }
    // The five clicks from 7 give the handler 7, 8, 9, 10 and 10, because the position stays
    // clamped at 10.
    EXPECT_EQ(seen.back(), 10);
    EXPECT_EQ(up.Position(), 10);
    up.show();
    support::Click(up.UpButton());  // the user's click goes the same way
    EXPECT_EQ(seen.back(), 10);
    up.setEnabled(false);
    support::Click(up.DownButton());
    up.Click(-1);
    // The eight entries are 2 + 5 + 1: while the control is disabled, neither the button nor
    // Click(-1) calls the handler or moves the position.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(up.Position(), 10);
}

}  // namespace
}  // namespace viewer_tests
