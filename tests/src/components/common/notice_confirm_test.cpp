#include "src/components/common/notice_confirm.h"

#include <gtest/gtest.h>

#include "src/design_system/controls/modal_route.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"

namespace hv {
namespace {

class NoticeConfirmTest : public ::testing::Test {
protected:
    NoticeConfirmTest() {
        tester.pump(ui::make<ui::Navigator>({.initialRoutes = {std::make_shared<HvModalRoute>(HvModalRouteProps{
                                                 .builder = [this](ui::BuildContext& c) {
                                                     page = &c;
                                                     return ui::make<ui::SizedBox>({.width = 800, .height = 600});
                                                 }})}}));
    }
    ui::Future<bool> ask() {
        auto answer = showNoticeConfirm(*page, {.title = "Discard?",
                                                .message = "Changes are not saved.",
                                                .confirmLabel = "Discard",
                                                .cancelLabel = "Keep",
                                                .testId = "discard"});
        tester.settleRoutes();
        return answer;
    }

    ui::ViewTester tester;
    ui::BuildContext* page = nullptr;
};

TEST_F(NoticeConfirmTest, ConfirmGivesTrueOnce) {
    auto answer = ask();
    ASSERT_TRUE(tester.find(ui::byKey("discard")).exists());
    tester.tap(ui::byKey("discard-confirm"));
    tester.tap(ui::byKey("discard-cancel"));  // during the closing animation: ignored
    tester.settleRoutes();
    ASSERT_TRUE(answer.hasValue());
    EXPECT_TRUE(answer.get());
    EXPECT_FALSE(tester.find(ui::byKey("discard")).exists());
}

TEST_F(NoticeConfirmTest, CancelAndDismissalGiveFalse) {
    auto cancelled = ask();
    tester.tap(ui::byKey("discard-cancel"));
    tester.settleRoutes();
    ASSERT_TRUE(cancelled.hasValue());
    EXPECT_FALSE(cancelled.get());

    auto dismissed = ask();
    tester.popRoute();
    tester.settleRoutes();
    ASSERT_TRUE(dismissed.hasValue());
    EXPECT_FALSE(dismissed.get());
}

}  // namespace
}  // namespace hv
