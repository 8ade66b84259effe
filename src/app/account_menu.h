#pragma once
// The account menu the top bar's team picker opens: the manager and the current team in its header
// (the dream-team text without a current team), and one button per account destination. Every action
// is the team picker's; the menu only lays them out.
//
//   make<AccountMenu>({.name = manager, .close = closePopup, .switchTeam = openSwitch, ...});

#include <functional>
#include <string>

#include "toolkit/views/consumer.h"

namespace hv {

struct AccountMenuProps {
    std::string name{};
    std::function<void()> close = nullptr;
    std::function<void()> switchTeam = nullptr;
    std::function<void()> settings = nullptr;
    std::function<void()> profile = nullptr;
    std::function<void()> whatsNew = nullptr;
    std::function<void()> bookmarks = nullptr;
    // Absent: no log-out button.
    std::function<void()> logOut = nullptr;
    ui::Key key = {};
};

class AccountMenu final : public ui::ConsumerView {
public:
    using Props = AccountMenuProps;
    explicit AccountMenu(Props props) : ConsumerView(props.key), props_(std::move(props)) {}
    ui::ViewPtr build(ui::BuildContext& context, ui::ViewRef& ref) const override;

private:
    Props props_;
};

}  // namespace hv
