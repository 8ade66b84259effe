#pragma once
// A hub page with three tabs whose pages scroll: the owner keeps the active tab and selects what the
// tab strip or a swipe asks for (unless told to refuse).
#include <memory>
#include <string>
#include <vector>

#include "src/design_system/hub/hub_layout.h"
#include "src/design_system/hub/hub_scroll_view.h"
#include "src/nav/hub_tab_strip.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"

namespace hv::testing {

inline const std::vector<std::string> kTabs{"overview", "roster", "history"};

struct HubFixture {
    explicit HubFixture(ui::ViewTesterOptions options = {.size = {1280, 800}}) : tester(std::move(options)) {}

    ui::ViewTester tester;
    std::shared_ptr<ui::ValueNotifier<std::string>> active = std::make_shared<ui::ValueNotifier<std::string>>("overview");
    bool refuse = false;
    bool withCompactHeader = false;
    HubMobileHeaderBehavior behavior = HubMobileHeaderBehavior::collapsing;
    std::vector<std::string> selections;

    static ui::ViewPtr page(const std::string& tab) {
        std::vector<ui::ViewPtr> rows;
        for (int i = 0; i < 30; ++i)
            rows.push_back(ui::make<ui::SizedBox>(
                {.height = 100,
                 .child = ui::make<ui::ColoredBox>(
                     {.color = ui::Color(0xFF446688), .key = ui::ValueKey(tab + "-row-" + std::to_string(i))})}));
        return ui::make<HubScrollView>({.child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                                                                       .children = std::move(rows)}),
                                        .key = ui::ValueKey(tab + "-page")});
    }

    ui::ViewPtr view() {
        return ui::make<ui::ValueListenableBuilder<std::string>>(
            {.valueListenable = active,
             .builder = [this](ui::BuildContext&, const std::string& tab, const ui::ViewPtr&) -> ui::ViewPtr {
                 auto select = [this](const std::string& key) {
                     selections.push_back(key);
                     if (!refuse) active->setValue(key);
                 };
                 std::vector<HubTabItem> specs;
                 for (const auto& t : kTabs) specs.push_back({t, t});
                 return ui::make<HubLayout>(
                     {.activeTab = tab,
                      .tabs = kTabs,
                      .onTabSelected = select,
                      .previewBuilder = [](const std::string& t) { return page(t); },
                      .header = ui::make<ui::SizedBox>(
                          {.height = 120,
                           .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF202830), .key = ui::ValueKey("header")})}),
                      .compactHeader = withCompactHeader ? ui::make<ui::SizedBox>(
                                                               {.height = 64,
                                                                .child = ui::make<ui::ColoredBox>(
                                                                    {.color = ui::Color(0xFF303840),
                                                                     .key = ui::ValueKey("compact-header")})})
                                                         : nullptr,
                      .mobileHeaderBehavior = behavior,
                      .tabBar = ui::make<ui::SizedBox>(
                          {.height = 48,
                           .child = ui::make<HubTabStrip>({.tabs = specs, .selected = tab, .onSelect = select,
                                                           .key = ui::ValueKey("tab-bar")})}),
                      .body = page(tab)});
             }});
    }

    void start() {
        tester.pump(view());
        tester.pump();  // the measured heights arrive after the first frame
        tester.pump();
    }
    double top(const std::string& key) { return tester.find(ui::byKey(key)).globalRect().top; }
    double left(const std::string& key) { return tester.find(ui::byKey(key)).globalRect().left; }
};

// A stand-in for the hub layout's side of the scope.
struct FakeHub {
    std::vector<std::shared_ptr<HubScrollController>> registered;
    std::vector<double> reports;
    HubScrollData data;
    std::shared_ptr<ui::ValueNotifier<double>> collapse = std::make_shared<ui::ValueNotifier<double>>(0.0);
    FakeHub() {
        data.topInset = 100;
        data.scrollOffset = std::make_shared<ui::ValueNotifier<double>>(0.0);
        data.collapse = collapse;
        data.registerController = std::make_shared<const HubRegisterController>([this](auto c) {
            registered.push_back(c);
            return ui::Remover([this, c] { std::erase(registered, c); });
        });
        data.scrollToStickyTabs = std::make_shared<const std::function<void(bool)>>([](bool) {});
        data.reportScroll = std::make_shared<const std::function<void(double)>>([this](double o) { reports.push_back(o); });
    }
    ui::ViewPtr around(ui::ViewPtr child) { return ui::make<HubScroll>({.data = data, .child = std::move(child)}); }
};

}  // namespace hv::testing
