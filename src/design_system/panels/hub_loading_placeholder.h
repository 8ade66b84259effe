#pragma once
// What a hub shows while its content loads: a large activity indicator in the context's accent colour,
// centred in the hub's area with 24 pixels of padding on every side, holding back the reveal around it
// until the content replaces it.

#include "toolkit/views/view.h"

namespace hv {

struct HubLoadingPlaceholderProps {
    ui::Key key = {};
};

class HubLoadingPlaceholder final : public ui::StatelessView {
public:
    using Props = HubLoadingPlaceholderProps;
    explicit HubLoadingPlaceholder(Props p = {}) : StatelessView(std::move(p.key)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
};

}  // namespace hv
