#include "src/nav/hubs/community_navigator.h"

#include "src/i18n/language_scope.h"
#include "src/nav/navigation_handle.h"
#include "src/nav/placeholder_screen.h"
#include "src/nav/stack_entry.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/element.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/visibility.h"

namespace hv {

namespace {

std::optional<std::string> textAt(const RouteParams& params, const std::string& key) {
    const ui::Json& value = params[key];
    return value.isString() ? std::optional<std::string>(value.asString()) : std::nullopt;
}

// Keeps its child mounted with its state; hidden, the child is invisible and takes the window's height.
ui::ViewPtr hideable(bool hidden, ui::ViewPtr child) {
    return ui::make<ui::Visibility>(
        {.visible = !hidden, .maintainState = true, .maintainAnimation = true, .maintainSize = true, .child = child});
}

class CommunityNavigatorState final : public ui::State<CommunityNavigator> {
public:
    void initState() override { attach(view().props().screen); }

    void didUpdateView(const CommunityNavigator&) override {
        const auto entry = entryOf(view().props().screen);
        if (entry != host_) {
            detach();
            attach(view().props().screen);
        }
    }

    void dispose() override { detach(); }

    ui::ViewPtr build(ui::BuildContext& context) override {
        languageOf(context);
        const HvScreenContext& screen = view().props().screen;
        const bool narrow = ui::MediaQuery::sizeOf(context).width < 1024;
        auto piece = [&](const char* name) -> ui::ViewPtr {
            const HvScreenBuilder builder = HvScreenRegistry::lookup(name, std::string("Community"));
            return builder ? builder(context, screen) : nullptr;
        };
        ui::ViewPtr messages = piece("MessagesWorkspace");
        if (!messages) messages = ui::make<PlaceholderScreen>({.screen = screen.route.name});
        ui::ViewPtr buddies = piece("BuddyListPanel");
        ui::ViewPtr invite = piece("InviteFriendsPanel");

        if (narrow) {
            const bool buddiesActive = section_ == CommunityPhoneSection::buddies;
            return ui::make<ui::Semantics>(
                {.container = true,
                 .identifier = "community-screen",
                 .child = ui::make<ui::Stack>(
                     {.fit = ui::StackFit::expand,
                      .children = {ui::make<CommunitySectionScope>(
                                       {.isActive = !buddiesActive,
                                        .child = hideable(buddiesActive, messages),
                                        .key = ui::ValueKey<std::string>("community-messages")}),
                                   ui::make<CommunitySectionScope>(
                                       {.isActive = buddiesActive,
                                        .invitePanel = invite,
                                        .child = hideable(!buddiesActive, buddies ? buddies : ui::SizedBox::shrink()),
                                        .key = ui::ValueKey<std::string>("community-buddies")})},
                      .key = ui::ValueKey<std::string>("community-screen")})});
        }
        return ui::make<ui::LayoutBuilder>({.builder = [messages, buddies, invite](ui::BuildContext&,
                                                                                 const ui::BoxConstraints& c) {
            const bool wide = c.maxWidth >= 1040;
            std::vector<ui::ViewPtr> column;
            if (buddies) {
                ui::ViewPtr list = ui::make<ui::KeyedSubtree>(
                    {.child = buddies, .key = ui::ValueKey<std::string>("community-buddy-list")});
                column.push_back(wide ? ui::ViewPtr(ui::make<ui::Expanded>({.child = list})) : list);
            }
            if (invite) column.push_back(invite);
            ui::ViewPtr buddiesArea = ui::make<ui::Padding>(
                {.padding = ui::EdgeInsets::only(wide ? 0 : 16, wide ? 16 : 0, 16, 16),
                 .child = ui::make<ui::Column>({.mainAxisSize = wide ? ui::MainAxisSize::max : ui::MainAxisSize::min,
                                                .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                .spacing = 16,
                                                .children = column})});
            if (wide) buddiesArea = ui::make<ui::SizedBox>({.width = 316, .child = buddiesArea});
            return ui::make<ui::Semantics>(
                {.container = true,
                 .identifier = "community-screen",
                 .child = ui::make<ui::Flex>(
                     {.direction = wide ? ui::Axis::horizontal : ui::Axis::vertical,
                      .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                      .children = {ui::make<ui::Expanded>(
                                       {.child = ui::make<ui::KeyedSubtree>(
                                            {.child = hideable(false, messages),
                                             .key = ui::ValueKey<std::string>("community-messages")})}),
                                   ui::make<ui::KeyedSubtree>(
                                       {.child = hideable(false, buddiesArea),
                                        .key = ui::ValueKey<std::string>("community-buddies")})},
                      .key = ui::ValueKey<std::string>("community-screen")})});
        }});
    }

private:
    static std::shared_ptr<StackEntry> entryOf(const HvScreenContext& screen) {
        return screen.navigation ? screen.navigation->entry() : nullptr;
    }

    void attach(const HvScreenContext& screen) {
        host_ = entryOf(screen);
        if (host_) {
            paramsRemover_ = host_->addListener([this] { onParamsChanged(); });
            focusRemover_ = host_->isFocused().addListener([this] { onFocusChanged(); });
            focused_ = host_->isFocused().value();
        }
        readParams();
    }

    void detach() {
        if (paramsRemover_) paramsRemover_();
        if (focusRemover_) focusRemover_();
        paramsRemover_ = nullptr;
        focusRemover_ = nullptr;
        host_.reset();
    }

    const RouteParams& params() const {
        static const RouteParams none;
        return host_ ? host_->params() : none;
    }

    void readParams() {
        conversationId_ = textAt(params(), "conversationId");
        composeUserId_ = textAt(params(), "composeUserId");
        rawSection_ = params()["section"];
        section_ = communitySectionFor(params(), section_);
    }

    void onParamsChanged() {
        const auto conversation = textAt(params(), "conversationId");
        const auto compose = textAt(params(), "composeUserId");
        const ui::Json raw = params()["section"];
        if ((conversation == conversationId_ && compose == composeUserId_ && raw == rawSection_) || !mounted()) return;
        if (host_ && host_->isFocused().value()) {
            setState([this] { readParams(); });
            return;
        }
        conversationId_ = conversation;
        composeUserId_ = compose;
        rawSection_ = raw;
    }

    void onFocusChanged() {
        const bool focused = host_ && host_->isFocused().value();
        if (focused && !focused_ && mounted()) setState([this] { readParams(); });
        focused_ = focused;
    }

    std::shared_ptr<StackEntry> host_;
    ui::Remover paramsRemover_;
    ui::Remover focusRemover_;
    bool focused_ = false;
    CommunityPhoneSection section_ = CommunityPhoneSection::messages;
    std::optional<std::string> conversationId_;
    std::optional<std::string> composeUserId_;
    ui::Json rawSection_;
};

}  // namespace

CommunityPhoneSection communitySectionFor(const RouteParams& params, CommunityPhoneSection current) {
    const auto section = textAt(params, "section");
    if (section == "buddies") return CommunityPhoneSection::buddies;
    if (section == "messages") return CommunityPhoneSection::messages;
    const auto conversation = textAt(params, "conversationId");
    const auto compose = textAt(params, "composeUserId");
    if ((conversation && !conversation->empty()) || (compose && !compose->empty())) {
        return CommunityPhoneSection::messages;
    }
    return current;
}

bool CommunitySectionScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    const auto& old = static_cast<const CommunitySectionScope&>(oldView);
    return old.isActive_ != isActive_ || old.invitePanel_ != invitePanel_;
}

const CommunitySectionScope* CommunitySectionScope::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<CommunitySectionScope>();
}

std::unique_ptr<ui::StateBase> CommunityNavigator::createState() const {
    return std::make_unique<CommunityNavigatorState>();
}

}  // namespace hv
