#pragma once
// HvTabSelector: the segmented tab selector of the design system. One segment per option, in order,
// labelled from `labels` (the option itself when it has no label); the selected segment is filled in
// the accent colour and the others are outlined. Each segment is a pressable with the tab role, so it
// is announced as a tab and reports whether it is selected.
//
//   ui::make<HvTabSelector>({.options = {"totals", "perGame"},
//                            .labels = {{"totals", "TOTAL"}, {"perGame", "Per game"}},
//                            .selected = mode,
//                            .onChanged = [](const std::string& v) { ... }});

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/views/view.h"

namespace hv {

struct HvTabSelectorProps {
    std::vector<std::string> options{};
    std::map<std::string, std::string> labels{};
    std::string selected{};
    // Called with the chosen option when a segment other than the selected one is pressed.
    std::function<void(const std::string&)> onChanged = nullptr;
    ui::Key key = {};
};

class HvTabSelector final : public ui::StatelessView {
public:
    using Props = HvTabSelectorProps;
    explicit HvTabSelector(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
