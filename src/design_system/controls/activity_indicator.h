#pragma once
// HvActivityIndicator: a spinning arc that says something is loading.
//
//   ui::make<HvActivityIndicator>({.size = 22, .color = accent});

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/views/view.h"

namespace hv {

enum class HvActivitySize { small, large };

struct HvActivityIndicatorProps {
    HvActivitySize sizeClass = HvActivitySize::small;
    // Absent: 20 for small, 36 for large.
    std::optional<double> size = std::nullopt;
    // Absent: the colour scheme's accent.
    std::optional<ui::Color> color = std::nullopt;
    ui::Key key = {};
};

class HvActivityIndicator final : public ui::StatefulView {
public:
    using Props = HvActivityIndicatorProps;
    explicit HvActivityIndicator(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
