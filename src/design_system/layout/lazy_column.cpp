#include "src/design_system/layout/lazy_column.h"

#include <cmath>
#include <stdexcept>

#include "src/design_system/painting/surface.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/sliver_list.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/keep_alive.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/sliver.h"

namespace hv {

namespace {

// The key of an item's slot: the item's own key, wrapped so that it never clashes with the item itself.
struct ItemKeyImpl final : ui::Key::Impl {
    explicit ItemKeyImpl(ui::Key k) : inner(std::move(k)) {}
    ui::Key inner;
    bool equals(const Impl& other) const override {
        const auto* o = dynamic_cast<const ItemKeyImpl*>(&other);
        return o && o->inner == inner;
    }
    std::size_t hash() const override { return inner.hash() * 31 + 7; }
    std::string describe() const override { return "<lazy item " + inner.describe() + ">"; }
};

struct LazyColumnItemProps {
    double topGap = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class LazyColumnItem final : public ui::StatefulView {
public:
    using Props = LazyColumnItemProps;
    explicit LazyColumnItem(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Asks to be kept alive from the frame after it was first shown.
class LazyColumnItemState final : public ui::AutomaticKeepAliveClientMixin<LazyColumnItem> {
public:
    bool wantKeepAlive() const override { return keepAlive_; }
    void initState() override {
        AutomaticKeepAliveClientMixin::initState();
        ui::Scheduler::instance().addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)](ui::Duration) {
            if (alive.expired() || !mounted()) return;
            keepAlive_ = true;
            updateKeepAlive();
        });
    }
    void dispose() override { alive_.reset(); }
    ui::ViewPtr build(ui::BuildContext&) override {
        buildKeepAlive();
        ui::ViewPtr child = ui::make<HvSnappedLayer>({.child = view().props().child});
        if (view().props().topGap > 0)
            child = ui::make<ui::Padding>({.padding = ui::EdgeInsets::only(0, view().props().topGap), .child = child});
        return child;
    }

private:
    bool keepAlive_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

std::unique_ptr<ui::StateBase> LazyColumnItem::createState() const { return std::make_unique<LazyColumnItemState>(); }

struct LazyColumnViewportProps {
    RenderLazyColumn::Settings settings;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class LazyColumnViewport final : public ui::SingleChildRenderObjectView {
public:
    using Props = LazyColumnViewportProps;
    explicit LazyColumnViewport(Props p) : SingleChildRenderObjectView(p.key, p.child), settings_(p.settings) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderLazyColumn>(settings_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderLazyColumn&>(ro).update(settings_);
    }

private:
    RenderLazyColumn::Settings settings_;
};

}  // namespace

ui::ViewPtr LazyColumn::build(ui::BuildContext& context) const {
    ui::ScrollableState* scrollable = ui::Scrollable::maybeOf(context, ui::Axis::vertical);
    const auto* media = ui::MediaQuery::maybeOf(context);
    const bool rtl = ui::Directionality::maybeOf(context) == ui::TextDirection::rtl;
    const auto p = props_;
    ui::SliverChildDelegate delegate{
        .builder = [p](ui::BuildContext& c, int index) -> ui::ViewPtr {
            ui::ViewPtr item = p.itemBuilder ? p.itemBuilder(c, index) : nullptr;
            // The item's own key identifies its slot, so that it keeps its state when the items move.
            ui::Key key = item && item->key() ? ui::Key(std::make_shared<const ItemKeyImpl>(item->key())) : ui::Key();
            return ui::make<LazyColumnItem>({.topGap = index == 0 ? 0 : p.gap, .child = item, .key = key});
        },
        .childCount = p.itemCount,
        .findChildIndexCallback = p.findItemIndex ? std::function<std::optional<int>(const ui::Key&)>(
                                      [find = p.findItemIndex](const ui::Key& key) -> std::optional<int> {
                                          const auto* item = dynamic_cast<const ItemKeyImpl*>(key.impl());
                                          return item ? find(item->inner) : std::nullopt;
                                      })
                                                  : nullptr,
        .addAutomaticKeepAlives = true,
        .addRepaintBoundaries = false};
    return ui::make<LazyColumnViewport>(
        {.settings = {.scrollable = scrollable,
                      .position = scrollable ? scrollable->positionPtr() : nullptr,
                      .fallbackExtent = media ? media->size.height : 0,
                      .crossAxisDirection = rtl ? ui::AxisDirection::left : ui::AxisDirection::right,
                      .cacheExtent = p.cacheExtent,
                      .relayoutMargin = p.relayoutMargin},
         .child = ui::make<ui::SliverList>({.delegate = std::move(delegate)})});
}

// ---------------------------------------------------------------- render object

RenderLazyColumn::RenderLazyColumn(Settings settings) : settings_(std::move(settings)) {}

RenderLazyColumn::~RenderLazyColumn() {
    *alive_ = false;
    ui::runAndClear(removeScroll_);
}

void RenderLazyColumn::update(const Settings& s) {
    if (s.scrollable != settings_.scrollable) {
        settings_.scrollable = s.scrollable;
        offsetInScroll_.reset();
        detachedFromScrollable_ = false;
        markNeedsLayout();
    }
    if (s.position != settings_.position) {
        settings_.position = s.position;
        if (attached()) listen();
        markNeedsLayout();
    }
    if (s.fallbackExtent != settings_.fallbackExtent || s.crossAxisDirection != settings_.crossAxisDirection) {
        settings_.fallbackExtent = s.fallbackExtent;
        settings_.crossAxisDirection = s.crossAxisDirection;
        markNeedsLayout();
    }
    settings_.cacheExtent = s.cacheExtent;
    settings_.relayoutMargin = s.relayoutMargin;
}

void RenderLazyColumn::setContent(std::shared_ptr<ui::RenderSliver> content) {
    if (content_ == content) return;
    if (content_) dropChild(*content_);
    content_ = std::move(content);
    if (content_) adoptChild(*content_);
}

void RenderLazyColumn::setChildObject(std::shared_ptr<ui::RenderObject> child) {
    auto sliver = std::dynamic_pointer_cast<ui::RenderSliver>(child);
    if (child && !sliver) throw std::invalid_argument("A lazy column takes a sliver child: " + child->describe());
    setContent(std::move(sliver));
}

void RenderLazyColumn::setupParentData(ui::RenderObject& child) {
    if (!dynamic_cast<ui::SliverPhysicalParentData*>(child.parentData()))
        child.setParentData(std::make_unique<ui::SliverPhysicalParentData>());
}

void RenderLazyColumn::attach(ui::PipelineOwner& owner) {
    RenderBox::attach(owner);
    listen();
}

void RenderLazyColumn::detach() {
    ui::runAndClear(removeScroll_);
    RenderBox::detach();
}

void RenderLazyColumn::listen() {
    ui::runAndClear(removeScroll_);
    if (settings_.position) removeScroll_ = settings_.position->addListener([this] { onScroll(); });
}

double RenderLazyColumn::viewportExtent() const {
    const auto& p = settings_.position;
    return p && p->hasViewportDimension() ? p->viewportDimension() : settings_.fallbackExtent;
}

std::optional<RenderLazyColumn::Window> RenderLazyColumn::visibleWindow() const {
    const auto& p = settings_.position;
    if (!p || detachedFromScrollable_ || !p->hasPixels()) return std::nullopt;
    const double start = p->pixels() - offsetInScroll_.value_or(0);
    return Window{start, start + viewportExtent()};
}

void RenderLazyColumn::forgetItemOffsets() {
    if (!content_) return;
    content_->visitChildren([](ui::RenderObject& child) {
        if (auto* data = dynamic_cast<ui::SliverMultiBoxAdaptorParentData*>(child.parentData())) data->layoutOffset.reset();
    });
}

void RenderLazyColumn::performLayout() {
    const ui::BoxConstraints& c = constraints();
    if (!content_) {
        extent_ = 0;
        setSize(c.constrain({c.maxWidth, 0}));
        return;
    }
    const auto window = visibleWindow();
    double scrollOffset = 0, remaining = ui::kInfinity;
    if (window) {
        scrollOffset = std::max(0.0, window->start - settings_.cacheExtent);
        remaining = std::max(0.0, window->end + settings_.cacheExtent - scrollOffset);
    }
    if (!lastWidth_ || *lastWidth_ != c.maxWidth) {
        if (lastWidth_) forgetItemOffsets();  // measured again at the new width
        lastWidth_ = c.maxWidth;
    }
    ui::SliverConstraints sc;
    sc.axisDirection = ui::AxisDirection::down;
    sc.scrollOffset = scrollOffset;
    sc.remainingPaintExtent = remaining;
    sc.remainingCacheExtent = remaining;
    sc.crossAxisExtent = c.maxWidth;
    sc.crossAxisDirection = settings_.crossAxisDirection;
    sc.viewportMainAxisExtent = viewportExtent();
    content_->layout(sc, true);
    if (content_->geometry().scrollOffsetCorrection) {
        forgetItemOffsets();
        invokeLayoutCallback([this] { content_->markNeedsLayout(); });
        content_->layout(sc, true);
    }
    laidOutWhole_ = !window;
    layoutStart_ = scrollOffset;
    layoutEnd_ = scrollOffset + remaining;
    extent_ = content_->geometry().scrollExtent;
    reachesEnd_ = layoutEnd_ >= extent_ - 1e-10;
    setSize(c.constrain({c.maxWidth, extent_}));
    scheduleUpdate();
}

ui::Size RenderLazyColumn::computeDryLayout(const ui::BoxConstraints& c) {
    return c.constrain({std::isfinite(c.maxWidth) ? c.maxWidth : 0, extent_});
}

void RenderLazyColumn::scheduleUpdate() {
    if (updateScheduled_ || !settings_.position) return;
    updateScheduled_ = true;
    ui::Scheduler::instance().addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)](ui::Duration) {
        if (alive.expired()) return;
        updateScheduled_ = false;
        if (!attached()) return;
        updateOffsetInScroll();
        if (needsRelayout()) markNeedsLayout();
    });
}

void RenderLazyColumn::updateOffsetInScroll() {
    if (!settings_.position || !attached() || !hasSize() || !settings_.scrollable) return;
    ui::RenderObject* target = settings_.scrollable->context().findRenderObject();
    ui::RenderAbstractViewport* viewport = nullptr;
    bool reached = false;
    for (ui::RenderObject* node = parent(); node; node = node->parent()) {
        if (auto* v = dynamic_cast<ui::RenderAbstractViewport*>(node)) viewport = v;
        if (node == target) {
            reached = true;
            break;
        }
    }
    // A viewport found on the way must be the scrollable's own: the walk stops at its render object.
    if (!reached || !viewport) {
        detachedFromScrollable_ = true;
        return;
    }
    detachedFromScrollable_ = false;
    const double offset = viewport->getOffsetToReveal(*this, 0, ui::Rect::fromLTWH(0, 0, size().width, 0)).offset;
    if (std::isfinite(offset)) offsetInScroll_ = offset;
}

bool RenderLazyColumn::needsRelayout() const {
    const auto window = visibleWindow();
    if (!window) return !laidOutWhole_;
    if (laidOutWhole_) return true;
    const bool startCovered = layoutStart_ <= 0 || window->start - settings_.relayoutMargin >= layoutStart_;
    const bool endCovered = reachesEnd_ || window->end + settings_.relayoutMargin <= layoutEnd_;
    return !(startCovered && endCovered);
}

void RenderLazyColumn::onScroll() {
    if (!attached()) return;
    if (ui::Scheduler::instance().phase() == ui::SchedulerPhase::persistentCallbacks) {
        scheduleUpdate();
        return;
    }
    updateOffsetInScroll();
    if (needsRelayout()) markNeedsLayout();
}

void RenderLazyColumn::paint(ui::PaintingContext& context, ui::Offset offset) {
    const double pixels = settings_.position && settings_.position->hasPixels() ? settings_.position->pixels() : 0;
    if (!lastPaintOffset_) {
        scheduleUpdate();
    } else if (std::abs(offset.dy - lastPaintOffset_->dy) > 0.5 &&
               std::abs(lastPaintOffset_->dy + lastPaintPixels_ - offset.dy - pixels) > 1) {
        // The column moved inside the page (content above it changed), not merely with the scroll.
        scheduleUpdate();
    }
    lastPaintOffset_ = offset;
    lastPaintPixels_ = pixels;
    if (!content_ || !content_->geometry().visible) return;
    context.paintChild(*content_, offset + ui::Offset{0, layoutStart_});
}

void RenderLazyColumn::applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const {
    if (&child == content_.get()) transform.translate(0, layoutStart_);
}

bool RenderLazyColumn::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    if (!content_ || !content_->geometry().visible) return false;
    return result.addWithPaintOffset(ui::Offset{0, layoutStart_}, position,
                                     [this](ui::BoxHitTestResult& r, ui::Offset local) {
                                         return content_->hitTest(r, local.dy, local.dx);
                                     });
}

}  // namespace hv
