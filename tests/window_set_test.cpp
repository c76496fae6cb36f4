// The six windows as a set: created on first touch, shown, hidden, closed, and both exits.
#include "session.h"

namespace qevx::test {
namespace {

using ::testing::ElementsAre;

class WindowSetSession : public Session {};

TEST_F(WindowSetSession, StartShowsOnlyTheMainWindow)
{
    start();
    EXPECT_THAT(visibleWindows(), ElementsAre("QEVX"));
    EXPECT_FALSE(isCreated("Install1"));
    EXPECT_FALSE(isCreated("Help"));
}

} // namespace
} // namespace qevx::test
