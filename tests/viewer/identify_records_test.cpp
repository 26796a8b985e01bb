// Search tolerance of the identify tool and the lines of the identify window's lists.

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "viewer/attribfrm/identify_records.h"

namespace {

using viewer::LinesOfRecord;
using viewer::NumberedRecordLine;
using viewer::RecordLine;
using viewer::SearchTolerance;

TEST(IdentifySearchTolerance, FollowsTheVisibleWidth) {
    EXPECT_DOUBLE_EQ(SearchTolerance({-50.0, -35.0, 0.0, -10.0}), 0.1);
    EXPECT_DOUBLE_EQ(SearchTolerance({0.0, 1.5, 1.0, 0.0}), 0.01);
    // Sides as the map gives them, never reordered: the width is still positive.
    EXPECT_DOUBLE_EQ(SearchTolerance({-35.0, -50.0, 0.0, -10.0}), 0.1);
}

TEST(IdentifyLines, RecordLineIsNameBlankColonBlankValue) {
    EXPECT_EQ(RecordLine("SIGLA_UNID", "Kb"), "SIGLA_UNID : Kb");
    EXPECT_EQ(RecordLine("NOME", ""), "NOME : ");
}

TEST(IdentifyLines, RecordClickTakesOnlyThatRecordsLines) {
    const QStringList all = {
        NumberedRecordLine(1, "A : x"),  NumberedRecordLine(1, "B : 1,5"),
        NumberedRecordLine(2, "A : y"),  NumberedRecordLine(2, "B : 2,5"),
        NumberedRecordLine(10, "A : z"), NumberedRecordLine(11, "A : w"),
    };
    EXPECT_EQ(all[1], "1,B : 1,5");
    EXPECT_EQ(LinesOfRecord(all, 1), QStringList({"A : x", "B : 1,5"}));
    EXPECT_EQ(LinesOfRecord(all, 2), QStringList({"A : y", "B : 2,5"}));
    // 1 is not a prefix match of 10 or 11.
    EXPECT_EQ(LinesOfRecord(all, 10), QStringList({"A : z"}));
    EXPECT_TRUE(LinesOfRecord(all, 3).isEmpty());
}

TEST(IdentifyLines, NothingFoundLineBelongsToNoRecord) {
    EXPECT_TRUE(LinesOfRecord({viewer::kNothingFoundLine}, 0).isEmpty());
    EXPECT_TRUE(LinesOfRecord({viewer::kNothingFoundLine}, 1).isEmpty());
}

}  // namespace
