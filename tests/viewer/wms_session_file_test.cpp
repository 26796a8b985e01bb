/*
 * Checks the text form of a WMS session. WmsSessionLines writes the four box values in the order
 * top, bottom, right, left, then one "A;" line per service and one "B;" line per layer entry, with
 * "#" after "B;" marking a checked entry. ParseWmsSession reads such lines back into a WmsSession.
 */
#include <gtest/gtest.h>

#include "viewer/remote/wms_session_file.h"

namespace {

TEST(WmsSessionFile, RoundTripKeepsOnlyTheSavedCheckMarks) {
    remote::WmsSession saved;
    saved.top = "5.27";
    saved.bottom = "-33.75";
    saved.right = "-28.85";
    saved.left = "-73.99";
    saved.services = {"http://a.test/wms?", "http://b.test/cgi?map=x&"};
    // The entry texts hold commas and spaces, and the round trip keeps each one whole.
    saved.entries = {{"0*Geologia,geo", false}, {"0*Rios, grandes,rios", true}, {"1*Base,base", false}};

    const QStringList lines = remote::WmsSessionLines(saved);
    // Only the checked second entry gets "#" after its "B;", and the "#" is not part of the entry
    // read back.
    EXPECT_EQ(lines, QStringList({"5.27", "-33.75", "-28.85", "-73.99", "A;http://a.test/wms?",
                                  "A;http://b.test/cgi?map=x&", "B;0*Geologia,geo",
                                  "B;#0*Rios, grandes,rios", "B;1*Base,base"}));

    const remote::WmsSession read = remote::ParseWmsSession(lines);
    EXPECT_EQ(read.top, "5.27");
    EXPECT_EQ(read.left, "-73.99");
    EXPECT_EQ(read.services, saved.services);
    ASSERT_EQ(read.entries.size(), 3u);
    EXPECT_FALSE(read.entries[0].checked);
    EXPECT_TRUE(read.entries[1].checked);
    EXPECT_EQ(read.entries[1].entry, "0*Rios, grandes,rios");
    EXPECT_FALSE(read.entries[2].checked);
}

TEST(WmsSessionFile, ShortFilesAndForeignLines) {
    // "A;s" is the fourth line, so it is read as left and leaves no service; "B;" with nothing
    // after it still gives one entry with empty text.
    const remote::WmsSession s = remote::ParseWmsSession({"1", "2", "x", "A;s", "B;"});
    EXPECT_EQ(s.top, "1");
    EXPECT_EQ(s.right, "x");
    EXPECT_EQ(s.left, "A;s");  // the first four lines are the box, whatever they hold
    EXPECT_TRUE(s.services.isEmpty());
    ASSERT_EQ(s.entries.size(), 1u);
    EXPECT_EQ(s.entries[0].entry, "");
    // With only two lines, the missing right and left values come back empty rather than failing.
    const remote::WmsSession two = remote::ParseWmsSession({"1", "2"});
    EXPECT_EQ(two.right, "");
    EXPECT_EQ(two.left, "");
}

}  // namespace
