#include "toolkit/views/scroll_configuration.h"

#include "toolkit/views/scrollbar.h"

namespace ui {

namespace {

// A behaviour with some hooks switched off or replaced; everything else is the original's.
class WrappedScrollBehavior final : public ScrollBehavior {
public:
    WrappedScrollBehavior(ScrollBehaviorPtr delegate, ScrollBehaviorChanges changes)
        : delegate_(std::move(delegate)),
          scrollbars_(changes.scrollbars.value_or(true)),
          overscroll_(changes.overscroll.value_or(true)),
          physics_(std::move(changes.physics)),
          dragDevices_(std::move(changes.dragDevices)) {}

    ViewPtr buildScrollbar(BuildContext& context, ViewPtr child, const ScrollableDetails& details) const override {
        return scrollbars_ ? delegate_->buildScrollbar(context, std::move(child), details) : child;
    }
    ViewPtr buildOverscrollIndicator(BuildContext& context, ViewPtr child,
                                     const ScrollableDetails& details) const override {
        return overscroll_ ? delegate_->buildOverscrollIndicator(context, std::move(child), details) : child;
    }
    ScrollPhysicsPtr getScrollPhysics(BuildContext& context) const override {
        return physics_ ? physics_ : delegate_->getScrollPhysics(context);
    }
    std::set<PointerDeviceKind> dragDevices() const override {
        return dragDevices_ ? *dragDevices_ : delegate_->dragDevices();
    }
    bool shouldNotify(const ScrollBehavior& oldBehavior) const override {
        auto* old = dynamic_cast<const WrappedScrollBehavior*>(&oldBehavior);
        if (!old) return true;
        return old->scrollbars_ != scrollbars_ || old->overscroll_ != overscroll_ || old->physics_ != physics_ ||
               old->dragDevices_ != dragDevices_ || typeid(*old->delegate_) != typeid(*delegate_) ||
               (old->delegate_ != delegate_ && delegate_->shouldNotify(*old->delegate_));
    }

private:
    ScrollBehaviorPtr delegate_;
    bool scrollbars_;
    bool overscroll_;
    ScrollPhysicsPtr physics_;
    std::optional<std::set<PointerDeviceKind>> dragDevices_;
};

}  // namespace

ViewPtr ScrollBehavior::buildScrollbar(BuildContext&, ViewPtr child, const ScrollableDetails& details) const {
    if (!details.controller) return child;
    return make<RawScrollbar>({.child = std::move(child), .controller = details.controller});
}

ViewPtr ScrollBehavior::buildOverscrollIndicator(BuildContext&, ViewPtr child, const ScrollableDetails&) const {
    return child;
}

ScrollPhysicsPtr ScrollBehavior::getScrollPhysics(BuildContext&) const {
    static const ScrollPhysicsPtr clamping = std::make_shared<ClampingScrollPhysics>();
    return clamping;
}

std::set<PointerDeviceKind> ScrollBehavior::dragDevices() const {
    return {PointerDeviceKind::touch, PointerDeviceKind::stylus, PointerDeviceKind::invertedStylus,
            PointerDeviceKind::trackpad, PointerDeviceKind::unknown};
}

bool ScrollBehavior::shouldNotify(const ScrollBehavior& oldBehavior) const {
    return typeid(*this) != typeid(oldBehavior);
}

ScrollBehaviorPtr ScrollBehavior::copyWith(ScrollBehaviorChanges changes) const {
    return std::make_shared<WrappedScrollBehavior>(shared_from_this(), std::move(changes));
}

ScrollBehaviorPtr ScrollBehavior::defaultBehavior() {
    static const ScrollBehaviorPtr behavior = std::make_shared<ScrollBehavior>();
    return behavior;
}

bool ScrollConfiguration::updateShouldNotify(const InheritedView& oldView) const {
    const auto& old = static_cast<const ScrollConfiguration&>(oldView);
    if (old.behavior_ == behavior_) return false;
    return typeid(*old.behavior_) != typeid(*behavior_) || behavior_->shouldNotify(*old.behavior_);
}

ScrollBehaviorPtr ScrollConfiguration::of(BuildContext& context) {
    const ScrollConfiguration* configuration = context.dependOnInheritedViewOfExactType<ScrollConfiguration>();
    return configuration ? configuration->behavior_ : ScrollBehavior::defaultBehavior();
}

UI_INSTANTIATE_MAKE(ScrollConfiguration);

}  // namespace ui
