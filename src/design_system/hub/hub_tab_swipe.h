#pragma once
// HubTabSwipe: on phones the content of a tabbed page follows a sideways finger drag and the
// neighbouring tab's page slides in beside it as a preview; past a distance or speed threshold the
// owner is asked to select that tab, otherwise everything springs back. At the ends of the tab list
// the page only stretches a little. In pages-map mode every tab page stays mounted side by side.
//
//   ui::make<HubTabSwipe>({.activeTab = "Overview", .tabs = {"Overview", "Roster"},
//                          .onTabSelected = [&](const std::string& tab) { navigate(tab); },
//                          .child = page, .enabled = true});

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

struct HubTabSwipeProps {
    std::string activeTab;
    std::vector<std::string> tabs{};
    std::function<void(const std::string&)> onTabSelected = nullptr;
    ui::ViewPtr child = nullptr;
    std::function<ui::ViewPtr(const std::string&)> previewBuilder = nullptr;
    std::function<void()> onPreviewEnd = nullptr;
    bool shrinkWrap = false;
    bool enabled = true;
    // Pages-map mode: every page stays mounted (the child is then ignored). Insertion order is kept.
    std::optional<std::vector<std::pair<std::string, ui::ViewPtr>>> pages = std::nullopt;
    ui::Key key = {};
};

class HubTabSwipe final : public ui::StatefulView {
public:
    using Props = HubTabSwipeProps;
    explicit HubTabSwipe(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The neighbour a drag of `distance` pixels leads to (-1 step dragging towards the reading end
    // reveals the previous tab), or none at the ends of the list or when `activeTab` is not in it.
    static std::optional<std::string> neighbourFor(const std::vector<std::string>& tabs,
                                                   const std::string& activeTab, double distance, bool rtl);
    // The swipe commits past max(48, min(80, 12% of the width)), or past 24 px released at 500 px/s
    // in the drag's direction.
    static bool commits(double distance, double velocity, double width);

private:
    Props props_;
};

struct HubTabSwipeScopeProps {
    bool committing = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Tells the pages below whether a swipe is committing a tab change (their own slide then stays out).
class HubTabSwipeScope final : public ui::InheritedView {
public:
    using Props = HubTabSwipeScopeProps;
    explicit HubTabSwipeScope(Props p) : InheritedView(p.key, p.child), committing_(p.committing) {}
    bool committing() const { return committing_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const HubTabSwipeScope&>(oldView).committing_ != committing_;
    }
    static const HubTabSwipeScope* maybeOf(ui::BuildContext& context) {
        return context.dependOnInheritedViewOfExactType<HubTabSwipeScope>();
    }

private:
    bool committing_;
};

struct HubTabPreviewScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Marks the preview page of a neighbouring tab: scroll views inside it stay detached from the hub.
class HubTabPreviewScope final : public ui::InheritedView {
public:
    using Props = HubTabPreviewScopeProps;
    explicit HubTabPreviewScope(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
    static bool isAbove(ui::BuildContext& context) {
        return context.getInheritedViewOfExactType<HubTabPreviewScope>() != nullptr;
    }
};

}  // namespace hv
