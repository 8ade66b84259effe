// Gallery goldens of the design foundation: a page of panels in every site theme at both interface
// levels, and a sheet of badges, icons, the light-theme recolouring of artwork, the hex field and the
// newspaper pieces, so a reader can see them drawn.
#include <gtest/gtest.h>

#include <QPainter>

#include "src/design_system/art/art_icon.h"
#include "src/design_system/badges/hv_badge.h"
#include "src/design_system/foundation/color_scheme.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/theme_scopes.h"
#include "src/design_system/icons/hv_icon.h"
#include "src/design_system/icons/theme_icon.h"
#include "src/design_system/panels/hex_field.h"
#include "src/design_system/panels/hv_panel.h"
#include "src/design_system/panels/newsprint.h"
#include "src/design_system/panels/panel_action.h"
#include "src/design_system/panels/panel_footer.h"
#include "src/design_system/panels/panel_header.h"
#include "src/design_system/table/table_pieces.h"
#include "src/design_system/text/hv_text.h"
#include "src/theme/colors.h"
#include "src/theme/site_theme.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

ui::ViewPtr text(const std::string& s, double size = 12, bool muted = false) {
    return ui::make<ui::Builder>({.builder = [s, size, muted](ui::BuildContext& c) -> ui::ViewPtr {
        const HvColorScheme scheme = HvColorScheme::of(c);
        return ui::make<HvText>(
            {.data = s, .style = ui::TextStyle{.color = muted ? scheme.textSecondary : scheme.textPrimary, .fontSize = size}});
    }});
}

ui::ViewPtr pageBackground(ui::ViewPtr child) {
    return ui::make<ui::Builder>({.builder = [child](ui::BuildContext& c) -> ui::ViewPtr {
        return ui::make<ui::ColoredBox>({.color = HvColorScheme::of(c).background, .child = child});
    }});
}

ui::ViewPtr action(const std::string& label, HvPanelActionVariant variant) {
    return ui::make<HvPanelAction>({.label = ui::make<HvText>({.data = label}), .onPressed = [] {}, .variant = variant});
}

// One page: a section panel with a header, label, action, sample data and a footer, and a table panel
// with a total band.
ui::ViewPtr page(SiteTheme theme) {
    const HvPanelHeaderActionSpec refresh{.label = "Refresh", .icon = ui::icon(ui::Ionicon::refreshOutline), .onPressed = [] {}};
    auto roster = ui::make<HvPanel>(
        {.header = ui::make<HvPanelHeader>({.title = "Roster",
                                            .icon = ui::make<HvIcon>({.icon = ui::icon(ui::Ionicon::people), .size = 16}),
                                            .label = HvPanelLabelProps{.text = "12", .size = HvPanelLabelSize::value},
                                            .actions = {refresh}}),
         .footer = ui::make<HvPanelFooter>({.actions = {action("Save", HvPanelActionVariant::primary),
                                                        action("Reset", HvPanelActionVariant::normal)}}),
         .sampleBadge = ui::make<HvSampleDataBadge>({}),
         .animate = false,
         .child = ui::make<ui::Column>(
             {.crossAxisAlignment = ui::CrossAxisAlignment::start,
              .spacing = 6,
              .children = {text("Ana Ruiz - Guard - 24", 13), text("Tomas Vidal - Center - 31", 13),
                           ui::make<ui::Row>({.spacing = 6,
                                              .children = {ui::make<HvBadge>({.label = ui::make<HvText>({.data = "Starter"})}),
                                                           ui::make<HvBadge>({.label = ui::make<HvText>({.data = "MVP"}), .filled = true})}})}})});
    auto table = HvPanel::table({.header = ui::make<HvPanelHeader>({.title = "Payroll"}),
                                 .totalBand = ui::make<HvPanelTotalBand>({.text = "Total 1,240,000"}),
                                 .animate = false,
                                 .child = text("Weekly wages and bonuses", 12, true)});
    return ui::make<SiteThemeScope>(
        {.theme = theme,
         .child = pageBackground(ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(14),
              .child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                             .spacing = 26,
                                             .children = {text(std::string(siteThemeName(theme)), 11, true), roster, table}})}))});
}

void settle(ui::ViewTester& tester) {
    // Pictures (the newspaper masthead) decode on worker threads: wait for them whatever the machine's
    // load, or a busy machine renders the page before they arrive.
    tester.pump();
    tester.clock().drainWorkers();
    tester.pumpAndSettle();
}

void expectGolden(const QImage& image, const std::string& name) {
    auto result = ui::compareWithGolden(image, name);
    EXPECT_TRUE(result.matched) << result.message;
}

void expectGolden(ui::ViewTester& tester, ui::Size size, const std::string& name) {
    settle(tester);
    expectGolden(tester.renderImage(size, 1.0), name);
}

// Every theme's page drawn the way the app shows it: with the theme's token table installed (theme-aware
// colour constants, such as the classic header's top rule, follow it), not only inside its scope. The
// tables are process-wide, so each page is drawn on its own and the eight are laid out on one sheet.
QImage themesSheet(bool classic) {
    const ui::Size cell{400, 450};
    const ui::Size window{4 * cell.width, 2 * cell.height};
    QImage sheet(static_cast<int>(window.width), static_cast<int>(window.height), QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    struct ResetTokens {
        ~ResetTokens() { HvThemeTokens::reset(); }
    } resetTokens;
    for (std::size_t i = 0; i < kSiteThemes.size(); ++i) {
        const SiteThemeDefinition& definition = builtInSiteTheme(kSiteThemes[i]);
        HvThemeTokens::install(definition.palette, definition.artwork, definition.base == SiteBase::light);
        // The window keeps the sheet's size, so that the page lays out as it does in a wide window.
        ui::ViewTester tester({.size = window});
        tester.pump(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>(
                 {.width = cell.width,
                  .height = cell.height,
                  .child = ui::make<HvInterfaceLayout>({.flat = classic, .child = page(kSiteThemes[i])})})}));
        settle(tester);
        const QImage frame = tester.renderImage(window, 1.0);
        painter.drawImage(QPointF(static_cast<double>(i % 4) * cell.width, static_cast<double>(i / 4) * cell.height),
                          frame.copy(0, 0, static_cast<int>(cell.width), static_cast<int>(cell.height)));
    }
    return sheet;
}

TEST(FoundationGallery, PanelsInEveryThemeModern) {
    expectGolden(themesSheet(false), "design_system/panels_modern.png");
}

TEST(FoundationGallery, PanelsInEveryThemeClassic) {
    expectGolden(themesSheet(true), "design_system/panels_classic.png");
}

ui::ViewPtr place(double x, double y, double w, double h, ui::ViewPtr child) {
    return ui::Positioned::fromRect(ui::Rect::fromLTWH(x, y, w, h), std::move(child));
}

ui::ViewPtr badgesRow() {
    auto b = [](HvBadgeProps p) { return ui::make<HvBadge>(std::move(p)); };
    auto label = [](const char* s) { return ui::make<HvText>({.data = s}); };
    return ui::make<ui::Row>(
        {.spacing = 10,
         .children = {b({.label = label("Small")}), b({.label = label("Medium"), .size = HvBadgeSize::medium}),
                      b({.label = label("Filled"), .filled = true}),
                      b({.label = label("Bordered"), .style = hvBadgeStyle({.borderColor = ui::Color(0xFFFF9508)}), .filled = true}),
                      b({.label = label("Injured"),
                         .icon = ui::make<HvIcon>({.icon = ui::icon(ui::Ionicon::medkit)}),
                         .style = hvBadgeStyle({.backgroundColor = ui::Color(0xFFFF301F)}),
                         .filled = true}),
                      b({.label = label("x1.5"), .scale = 1.5}),
                      ui::make<HvInterfaceLayout>({.flat = true, .child = b({.label = label("Flat"), .filled = true})}),
                      ui::make<HvSampleDataBadge>({})}});
}

ui::ViewPtr iconsRow(bool rtl) {
    std::vector<ui::ViewPtr> icons;
    for (auto glyph : {ui::Ionicon::arrowBack, ui::Ionicon::arrowForward, ui::Ionicon::chevronBack, ui::Ionicon::caretForward,
                       ui::Ionicon::search, ui::Ionicon::people, ui::Ionicon::basketball, ui::Ionicon::trophy})
        icons.push_back(ui::make<HvIcon>({.icon = ui::icon(glyph), .size = 22, .color = ui::Color(0xFFFFFFFF)}));
    for (auto glyph : {ui::FeatherIcon::chevronLeft, ui::FeatherIcon::chevronRight, ui::FeatherIcon::code, ui::FeatherIcon::settings})
        icons.push_back(ui::make<HvIcon>({.icon = ui::icon(glyph), .size = 22, .color = ui::Color(0xFFFF9508)}));
    icons.push_back(ui::make<HvNamedIcon>({.name = "no-such-icon", .size = 22, .color = ui::Color(0xFFA0A0B0)}));
    return ui::make<ui::Directionality>(
        {.textDirection = rtl ? ui::TextDirection::rtl : ui::TextDirection::ltr,
         .child = ui::make<ui::Row>({.spacing = 12, .children = std::move(icons)})});
}

ui::ViewPtr artworkIn(SiteTheme theme) {
    return ui::make<SiteThemeScope>(
        {.theme = theme,
         .child = pageBackground(ui::make<ui::Center>(
             {.child = ui::make<ui::Row>({.mainAxisSize = ui::MainAxisSize::min,
                                          .spacing = 8,
                                          .children = {ui::make<ThemeIcon>({.child = ui::make<HvArtIcon>({.art = HvArt::basketball, .size = 40})}),
                                                       ui::make<ThemeIcon>({.child = ui::make<HvArtIcon>({.art = HvArt::arena, .size = 40})}),
                                                       text(std::string(siteThemeName(theme)), 11, true)}})}))});
}

TEST(FoundationGallery, BadgesIconsArtworkHexFieldAndNewsprint) {
    ui::ViewTester tester({.size = {1100, 560}});
    std::vector<ui::ViewPtr> items = {
        ui::Positioned::fill(ui::make<ui::ColoredBox>({.color = ui::Color(0xFF080A0E)})),
        place(20, 20, 1060, 40, badgesRow()),
        place(20, 80, 600, 30, iconsRow(false)),
        place(20, 120, 600, 30, iconsRow(true)),
        place(20, 170, 250, 70, artworkIn(SiteTheme::dark)),
        place(280, 170, 250, 70, artworkIn(SiteTheme::light)),
        place(540, 170, 250, 70, artworkIn(SiteTheme::gray)),
        place(800, 170, 250, 70, artworkIn(SiteTheme::red)),
        place(20, 260, 330, 280, ui::make<HvHexField>({.intensity = 1})),
        place(370, 260, 710, 280,
              ui::make<HvNewsprintTheme>(
                  {.child = ui::make<HvNewspaperEdition>(
                       {.child = ui::make<ui::Column>(
                            {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                             .spacing = 10,
                             .children = {ui::make<HvNewspaperTabs>({.sections = {"league", "club", "market"},
                                                                     .selected = "club",
                                                                     .labels = {{"league", "League"}, {"club", "Club"}, {"market", "Market"}}}),
                                          ui::make<HvText>({.data = "Harbour Hawks sign a new point guard",
                                                            .style = newspaperHeadlineStyle(18)})}}),
                        .masthead = {.title = "The Klaxo", .dateLine = "Week 12 - Season 4",
                                     .slot = ui::make<HvNewspaperLogo>({.width = 320})}})})),
    };
    tester.pump(ui::make<ui::Stack>({.children = std::move(items)}));
    expectGolden(tester, {1100, 560}, "design_system/badges_icons_newsprint.png");
}

}  // namespace
}  // namespace hv
