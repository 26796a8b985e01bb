/*
 * Checks the parsing of the map list. Group items carry a title, blank padding and a comma with
 * the group number. ParseMapGroup keeps the text after the comma, or the whole trimmed text when
 * there is no comma, and gives a number only when that text is one. MapsOfGroup keeps, after an
 * empty first item, only the lines of the group whose map has a name and a box with height.
 * ParseMapChoice reads the name, the box and an optional starred code from a chosen line.
 */
#include <gtest/gtest.h>

#include "viewer/remote/map_list.h"

namespace {

TEST(MapList, GroupItemsCarryTitleBlanksAndNumber) {
    const QStringList items = remote::MapGroupItems();
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0], "GEOLOGICOS-PRJ-ULVENA" + QString(56, ' ') + ",6");
    EXPECT_EQ(items[6], "OUTROS MAPAS" + QString(68, ' ') + ",7");
    // Item 3 belongs to group 1: the number is the one after the comma, not the item's place.
    EXPECT_EQ(*remote::ParseMapGroup(items[3]).number, 1);
}

TEST(MapList, GroupTexts) {
    const struct {
        const char* text;
        const char* kept;
        std::optional<int> number;
    } rows[] = {
        {"GEOAMBIENTAIS   ,4", "4", 4},
        {" 12 ", "12", 12},  // typed without ",": the whole text
        {"ESCOLHA O GRUPO", "ESCOLHA O GRUPO", std::nullopt},
        {"x,", "", std::nullopt},
    };
    for (const auto& row : rows) {
        const remote::MapGroup group = remote::ParseMapGroup(row.text);
        EXPECT_EQ(group.text, row.kept) << row.text;
        EXPECT_EQ(group.number, row.number) << row.text;
    }
}

TEST(MapList, MapsOfAGroupKeepTheirLinesAndLeaveOutBrokenOnes) {
    const QStringList lines = {
        "Mapa A *A1*,3;MAPA_A,-2.5,-48.5,-10.25,-40.75",
        "Mapa B,4;MAPA_B,0,0,-1,1",
        "Mapa C,3;MAPA_C,-2,-40,-2,-39",  // no height
        "Mapa D,3; ,-2,-40,-3,-39",       // no name
        "Mapa E, 3 ;MAPA_E,1,2,0,3",
        "sem campos",
    };
    // Of the group 3 lines, Mapa C has top equal to bottom and Mapa D a blank name, so only A and
    // E stay; E's " 3 " counts once trimmed.
    EXPECT_EQ(remote::MapsOfGroup(lines, remote::ParseMapGroup("X,3")),
              QStringList({"", lines[0], lines[4]}));
    EXPECT_EQ(remote::MapsOfGroup(lines, remote::ParseMapGroup("nada")), QStringList({""}));
}

TEST(MapList, ChosenLineGivesNameBoxAndCode) {
    const remote::MapChoice map =
        remote::ParseMapChoice("Mapa X,3; BR_GEO ,-2.5,-48.5,-10.25,-40.75 ");
    EXPECT_EQ(map.name, "BR_GEO");
    EXPECT_DOUBLE_EQ(map.top, -2.5);
    EXPECT_DOUBLE_EQ(map.left, -48.5);
    EXPECT_DOUBLE_EQ(map.bottom, -10.25);
    EXPECT_DOUBLE_EQ(map.right, -40.75);
    EXPECT_FALSE(map.code.has_value());

    EXPECT_EQ(remote::ParseMapChoice("T *K9*,1;N,1,2,3,4").code, QString("K9"));
    // An opening star with no closing one gives an empty code, not no code.
    EXPECT_EQ(remote::ParseMapChoice("T *K9,1;N,1,2,3,4").code, QString(""));

    // A line without ";": nothing is removed, so the title is the map name.
    const remote::MapChoice noSemicolon = remote::ParseMapChoice("Mapa Y ,1,2,3,4");
    EXPECT_EQ(noSemicolon.name, "Mapa Y");
    EXPECT_DOUBLE_EQ(noSemicolon.top, 1);
    EXPECT_DOUBLE_EQ(noSemicolon.right, 4);

    const remote::MapChoice empty = remote::ParseMapChoice("");
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.top, 0);
    EXPECT_EQ(empty.right, 0);
}

}  // namespace
