#pragma once
// PanelListView: the vertical list inside panels — built items (optionally separated), with
// scrollbars, fading at an edge while content is scrolled past it. Items keep the scroll behaviour of
// the page, so a scrollable inside an item gets no second scrollbar.
//
//   ui::make<PanelListView>({.itemCount = rows.size(), .itemBuilder = row, .separatorBuilder = divider});

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/view.h"

namespace ui {
class ScrollController;
}

namespace hv {

// The fade length of the list's edges.
inline constexpr double kPanelListFadeLength = 32;

struct PanelListViewProps {
    int itemCount = 0;
    std::function<ui::ViewPtr(ui::BuildContext& context, int index)> itemBuilder = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext& context, int index)> separatorBuilder = nullptr;
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    bool shrinkWrap = false;
    ui::Key key = {};
};

class PanelListView final : public ui::StatelessView {
public:
    using Props = PanelListViewProps;
    explicit PanelListView(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
