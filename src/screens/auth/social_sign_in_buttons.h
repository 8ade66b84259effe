#pragma once
// The continue-with buttons of the sign-in and registration forms: one per social sign-in provider the
// identity server offers, in its order. While the offer loads a placeholder fills the space; a failed
// load offers a retry. Pressing a button signs in through the system browser with that provider;
// while one sign-in runs every button waits.
//
//   make<SocialSignInButtons>({.registration = false, .enabled = !submitting,
//                              .key = ui::ValueKey<std::string>("social-false")});

#include <functional>
#include <string>

#include "toolkit/views/consumer.h"

namespace hv {

// "Apple", "Google", "Facebook"; any other id as it is.
std::string socialProviderName(const std::string& provider);

struct SocialSignInButtonsProps {
    bool registration = false;
    // The invite code a sign-in sends along (read when it starts).
    std::function<std::string()> extraData = nullptr;
    bool enabled = true;
    // Asked before a sign-in from the registration form; it goes on only on true.
    std::function<bool()> confirm = nullptr;
    // Told when a sign-in starts (true) and ends (false).
    std::function<void(bool busy)> busyReport = nullptr;
    ui::Key key = {};
};

class SocialSignInButtons final : public ui::ConsumerStatefulView {
public:
    using Props = SocialSignInButtonsProps;
    explicit SocialSignInButtons(Props props) : ConsumerStatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
