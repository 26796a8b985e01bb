// Where the media named by a record are looked for: bare names in the theme's folder.

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/test_home.h"
#include "viewer/attribfrm/identify_media.h"
#include "viewer/model/theme_items.h"

namespace {

TEST(IdentifyMediaFolder, IsTheFolderOfTheThemesFile) {
    EXPECT_EQ(viewer::ThemeFolderOf(NewThemeEntry("C:\\dados\\mapa.shp").path), "C:\\dados\\");
    EXPECT_EQ(viewer::ThemeFolderOf("C:\\dados\\mapa.shp"), "C:\\dados\\");
    // A label of the user's with a backslash is display text, not folder.
    EXPECT_EQ(viewer::ThemeFolderOf(ThemeEntryOfItem("rios\\lagos   ,C:\\geo\\rios.shp").path),
              "C:\\geo\\");
}

TEST(IdentifyMediaNames, OnlyBareNamesAreAccepted) {
    EXPECT_TRUE(viewer::IsBareMediaName("f01"));
    EXPECT_TRUE(viewer::IsBareMediaName("foto 1.a"));
    EXPECT_FALSE(viewer::IsBareMediaName("..\\segredo"));
    EXPECT_FALSE(viewer::IsBareMediaName("../segredo"));
    EXPECT_FALSE(viewer::IsBareMediaName("sub\\f01"));
    EXPECT_FALSE(viewer::IsBareMediaName("sub/f01"));
    EXPECT_FALSE(viewer::IsBareMediaName("C:f01"));
    EXPECT_FALSE(viewer::IsBareMediaName(".."));
    EXPECT_TRUE(viewer::RefusedMediaNameMessage("..\\x").contains("..\\x"));
}

class IdentifyMediaFiles : public testing::Test {
  protected:
    support::TestHome home_;
};

TEST_F(IdentifyMediaFiles, FilmTakesTheFirstExistingExtension) {
    home_.CreateFile("dados/rio.wav", "RIFF");
    const QString folder = "C:\\dados\\";
    EXPECT_EQ(viewer::FindMediaFile(folder, "rio", viewer::kFilmExtensions),
              QString("C:\\dados\\rio.wav"));
    home_.CreateFile("dados/rio.avi", "RIFF");
    EXPECT_EQ(viewer::FindMediaFile(folder, "rio", viewer::kFilmExtensions),
              QString("C:\\dados\\rio.avi"));
    // The media viewer's own film page plays .avi files only.
    home_.CreateFile("dados/som.wav", "RIFF");
    EXPECT_FALSE(viewer::FindMediaFile(folder, "som", viewer::kFilmPageExtensions));
}

TEST_F(IdentifyMediaFiles, MissingEmptyOrOutsideNamesFindNothing) {
    home_.CreateFile("f01.jpg", "x");  // at the root of C:, outside the theme folder
    home_.CreateFile("dados/x", "");
    const QString folder = "C:\\dados\\";
    EXPECT_FALSE(viewer::FindMediaFile(folder, "f02", viewer::kPhotoExtensions));
    EXPECT_FALSE(viewer::FindMediaFile(folder, "", viewer::kPhotoExtensions));
    EXPECT_FALSE(viewer::FindMediaFile(folder, "..\\f01", viewer::kPhotoExtensions));
}

}  // namespace
