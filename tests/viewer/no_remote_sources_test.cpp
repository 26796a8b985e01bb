// The main window made without remote sources reads the connection windows' start-up states.

#include <gtest/gtest.h>

#include "viewer/remote/no_remote_sources.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

class NoRemoteSourcesTest : public ViewerFixture {};

TEST_F(NoRemoteSourcesTest, ReadTheConnectionWindowsStartUpStates) {
    const remote::NoRemoteSources sources(MakeForm());
    EXPECT_EQ(sources.BuiltInSourceChoice(), -1);
    EXPECT_EQ(sources.WmsIdentifyChoice(), 1);  // the local shape answers
    EXPECT_FALSE(sources.WmsWindowBoxTexts().has_value());
}

}  // namespace
}  // namespace viewer_tests
