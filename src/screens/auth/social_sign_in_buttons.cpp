#include "src/screens/auth/social_sign_in_buttons.h"

#include "src/design_system/controls/button.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/state/auth_state.h"
#include "src/state/error_modal.h"
#include "toolkit/core/liveness.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/semantics.h"

namespace hv {

std::string socialProviderName(const std::string& provider) {
    if (provider == "apple") return "Apple";
    if (provider == "google") return "Google";
    if (provider == "facebook") return "Facebook";
    return provider;
}

namespace {

std::optional<char32_t> providerIcon(const std::string& provider) {
    if (provider == "apple") return 0xECD9;
    if (provider == "facebook") return 0xECEE;
    return std::nullopt;
}

class SocialSignInButtonsState final : public ui::ConsumerState<SocialSignInButtons> {
public:
    void initState() override { load(/*initial*/ true); }
    void dispose() override { alive_.kill(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        if (loadFailed_) {
            return ui::make<ui::Align>({
                .alignment = ui::Alignment::topCenter(),
                .child = ui::make<HvButton>({
                    .onPressed = [this] { load(/*initial*/ false); },
                    .label = ui::make<HvText>({.data = translate("other.retry")}),
                    .variant = HvButtonVariant::outline,
                    .testId = std::string("auth-social-retry"),
                }),
            });
        }
        if (!flow_) {
            return ui::make<ui::Semantics>(
                {.identifier = "auth-social-loading",
                 .child = ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = ui::kInfinity})});
        }
        if (flow_->providers.empty()) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
        const bool pressable = view().props().enabled && !pending_;
        std::vector<ui::ViewPtr> buttons;
        for (const std::string& provider : flow_->providers) {
            ui::ViewPtr icon;
            if (auto glyph = providerIcon(provider)) {
                icon =
                    ui::make<ui::Icon>({.icon = ui::IconData{.codePoint = *glyph, .fontFamily = "Ionicons"}});
            }
            HvButtonStyle style;
            if (provider == "apple") {
                style.backgroundColor = [](ui::InteractionStates) {
                    return std::optional(ui::Color(0xFF000000));
                };
                style.foregroundColor = [](ui::InteractionStates) {
                    return std::optional(ui::Color(0xFFFFFFFF));
                };
                style.side = [](ui::InteractionStates) {
                    return std::optional(ui::BorderSide{.color = ui::Color(0xFFFFFFFF), .width = 1.5});
                };
            }
            buttons.push_back(ui::make<HvButton>({
                .onPressed =
                    pressable ? std::function<void()>([this, provider] { start(provider); }) : nullptr,
                .label = ui::make<HvText>({.data = translate("auth.continueWithProvider",
                                                             {{"provider", socialProviderName(provider)}})}),
                .icon = icon,
                .variant = HvButtonVariant::outline,
                .size = HvButtonSize::medium,
                .loading = pending_ == provider,
                .style = style,
                .testId = "auth-social-" + provider,
            }));
        }
        return ui::make<ui::SingleChildScrollView>({.child = ui::make<ui::Column>({
                                                        .mainAxisSize = ui::MainAxisSize::min,
                                                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                        .spacing = 12,
                                                        .children = std::move(buttons),
                                                    })});
    }

private:
    // Back to the placeholder, then the offer of the identity server.
    void load(bool initial) {
        auto reset = [this] {
            flow_.reset();
            loadFailed_ = false;
        };
        if (initial) {
            reset();
        } else {
            setState(reset);
        }
        const auto services = ref().read(authServicesProvider);
        if (!services || !services->startSocialSignIn) {
            loadFailed_ = true;
            return;
        }
        const int attempt = ++loads_;
        services->startSocialSignIn(view().props().registration)
            .then([this, token = alive_.token(), attempt](const SocialAuthFlow& flow) {
                if (!token || attempt != loads_) return;
                setState([this, flow] { flow_ = flow; });
            })
            .catchError([this, token = alive_.token(), attempt](std::exception_ptr) {
                if (!token || attempt != loads_) return;
                setState([this] { loadFailed_ = true; });
            })
            .ignore();
    }

    void start(const std::string& provider) {
        if (pending_ || !flow_) return;
        const auto& p = view().props();
        if (p.registration && p.confirm && !p.confirm()) return;
        const std::string invite = p.extraData ? p.extraData() : std::string();
        setState([this, provider] { pending_ = provider; });
        if (p.busyReport) p.busyReport(true);
        auto finished = [this, token = alive_.token()] {
            if (!token) return;
            setState([this] { pending_.reset(); });
            if (view().props().busyReport) view().props().busyReport(false);
        };
        ref()
            .read(authProvider.notifier())
            ->completeSocialSignIn(*flow_, provider, invite)
            .then([finished](bool) { finished(); })
            .catchError([finished](std::exception_ptr error) {
                finished();
                reportError(error, {.context = "socialSignIn"});
            })
            .ignore();
    }

    std::optional<SocialAuthFlow> flow_;
    bool loadFailed_ = false;
    std::optional<std::string> pending_;
    int loads_ = 0;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> SocialSignInButtons::createState() const {
    return std::make_unique<SocialSignInButtonsState>();
}

}  // namespace hv
