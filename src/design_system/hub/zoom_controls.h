#pragma once
// HvZoomControls: the floating toolbar of zoomable views: zoom in, zoom out, reset, an optional
// two-state toggle and a percentage readout. Bound to a ZoomPanController it follows the controller's
// readouts; otherwise it shows plain values and calls plain callbacks. A desktop affordance: below
// 1024 logical pixels of window width it renders nothing.
//
//   ui::make<HvZoomControls>({.controller = zoom});
//   ui::make<HvZoomControls>({.percent = 125, .onZoomIn = in, .onZoomOut = out, .onReset = reset});

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/design_system/layout/zoom_pan_controller.h"
#include "toolkit/views/view.h"

namespace hv {

namespace zoomControlsIds {
inline constexpr const char* zoomIn = "zoom-controls-in";
inline constexpr const char* zoomOut = "zoom-controls-out";
inline constexpr const char* reset = "zoom-controls-reset";
inline constexpr const char* toggle = "zoom-controls-toggle";
inline constexpr const char* readout = "zoom-controls-readout";
}  // namespace zoomControlsIds

struct HvZoomControlsProps {
    std::shared_ptr<ZoomPanController> controller = nullptr;
    std::optional<double> percent = std::nullopt;
    std::function<void()> onZoomIn = nullptr;
    std::function<void()> onZoomOut = nullptr;
    std::function<void()> onReset = nullptr;
    bool canZoomIn = true;
    bool canZoomOut = true;
    std::optional<bool> toggled = std::nullopt;
    std::function<void()> onToggle = nullptr;
    std::optional<std::string> toggleOnLabel = std::nullopt;
    std::optional<std::string> toggleOffLabel = std::nullopt;
    ui::Key key = {};
};

class HvZoomControls final : public ui::StatelessView {
public:
    using Props = HvZoomControlsProps;
    explicit HvZoomControls(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

    // The readout's text for a percentage: the nearest whole number and "%".
    static std::string readoutText(double percent);

private:
    Props props_;
};

}  // namespace hv
