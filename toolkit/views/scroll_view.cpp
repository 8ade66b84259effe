#include "toolkit/views/scroll_view.h"

#include "toolkit/views/directionality.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/viewport.h"

namespace ui {

AxisDirection scrollAxisDirection(BuildContext& context, Axis axis, bool reverse) {
    AxisDirection d = axis == Axis::vertical ? AxisDirection::down
                                             : textDirectionToAxisDirection(Directionality::of(context));
    return reverse ? flipAxisDirection(d) : d;
}

namespace {

// A drag that scrolls takes the keyboard away from a focused field.
ViewPtr withKeyboardDismiss(ScrollViewKeyboardDismissBehavior behavior, ViewPtr child) {
    if (behavior != ScrollViewKeyboardDismissBehavior::onDrag) return child;
    return make<NotificationListener<ScrollUpdateNotification>>({
        .onNotification =
            [](const ScrollUpdateNotification& n) {
                if (n.dragDetails) {
                    if (FocusNode* focused = FocusManager::instance().primaryFocus()) focused->unfocus();
                }
                return false;
            },
        .child = std::move(child),
    });
}

}  // namespace

ViewPtr SingleChildScrollView::build(BuildContext& context) const {
    const Props& p = props_;
    const AxisDirection direction = scrollAxisDirection(context, p.scrollDirection, p.reverse);
    ViewPtr contents = p.child;
    if (p.padding) contents = make<Padding>({.padding = *p.padding, .child = contents});
    const Clip clip = p.clipBehavior;
    ViewPtr scrollable = make<Scrollable>({
        .axisDirection = direction,
        .controller = p.controller,
        .physics = p.physics,
        .viewportBuilder =
            [direction, clip, contents](BuildContext&, std::shared_ptr<ViewportOffset> offset) -> ViewPtr {
            return make<SingleChildViewport>(
                {.axisDirection = direction, .offset = std::move(offset), .clipBehavior = clip, .child = contents});
        },
        .clipBehavior = clip,
    });
    return withKeyboardDismiss(p.keyboardDismissBehavior, scrollable);
}

namespace {

ViewPtr scrollViewOf(BuildContext& context, Axis axis, bool reverse, const std::shared_ptr<ScrollController>& controller,
                     const ScrollPhysicsPtr& physics, bool shrinkWrap, std::optional<double> cacheExtent, Clip clip,
                     ScrollViewKeyboardDismissBehavior dismiss, std::vector<ViewPtr> slivers) {
    const AxisDirection direction = scrollAxisDirection(context, axis, reverse);
    const double cache = cacheExtent.value_or(kDefaultViewportCacheExtent);
    auto shared = std::make_shared<const std::vector<ViewPtr>>(std::move(slivers));
    ViewPtr scrollable = make<Scrollable>({
        .axisDirection = direction,
        .controller = controller,
        .physics = physics,
        .viewportBuilder = [direction, cache, clip, shrinkWrap, shared](BuildContext&,
                                                                        std::shared_ptr<ViewportOffset> offset) -> ViewPtr {
            return make<Viewport>({
                .axisDirection = direction,
                .offset = std::move(offset),
                .cacheExtent = cache,
                .clipBehavior = clip,
                .shrinkWrap = shrinkWrap,
                .slivers = *shared,
            });
        },
        .clipBehavior = clip,
    });
    return withKeyboardDismiss(dismiss, scrollable);
}

}  // namespace

ViewPtr ListView::build(BuildContext& context) const {
    const Props& p = props_;
    SliverChildDelegate delegate;
    if (p.itemBuilder) {
        delegate.builder = p.itemBuilder;
        delegate.childCount = p.itemCount;
        if (p.separatorBuilder && p.itemCount) {
            // Items at even indexes, separators between them at odd ones.
            auto item = p.itemBuilder;
            auto separator = p.separatorBuilder;
            delegate.builder = [item, separator](BuildContext& c, int index) -> ViewPtr {
                return index % 2 == 0 ? item(c, index / 2) : separator(c, index / 2);
            };
            delegate.childCount = *p.itemCount > 0 ? *p.itemCount * 2 - 1 : 0;
            if (p.findChildIndexCallback) {
                auto find = p.findChildIndexCallback;
                delegate.findChildIndexCallback = [find](const Key& key) -> std::optional<int> {
                    std::optional<int> index = find(key);
                    return index ? std::optional<int>(*index * 2) : std::nullopt;
                };
            }
        } else {
            delegate.findChildIndexCallback = p.findChildIndexCallback;
        }
        delegate.addAutomaticKeepAlives = p.addAutomaticKeepAlives;
        delegate.addRepaintBoundaries = p.addRepaintBoundaries;
    } else {
        delegate = SliverChildDelegate::fromList(p.children, p.addAutomaticKeepAlives, p.addRepaintBoundaries);
    }
    ViewPtr sliver = p.itemExtent
                         ? ViewPtr(make<SliverFixedExtentList>({.itemExtent = *p.itemExtent, .delegate = delegate}))
                         : ViewPtr(make<SliverList>({.delegate = delegate}));
    if (p.padding) sliver = make<SliverPadding>({.padding = *p.padding, .sliver = sliver});
    return scrollViewOf(context, p.scrollDirection, p.reverse, p.controller, p.physics, p.shrinkWrap, p.cacheExtent,
                        p.clipBehavior, p.keyboardDismissBehavior, {sliver});
}

ViewPtr CustomScrollView::build(BuildContext& context) const {
    const Props& p = props_;
    return scrollViewOf(context, p.scrollDirection, p.reverse, p.controller, p.physics, p.shrinkWrap, p.cacheExtent,
                        p.clipBehavior, p.keyboardDismissBehavior, p.slivers);
}

UI_INSTANTIATE_MAKE(SingleChildScrollView);
UI_INSTANTIATE_MAKE(ListView);
UI_INSTANTIATE_MAKE(CustomScrollView);

}  // namespace ui
