#pragma once
// Pieces of the data table that panels place:
// - HvPanelTotalBand: the total line under a table panel, a header band in the accent colour whose
//   title stands at the end on the bottom edge;
// - TableBadgeValue and TableShootingValue: cell values with their JSON forms.
//
//   HvPanel::table({.totalBand = ui::make<HvPanelTotalBand>({.text = total}), .child = table});

#include <string>

#include "src/design_system/painting/trapezoid_borders.h"
#include "toolkit/core/json.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvPanelTotalBandProps {
    std::string text{};
    HvPanelHeaderAlign alignment = HvPanelHeaderAlign::end;
    bool prominent = false;
    ui::Key key = {};
};

class HvPanelTotalBand final : public ui::StatelessView {
public:
    using Props = HvPanelTotalBandProps;
    explicit HvPanelTotalBand(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

struct TableBadgeValue {
    std::string label{};
    int level = 0;
    std::string color{};
    // {"label": ..., "level": ..., "color": ...}
    ui::Json toJson() const;
};

struct TableShootingValue {
    int made = 0;
    int attempted = 0;
    // {"made": ..., "attempted": ...}
    ui::Json toJson() const;
};

}  // namespace hv
