#pragma once
// The render object of HvViewportVisibility.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/rendering/proxy_box.h"

namespace hv {

class RenderHvViewportVisibility final : public ui::RenderProxyBox {
public:
    RenderHvViewportVisibility();
    ~RenderHvViewportVisibility() override;

    double margin() const { return margin_; }
    // A change schedules a check.
    void setMargin(double margin);
    void setCallback(std::function<void(bool visible)> callback);
    // The scroll positions of the enclosing scroll views, nearest first. A different list (element by
    // element) moves the check's listener from the old positions to the new ones while attached.
    void setScrollPositions(std::vector<std::shared_ptr<ui::Listenable>> positions);
    // A change schedules a check.
    void setWindowSize(ui::Size size);
    // Runs one check after the next frame (at most one is pending).
    void scheduleCheck();
    // Measures now and tells the callback when the answer differs from the last one it was told.
    void check();
    bool checkScheduled() const { return *scheduled_; }

    void attach(ui::PipelineOwner& owner) override;
    void detach() override;
    void performLayout() override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    // The visibility now (for the check after the frame).
    bool computeVisible() const;

private:
    void listen();
    void unlisten();

    double margin_ = 120;
    std::function<void(bool)> callback_;
    std::vector<std::shared_ptr<ui::Listenable>> positions_;
    std::vector<ui::Remover> removers_;
    ui::Size windowSize_{};
    std::optional<bool> lastVisible_;
    // Shared with the pending frame callback, which must not reach a destroyed object.
    std::shared_ptr<bool> scheduled_ = std::make_shared<bool>(false);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
