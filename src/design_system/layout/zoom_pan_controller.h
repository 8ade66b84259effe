#pragma once
// The model side of zoomable canvases: the pose (scale and the viewport position of the content's
// top-left corner), the geometry that bounds it, and ZoomPanController, which animates the pose, keeps
// it inside the bounds, answers zoom-in, zoom-out, reset and focus requests, and publishes a
// percentage readout with can-zoom flags for the zoom controls. A viewport attaches itself to the
// controller and feeds it its geometry at every layout; while detached the pose is parked.
//
//   auto zoom = std::make_shared<ZoomPanController>();
//   zoom->focusOn({820, 410});   // a building of the club city
//   zoom->clearFocus();          // back to the rest pose
//
// Every pose is finite with a scale above 0: a gesture or stored value that is not is refused.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"

namespace ui {
class AnimationController;
class TickerProvider;
}  // namespace ui

namespace hv {

struct ZoomPanPose {
    double scale = 1;
    double x = 0;
    double y = 0;

    ui::Offset toViewport(ui::Offset p) const { return {x + p.dx * scale, y + p.dy * scale}; }
    ui::Matrix4 matrix() const;
    // Finite numbers and a scale above 0.
    bool isValid() const;
    std::string toString() const;  // "ZoomPanPose(1.0000, 0.00, 0.00)"
    // Plain double equality: a pose holding NaN equals nothing.
    bool operator==(const ZoomPanPose& o) const { return scale == o.scale && x == o.x && y == o.y; }
};

struct ZoomPanGeometry {
    ui::Size viewport{};
    ui::Size content{};
    double minScale = 0.15;
    double maxScale = 4.0;
    std::optional<double> initialScale = std::nullopt;
    bool constrained = false;
    bool covering = true;

    bool operator==(const ZoomPanGeometry&) const = default;
    std::string toString() const;

    bool isUsable() const;
    double effectiveMinScale() const;
    double fitScale() const;
    double restScale() const;
    bool isCompact() const { return viewport.width < 720; }
    double clampX(double x, double s) const;
    double clampY(double y, double s) const;
    std::optional<ZoomPanPose> restPose() const;
    std::optional<ZoomPanPose> focusPose(ui::Offset p, double factor) const;
    ZoomPanPose zoomAbout(const ZoomPanPose& pose, ui::Offset f, double factor) const;
    ZoomPanPose panBy(const ZoomPanPose& pose, ui::Offset d) const;
    ZoomPanPose gesturePose(const ZoomPanPose& start, ui::Offset f0, ui::Offset f, double factor) const;

    // What a change of which snaps the pose back to rest (the zoom limits are not part of it).
    using Key = std::tuple<double, double, double, double, std::optional<double>, bool, bool>;
    Key key() const {
        return {viewport.width, viewport.height, content.width, content.height, initialScale, constrained,
                constrained && covering};
    }
};

// A value whose listeners hear of a change only when it is flushed.
template <class T>
class ZoomPanReadout final : public ui::ChangeNotifier {
public:
    explicit ZoomPanReadout(T value) : value_(value) {}
    const T& value() const { return value_; }
    void set(T value) {
        if (value == value_) return;
        value_ = value;
        pending_ = true;
    }
    void flush() {
        if (!pending_) return;
        pending_ = false;
        notifyListeners();
    }

private:
    T value_;
    bool pending_ = false;
};

// What the controller needs of the viewport that drives it.
class ZoomPanViewportHost {
public:
    virtual ~ZoomPanViewportHost() = default;
    // Tickers for the axes (none: plain tickers).
    virtual ui::TickerProvider* zoomTickers() { return nullptr; }
    // Factor of one zoom-in step.
    virtual double zoomStep() const { return 2; }
    // The scale the readout shows as 100 %.
    virtual double readoutBaseScale() const { return 1; }
};

class ZoomPanController final : public ui::ChangeNotifier {
public:
    explicit ZoomPanController(ZoomPanPose parked = {});
    ~ZoomPanController() override;

    double currentScale() const;
    double currentX() const;
    double currentY() const;
    ZoomPanPose currentPose() const { return {currentScale(), currentX(), currentY()}; }
    const ui::Matrix4& matrix() const;
    bool isAnimating() const;
    bool isAttached() const { return host_ != nullptr; }
    const std::optional<ZoomPanGeometry>& geometry() const { return geometry_; }
    const ZoomPanPose& parkedPose() const { return parkedPose_; }
    std::string describe() const;

    void attachViewport(ZoomPanViewportHost& host, bool instant = false);
    void detachViewport(ZoomPanViewportHost& host);
    void setInstant(bool instant);

    void moveTo(const ZoomPanPose& pose, bool animate);
    void stop();
    void reset(bool animate = true);
    void zoomIn();
    void zoomOut();
    void zoomBy(double factor, bool animate = true);
    void focusOn(ui::Offset point);
    void clearFocus();
    void updateGeometry(const ZoomPanGeometry& geometry);
    void refreshReadouts(bool announce = true);
    // Runs `action` with notifications held back until the outermost batch ends.
    template <class F>
    void batch(F&& action) {
        ++batchDepth_;
        try {
            action();
        } catch (...) {
            endBatch();
            throw;
        }
        endBatch();
    }
    void dispose() override;

    // Fires synchronously on every axis change (render objects repaint from it).
    const std::shared_ptr<ui::ChangeNotifier>& transformChanged() const { return transformChanged_; }
    const std::shared_ptr<ZoomPanReadout<int>>& percent() const { return percent_; }
    const std::shared_ptr<ZoomPanReadout<bool>>& canZoomIn() const { return canZoomIn_; }
    const std::shared_ptr<ZoomPanReadout<bool>>& canZoomOut() const { return canZoomOut_; }

private:
    struct Axes;
    void endBatch();
    void handleValueChange();
    void publish();
    void scheduleNotification();
    void flush();
    void applyFocus();

    ZoomPanViewportHost* host_ = nullptr;
    std::unique_ptr<Axes> axes_;
    ZoomPanPose parkedPose_;
    std::optional<ZoomPanGeometry> geometry_;
    std::optional<ZoomPanGeometry::Key> settleKey_;
    std::optional<ui::Offset> focusPoint_;
    double focusFactor_ = 1.8;
    bool focused_ = false;
    mutable std::optional<ui::Matrix4> matrixCache_;
    int batchDepth_ = 0;
    bool pending_ = false;
    bool flushScheduled_ = false;
    bool dirty_ = false;
    bool disposed_ = false;
    bool instant_ = false;
    std::shared_ptr<ui::ChangeNotifier> transformChanged_ = std::make_shared<ui::ChangeNotifier>();
    std::shared_ptr<ZoomPanReadout<int>> percent_ = std::make_shared<ZoomPanReadout<int>>(100);
    std::shared_ptr<ZoomPanReadout<bool>> canZoomIn_ = std::make_shared<ZoomPanReadout<bool>>(true);
    std::shared_ptr<ZoomPanReadout<bool>> canZoomOut_ = std::make_shared<ZoomPanReadout<bool>>(true);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
