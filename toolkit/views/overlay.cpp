#include "toolkit/views/overlay.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/layer_link.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/theater.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/error_view.h"
#include "toolkit/views/multi_child.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

// ------------------------------------------------------------------ OverlayEntry

OverlayEntry::OverlayEntry(Options options)
    : builder_(std::move(options.builder)),
      opaque_(options.opaque),
      maintainState_(options.maintainState),
      debugLabel_(std::move(options.debugLabel)) {}

OverlayEntry::~OverlayEntry() = default;

OverlayState* OverlayEntry::overlay() const {
    return overlayToken_ ? overlay_ : nullptr;
}

void OverlayEntry::setOpaque(bool value) {
    if (opaque_ == value) return;
    opaque_ = value;
    if (OverlayState* o = overlay()) o->markDirty();
}

void OverlayEntry::setMaintainState(bool value) {
    if (maintainState_ == value) return;
    maintainState_ = value;
    if (OverlayState* o = overlay()) o->markDirty();
}

void OverlayEntry::markNeedsBuild() {
    if (view_ && view_->mounted()) view_->context().element().markNeedsBuild();
}

void OverlayEntry::remove() {
    if (OverlayState* o = overlay()) o->removeEntry(*this);
    overlay_ = nullptr;
    overlayToken_ = {};
}

// ------------------------------------------------------------------ the entry's view

struct OverlayEntryViewProps {
    OverlayEntryPtr entry = nullptr;
    bool tickerEnabled = true;
    Key key = {};
};

class OverlayEntryView final : public StatefulView {
public:
    using Props = OverlayEntryViewProps;
    explicit OverlayEntryView(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

class OverlayEntryViewState final : public State<OverlayEntryView> {
public:
    void initState() override { view().props().entry->view_ = this; }
    void didUpdateView(const OverlayEntryView& oldView) override {
        if (oldView.props().entry->view_ == this) oldView.props().entry->view_ = nullptr;
        view().props().entry->view_ = this;
    }
    void dispose() override {
        if (view().props().entry->view_ == this) view().props().entry->view_ = nullptr;
    }
    ViewPtr build(BuildContext&) override {
        const OverlayEntryPtr entry = view().props().entry;
        return make<TickerMode>({.enabled = view().props().tickerEnabled,
                                 .child = make<Builder>({.builder = [entry](BuildContext& context) {
                                     return entry->build(context);
                                 }})});
    }
};

std::unique_ptr<StateBase> OverlayEntryView::createState() const {
    return std::make_unique<OverlayEntryViewState>();
}

// ------------------------------------------------------------------ the theater's view

struct OverlayTheaterProps {
    // Told about the theater as soon as it exists (before the entries are built, so that portals in
    // the first build find it).
    OverlayState* state = nullptr;
    int skipCount = 0;
    Clip clipBehavior = Clip::hardEdge;
    TextDirection textDirection = TextDirection::ltr;
    std::vector<ViewPtr> children = {};
    Key key = {};
};

class OverlayTheater final : public MultiChildPropsView<OverlayTheaterProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override {
        auto theater = std::make_shared<RenderTheater>(props_.skipCount, props_.clipBehavior, props_.textDirection);
        if (props_.state) props_.state->setTheater(theater);
        return theater;
    }
    void updateRenderObject(BuildContext&, RenderObject& renderObject) const override {
        auto& theater = static_cast<RenderTheater&>(renderObject);
        theater.setSkipCount(props_.skipCount);
        theater.setClipBehavior(props_.clipBehavior);
        theater.setTextDirection(props_.textDirection);
    }
};

// ------------------------------------------------------------------ Overlay

std::unique_ptr<StateBase> Overlay::createState() const {
    return std::make_unique<OverlayState>();
}

OverlayState* Overlay::maybeOf(BuildContext& context, bool rootOverlay) {
    return rootOverlay ? context.findRootAncestorStateOfType<OverlayState>()
                       : context.findAncestorStateOfType<OverlayState>();
}

OverlayState& Overlay::of(BuildContext& context, bool rootOverlay) {
    if (OverlayState* o = maybeOf(context, rootOverlay)) return *o;
    throw std::logic_error("No Overlay above " + context.element().describeOwnerChain());
}

OverlayState::OverlayState() = default;
OverlayState::~OverlayState() = default;

void OverlayState::initState() {
    for (const OverlayEntryPtr& entry : view().props().initialEntries) {
        if (!entry) continue;
        adopt(entry);
        entries_.push_back(entry);
    }
}

void OverlayState::dispose() {
    liveness_.kill();
    for (const OverlayEntryPtr& entry : entries_) entry->overlay_ = nullptr;
    entries_.clear();
}

void OverlayState::adopt(const OverlayEntryPtr& entry) {
    if (OverlayState* other = entry->overlay(); other && other != this) other->removeEntry(*entry);
    entry->overlay_ = this;
    entry->overlayToken_ = liveness_.token();
}

void OverlayState::markDirty() {
    if (!mounted()) return;
    BuildOwner* owner = context().owner();
    if (owner && owner->isLocked()) {
        // Entries change while states are being disposed: rebuild once that is over.
        scheduleMicrotask([token = liveness_.token(), this] {
            if (token && mounted()) setState();
        });
        return;
    }
    setState();
}

void OverlayState::insert(const OverlayEntryPtr& entry, const OverlayEntry* below, const OverlayEntry* above) {
    insertAll({entry}, below, above);
}

void OverlayState::insertAll(const std::vector<OverlayEntryPtr>& entries, const OverlayEntry* below,
                             const OverlayEntry* above) {
    if (below && above) throw std::invalid_argument("OverlayState::insert: give `below` or `above`, not both");
    std::vector<OverlayEntryPtr> adding;
    for (const OverlayEntryPtr& entry : entries) {
        if (!entry) continue;
        if (std::find(entries_.begin(), entries_.end(), entry) != entries_.end()) {
            throw std::logic_error("OverlayState::insert: the entry is already in this overlay");
        }
        adopt(entry);
        adding.push_back(entry);
    }
    auto at = entries_.end();
    const OverlayEntry* reference = below ? below : above;
    if (reference) {
        at = std::find_if(entries_.begin(), entries_.end(),
                          [&](const OverlayEntryPtr& e) { return e.get() == reference; });
        if (at == entries_.end()) throw std::invalid_argument("OverlayState::insert: unknown reference entry");
        if (above) ++at;
    }
    entries_.insert(at, adding.begin(), adding.end());
    markDirty();
}

void OverlayState::rearrange(const std::vector<OverlayEntryPtr>& newEntries) {
    std::vector<OverlayEntryPtr> next;
    for (const OverlayEntryPtr& entry : newEntries) {
        if (!entry || std::find(next.begin(), next.end(), entry) != next.end()) continue;
        if (entry->overlay() != this) adopt(entry);
        next.push_back(entry);
    }
    for (const OverlayEntryPtr& old : entries_) {
        if (std::find(next.begin(), next.end(), old) == next.end()) old->overlay_ = nullptr;
    }
    if (next == entries_) return;
    entries_ = std::move(next);
    markDirty();
}

void OverlayState::removeEntry(OverlayEntry& entry) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const OverlayEntryPtr& e) { return e.get() == &entry; });
    if (it == entries_.end()) return;
    // Kept alive until the end of this call: the caller may hold only a raw reference.
    OverlayEntryPtr keep = *it;
    entries_.erase(it);
    entry.overlay_ = nullptr;
    markDirty();
}

RenderTheater* OverlayState::theater() const {
    if (!mounted()) return nullptr;
    return theater_.lock().get();
}

void OverlayState::setTheater(const std::shared_ptr<RenderTheater>& theater) {
    theater_ = theater;
}

ViewPtr OverlayState::build(BuildContext& context) {
    // From the top down: onstage until an opaque entry (inclusive); below it only the entries that
    // maintain their state stay, offstage.
    std::vector<ViewPtr> onstage;
    std::vector<ViewPtr> offstage;
    bool covered = false;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        const OverlayEntryPtr& entry = *it;
        if (!covered) {
            onstage.push_back(make<OverlayEntryView>({.entry = entry, .tickerEnabled = true, .key = ObjectKey(entry)}));
            if (entry->opaque()) covered = true;
        } else if (entry->maintainState()) {
            offstage.push_back(
                make<OverlayEntryView>({.entry = entry, .tickerEnabled = false, .key = ObjectKey(entry)}));
        }
    }
    std::vector<ViewPtr> children(offstage.rbegin(), offstage.rend());
    children.insert(children.end(), onstage.rbegin(), onstage.rend());
    return make<OverlayTheater>({.state = this,
                          .skipCount = static_cast<int>(offstage.size()),
                          .clipBehavior = view().props().clipBehavior,
                          .textDirection = Directionality::of(context),
                          .children = std::move(children)});
}

// ------------------------------------------------------------------ portals

void OverlayPortalController::setShowing(bool showing) {
    if (showing_ == showing) return;
    showing_ = showing;
    if (onChange_) onChange_();
}

namespace {

// Builds the overlay child during layout, from the portal child's geometry.
class RenderOverlayChildLayoutBuilder final : public RenderBoxWithChild {
public:
    using Callback = std::function<void(const std::optional<OverlayChildLayoutInfo>&)>;
    explicit RenderOverlayChildLayoutBuilder(std::weak_ptr<HitTestTarget> anchor) : anchor_(std::move(anchor)) {}
    ~RenderOverlayChildLayoutBuilder() override {
        if (removeCheck_) removeCheck_();
    }
    void setCallback(Callback callback) {
        callback_ = std::move(callback);
        markNeedsBuild();
    }
    void markNeedsBuild() {
        needsBuild_ = true;
        markNeedsLayout();
    }
    void dispose() override {
        callback_ = nullptr;
        RenderBoxWithChild::dispose();
    }
    void attach(PipelineOwner& owner) override {
        RenderBoxWithChild::attach(owner);
        if (removeCheck_) removeCheck_();
        removeCheck_ = owner.addLayoutSettledCheck([this] {
            if (!needsLayout() && currentInfo() != built_) markNeedsBuild();
        });
    }
    void detach() override {
        if (removeCheck_) removeCheck_();
        removeCheck_ = nullptr;
        RenderBoxWithChild::detach();
    }
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return child() && child()->hitTest(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override {
        if (child()) context.paintChild(*child(), offset);
    }

protected:
    bool sizedByParent() const override { return true; }
    Size computeDryLayout(const BoxConstraints& c) override { return c.biggest().isFinite() ? c.biggest() : c.smallest(); }
    void performLayout() override {
        std::optional<OverlayChildLayoutInfo> info = currentInfo();
        if (callback_ && (needsBuild_ || info != built_)) {
            needsBuild_ = false;
            built_ = info;
            invokeLayoutCallback([&] { callback_(info); });
        }
        if (child()) child()->layout(BoxConstraints::tight(size()));
    }

private:
    std::optional<OverlayChildLayoutInfo> currentInfo() const {
        auto anchor = std::dynamic_pointer_cast<RenderBox>(anchor_.lock());
        auto* theater = dynamic_cast<const RenderBox*>(parent());
        if (!anchor || !theater || !anchor->attached() || !anchor->hasSize() || !hasSize()) return std::nullopt;
        if (!anchor->isDescendantOf(theater)) return std::nullopt;
        return OverlayChildLayoutInfo{anchor->size(), anchor->getTransformTo(theater), size()};
    }
    std::weak_ptr<HitTestTarget> anchor_;
    Callback callback_;
    bool needsBuild_ = true;
    std::optional<OverlayChildLayoutInfo> built_;
    std::function<void()> removeCheck_;
};

struct OverlayChildLayoutViewProps {
    std::weak_ptr<HitTestTarget> anchor;
    std::function<ViewPtr(BuildContext&, const OverlayChildLayoutInfo&)> builder = nullptr;
    Key key = {};
};

class OverlayChildLayoutView final : public RenderObjectView {
public:
    using Props = OverlayChildLayoutViewProps;
    explicit OverlayChildLayoutView(Props props) : RenderObjectView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<Element> createElement() const override;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override {
        return std::make_shared<RenderOverlayChildLayoutBuilder>(props_.anchor);
    }

private:
    Props props_;
};

class OverlayChildLayoutElement final : public RenderObjectElement {
public:
    RenderOverlayChildLayoutBuilder& box() const {
        return static_cast<RenderOverlayChildLayoutBuilder&>(renderObject());
    }
    void mount(Element* parent, Slot slot) override {
        RenderObjectElement::mount(parent, slot);
        box().setCallback([this](const std::optional<OverlayChildLayoutInfo>& info) { layout(info); });
    }
    void update(const ViewPtr& newView) override {
        RenderObjectElement::update(newView);
        box().markNeedsBuild();
    }
    void unmount() override {
        box().setCallback(nullptr);
        RenderObjectElement::unmount();
    }
    void visitChildren(const std::function<void(Element&)>& visitor) const override {
        if (child_) visitor(*child_);
    }
    std::unique_ptr<Element> forgetChild(Element& child) override {
        if (child_.get() == &child) return std::move(child_);
        return nullptr;
    }
    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot&) override {
        box().setChildObject(child);
    }
    void moveRenderObjectChild(RenderObject&, const Slot&, const Slot&) override {}
    void removeRenderObjectChild(RenderObject& child, const Slot&) override {
        if (box().child() == &child) box().setChildObject(nullptr);
    }

protected:
    void performRebuild() override {
        box().markNeedsBuild();
        RenderObjectElement::performRebuild();
    }

private:
    void layout(const std::optional<OverlayChildLayoutInfo>& info) {
        owner()->buildScope(this, [&] {
            const auto& builder = static_cast<const OverlayChildLayoutView&>(view()).props().builder;
            ViewPtr built;
            try {
                // Until the portal child is laid out there is nothing to place the overlay child by.
                built = info && builder ? builder(*this, *info) : nullptr;
            } catch (...) {
                reportViewError("while building " + describe(), std::current_exception());
                built = ErrorView::builder()(std::current_exception());
            }
            try {
                updateChild(child_, built, Slot{});
            } catch (...) {
                reportViewError("while updating the child of " + describe(), std::current_exception());
                if (child_) deactivateChild(std::move(child_));
            }
        });
    }
    std::unique_ptr<Element> child_;
};

std::unique_ptr<Element> OverlayChildLayoutView::createElement() const {
    return std::make_unique<OverlayChildLayoutElement>();
}

// The portal's own box: its child in place.
class RenderOverlayPortal final : public RenderProxyBox {};

}  // namespace

class OverlayPortalElement final : public RenderObjectElement {
public:
    const OverlayPortal::Props& props() const { return static_cast<const OverlayPortal&>(view()).props(); }

    void mount(Element* parent, Slot slot) override {
        RenderObjectElement::mount(parent, slot);
        attachController();
        updateChildren();
    }
    void update(const ViewPtr& newView) override {
        const std::shared_ptr<OverlayPortalController> old = props().controller;
        RenderObjectElement::update(newView);
        if (old != props().controller) {
            detachController(old.get());
            attachController();
        }
        updateChildren();
    }
    void unmount() override {
        detachController(props().controller.get());
        RenderObjectElement::unmount();
    }
    void visitChildren(const std::function<void(Element&)>& visitor) const override {
        if (child_) visitor(*child_);
        if (overlayChild_) visitor(*overlayChild_);
    }
    std::unique_ptr<Element> forgetChild(Element& child) override {
        if (child_.get() == &child) return std::move(child_);
        if (overlayChild_.get() == &child) return std::move(overlayChild_);
        return nullptr;
    }
    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot& slot) override {
        if (slot.index == 0) {
            renderObject().setChildObject(child);
            return;
        }
        auto box = std::dynamic_pointer_cast<RenderBox>(child);
        overlayBox_ = box;
        addToTheater();
    }
    void moveRenderObjectChild(RenderObject&, const Slot&, const Slot&) override {}
    void removeRenderObjectChild(RenderObject& child, const Slot& slot) override {
        if (slot.index == 0) {
            if (static_cast<RenderOverlayPortal&>(renderObject()).child() == &child)
                renderObject().setChildObject(nullptr);
            return;
        }
        if (overlayBox_.get() == &child) {
            removeFromTheater();
            overlayBox_.reset();
        }
    }
    // The overlay child's box lives in the theater, outside the portal's own render subtree: it leaves
    // with the portal (a portal moved elsewhere, or dropped, takes it along) and comes back with it.
    void deactivate() override {
        removeFromTheater();
        RenderObjectElement::deactivate();
    }
    void activate() override {
        RenderObjectElement::activate();
        addToTheater();
    }

protected:
    void performRebuild() override {
        RenderObjectElement::performRebuild();
        updateChildren();
    }

private:
    void addToTheater() {
        RenderTheater* theater = findTheater();
        if (!overlayBox_ || !theater || overlayBox_->parent()) return;
        theater_ = std::static_pointer_cast<RenderTheater>(theater->shared_from_this());
        theater->addOverlayChild(overlayBox_, &renderObject());
    }
    void removeFromTheater() {
        if (auto theater = std::dynamic_pointer_cast<RenderTheater>(theater_.lock())) {
            if (overlayBox_) theater->removeOverlayChild(*overlayBox_);
        }
        theater_.reset();
    }
    RenderTheater* findTheater() {
        OverlayState* overlay = Overlay::maybeOf(*this, props().rootOverlay);
        return overlay ? overlay->theater() : nullptr;
    }
    void attachController() {
        OverlayPortalController* controller = props().controller.get();
        if (!controller) return;
        controller->attachedTo_ = this;
        controller->onChange_ = [this] {
            if (mounted()) markNeedsBuild();
        };
    }
    void detachController(OverlayPortalController* controller) {
        if (!controller || controller->attachedTo_ != this) return;
        controller->attachedTo_ = nullptr;
        controller->onChange_ = nullptr;
    }
    void updateChildren() {
        updateChild(child_, props().child, Slot{0});
        ViewPtr overlayChild;
        const bool showing = props().controller && props().controller->isShowing();
        if (showing && !findTheater()) {
            debugLog("OverlayPortal: no overlay to show the overlay child in (" + describeOwnerChain() + ")");
        } else if (showing && props().overlayChildLayoutBuilder) {
            overlayChild = make<OverlayChildLayoutView>(
                {.anchor = renderObject().weak_from_this(), .builder = props().overlayChildLayoutBuilder});
        } else if (showing && props().overlayChildBuilder) {
            overlayChild = make<Builder>({.builder = props().overlayChildBuilder});
        }
        updateChild(overlayChild_, overlayChild, Slot{1});
    }

    std::unique_ptr<Element> child_;
    std::unique_ptr<Element> overlayChild_;
    std::shared_ptr<RenderBox> overlayBox_;
    std::weak_ptr<HitTestTarget> theater_;
};

std::unique_ptr<Element> OverlayPortal::createElement() const {
    return std::make_unique<OverlayPortalElement>();
}

std::shared_ptr<RenderObject> OverlayPortal::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderOverlayPortal>();
}

// ------------------------------------------------------------------ followers

std::shared_ptr<RenderObject> TransformTarget::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderTransformTarget>(props_.link);
}

void TransformTarget::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    static_cast<RenderTransformTarget&>(renderObject).setLink(props_.link);
}

namespace {
FollowerConfiguration followerConfiguration(const TransformFollowerProps& p) {
    return {.link = p.link,
            .showWhenUnlinked = p.showWhenUnlinked,
            .offset = p.offset,
            .targetAnchor = p.targetAnchor,
            .followerAnchor = p.followerAnchor};
}
}  // namespace

std::shared_ptr<RenderObject> TransformFollower::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderTransformFollower>(followerConfiguration(props_));
}

void TransformFollower::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    static_cast<RenderTransformFollower&>(renderObject).setConfiguration(followerConfiguration(props_));
}

UI_INSTANTIATE_MAKE(Overlay);
UI_INSTANTIATE_MAKE(OverlayPortal);
UI_INSTANTIATE_MAKE(TransformTarget);
UI_INSTANTIATE_MAKE(TransformFollower);

}  // namespace ui
