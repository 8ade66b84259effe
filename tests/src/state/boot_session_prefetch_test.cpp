// The boot prefetch slots: empty on the desktop, and every take empties its slot.

#include "src/state/boot_session_prefetch.h"

#include <gtest/gtest.h>

#include "src/state/auth_services.h"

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

TEST(BootSessionPrefetch, TheSessionReadsTakeTheirSlotOnceBeforeAskingTheServer) {
    User user(User::Fields{"u7", "prefetched"});
    BootSessionPrefetch::fill(std::nullopt, user,
                              std::vector<ManagedTeam>{ManagedTeam(ManagedTeam::Fields{.id = "t7"})},
                              std::nullopt);
    const auto services = AuthServices::application();
    auto me = services->getMe();
    auto teams = services->getMyTeams();
    ASSERT_TRUE(me.isComplete()) << "no request for a prefetched user";
    ASSERT_TRUE(teams.isComplete());
    EXPECT_EQ(me.get().id(), "u7");
    ASSERT_EQ(teams.get().size(), 1u);
    EXPECT_EQ(teams.get().front().id(), "t7");
    EXPECT_EQ(BootSessionPrefetch::takeUser(), std::nullopt) << "the slot was taken";
    EXPECT_EQ(BootSessionPrefetch::takeTeams(), std::nullopt);
}

}  // namespace
}  // namespace hv
