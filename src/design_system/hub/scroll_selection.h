#pragma once
// HvScrollSelection: lets the page-wide text selection run across the content of a scroll view. The
// builder receives a wrapping function to pass the scroll view's content through. The toolkit's
// selection maps pointer positions through each paragraph's whole transform (scroll offset and
// interface scale together), so the content needs no wrapping of its own: the function returns its
// argument, inside a selection area or not.
//
//   ui::make<HvScrollSelection>({.builder = [&](const auto& wrap) { return scrollViewAround(wrap(content)); }});

#include <functional>

#include "toolkit/views/view.h"

namespace hv {

using HvSelectionWrap = std::function<ui::ViewPtr(ui::ViewPtr)>;

struct HvScrollSelectionProps {
    std::function<ui::ViewPtr(const HvSelectionWrap& wrap)> builder = nullptr;
    ui::Key key = {};
};

class HvScrollSelection final : public ui::StatelessView {
public:
    using Props = HvScrollSelectionProps;
    explicit HvScrollSelection(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
