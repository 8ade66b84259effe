#pragma once
// ScrollOffsetMemory: brings a scroll view back at the offset the user left it at, also when its
// content arrives after the view (a list empty while its data loads). The scroll view gets a page
// storage identity from where it sits in the tree (view types and scalar keys up to the page storage),
// and the offset stored there last time stays pending until the content is long enough to reach it; the
// user's own scrolling cancels it.
//
//   ui::make<ScrollOffsetMemory>({.child = scrollView, .enabled = true, .onRestored = reportOffset});

#include <functional>

#include "toolkit/views/view.h"

namespace hv {

struct ScrollOffsetMemoryProps {
    ui::ViewPtr child = nullptr;
    bool enabled = true;
    // Told once when the first metrics show a non-zero offset within the extents (an offset the scroll
    // position restored by itself, which produces no scroll notification).
    std::function<void()> onRestored = nullptr;
    ui::Key key = {};
};

class ScrollOffsetMemory final : public ui::StatefulView {
public:
    using Props = ScrollOffsetMemoryProps;
    explicit ScrollOffsetMemory(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
