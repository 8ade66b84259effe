#include "src/platform/desktop_drag_region.h"

#include <optional>

#include "src/platform/desktop_window.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/rendering/pointer_listener.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_view.h"

namespace hv {

namespace {

constexpr ui::Duration kDoubleClickTime = ui::milliseconds(300);
constexpr double kDoubleClickDistance = 100;
constexpr double kDragStartDistance = 2;

// The marker of a subtree that must not drag the window. Hit like its child, never by itself.
class RenderNoDragMarker final : public ui::RenderProxyBox {};

bool isActiveCursor(ui::MouseCursor cursor) {
    switch (cursor.kind) {
        case ui::MouseCursorKind::defer:
        case ui::MouseCursorKind::uncontrolled:
        case ui::MouseCursorKind::basic:
        case ui::MouseCursorKind::none:
            return false;
        default:
            return true;
    }
}

class RenderDesktopDragRegion final : public ui::RenderProxyBoxWithHitTestBehavior {
public:
    RenderDesktopDragRegion() : RenderProxyBoxWithHitTestBehavior(ui::HitTestBehavior::translucent) {}

    void handleEvent(const ui::PointerEvent& event, const ui::HitTestEntry& /*entry*/) override {
        switch (event.type()) {
            case ui::PointerEventType::down:
                onDown(event);
                break;
            case ui::PointerEventType::move:
                if (tracked_ && event.pointer() == tracked_->pointer &&
                    (event.position() - tracked_->position).distance() >= kDragStartDistance) {
                    tracked_.reset();
                    lastClick_.reset();
                    DesktopWindow::startDragging().ignore();
                }
                break;
            case ui::PointerEventType::up:
            case ui::PointerEventType::cancel:
                if (tracked_ && event.pointer() == tracked_->pointer) tracked_.reset();
                break;
            default:
                break;
        }
    }

protected:
    ui::Size computeSizeForNoChild(const ui::BoxConstraints& constraints) override {
        return constraints.biggest();
    }

private:
    struct Down {
        int pointer;
        ui::Offset position;
    };
    struct Click {
        ui::Offset position;
        ui::Duration timeStamp;
    };

    void onDown(const ui::PointerEvent& event) {
        tracked_.reset();
        if (event.kind() != ui::PointerDeviceKind::mouse || event.buttons() != ui::kPrimaryMouseButton)
            return;
        if (overInteractiveElement(event.position())) {
            lastClick_.reset();
            return;
        }
        if (lastClick_ && event.timeStamp() - lastClick_->timeStamp <= kDoubleClickTime &&
            (event.position() - lastClick_->position).distance() <= kDoubleClickDistance) {
            lastClick_.reset();
            DesktopWindow::toggleMaximize().ignore();
            return;
        }
        lastClick_ = Click{event.position(), event.timeStamp()};
        tracked_ = Down{event.pointer(), event.position()};
    }

    // Hit tests the whole view and walks the entries from the innermost out to this region.
    bool overInteractiveElement(ui::Offset position) {
        ui::RenderObject* root = this;
        while (root->parent()) root = root->parent();
        auto* view = dynamic_cast<ui::RenderView*>(root);
        if (!view) return false;
        ui::BoxHitTestResult result;
        view->hitTest(result, position);
        for (const ui::HitTestEntry& entry : result.path()) {
            ui::HitTestTarget* target = &entry.target();
            if (target == this) return false;
            if (dynamic_cast<RenderNoDragMarker*>(target)) return true;
            if (auto* region = dynamic_cast<ui::RenderMouseRegion*>(target);
                region && isActiveCursor(region->cursor())) {
                return true;
            }
        }
        return false;
    }

    std::optional<Down> tracked_;
    std::optional<Click> lastClick_;
};

}  // namespace

std::shared_ptr<ui::RenderObject> DesktopDragRegion::createRenderObject(ui::BuildContext& /*context*/) const {
    return std::make_shared<RenderDesktopDragRegion>();
}

std::shared_ptr<ui::RenderObject> DesktopNoDragRegion::createRenderObject(
    ui::BuildContext& /*context*/) const {
    return std::make_shared<RenderNoDragMarker>();
}

}  // namespace hv
