#include "toolkit/views/animated.h"

#include <algorithm>
#include <vector>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/tween.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/container.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"
#include "toolkit/views/transitions.h"

namespace ui {

namespace {

template <class T>
T lerpValue(const T& a, const T& b, double t) {
    if constexpr (detail::HasStaticLerp<T>) {
        return T::lerp(a, b, t);
    } else {
        return static_cast<T>(a + (b - a) * t);
    }
}
inline DecorationPtr lerpValue(const DecorationPtr& a, const DecorationPtr& b, double t) {
    return Decoration::lerp(a, b, t);
}

template <class T>
bool sameValue(const std::optional<T>& a, const std::optional<T>& b) {
    return a == b;
}
inline bool sameValue(const std::optional<DecorationPtr>& a, const std::optional<DecorationPtr>& b) {
    const DecorationPtr x = a.value_or(nullptr), y = b.value_or(nullptr);
    if (x == y) return true;
    return x && y && x->equals(*y);
}

// One animated property: from the value shown when the last run started to the target. A value that
// appears or disappears is shown at once.
template <class T>
struct Track {
    std::optional<T> from;
    std::optional<T> to;

    std::optional<T> at(double t) const {
        if (!from || !to) return to;
        return lerpValue(*from, *to, t);
    }
    bool differs(const std::optional<T>& target) const { return !sameValue(to, target); }
    // Starts a new run from what is shown now (`t` of the run in progress).
    void retarget(const std::optional<T>& target, double t) {
        std::optional<T> now = at(t);
        to = target;
        if (now && target) {
            from = std::move(now);
        } else {
            from.reset();
        }
    }
    void jump(const std::optional<T>& target) {
        from.reset();
        to = target;
    }
};

// Insets that an overshooting curve took below zero, back at zero (padding and margin refuse them).
EdgeInsetsGeometry nonNegative(EdgeInsetsGeometry g) {
    EdgeInsets& a = g.absolute;
    a = EdgeInsets::fromLTRB(std::max(0.0, a.left), std::max(0.0, a.top), std::max(0.0, a.right), std::max(0.0, a.bottom));
    EdgeInsetsDirectional& d = g.directional;
    d = {std::max(0.0, d.start), std::max(0.0, d.top), std::max(0.0, d.end), std::max(0.0, d.bottom)};
    return g;
}

std::optional<EdgeInsetsGeometry> nonNegative(const std::optional<EdgeInsetsGeometry>& g) {
    if (!g) return g;
    return nonNegative(*g);
}

enum class TrackMode { check, retarget, jump };

template <class T>
bool step(Track<T>& track, const std::optional<T>& target, TrackMode mode, double t) {
    switch (mode) {
        case TrackMode::check:
            return track.differs(target);
        case TrackMode::retarget:
            track.retarget(target, t);
            return false;
        case TrackMode::jump:
            track.jump(target);
            return false;
    }
    return false;
}

// The state of an implicitly animated view: a controller run 0 -> 1 over the view's duration whenever a
// target changes, every property moving from what it showed then.
template <class V>
class ImplicitState : public SingleTickerProviderStateMixin<V> {
public:
    void initState() override {
        const auto& p = this->view().props();
        controller_ = std::make_shared<AnimationController>(
            AnimationControllerOptions{.duration = p.duration, .vsync = this});
        controller_->setValue(1.0);
        curved_ = std::make_shared<CurvedAnimation>(controller_, p.curve ? p.curve : Curves::linear);
        removeTick_ = controller_->addListener([this] {
            if (this->mounted()) this->setState();
        });
        removeStatus_ = controller_->addStatusListener([this](AnimationStatus status) {
            if (status != AnimationStatus::completed || !this->mounted()) return;
            if (const auto& onEnd = this->view().props().onEnd) runGuarded("while ending an animation", onEnd);
        });
        tracks(TrackMode::jump, 1.0);
    }
    void didUpdateView(const V& oldView) override {
        const auto& p = this->view().props();
        controller_->setDuration(p.duration);
        if (oldView.props().curve != p.curve) curved_->setCurve(p.curve ? p.curve : Curves::linear);
        if (!tracks(TrackMode::check, 0)) return;
        if (p.duration <= Duration(0)) {
            // No motion: the new values at once.
            controller_->stop(false);
            tracks(TrackMode::jump, 1.0);
            controller_->setValue(1.0);
            return;
        }
        tracks(TrackMode::retarget, curved_->value());
        (void)controller_->forward(0.0);
    }
    void dispose() override {
        if (removeTick_) removeTick_();
        if (removeStatus_) removeStatus_();
        controller_->dispose();
        SingleTickerProviderStateMixin<V>::dispose();
    }

protected:
    double t() const { return curved_->value(); }
    // Visits every property with its target (see step); returns whether some target differs.
    virtual bool tracks(TrackMode mode, double t) = 0;

private:
    std::shared_ptr<AnimationController> controller_;
    std::shared_ptr<CurvedAnimation> curved_;
    Remover removeTick_;
    Remover removeStatus_;
};

// ------------------------------------------------------------------ opacity, align, padding, positioned

class AnimatedOpacityState final : public ImplicitState<AnimatedOpacity> {
public:
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        return make<Opacity>({.opacity = std::clamp(opacity_.at(t()).value_or(1.0), 0.0, 1.0),
                              .alwaysIncludeSemantics = p.alwaysIncludeSemantics,
                              .child = p.child});
    }

protected:
    bool tracks(TrackMode mode, double at) override {
        return step(opacity_, std::optional<double>(view().props().opacity), mode, at);
    }

private:
    Track<double> opacity_;
};

class AnimatedAlignState final : public ImplicitState<AnimatedAlign> {
public:
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        return make<Align>({.alignment = alignment_.at(t()).value_or(p.alignment),
                            .widthFactor = widthFactor_.at(t()),
                            .heightFactor = heightFactor_.at(t()),
                            .child = p.child});
    }

protected:
    bool tracks(TrackMode mode, double at) override {
        const auto& p = view().props();
        bool changed = step(alignment_, std::optional<AlignmentGeometry>(p.alignment), mode, at);
        changed |= step(widthFactor_, p.widthFactor, mode, at);
        changed |= step(heightFactor_, p.heightFactor, mode, at);
        return changed;
    }

private:
    Track<AlignmentGeometry> alignment_;
    Track<double> widthFactor_, heightFactor_;
};

class AnimatedPaddingState final : public ImplicitState<AnimatedPadding> {
public:
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        // A curve that overshoots must not give a negative padding.
        const EdgeInsetsGeometry padding = nonNegative(padding_.at(t()).value_or(p.padding));
        return make<Padding>({.padding = padding, .child = p.child});
    }

protected:
    bool tracks(TrackMode mode, double at) override {
        return step(padding_, std::optional<EdgeInsetsGeometry>(view().props().padding), mode, at);
    }

private:
    Track<EdgeInsetsGeometry> padding_;
};

class AnimatedPositionedState final : public ImplicitState<AnimatedPositioned> {
public:
    ViewPtr build(BuildContext&) override {
        const double at = t();
        return make<Positioned>({.left = left_.at(at),
                                 .top = top_.at(at),
                                 .right = right_.at(at),
                                 .bottom = bottom_.at(at),
                                 .width = width_.at(at),
                                 .height = height_.at(at),
                                 .child = view().props().child});
    }

protected:
    bool tracks(TrackMode mode, double at) override {
        const auto& p = view().props();
        bool changed = step(left_, p.left, mode, at);
        changed |= step(top_, p.top, mode, at);
        changed |= step(right_, p.right, mode, at);
        changed |= step(bottom_, p.bottom, mode, at);
        changed |= step(width_, p.width, mode, at);
        changed |= step(height_, p.height, mode, at);
        return changed;
    }

private:
    Track<double> left_, top_, right_, bottom_, width_, height_;
};

class AnimatedContainerState final : public ImplicitState<AnimatedContainer> {
public:
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        const double at = t();
        std::optional<double> width = width_.at(at), height = height_.at(at);
        if (width) width = std::max(0.0, *width);
        if (height) height = std::max(0.0, *height);
        return make<Container>({.alignment = alignment_.at(at),
                                .padding = nonNegative(padding_.at(at)),
                                .color = color_.at(at),
                                .decoration = decoration_.at(at).value_or(nullptr),
                                .width = width,
                                .height = height,
                                .constraints = constraints_.at(at),
                                .margin = nonNegative(margin_.at(at)),
                                .transform = p.transform,
                                .clipBehavior = p.clipBehavior,
                                .child = p.child});
    }

protected:
    bool tracks(TrackMode mode, double at) override {
        const auto& p = view().props();
        bool changed = step(alignment_, p.alignment, mode, at);
        changed |= step(padding_, p.padding, mode, at);
        changed |= step(color_, p.color, mode, at);
        changed |= step(decoration_, p.decoration ? std::optional<DecorationPtr>(p.decoration) : std::nullopt, mode, at);
        changed |= step(width_, p.width, mode, at);
        changed |= step(height_, p.height, mode, at);
        changed |= step(constraints_, p.constraints, mode, at);
        changed |= step(margin_, p.margin, mode, at);
        return changed;
    }

private:
    Track<AlignmentGeometry> alignment_;
    Track<EdgeInsetsGeometry> padding_, margin_;
    Track<Color> color_;
    Track<DecorationPtr> decoration_;
    Track<double> width_, height_;
    Track<BoxConstraints> constraints_;
};

// ------------------------------------------------------------------ size

// Lays its child out loosely and moves its own size towards the child's whenever that changes.
class RenderAnimatedSizeBox final : public RenderAligningShiftedBox {
public:
    RenderAnimatedSizeBox(std::shared_ptr<AnimationController> controller, CurvePtr curve, AlignmentGeometry alignment,
                          TextDirection direction, Clip clip)
        : RenderAligningShiftedBox(alignment, direction),
          controller_(std::move(controller)),
          curve_(std::move(curve)),
          clip_(clip) {}
    ~RenderAnimatedSizeBox() override {
        if (removeListener_) removeListener_();
    }
    void setCurve(CurvePtr curve) {
        if (curve_ == curve) return;
        curve_ = std::move(curve);
        markNeedsLayout();
    }
    void setClip(Clip clip) {
        if (clip_ == clip) return;
        clip_ = clip;
        markNeedsPaint();
    }
    void attach(PipelineOwner& owner) override {
        RenderAligningShiftedBox::attach(owner);
        if (removeListener_) removeListener_();
        removeListener_ = controller_->addListener([this] {
            if (!inLayout_ && attached()) markNeedsLayout();
        });
    }
    void detach() override {
        if (removeListener_) removeListener_();
        removeListener_ = nullptr;
        RenderAligningShiftedBox::detach();
    }
    void paint(PaintingContext& context, Offset offset) override {
        if (!child()) return;
        const Size c = child()->size();
        const bool overflows = c.width > size().width || c.height > size().height;
        if (!overflows || clip_ == Clip::none) {
            clipLayer_.reset();
            RenderAligningShiftedBox::paint(context, offset);
            return;
        }
        clipLayer_ = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& ctx, Offset o) { RenderAligningShiftedBox::paint(ctx, o); }, clip_, clipLayer_);
    }

protected:
    Size computeDryLayout(const BoxConstraints& constraints) override {
        if (!child()) return constraints.smallest();
        return constraints.constrain(child()->getDryLayout(constraints.loosen()));
    }
    void performLayout() override {
        inLayout_ = true;
        struct Exit {
            bool& flag;
            ~Exit() { flag = false; }
        } exit{inLayout_};
        const BoxConstraints c = constraints();
        if (!child()) {
            setSize(c.smallest());
            return;
        }
        child()->layout(c.loosen(), true);
        const Size target = child()->size();
        if (!end_) {
            // The first size is taken at once.
            begin_ = end_ = target;
        } else if (!(target == *end_)) {
            begin_ = shown_.value_or(target);
            end_ = target;
            (void)controller_->forward(0.0);
        }
        double t = controller_->value();
        if (curve_) t = curve_->transform(std::clamp(t, 0.0, 1.0));
        const Size current = begin_ == end_ ? *end_ : Size::lerp(*begin_, *end_, t);
        setSize(c.constrain(Size(std::max(0.0, current.width), std::max(0.0, current.height))));
        shown_ = size();
        alignChild();
    }

private:
    std::shared_ptr<AnimationController> controller_;
    CurvePtr curve_;
    Clip clip_;
    std::optional<Size> begin_, end_, shown_;
    bool inLayout_ = false;
    Remover removeListener_;
    std::shared_ptr<ClipRectLayer> clipLayer_;
};

struct SizeAnimatorProps {
    std::shared_ptr<AnimationController> controller = nullptr;
    CurvePtr curve = nullptr;
    AlignmentGeometry alignment = Alignment::center();
    Clip clipBehavior = Clip::hardEdge;
    ViewPtr child = nullptr;
    Key key = {};
};

class SizeAnimator final : public SingleChildPropsView<SizeAnimatorProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override {
        return std::make_shared<RenderAnimatedSizeBox>(props_.controller, props_.curve, props_.alignment,
                                                       Directionality::of(context), props_.clipBehavior);
    }
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override {
        auto& box = static_cast<RenderAnimatedSizeBox&>(renderObject);
        box.setCurve(props_.curve);
        box.setAlignment(props_.alignment);
        box.setTextDirection(Directionality::of(context));
        box.setClip(props_.clipBehavior);
    }
};

class AnimatedSizeState final : public SingleTickerProviderStateMixin<AnimatedSize> {
public:
    void initState() override {
        const auto& p = view().props();
        controller_ = std::make_shared<AnimationController>(AnimationControllerOptions{
            .duration = p.duration, .reverseDuration = p.reverseDuration, .vsync = this});
        controller_->setValue(1.0);
        removeStatus_ = controller_->addStatusListener([this](AnimationStatus status) {
            if (status != AnimationStatus::completed || !mounted()) return;
            if (const auto& onEnd = view().props().onEnd) runGuarded("while ending an animation", onEnd);
        });
    }
    void didUpdateView(const AnimatedSize&) override {
        controller_->setDuration(view().props().duration);
        controller_->setReverseDuration(view().props().reverseDuration);
    }
    void dispose() override {
        if (removeStatus_) removeStatus_();
        controller_->dispose();
        SingleTickerProviderStateMixin<AnimatedSize>::dispose();
    }
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        return make<SizeAnimator>({.controller = controller_,
                                   .curve = p.curve,
                                   .alignment = p.alignment,
                                   .clipBehavior = p.clipBehavior,
                                   .child = p.child});
    }

private:
    std::shared_ptr<AnimationController> controller_;
    Remover removeStatus_;
};

// ------------------------------------------------------------------ switcher

class AnimatedSwitcherState final : public TickerProviderStateMixin<AnimatedSwitcher> {
public:
    void initState() override {
        // The first child is shown without an entrance.
        if (view().props().child) addEntry(view().props().child, false);
    }
    void didUpdateView(const AnimatedSwitcher&) override {
        const auto& p = view().props();
        for (const auto& entry : leaving_) updateDurations(*entry);
        if (current_) updateDurations(*current_);
        const ViewPtr& next = p.child;
        if (current_ && next && View::canUpdate(*current_->child, *next)) {
            current_->child = next;
            return;
        }
        if (!current_ && !next) return;
        if (current_) {
            Entry& leaving = *current_;
            leaving_.push_back(std::move(current_));
            (void)leaving.controller->reverse();
        }
        if (next) addEntry(next, true);
    }
    void dispose() override {
        for (auto& entry : leaving_) disposeEntry(*entry);
        if (current_) disposeEntry(*current_);
        TickerProviderStateMixin<AnimatedSwitcher>::dispose();
    }
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        std::vector<ViewPtr> previous;
        for (const auto& entry : leaving_) previous.push_back(transition(*entry));
        ViewPtr current = current_ ? transition(*current_) : nullptr;
        if (p.layoutBuilder) return p.layoutBuilder(current, std::move(previous));
        std::vector<ViewPtr> children = std::move(previous);
        if (current) children.push_back(current);
        return make<Stack>({.alignment = Alignment::center(), .children = std::move(children)});
    }

private:
    struct Entry {
        ViewPtr child;
        int serial;
        std::shared_ptr<AnimationController> controller;
        AnimationPtr<double> animation;
        Remover removeStatus;
    };
    void updateDurations(Entry& entry) const {
        entry.controller->setDuration(view().props().duration);
        entry.controller->setReverseDuration(view().props().reverseDuration);
    }
    void addEntry(const ViewPtr& child, bool animate) {
        const auto& p = view().props();
        auto entry = std::make_unique<Entry>();
        entry->child = child;
        entry->serial = ++serial_;
        entry->controller = std::make_shared<AnimationController>(AnimationControllerOptions{
            .duration = p.duration, .reverseDuration = p.reverseDuration, .vsync = this});
        entry->animation = std::make_shared<CurvedAnimation>(entry->controller,
                                                             p.switchInCurve ? p.switchInCurve : Curves::linear,
                                                             p.switchOutCurve ? p.switchOutCurve : Curves::linear);
        Entry* raw = entry.get();
        entry->removeStatus = entry->controller->addStatusListener([this, raw](AnimationStatus status) {
            if (status == AnimationStatus::dismissed) dropLeaving(raw);
        });
        if (animate) {
            (void)entry->controller->forward();
        } else {
            entry->controller->setValue(1.0);
        }
        current_ = std::move(entry);
    }
    void dropLeaving(Entry* entry) {
        auto it = std::find_if(leaving_.begin(), leaving_.end(), [&](const auto& e) { return e.get() == entry; });
        if (it == leaving_.end()) return;
        std::unique_ptr<Entry> gone = std::move(*it);
        leaving_.erase(it);
        // The controller is still inside its status notification: drop it after this turn.
        disposeEntry(*gone, /*now=*/false);
        if (mounted()) setState();
    }
    void disposeEntry(Entry& entry, bool now = true) {
        if (entry.removeStatus) entry.removeStatus();
        entry.removeStatus = nullptr;
        if (now) {
            entry.controller->dispose();
        } else {
            scheduleMicrotask([controller = entry.controller] { controller->dispose(); });
        }
    }
    ViewPtr transition(const Entry& entry) const {
        const auto& p = view().props();
        ViewPtr shown = p.transitionBuilder
                            ? p.transitionBuilder(entry.child, entry.animation)
                            : make<FadeTransition>({.opacity = entry.animation, .child = entry.child});
        return make<KeyedSubtree>({.child = shown, .key = ValueKey(entry.serial)});
    }

    std::unique_ptr<Entry> current_;
    std::vector<std::unique_ptr<Entry>> leaving_;
    int serial_ = 0;
};

// ------------------------------------------------------------------ cross-fade

class AnimatedCrossFadeState final : public SingleTickerProviderStateMixin<AnimatedCrossFade> {
public:
    void initState() override {
        const auto& p = view().props();
        controller_ = std::make_shared<AnimationController>(AnimationControllerOptions{
            .duration = p.duration, .reverseDuration = p.reverseDuration, .vsync = this});
        if (p.crossFadeState == CrossFadeState::showSecond) controller_->setValue(1.0);
        makeAnimations();
    }
    void didUpdateView(const AnimatedCrossFade& oldView) override {
        const auto& p = view().props();
        controller_->setDuration(p.duration);
        controller_->setReverseDuration(p.reverseDuration);
        if (oldView.props().firstCurve != p.firstCurve || oldView.props().secondCurve != p.secondCurve) makeAnimations();
        if (oldView.props().crossFadeState != p.crossFadeState) {
            if (p.crossFadeState == CrossFadeState::showSecond) {
                (void)controller_->forward();
            } else {
                (void)controller_->reverse();
            }
        }
    }
    void dispose() override {
        controller_->dispose();
        SingleTickerProviderStateMixin<AnimatedCrossFade>::dispose();
    }
    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        const bool showSecond = p.crossFadeState == CrossFadeState::showSecond;
        // The child being shown sizes the stack; the other lies over it, untouchable and silent.
        auto faded = [](const AnimationPtr<double>& opacity, const ViewPtr& child, bool shown) -> ViewPtr {
            ViewPtr v = make<FadeTransition>({.opacity = opacity, .child = child});
            if (shown) return v;
            return make<ExcludeSemantics>({.child = make<IgnorePointer>({.ignoring = true, .child = v})});
        };
        ViewPtr first = faded(firstOpacity_, p.firstChild, !showSecond);
        ViewPtr second = faded(secondOpacity_, p.secondChild, showSecond);
        ViewPtr top = showSecond ? second : first;
        ViewPtr bottom = showSecond ? first : second;
        return make<ClipRect>(
            {.child = make<AnimatedSize>(
                 {.duration = p.duration,
                  .reverseDuration = p.reverseDuration,
                  .curve = p.sizeCurve,
                  .alignment = p.alignment,
                  .child = make<Stack>(
                      {.alignment = p.alignment,
                       .clipBehavior = Clip::none,
                       .children = {make<Positioned>({.left = 0, .top = 0, .right = 0, .child = bottom,
                                                      .key = ValueKey(showSecond ? "first" : "second")}),
                                    make<KeyedSubtree>({.child = top, .key = ValueKey(showSecond ? "second" : "first")})}})})});
    }

private:
    void makeAnimations() {
        const auto& p = view().props();
        firstOpacity_ = std::make_shared<CurvedAnimation>(std::make_shared<ReverseAnimation>(controller_),
                                                          p.firstCurve ? p.firstCurve : Curves::linear);
        secondOpacity_ = std::make_shared<CurvedAnimation>(controller_, p.secondCurve ? p.secondCurve : Curves::linear);
    }
    std::shared_ptr<AnimationController> controller_;
    AnimationPtr<double> firstOpacity_;
    AnimationPtr<double> secondOpacity_;
};

}  // namespace

std::unique_ptr<StateBase> AnimatedOpacity::createState() const {
    return std::make_unique<AnimatedOpacityState>();
}
std::unique_ptr<StateBase> AnimatedAlign::createState() const {
    return std::make_unique<AnimatedAlignState>();
}
std::unique_ptr<StateBase> AnimatedPadding::createState() const {
    return std::make_unique<AnimatedPaddingState>();
}
std::unique_ptr<StateBase> AnimatedPositioned::createState() const {
    return std::make_unique<AnimatedPositionedState>();
}
std::unique_ptr<StateBase> AnimatedContainer::createState() const {
    return std::make_unique<AnimatedContainerState>();
}
std::unique_ptr<StateBase> AnimatedSize::createState() const {
    return std::make_unique<AnimatedSizeState>();
}
std::unique_ptr<StateBase> AnimatedSwitcher::createState() const {
    return std::make_unique<AnimatedSwitcherState>();
}
std::unique_ptr<StateBase> AnimatedCrossFade::createState() const {
    return std::make_unique<AnimatedCrossFadeState>();
}

UI_INSTANTIATE_MAKE(AnimatedOpacity);
UI_INSTANTIATE_MAKE(AnimatedAlign);
UI_INSTANTIATE_MAKE(AnimatedPadding);
UI_INSTANTIATE_MAKE(AnimatedPositioned);
UI_INSTANTIATE_MAKE(AnimatedContainer);
UI_INSTANTIATE_MAKE(AnimatedSize);
UI_INSTANTIATE_MAKE(AnimatedSwitcher);
UI_INSTANTIATE_MAKE(AnimatedCrossFade);

}  // namespace ui
