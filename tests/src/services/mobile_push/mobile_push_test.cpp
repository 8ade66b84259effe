// The desktop push coordinator and the push destination helpers.

#include "src/services/mobile_push/mobile_push.h"

#include <gtest/gtest.h>

#include "src/services/mobile_push/push_destination.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(MobilePush, UnregisteringTheDeviceCompletesAtOnce) {
    ui::FakeClock clock;
    EXPECT_TRUE(mobilePush().unregisterDevice().hasValue());
    EXPECT_EQ(&mobilePush(), &mobilePush());
    EXPECT_EQ(pushDestinationNowUtcMs(), clock.nowMs());
}

TEST(MobilePush, NotificationParametersMustAllBeTexts) {
    using ui::Json;
    EXPECT_EQ(pushNotificationParameters(Json::object({{"parameters", Json::array({"t1", "p2"})}})),
              (std::vector<std::string>{"t1", "p2"}));
    EXPECT_EQ(pushNotificationParameters(Json::object({{"parameters", Json::array()}})), std::vector<std::string>{});
    EXPECT_EQ(pushNotificationParameters(Json::object({{"parameters", Json::array({"t1", 2})}})), std::nullopt);
    EXPECT_EQ(pushNotificationParameters(Json::object({{"parameters", "t1"}})), std::nullopt);
    EXPECT_EQ(pushNotificationParameters(Json::object({})), std::nullopt);
    EXPECT_STREQ(kDefaultPushDestination, "Notifications");
}

}  // namespace
}  // namespace hv
