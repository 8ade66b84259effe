#include "src/app/account_menu.h"

#include "src/design_system/controls/button.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/text/hv_text.h"
#include "src/i18n/i18n.h"
#include "src/state/current_team.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icon.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/semantics.h"

namespace hv {

namespace {

struct MenuRow {
    const char* label;
    const char* key;
    char32_t icon;
};

ui::ViewPtr menuButton(const MenuRow& row, std::function<void()> action, SoundEffect sound) {
    return ui::make<HvButton>({
        .onPressed = std::move(action),
        .label = ui::make<HvText>({.data = translate(row.label)}),
        .icon = ui::make<ui::Icon>({.icon = ui::IconData{.codePoint = row.icon, .fontFamily = "Ionicons"}}),
        .size = HvButtonSize::medium,
        .sound = sound,
        .testId = std::string(row.key),
    });
}

}  // namespace

ui::ViewPtr AccountMenu::build(ui::BuildContext& context, ui::ViewRef& ref) const {
    const auto team = ref.watch(selectedTeamProvider);
    const HvColorScheme scheme = HvColorScheme::of(context);
    const std::string subtitle = team ? team->name() : translate("shared.dreamteam");

    ui::ViewPtr header = ui::make<ui::Row>({
        .spacing = 12,
        .children =
            {
                ui::make<ui::Semantics>({.identifier = "account-menu-avatar",
                                         .child = ui::make<ui::SizedBox>({.width = 56, .height = 56})}),
                ui::make<ui::Expanded>({.child = ui::make<ui::Column>({
                                            .mainAxisSize = ui::MainAxisSize::min,
                                            .crossAxisAlignment = ui::CrossAxisAlignment::start,
                                            .spacing = 4,
                                            .children =
                                                {
                                                    ui::make<HvText>({.data = props_.name,
                                                                      .style = ui::TextStyle{.color = scheme.textPrimary,
                                                                                             .fontFamily = "RedHatDisplay",
                                                                                             .fontSize = 16,
                                                                                             .fontWeight = ui::FontWeight::w700}}),
                                                    ui::make<ui::Semantics>({.identifier = "account-menu-subtitle",
                                                                             .child = ui::make<HvText>({.data = subtitle,
                                                                                                        .style = ui::TextStyle{.color = scheme.textSecondary,
                                                                                                                               .fontFamily = "RedHatDisplay",
                                                                                                                               .fontSize = 12,
                                                                                                                               .fontWeight = ui::FontWeight::w500}})}),
                                                },
                                        })}),
                ui::make<HvDialogCloseButton>({.onPressed = props_.close, .testId = std::string("team-picker-close")}),
            },
    });

    std::vector<ui::ViewPtr> buttons{
        menuButton({"shared.profile", "account-menu-profile", 60845}, props_.profile, SoundEffect::navigate),
        menuButton({"shared.switchTeam", "account-menu-switch-team", 61106}, props_.switchTeam,
                   SoundEffect::navigate),
        menuButton({"shared.bookmarks", "account-menu-bookmarks", 60074}, props_.bookmarks,
                   SoundEffect::navigate),
        menuButton({"shared.settings", "account-menu-settings", 61037}, props_.settings,
                   SoundEffect::navigate),
        menuButton({"other.whatsNew", "account-menu-whats-new", 61070}, props_.whatsNew,
                   SoundEffect::navigate),
    };
    if (props_.logOut) {
        buttons.push_back(
            menuButton({"shared.logout", "account-menu-logout", 60626}, props_.logOut, SoundEffect::confirm));
    }

    return ui::make<HvOptionPopupSurface>({
        .child = ui::make<ui::Semantics>({
            .identifier = "root-account-menu",
            .child = ui::make<ui::SingleChildScrollView>({
                .padding = ui::EdgeInsetsGeometry(ui::EdgeInsets::all(16)),
                .child = ui::make<ui::Column>({
                    .mainAxisSize = ui::MainAxisSize::min,
                    .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                    .spacing = 16,
                    .children =
                        {
                            header,
                            ui::make<ui::ColoredBox>({.color = scheme.border, .child = ui::make<ui::SizedBox>({.height = 1})}),
                            ui::make<ui::Column>({.mainAxisSize = ui::MainAxisSize::min,
                                                  .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                  .spacing = 12,
                                                  .children = std::move(buttons)}),
                        },
                }),
            }),
        }),
    });
}

}  // namespace hv
