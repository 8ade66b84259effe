#pragma once
// The render object of LayoutBuilder (layout_builder.h).

#include <functional>
#include <optional>

#include "toolkit/painting/box_constraints.h"
#include "toolkit/rendering/box.h"

namespace ui {

// The render box behind LayoutBuilder: runs its callback (inside a layout callback) when it needs to
// rebuild, then lays the child out with its own constraints.
class RenderLayoutBuilder final : public RenderBoxWithChild {
public:
    using Callback = std::function<void(const BoxConstraints&)>;
    void setCallback(Callback callback);
    // Asks for the builder to run again at the next layout.
    void markNeedsBuild();
    // The callback builds through the element, which is going.
    void dispose() override {
        callback_ = nullptr;
        RenderBoxWithChild::dispose();
    }

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override;
    void paint(PaintingContext& context, Offset offset) override;

protected:
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    void performLayout() override;

private:
    Callback callback_;
    bool needsBuild_ = true;
    std::optional<BoxConstraints> previousConstraints_;
};

}  // namespace ui
