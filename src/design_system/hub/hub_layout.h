#pragma once
// HubLayout: the frame of every hub page. The header and the tab bar (the chrome) float over the
// content of the selected tab; as the content scrolls the chrome slides up with it until only the tab
// bar (and on phones a compact header) remains: the tabs stick. The layout measures its header and tab
// bar, publishes the chrome's height and current translation through HubScroll, scrolls the content's
// scroll views to the top when the tab changes and slides the chrome back over 280 ms.
//
//   ui::make<HubLayout>({.activeTab = "Overview", .tabs = {"Overview", "Roster"},
//                        .onTabSelected = select, .header = header, .compactHeader = compact,
//                        .mobileHeaderBehavior = HubMobileHeaderBehavior::collapsing,
//                        .tabBar = strip, .body = page});
//
// Content talks back only through HubScroll::maybeOf(context): registerController (so the layout can
// scroll it), reportScroll (its vertical offset) and scrollToStickyTabs.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HubMobileHeaderBehavior { collapsing, alwaysCompact };

// What a scroll view of the content offers the layout.
struct HubScrollController {
    std::function<void(bool animate)> scrollToTop = nullptr;
    std::function<void(double offset, bool animate)> scrollToAtLeast = nullptr;
};

using HubRegisterController = std::function<ui::Remover(std::shared_ptr<HubScrollController>)>;

struct HubScrollData {
    // Chrome height at the last build: header extent plus tab bar height.
    double topInset = 0;
    std::shared_ptr<ui::ValueNotifier<double>> scrollOffset = nullptr;
    // The chrome's current translation (0 or negative).
    ui::ValueListenableRef<double> collapse = {};
    // Operations of the layout; their identity stays the same across builds.
    std::shared_ptr<const HubRegisterController> registerController = nullptr;
    std::shared_ptr<const std::function<void(bool animate)>> scrollToStickyTabs = nullptr;
    std::shared_ptr<const std::function<void(double offset)>> reportScroll = nullptr;
};

struct HubScrollProps {
    HubScrollData data{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubScroll final : public ui::InheritedView {
public:
    using Props = HubScrollProps;
    explicit HubScroll(Props p) : InheritedView(p.key, p.child), data_(std::move(p.data)) {}
    const HubScrollData& data() const { return data_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The data of the nearest HubLayout (with a dependency), or none outside a hub.
    static const HubScrollData* maybeOf(ui::BuildContext& context);

private:
    HubScrollData data_;
};

struct HubHeaderModeProps {
    bool compact = true;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Marks a header that must render its compact form; its presence is what counts. Never notifies.
class HubHeaderMode final : public ui::InheritedView {
public:
    using Props = HubHeaderModeProps;
    explicit HubHeaderMode(Props p) : InheritedView(p.key, p.child), compact_(p.compact) {}
    bool compact() const { return compact_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
    static bool isCompact(ui::BuildContext& context) {
        return context.getInheritedViewOfExactType<HubHeaderMode>() != nullptr;
    }

private:
    bool compact_;
};

// The chrome's geometry from the measured heights, and the positions it takes for a scroll offset.
struct HubChromeGeometry {
    double headerHeight = 0;         // H
    double compactHeaderHeight = 0;  // C
    double safeTop = 0;              // T
    bool narrow = false;             // N
    bool hasHeader = false;
    bool hasCompactHeader = false;
    HubMobileHeaderBehavior behavior = HubMobileHeaderBehavior::collapsing;

    bool compactOnly() const;
    // P: the compact bar's height on phones with both headers, else 0.
    double compactBarHeight() const;
    // E: the header's extent above the tab bar.
    double headerExtent() const;
    // K: how far the header can collapse.
    double collapsibleExtent() const;
    bool compactOverlayShown() const;
    // The scroll offset at which the tab bar reaches the top (below the compact header on phones).
    double stickyTabsOffset() const;

    double collapseAt(double offset) const;
    bool headerCoveredAt(double offset) const;
    double compactOpacityAt(double offset) const;
};

struct HubLayoutProps {
    std::string activeTab;
    std::vector<std::string> tabs{};
    std::function<void(const std::string&)> onTabSelected = nullptr;
    std::function<ui::ViewPtr(const std::string&)> previewBuilder = nullptr;
    ui::ViewPtr header = nullptr;
    ui::ViewPtr compactHeader = nullptr;
    HubMobileHeaderBehavior mobileHeaderBehavior = HubMobileHeaderBehavior::collapsing;
    ui::ViewPtr tabBar = nullptr;
    ui::ViewPtr body = nullptr;
    ui::Key key = {};
};

class HubLayout final : public ui::StatefulView {
public:
    using Props = HubLayoutProps;
    explicit HubLayout(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
