#include "toolkit/views/drag_drop.h"

#include <algorithm>

#include "toolkit/core/guard.h"
#include "toolkit/core/liveness.h"
#include "toolkit/rendering/hit_test.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/stack.h"

namespace ui {

namespace {

// ---------------------------------------------------------------------------------------------- feedback
// layer

struct FeedbackEntry {
    ViewPtr view;
    std::shared_ptr<ValueNotifier<Offset>> position = std::make_shared<ValueNotifier<Offset>>(Offset{});
};

class FeedbackRegistry final : public ChangeNotifier {
public:
    void add(std::shared_ptr<FeedbackEntry> entry) {
        entries_.push_back(std::move(entry));
        notifyListeners();
    }
    void remove(const std::shared_ptr<FeedbackEntry>& entry) {
        if (std::erase(entries_, entry) > 0) notifyListeners();
    }
    const std::vector<std::shared_ptr<FeedbackEntry>>& entries() const { return entries_; }

private:
    std::vector<std::shared_ptr<FeedbackEntry>> entries_;
};

class FeedbackScope final : public InheritedView {
public:
    FeedbackScope(std::shared_ptr<FeedbackRegistry> registry, ViewPtr child)
        : InheritedView(Key{}, std::move(child)), registry_(std::move(registry)) {}
    const std::shared_ptr<FeedbackRegistry>& registry() const { return registry_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return static_cast<const FeedbackScope&>(oldView).registry_ != registry_;
    }

private:
    std::shared_ptr<FeedbackRegistry> registry_;
};

class DragFeedbackLayerState final : public State<DragFeedbackLayer> {
public:
    void initState() override {
        registry_ = std::make_shared<FeedbackRegistry>();
        remover_ = registry_->addListener([this] {
            if (mounted()) setState();
        });
    }
    void dispose() override {
        remover_();
        registry_->dispose();
    }
    ViewPtr build(BuildContext&) override {
        std::vector<ViewPtr> feedbacks;
        for (const auto& entry : registry_->entries()) {
            feedbacks.push_back(make<Positioned>(
                {.left = 0,
                 .top = 0,
                 .child = make<ValueListenableBuilder<Offset>>(
                     {.valueListenable = entry->position,
                      .builder = [](BuildContext&, const Offset& at, const ViewPtr& child) -> ViewPtr {
                          return Transform::translate(at, child);
                      },
                      .child = entry->view})}));
        }
        // The same two children whatever is dragged, so that the content keeps its elements.
        return std::make_shared<FeedbackScope>(
            registry_,
            make<Stack>({.fit = StackFit::passthrough,
                         .children = {view().props().child,
                                      make<IgnorePointer>(
                                          {.child = make<Stack>({.fit = StackFit::expand,
                                                                 .clipBehavior = Clip::none,
                                                                 .children = std::move(feedbacks)})})}}));
    }

private:
    std::shared_ptr<FeedbackRegistry> registry_;
    Remover remover_;
};

// ---------------------------------------------------------------------------------------------- targets

class DragAvatar;

// What a dragged payload talks to: the live part of a DragTargetView's state.
class DragTargetCore final {
public:
    std::function<void()> changed;  // the state rebuilds
    DragTargetViewProps props;
    std::vector<std::shared_ptr<DragAvatar>> candidates;
    std::vector<std::shared_ptr<DragAvatar>> rejected;
    bool alive = true;

    bool didEnter(const std::shared_ptr<DragAvatar>& avatar);
    void didLeave(const std::shared_ptr<DragAvatar>& avatar);
    void didMove(const std::shared_ptr<DragAvatar>& avatar);
    void didDrop(const std::shared_ptr<DragAvatar>& avatar);
};

// Marks a target's area for the avatar's hit tests.
class RenderDragTargetMarker final : public RenderProxyBoxWithHitTestBehavior {
public:
    RenderDragTargetMarker(std::weak_ptr<DragTargetCore> core, HitTestBehavior behavior)
        : RenderProxyBoxWithHitTestBehavior(behavior), core_(std::move(core)) {}
    void setCore(std::weak_ptr<DragTargetCore> core) { core_ = std::move(core); }
    std::shared_ptr<DragTargetCore> core() const { return disposed() ? nullptr : core_.lock(); }
    void dispose() override {
        core_.reset();
        RenderProxyBoxWithHitTestBehavior::dispose();
    }

private:
    std::weak_ptr<DragTargetCore> core_;
};

struct DragTargetMarkerProps {
    std::weak_ptr<DragTargetCore> core;
    HitTestBehavior behavior = HitTestBehavior::translucent;
    ViewPtr child = nullptr;
    Key key = {};
};
class DragTargetMarker final : public SingleChildPropsView<DragTargetMarkerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext&) const override {
        return std::make_shared<RenderDragTargetMarker>(props_.core, props_.behavior);
    }
    void updateRenderObject(BuildContext&, RenderObject& renderObject) const override {
        auto& r = static_cast<RenderDragTargetMarker&>(renderObject);
        r.setCore(props_.core);
        r.setBehavior(props_.behavior);
    }
};

// ---------------------------------------------------------------------------------------------- avatar

// One drag in progress: the payload, its feedback, and the targets it is over.
class DragAvatar final : public std::enable_shared_from_this<DragAvatar> {
public:
    DragAvatar(std::any data, std::optional<Axis> axis, Offset start, Offset dragStartPoint,
               Offset feedbackOffset, int viewId)
        : data_(std::move(data)),
          axis_(axis),
          position_(start),
          dragStartPoint_(dragStartPoint),
          feedbackOffset_(feedbackOffset),
          viewId_(viewId) {}

    const std::any& data() const { return data_; }
    Offset feedbackTopLeft() const { return position_ - dragStartPoint_ + feedbackOffset_; }

    void showFeedback(const std::shared_ptr<FeedbackRegistry>& registry, ViewPtr feedback) {
        if (!registry || !feedback) return;
        entry_ = std::make_shared<FeedbackEntry>();
        entry_->view = std::move(feedback);
        entry_->position->setValue(feedbackTopLeft());
        registry->add(entry_);
        registry_ = registry;
    }

    // The pointer is at `global` (window coordinates).
    void update(Offset global) {
        if (axis_ == Axis::horizontal) global.dy = position_.dy;
        if (axis_ == Axis::vertical) global.dx = position_.dx;
        position_ = global;
        if (entry_) entry_->position->setValue(feedbackTopLeft());
        BoxHitTestResult result;
        PointerBinding::instance().hitTestInView(result, position_, viewId_);
        std::vector<std::shared_ptr<DragTargetCore>> targets;
        for (const HitTestEntry& e : result.path()) {
            auto* marker = dynamic_cast<RenderDragTargetMarker*>(&e.target());
            if (!marker || !marker->receivesPointerEvents()) continue;
            if (auto core = marker->core(); core && core->alive) targets.push_back(core);
        }
        const bool same =
            targets.size() == entered_.size() &&
            std::equal(targets.begin(), targets.end(), entered_.begin(),
                       [](const auto& a, const std::weak_ptr<DragTargetCore>& b) { return a == b.lock(); });
        if (!same) {
            leaveAll();
            // Innermost first, until one accepts.
            for (const auto& t : targets) {
                entered_.push_back(t);
                if (t->didEnter(shared_from_this())) {
                    active_ = t;
                    break;
                }
            }
        }
        for (const auto& weak : entered_) {
            if (auto t = weak.lock(); t && t->alive) t->didMove(shared_from_this());
        }
    }

    // Drops on the accepting target, if any. Returns whether it was accepted.
    bool drop() {
        bool accepted = false;
        if (auto t = active_.lock(); t && t->alive) {
            std::erase_if(entered_, [&](const std::weak_ptr<DragTargetCore>& w) { return w.lock() == t; });
            t->didDrop(shared_from_this());
            accepted = true;
        }
        finish();
        return accepted;
    }

    void cancel() { finish(); }

private:
    void leaveAll() {
        std::vector<std::weak_ptr<DragTargetCore>> entered = std::move(entered_);
        entered_.clear();
        active_.reset();
        for (const auto& weak : entered) {
            if (auto t = weak.lock(); t && t->alive) t->didLeave(shared_from_this());
        }
    }

    void finish() {
        leaveAll();
        if (auto registry = registry_.lock(); registry && entry_) registry->remove(entry_);
        entry_.reset();
    }

    std::any data_;
    std::optional<Axis> axis_;
    Offset position_;
    Offset dragStartPoint_;
    Offset feedbackOffset_;
    int viewId_;
    std::shared_ptr<FeedbackEntry> entry_;
    std::weak_ptr<FeedbackRegistry> registry_;
    std::vector<std::weak_ptr<DragTargetCore>> entered_;
    std::weak_ptr<DragTargetCore> active_;
};

bool DragTargetCore::didEnter(const std::shared_ptr<DragAvatar>& avatar) {
    bool accept = false;
    runGuarded("while asking a drag target",
               [&] { accept = props.willAccept && props.willAccept(avatar->data()); });
    (accept ? candidates : rejected).push_back(avatar);
    if (changed) changed();
    return accept;
}

void DragTargetCore::didLeave(const std::shared_ptr<DragAvatar>& avatar) {
    const bool wasCandidate = std::erase(candidates, avatar) > 0;
    const bool wasRejected = std::erase(rejected, avatar) > 0;
    if (!wasCandidate && !wasRejected) return;
    if (changed) changed();
    if (wasCandidate && props.onLeave)
        runGuarded("while leaving a drag target", [&] { props.onLeave(avatar->data()); });
}

void DragTargetCore::didMove(const std::shared_ptr<DragAvatar>& avatar) {
    if (std::find(candidates.begin(), candidates.end(), avatar) == candidates.end() || !props.onMove) return;
    const DragTargetDetails details{avatar->data(), avatar->feedbackTopLeft()};
    runGuarded("while moving over a drag target", [&] { props.onMove(details); });
}

void DragTargetCore::didDrop(const std::shared_ptr<DragAvatar>& avatar) {
    std::erase(candidates, avatar);
    std::erase(rejected, avatar);
    if (changed) changed();
    const DragTargetDetails details{avatar->data(), avatar->feedbackTopLeft()};
    if (props.onAccept) runGuarded("while dropping on a drag target", [&] { props.onAccept(details); });
}

class DragTargetViewState final : public State<DragTargetView> {
public:
    void initState() override {
        core_ = std::make_shared<DragTargetCore>();
        core_->props = view().props();
        core_->changed = [this] {
            if (mounted()) setState();
        };
    }
    void didUpdateView(const DragTargetView&) override { core_->props = view().props(); }
    void dispose() override {
        core_->alive = false;
        core_->changed = nullptr;
        core_->props = {};
    }
    ViewPtr build(BuildContext& context) override {
        std::vector<std::any> candidates;
        std::vector<std::any> rejected;
        for (const auto& a : core_->candidates) candidates.push_back(a->data());
        for (const auto& a : core_->rejected) rejected.push_back(a->data());
        const DragTargetViewProps& p = view().props();
        ViewPtr child = p.builder ? p.builder(context, candidates, rejected) : nullptr;
        return make<DragTargetMarker>({.core = core_, .behavior = p.hitTestBehavior, .child = child});
    }

private:
    std::shared_ptr<DragTargetCore> core_;
};

// ---------------------------------------------------------------------------------------------- draggable

class DraggableViewState final : public State<DraggableView> {
public:
    void dispose() override {
        liveness_.kill();
        // Removed mid-drag: the drag ends quietly, once the tree is settled (the targets and the
        // feedback layer rebuild).
        if (std::shared_ptr<DragAvatar> avatar = std::move(avatar_))
            scheduleMicrotask([avatar] { avatar->cancel(); });
    }

    ViewPtr build(BuildContext&) override {
        const DraggableViewProps& p = view().props();
        ViewPtr shown = avatar_ && p.childWhenDragging ? p.childWhenDragging : p.child;
        if (p.maxSimultaneousDrags && *p.maxSimultaneousDrags <= 0) return shown;
        const LivenessToken alive = liveness_.token();
        std::vector<GestureRecognizerFactory> gestures;
        const std::set<PointerDeviceKind> devices = p.supportedDevices;
        if (p.afterLongPress) {
            const Duration delay = p.delay;
            gestures.push_back(gestureFactory<LongPressGestureRecognizer>(
                [this, alive, delay, devices](LongPressGestureRecognizer& r) {
                    r.setDuration(delay);
                    r.setSupportedDevices(devices);
                    r.onLongPressStart = [this, alive](const LongPressStartDetails& d) {
                        if (alive) start(d.globalPosition, d.localPosition);
                    };
                    r.onLongPressMoveUpdate = [this, alive](const LongPressMoveUpdateDetails& d) {
                        if (alive) move(d.globalPosition);
                    };
                    r.onLongPressEnd = [this, alive](const LongPressEndDetails& d) {
                        if (alive) end(d.velocity);
                    };
                }));
        } else {
            auto configure = [this, alive, devices](DragGestureRecognizer& r) {
                r.setSupportedDevices(devices);
                r.dragStartBehavior = DragStartBehavior::down;
                r.onlyAcceptDragOnThreshold = true;
                r.onStart = [this, alive](const DragStartDetails& d) {
                    if (alive) start(d.globalPosition, d.localPosition);
                };
                r.onUpdate = [this, alive](const DragUpdateDetails& d) {
                    if (alive) move(d.globalPosition);
                };
                r.onEnd = [this, alive](const DragEndDetails& d) {
                    if (alive) end(d.velocity);
                };
            };
            if (p.axis == Axis::horizontal) {
                gestures.push_back(gestureFactory<HorizontalDragGestureRecognizer>(configure));
            } else if (p.axis == Axis::vertical) {
                gestures.push_back(gestureFactory<VerticalDragGestureRecognizer>(configure));
            } else {
                gestures.push_back(gestureFactory<PanGestureRecognizer>(configure));
            }
        }
        // A cancelled pointer ends the drag without a drop (the recogniser reports it as an end).
        return make<Listener>({.onPointerCancel =
                                   [this, alive](const PointerCancelEvent&) {
                                       if (alive) cancelled_ = true;
                                   },
                               .child = make<RawGestureDetector>({.gestures = std::move(gestures),
                                                                  .behavior = HitTestBehavior::opaque,
                                                                  .excludeFromSemantics = true,
                                                                  .child = shown})});
    }

private:
    void start(Offset global, Offset local) {
        if (avatar_) return;  // one drag at a time
        const DraggableViewProps& p = view().props();
        cancelled_ = false;
        const Offset dragStartPoint = p.dragAnchor == DragAnchor::child ? local : Offset{};
        const int viewId = 0;
        avatar_ =
            std::make_shared<DragAvatar>(p.data, p.axis, global, dragStartPoint, p.feedbackOffset, viewId);
        std::shared_ptr<FeedbackRegistry> registry;
        if (const auto* scope = context().getInheritedViewOfExactType<FeedbackScope>())
            registry = scope->registry();
        avatar_->showFeedback(registry, p.feedback);
        avatar_->update(global);
        setState();
        if (p.onDragStarted) p.onDragStarted();
    }

    void move(Offset global) {
        if (!avatar_) return;
        const Offset before = avatar_->feedbackTopLeft();
        avatar_->update(global);
        const DraggableViewProps& p = view().props();
        if (p.onDragUpdate) p.onDragUpdate(global, avatar_->feedbackTopLeft() - before);
    }

    void end(Velocity velocity) {
        if (!avatar_) return;
        std::shared_ptr<DragAvatar> avatar = std::move(avatar_);
        avatar_.reset();
        const Offset offset = avatar->feedbackTopLeft();
        bool accepted = false;
        if (cancelled_) {
            avatar->cancel();
        } else {
            accepted = avatar->drop();
        }
        setState();
        const DraggableViewProps& p = view().props();
        if (p.onDragEnd) p.onDragEnd(DraggableDetails{accepted, velocity, offset});
        if (accepted) {
            if (p.onDragCompleted) p.onDragCompleted();
        } else if (p.onDraggableCanceled) {
            p.onDraggableCanceled(velocity, offset);
        }
    }

    std::shared_ptr<DragAvatar> avatar_;
    bool cancelled_ = false;
    Liveness liveness_;
};

}  // namespace

std::unique_ptr<StateBase> DraggableView::createState() const {
    return std::make_unique<DraggableViewState>();
}

std::unique_ptr<StateBase> DragTargetView::createState() const {
    return std::make_unique<DragTargetViewState>();
}

std::unique_ptr<StateBase> DragFeedbackLayer::createState() const {
    return std::make_unique<DragFeedbackLayerState>();
}

UI_INSTANTIATE_MAKE(DraggableView);
UI_INSTANTIATE_MAKE(DragTargetView);
UI_INSTANTIATE_MAKE(DragFeedbackLayer);

}  // namespace ui
