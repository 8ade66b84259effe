#include "src/components/common/notice_confirm.h"

#include <any>
#include <memory>

#include "src/design_system/controls/button.h"
#include "src/design_system/controls/modal_route.h"
#include "src/design_system/text/hv_text.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"

namespace hv {
namespace {

ui::ViewPtr noticeCard(const NoticeConfirmRequest& request, std::function<void(ui::BuildContext&, bool)> answer) {
    auto button = [&](const std::string& label, bool value, HvButtonVariant variant, const std::string& id) {
        return ui::make<ui::Builder>({.builder = [=](ui::BuildContext& context) {
            return ui::make<HvButton>({.onPressed = [answer, value, &context] { answer(context, value); },
                                       .label = ui::make<HvText>({.data = label}),
                                       .variant = variant,
                                       .testId = id,
                                       .key = ui::ValueKey(id)});
        }});
    };
    return ui::make<ui::Padding>({
        .padding = ui::EdgeInsets::all(16),
        .child = ui::make<ui::Column>({
            .mainAxisSize = ui::MainAxisSize::min,
            .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
            .children =
                {
                    ui::make<HvText>({.data = request.title, .header = true, .key = ui::ValueKey(request.testId)}),
                    ui::make<ui::SizedBox>({.height = 12}),
                    ui::make<HvText>({.data = request.message}),
                    ui::make<ui::SizedBox>({.height = 12}),
                    ui::make<ui::Row>({
                        .mainAxisAlignment = ui::MainAxisAlignment::end,
                        .children = {button(request.cancelLabel, false, HvButtonVariant::neutral,
                                            request.testId + "-cancel"),
                                     ui::make<ui::SizedBox>({.width = 8}),
                                     button(request.confirmLabel, true, HvButtonVariant::primary,
                                            request.testId + "-confirm")},
                    }),
                },
        }),
    });
}

}  // namespace

ui::Future<bool> showNoticeConfirm(ui::BuildContext& context, NoticeConfirmRequest request) {
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered](ui::BuildContext& from, bool value) {
        if (*answered) return;
        *answered = true;
        if (ui::NavigatorState* navigator = ui::Navigator::maybeOf(from)) navigator->pop(std::any(value));
    };
    auto shown = showHvModal(
        context, [request = std::move(request), answer](ui::BuildContext&) { return noticeCard(request, answer); },
        {.maxWidth = 460});
    const std::any result = co_await shown;
    const bool* confirmed = std::any_cast<bool>(&result);
    co_return confirmed && *confirmed;
}

}  // namespace hv
