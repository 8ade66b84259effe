// The boot prefetch slots: empty on the desktop, and every take empties its slot.

#include "src/state/boot_session_prefetch.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(BootSessionPrefetch, EveryTakeGivesNothingOnTheDesktopAndEmptiesItsSlot) {
    EXPECT_EQ(BootSessionPrefetch::takePreferences(), std::nullopt);
    EXPECT_EQ(BootSessionPrefetch::takeUser(), std::nullopt);
    EXPECT_EQ(BootSessionPrefetch::takeTeams(), std::nullopt);
    EXPECT_EQ(BootSessionPrefetch::takeSessionFlag(), std::nullopt);

    User user(User::Fields{"u1", "ada"});
    BootSessionPrefetch::fill(ui::Json::object({{"settings", ui::Json::array()}}), user, std::vector<ManagedTeam>{},
                              true);
    EXPECT_EQ(BootSessionPrefetch::takeUser(), user);
    EXPECT_EQ(BootSessionPrefetch::takeUser(), std::nullopt);
    EXPECT_EQ(BootSessionPrefetch::takeSessionFlag(), true);
    EXPECT_EQ(BootSessionPrefetch::takeSessionFlag(), std::nullopt);
    EXPECT_TRUE(BootSessionPrefetch::takeTeams().has_value());
    EXPECT_TRUE(BootSessionPrefetch::takePreferences().has_value());
    EXPECT_EQ(BootSessionPrefetch::takePreferences(), std::nullopt);
}

}  // namespace
}  // namespace hv
