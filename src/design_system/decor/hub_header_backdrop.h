#pragma once
// HubHeaderBackdrop: the background of hub headers and team cards: an optional photo or banner, an
// optional faint decorative art, and a shading wash that keeps the text on top readable (stronger on
// narrow headers, strongest behind a prominent banner). The classic interface shows a plain box with an
// orange top border instead, unless a prominent image is given. Takes no pointer input.
//
//   ui::make<HubHeaderBackdrop>({.image = banner, .narrow = isNarrowWindow(context),
//                                .alignment = ui::Alignment::centerRight()});

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/views/image_provider.h"
#include "toolkit/views/view.h"

namespace hv {

struct HubHeaderBackdropProps {
    ui::ImageProviderPtr image = nullptr;
    bool narrow = false;
    ui::ImageProviderPtr art = nullptr;
    bool prominent = false;
    ui::AlignmentGeometry alignment = ui::Alignment::center();
    ui::BoxFit fit = ui::BoxFit::cover;
    ui::Key key = {};
};

class HubHeaderBackdrop final : public ui::StatelessView {
public:
    using Props = HubHeaderBackdropProps;
    explicit HubHeaderBackdrop(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// One gradient stop of the hub wash: the base (or accent) colour with this alpha at this position.
struct HubWashStop {
    double position;
    double alpha;
    bool operator==(const HubWashStop&) const = default;
};
struct HubWashFills {
    std::vector<HubWashStop> horizontal;
    std::vector<HubWashStop> vertical;
    // Only with an accent: alphas as factors of the accent's own alpha.
    std::vector<HubWashStop> accent;
};
HubWashFills hubWashFills(bool narrow, bool strong, bool accent);

}  // namespace hv
