#pragma once
// WebImage: the design system's image view for crests, logos, competition discs, artwork and other
// remote or asset images. Unlike the toolkit's plain image view it
// - draws a pre-shrunk mip level with bilinear sampling when the image is shown smaller than it is;
// - builds the level it will need while the app is idle, before the first paint;
// - freezes animated images while tickers are off at its place.
//
//   make<WebImage>({.image = std::make_shared<const ui::NetworkImage>(url), .width = 40, .height = 40,
//                   .fit = ui::BoxFit::contain, .excludeFromSemantics = true});
//
// Without width and height it takes the image's logical size (pixels / scale) within its constraints.
// A failed load shows errorBuilder's view when there is one; otherwise nothing is painted and the box
// keeps its size.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_fit.h"
#include "toolkit/views/view.h"

namespace ui {
class ImageProvider;
using ImageProviderPtr = std::shared_ptr<const ImageProvider>;
}  // namespace ui

namespace hv {

struct WebImageProps {
    ui::ImageProviderPtr image = nullptr;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    ui::BoxFit fit = ui::BoxFit::contain;
    // The image is always drawn centred; kept for the callers that pass it.
    ui::Alignment alignment = ui::Alignment::center();
    std::optional<std::string> semanticLabel = std::nullopt;
    bool excludeFromSemantics = false;
    std::function<ui::ViewPtr(ui::BuildContext&, std::exception_ptr error)> errorBuilder = nullptr;
    // Keep showing the previous image while a new provider loads.
    bool gaplessPlayback = false;
    ui::Key key = {};
};

class WebImage final : public ui::StatefulView {
public:
    using Props = WebImageProps;
    explicit WebImage(Props p) : ui::StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
