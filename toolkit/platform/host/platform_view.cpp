#include "toolkit/platform/host/platform_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <atomic>
#include <cmath>
#include <sstream>
#include <typeinfo>

#include "toolkit/core/guard.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/picture.h"
#include "toolkit/platform/host/platform_view_compositor.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/compositor.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

// ----------------------------------------------------------------------------------------- controller

struct PlatformViewController::Guard {
    QPointer<QWidget> widget;
};

namespace {
std::uint64_t nextControllerId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

PlatformViewController::PlatformViewController(std::unique_ptr<QWidget> widget)
    : widget_(std::move(widget)), guard_(std::make_unique<Guard>(Guard{widget_.get()})), id_(nextControllerId()) {}

PlatformViewController::~PlatformViewController() {
    // Qt may have deleted the widget with a parent that went first; never delete it twice.
    if (!guard_->widget) static_cast<void>(widget_.release());
}

QWidget* PlatformViewController::widget() const {
    return guard_->widget.data();
}

// ------------------------------------------------------------------------------------ render object

namespace {

class RenderPlatformView final : public RenderBox {
public:
    explicit RenderPlatformView(std::shared_ptr<PlatformViewController> controller)
        : controller_(std::move(controller)) {}
    void setController(std::shared_ptr<PlatformViewController> controller) {
        if (controller == controller_) return;
        controller_ = std::move(controller);
        markNeedsPaint();
    }
    bool sizedByParent() const override { return true; }
    // A leaf adopts no child, which is what would otherwise make the tree count its compositing need.
    void attach(PipelineOwner& owner) override {
        RenderBox::attach(owner);
        markNeedsCompositingBitsUpdate();
    }
    // The view must have its own layer so that the window can find it with its transforms and clips.
    bool alwaysNeedsCompositing() const override { return true; }
    // The toolkit's pointer events over the view stop here; the native widget gets Qt's own.
    bool hitTestSelf(Offset) override { return true; }
    void paint(PaintingContext& context, Offset offset) override {
        if (!controller_) return;
        context.addLayer(std::make_shared<PlatformViewLayer>(
            controller_, Rect::fromLTWH(offset.dx, offset.dy, size().width, size().height)));
    }

protected:
    Size computeDryLayout(const BoxConstraints& c) override {
        return {c.hasBoundedWidth() ? c.maxWidth : c.constrainWidth(100),
                c.hasBoundedHeight() ? c.maxHeight : c.constrainHeight(100)};
    }

private:
    std::shared_ptr<PlatformViewController> controller_;
};

}  // namespace

std::shared_ptr<RenderObject> PlatformView::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderPlatformView>(props_.controller);
}

void PlatformView::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    static_cast<RenderPlatformView&>(renderObject).setController(props_.controller);
}

// ----------------------------------------------------------------------------------------- the layer

void PlatformViewLayer::addToSnapshot(LayerSnapshotBuilder& builder) const {
    builder.addArea(*this, rect_);
}

std::string PlatformViewLayer::describe() const {
    std::ostringstream s;
    auto controller = controller_.lock();
    s << Layer::describe() << " platform view " << (controller ? controller->id() : 0) << " rect=(" << rect_.left
      << ", " << rect_.top << ", " << rect_.right << ", " << rect_.bottom << ")";
    return s.str();
}

// ------------------------------------------------------------------------------------- scanning

namespace {

bool translatesAndScalesOnly(const Matrix4& m) {
    return m.isAffine2D() && m.entry(0, 1) == 0 && m.entry(1, 0) == 0 && m.entry(0, 0) > 0 && m.entry(1, 1) > 0;
}

bool isPlainContainer(const Layer& layer) {
    return typeid(layer) == typeid(ContainerLayer);
}

bool containsPlatformView(const Layer& layer) {
    if (dynamic_cast<const PlatformViewLayer*>(&layer)) return true;
    if (const auto* container = dynamic_cast<const ContainerLayer*>(&layer)) {
        for (const auto& child : container->children()) {
            if (containsPlatformView(*child)) return true;
        }
    }
    return false;
}

QRect outward(const Rect& r) {
    const int left = static_cast<int>(std::floor(r.left)), top = static_cast<int>(std::floor(r.top));
    return QRect(QPoint(left, top), QPoint(static_cast<int>(std::ceil(r.right)) - 1,
                                          static_cast<int>(std::ceil(r.bottom)) - 1));
}

struct Scope {
    Matrix4 toWindow;
    Rect clip = Rect::largest();
    bool shown = true;
};

struct Scanner {
    PlatformViewScan result;
    bool seenView = false;

    void addAbove(const Rect& windowRect) {
        if (!windowRect.isEmpty()) result.above += outward(windowRect);
    }

    void scan(const Layer& layer, const Scope& scope) {
        if (const auto* view = dynamic_cast<const PlatformViewLayer*>(&layer)) {
            auto controller = view->controller().lock();
            if (!controller) return;
            PlatformViewPlacement placement;
            placement.rect = scope.toWindow.transformRect(view->rect());
            placement.visibleRect = placement.rect.intersect(scope.clip);
            // Less than half a pixel would round to nothing on screen.
            if (!(placement.visibleRect.width() >= 0.5 && placement.visibleRect.height() >= 0.5)) {
                placement.visibleRect = Rect::zero();
            }
            placement.visible = scope.shown && !placement.visibleRect.isEmpty();
            placement.axisAligned = translatesAndScalesOnly(scope.toWindow);
            result.views.push_back({std::move(controller), placement});
            seenView = true;
            return;
        }
        if (const auto* picture = dynamic_cast<const PictureLayer*>(&layer)) {
            if (!seenView || !scope.shown || !picture->picture()) return;
            for (const Picture::Op& op : picture->picture()->ops()) {
                if (!op.draws || op.bounds.isEmpty()) continue;
                const Rect local = op.bounds == Rect::largest() ? picture->picture()->cullRect().intersect(
                                                                      picture->canvasBounds())
                                                                : op.bounds;
                addAbove(scope.toWindow.transformRect(local).intersect(scope.clip));
            }
            return;
        }
        const auto* container = dynamic_cast<const ContainerLayer*>(&layer);
        if (container == nullptr) return;  // a leaf that draws by itself: its reach is unknown
        Scope inner = scope;
        if (const auto* opacity = dynamic_cast<const OpacityLayer*>(&layer)) {
            if (opacity->alpha() <= 0) inner.shown = false;
            inner.toWindow = scope.toWindow * Matrix4::translationValues(opacity->offset().dx, opacity->offset().dy);
        } else if (const auto* transform = dynamic_cast<const TransformLayer*>(&layer)) {
            inner.toWindow = scope.toWindow *
                             Matrix4::translationValues(transform->offset().dx, transform->offset().dy) *
                             transform->transform();
        } else if (const auto* offset = dynamic_cast<const OffsetLayer*>(&layer)) {
            inner.toWindow = scope.toWindow * Matrix4::translationValues(offset->offset().dx, offset->offset().dy);
        } else if (const auto* clip = dynamic_cast<const ClipRectLayer*>(&layer)) {
            if (clip->clipBehavior() != Clip::none) {
                inner.clip = scope.clip.intersect(scope.toWindow.transformRect(clip->clipRect()));
            }
        } else if (const auto* rrect = dynamic_cast<const ClipRRectLayer*>(&layer)) {
            if (rrect->clipBehavior() != Clip::none) {
                inner.clip = scope.clip.intersect(scope.toWindow.transformRect(rrect->clipRRect().outerRect()));
            }
        } else if (const auto* path = dynamic_cast<const ClipPathLayer*>(&layer)) {
            if (path->clipBehavior() != Clip::none) {
                inner.clip = scope.clip.intersect(scope.toWindow.transformRect(path->clipPath().getBounds()));
            }
        }
        for (const auto& child : container->children()) scan(*child, inner);
    }
};

void paintAbove(const Layer& layer, Canvas& canvas, bool& seen) {
    if (dynamic_cast<const PlatformViewLayer*>(&layer)) {
        seen = true;
        return;
    }
    if (dynamic_cast<const PictureLayer*>(&layer)) {
        if (seen) layer.paintTo(canvas);
        return;
    }
    const auto* container = dynamic_cast<const ContainerLayer*>(&layer);
    if (container == nullptr) {
        if (seen) layer.paintTo(canvas);
        return;
    }
    // Everything in a subtree after the first view is drawn as it is, effects included.
    if (seen && !containsPlatformView(layer)) {
        layer.paintTo(canvas);
        return;
    }
    canvas.save();
    if (const auto* opacity = dynamic_cast<const OpacityLayer*>(&layer)) {
        if (opacity->alpha() <= 0) {
            canvas.restore();
            return;
        }
        canvas.translate(opacity->offset().dx, opacity->offset().dy);
        if (opacity->alpha() < 255) {
            Paint paint;
            paint.color = Color::fromARGB(opacity->alpha(), 0, 0, 0);
            canvas.saveLayer(std::nullopt, paint);
        }
    } else if (const auto* transform = dynamic_cast<const TransformLayer*>(&layer)) {
        canvas.translate(transform->offset().dx, transform->offset().dy);
        canvas.transform(transform->transform());
    } else if (const auto* offset = dynamic_cast<const OffsetLayer*>(&layer)) {
        canvas.translate(offset->offset().dx, offset->offset().dy);
    } else if (const auto* clip = dynamic_cast<const ClipRectLayer*>(&layer)) {
        if (clip->clipBehavior() != Clip::none) canvas.clipRect(clip->clipRect());
    } else if (const auto* rrect = dynamic_cast<const ClipRRectLayer*>(&layer)) {
        if (rrect->clipBehavior() != Clip::none) canvas.clipRRect(rrect->clipRRect());
    } else if (const auto* path = dynamic_cast<const ClipPathLayer*>(&layer)) {
        if (path->clipBehavior() != Clip::none) canvas.clipPath(path->clipPath());
    } else if (!isPlainContainer(layer)) {
        // An effect layer holding a view: its content is drawn without the effect (see the header).
    }
    for (const auto& child : container->children()) paintAbove(*child, canvas, seen);
    canvas.restore();
}

}  // namespace

PlatformViewScan scanPlatformViews(const Layer& root, const Rect& window) {
    Scanner scanner;
    scanner.scan(root, Scope{.toWindow = Matrix4::identity(), .clip = window, .shown = true});
    return std::move(scanner.result);
}

void paintAbovePlatformViews(Canvas& canvas, const Layer& root) {
    bool seen = false;
    paintAbove(root, canvas, seen);
}

// ----------------------------------------------------------------------------------------- compositor

// Repaints the content above the views and hands the pointer input it receives to the window, which
// delivers it to the toolkit as if the overlay were not there.
class PlatformViewCompositor::Overlay final : public QWidget {
public:
    explicit Overlay(QWidget& window) : QWidget(&window), window_(window) {
        setAttribute(Qt::WA_NoSystemBackground);
        setAutoFillBackground(false);
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        auto root = this->root.lock();
        if (!root) return;
        QPainter painter(this);
        runGuarded("while painting above platform views", [&] {
            Canvas canvas(painter);
            paintAbovePlatformViews(canvas, *root);
        });
    }
    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e); }
    void wheelEvent(QWheelEvent* e) override { forward(e); }

private:
    // The overlay covers the window from its top-left corner, so positions need no mapping.
    void forward(QEvent* e) {
        QApplication::sendEvent(&window_, e);
        e->accept();
    }

    QWidget& window_;

public:
    std::weak_ptr<const Layer> root;  // the layer tree of the last frame
};

namespace {
QRect aligned(const Rect& r) {
    const QPoint topLeft(static_cast<int>(std::lround(r.left)), static_cast<int>(std::lround(r.top)));
    const QPoint bottomRight(static_cast<int>(std::lround(r.right)), static_cast<int>(std::lround(r.bottom)));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}
}  // namespace

PlatformViewCompositor::PlatformViewCompositor(QWidget& window) : window_(window) {}

PlatformViewCompositor::~PlatformViewCompositor() {
    for (auto& [id, entry] : entries_) release(entry);
    entries_.clear();
    if (overlay_) overlay_->deleteLater();
}

void PlatformViewCompositor::release(Entry& entry) {
    // The controller owns its widget: take it out of the holder before the holder goes.
    if (auto controller = entry.controller.lock()) {
        controller->placement_.reset();
        if (QWidget* widget = controller->widget(); widget && widget->parentWidget() == entry.holder) {
            widget->hide();
            widget->setParent(nullptr);
        }
    }
    if (entry.holder) entry.holder->deleteLater();
}

QWidget* PlatformViewCompositor::overlay() const {
    return overlay_.data();
}

QRegion PlatformViewCompositor::overlayRegion() const {
    return overlay_ && overlay_->isVisible() ? overlay_->mask() : QRegion();
}

void PlatformViewCompositor::update(const Layer* root) {
    const Rect windowRect = Rect::fromLTWH(0, 0, window_.width(), window_.height());
    PlatformViewScan scan = root ? scanPlatformViews(*root, windowRect) : PlatformViewScan{};
    std::map<std::uint64_t, bool> placed;
    QRegion viewsShown;
    for (const FoundPlatformView& found : scan.views) {
        PlatformViewController& controller = *found.controller;
        if (placed.count(controller.id())) continue;  // one widget, one place: the first in paint order
        placed[controller.id()] = true;
        controller.placement_ = found.placement;
        Entry& entry = entries_[controller.id()];
        entry.controller = found.controller;
        QWidget* widget = controller.widget();
        if (widget == nullptr) continue;
        if (!entry.holder) {
            entry.holder = new QWidget(&window_);  // owned by the window (Qt parent)
            entry.holder->setAttribute(Qt::WA_NoSystemBackground);
        }
        if (widget->parentWidget() != entry.holder) widget->setParent(entry.holder);
        const PlatformViewPlacement& p = found.placement;
        if (!p.visible) {
            entry.holder->hide();
            continue;
        }
        const QRect visible = aligned(p.visibleRect);
        entry.holder->setGeometry(visible);
        widget->setGeometry(aligned(p.rect).translated(-visible.topLeft()));
        widget->show();
        entry.holder->show();
        viewsShown += visible;
    }
    // Views that left the tree hide; views whose controller went are forgotten.
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto controller = it->second.controller.lock();
        if (!controller) {
            if (it->second.holder) it->second.holder->deleteLater();
            it = entries_.erase(it);
            continue;
        }
        if (!placed.count(it->first)) {
            controller->placement_.reset();
            if (it->second.holder) it->second.holder->hide();
        }
        ++it;
    }

    const QRegion cover = scan.above & viewsShown;
    if (cover.isEmpty()) {
        if (overlay_) overlay_->hide();
        return;
    }
    if (!overlay_) overlay_ = new Overlay(window_);  // owned by the window (Qt parent)
    overlay_->root = root->shared_from_this();
    overlay_->setGeometry(QRect(QPoint(0, 0), window_.size()));
    overlay_->setMask(cover);
    overlay_->raise();
    overlay_->show();
    overlay_->update();
}

}  // namespace ui
