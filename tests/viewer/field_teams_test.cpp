/*
 * Checks the remote field-team helpers: reading team lines into prefixes and colour texts, turning
 * colour texts into colours, writing a team line back, parsing position lines, mapping a position
 * to a pixel, and building the request and file names. Each test compares literal inputs with
 * exact expected values, so these tables fix the formats.
 */
#include <gtest/gtest.h>

#include "viewer/remote/field_teams.h"

namespace {

TEST(FieldTeams, ColourCarriesToALineWithoutOne) {
    const remote::FieldTeamList list =
        remote::ParseFieldTeamList({"KV,azul", "", "RW", "AB,RGB,10,20,30", "CD"});
    // The empty line is dropped. RW and CD have no colour of their own, so each takes the colour
    // text of the last line that had one: RW takes azul from KV, and CD takes the RGB text from
    // AB.
    ASSERT_EQ(list.teams.size(), 4u);
    EXPECT_EQ(list.teams[0].prefix, "KV");
    EXPECT_EQ(list.teams[1].prefix, "RW");
    EXPECT_EQ(list.teams[1].colourText, "azul");
    EXPECT_EQ(list.teams[2].colourText, "RGB,10,20,30");
    EXPECT_EQ(list.teams[3].colourText, "RGB,10,20,30");
    EXPECT_TRUE(list.refusedPrefixes.isEmpty());
}

TEST(FieldTeams, PrefixesThatCouldChangeAPathOrAddressAreSkipped) {
    const remote::FieldTeamList list =
        remote::ParseFieldTeamList({"../x,azul", "a b", "ok_1-2", "x&y=1", "é"});
    // Of the five prefixes only ok_1-2 passes. The others are listed in refusedPrefixes in input
    // order.
    ASSERT_EQ(list.teams.size(), 1u);
    EXPECT_EQ(list.teams[0].prefix, "ok_1-2");
    // The colour text of a skipped line still carries on, as the list reads it.
    EXPECT_EQ(list.teams[0].colourText, "azul");
    EXPECT_EQ(list.refusedPrefixes, QStringList({"../x", "a b", "x&y=1", "é"}));
}

TEST(FieldTeams, ColourTexts) {
    const struct {
        const char* text;
        std::optional<QColor> colour;
    } rows[] = {
        {"azul", QColor(0, 0, 255)},      {" vermelho ", QColor(255, 0, 0)},
        {"preto", QColor(0, 0, 0)},       {"verde", QColor(0, 128, 0)},
        {"amarelo", QColor(255, 255, 0)}, {"cinza", QColor(128, 128, 128)},
        {"RGB,10,20,30", QColor(10, 20, 30)}, {"rgb,1,2,3", QColor(1, 2, 3)},
        {"Azul", std::nullopt},           {"", std::nullopt},
        {"roxo", std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(remote::ColourOfText(row.text), row.colour) << row.text;
    }
}

TEST(FieldTeams, RegisteredLineKeepsPureRedAwayFromTheTransparentColour) {
    // Pure red is written as 255,2,2 and not 255,0,0, while 10,20,30 is written unchanged.
    EXPECT_EQ(remote::FieldTeamLine("KV", QColor(255, 0, 0)), "KV,RGB,255,2,2");
    EXPECT_EQ(remote::FieldTeamLine("KV", QColor(10, 20, 30)), "KV,RGB,10,20,30");
}

TEST(FieldTeams, PositionLinesAndPixels) {
    const remote::TeamPosition p = remote::ParsePosition("KV,-4.5,-65.5");
    EXPECT_TRUE(p.allFields);
    EXPECT_DOUBLE_EQ(p.latitude, -4.5);
    EXPECT_DOUBLE_EQ(p.longitude, -65.5);
    EXPECT_FALSE(remote::ParsePosition("KV,-4.5").allFields);

    mapcontrol::Rectangle extent;
    extent.left = -70;
    extent.right = -60;
    extent.top = 0;
    extent.bottom = -10;
    // The extent is 10 degrees over 100 px, or 10 px per degree. Longitude -65.5 lies 4.5 from the
    // left edge at -70, giving x 45. The height is 10 degrees over 200 px, or 20 px per degree,
    // and latitude -4.5 lies 4.5 below the top at 0, giving y 90.
    EXPECT_EQ(remote::PositionPixel(extent, QSize(100, 200), -4.5, -65.5), QPoint(45, 90));
    EXPECT_EQ(remote::PositionPixel(extent, QSize(100, 200), 0, -70), QPoint(0, 0));
    EXPECT_EQ(remote::PositionPixel(extent, QSize(100, 200), -1e300, 1e300),
              QPoint(1000000, 1000000));
}

TEST(FieldTeams, RequestAndTestFiles) {
    EXPECT_EQ(remote::PositionRequest("http://h", "KV"),
              "http://h/cgi-bin/localiza.exe/mandalista?lista=KV");
    EXPECT_EQ(remote::PositionFileName("KV"), "KV.pos");
    const auto files = remote::TestPositionFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "KV.POS");
    EXPECT_EQ(files[1].lines.last(), "Rw,-6.0,-60.3");
}

}  // namespace
