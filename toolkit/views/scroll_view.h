#pragma once
// Scroll views: a Scrollable with a viewport, ready to use.
//
// - SingleChildScrollView: one child of any length (a form, a page of panels), scrolled as a whole.
// - ListView: a lazy list (children built as they scroll in) from a builder, a builder with separators,
//   or a list of children; fixed item extents make it cheaper; shrinkWrap makes it as long as its
//   content (inside an unbounded parent).
// - CustomScrollView: any slivers one after another.
//
//   make<ListView>({.itemCount = rows.size(), .itemBuilder = [&](BuildContext&, int i) { return row(i); },
//                   .controller = controller, .key = PageStorageKey<std::string>("roster")})
//
// Scrolling moves them with drags, the wheel, the scrollbar and, while the focus is inside them, the
// arrow and page keys. Their offset is kept in page storage under their page-storage key.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_physics.h"
#include "toolkit/views/sliver.h"
#include "toolkit/views/view.h"

namespace ui {


// Whether a drag that scrolls also takes the keyboard away (unfocuses the focused field).
enum class ScrollViewKeyboardDismissBehavior { manual, onDrag };

struct SingleChildScrollViewProps {
    Axis scrollDirection = Axis::vertical;
    // Content starts at the far end (the bottom, or the right in left-to-right text).
    bool reverse = false;
    std::optional<EdgeInsetsGeometry> padding = std::nullopt;
    ScrollPhysicsPtr physics = nullptr;
    std::shared_ptr<ScrollController> controller = nullptr;
    ViewPtr child = nullptr;
    Clip clipBehavior = Clip::hardEdge;
    ScrollViewKeyboardDismissBehavior keyboardDismissBehavior = ScrollViewKeyboardDismissBehavior::manual;
    Key key = {};
};
class SingleChildScrollView final : public StatelessView {
public:
    using Props = SingleChildScrollViewProps;
    explicit SingleChildScrollView(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct ListViewProps {
    Axis scrollDirection = Axis::vertical;
    bool reverse = false;
    std::shared_ptr<ScrollController> controller = nullptr;
    ScrollPhysicsPtr physics = nullptr;
    // As long as the content instead of filling the space (the list may then sit in unbounded space).
    bool shrinkWrap = false;
    std::optional<EdgeInsetsGeometry> padding = std::nullopt;
    // Every item this long along the axis.
    std::optional<double> itemExtent = std::nullopt;
    // Content laid out beyond each edge of the visible part.
    std::optional<double> cacheExtent = std::nullopt;
    // Either fixed children...
    std::vector<ViewPtr> children = {};
    // ...or a builder with an item count (unknown count: the builder returns null past the end).
    std::function<ViewPtr(BuildContext& context, int index)> itemBuilder = nullptr;
    std::optional<int> itemCount = std::nullopt;
    // A view between two items (only with itemBuilder and itemCount).
    std::function<ViewPtr(BuildContext& context, int index)> separatorBuilder = nullptr;
    std::function<std::optional<int>(const Key& key)> findChildIndexCallback = nullptr;
    bool addAutomaticKeepAlives = true;
    bool addRepaintBoundaries = true;
    Clip clipBehavior = Clip::hardEdge;
    ScrollViewKeyboardDismissBehavior keyboardDismissBehavior = ScrollViewKeyboardDismissBehavior::manual;
    Key key = {};
};
class ListView final : public StatelessView {
public:
    using Props = ListViewProps;
    explicit ListView(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

struct CustomScrollViewProps {
    Axis scrollDirection = Axis::vertical;
    bool reverse = false;
    std::shared_ptr<ScrollController> controller = nullptr;
    ScrollPhysicsPtr physics = nullptr;
    bool shrinkWrap = false;
    std::optional<double> cacheExtent = std::nullopt;
    std::vector<ViewPtr> slivers = {};
    Clip clipBehavior = Clip::hardEdge;
    ScrollViewKeyboardDismissBehavior keyboardDismissBehavior = ScrollViewKeyboardDismissBehavior::manual;
    Key key = {};
};
class CustomScrollView final : public StatelessView {
public:
    using Props = CustomScrollViewProps;
    explicit CustomScrollView(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

// The axis direction a scroll view of `axis` uses in `context` (right-to-left text runs horizontal ones
// to the left), reversed when asked.
AxisDirection scrollAxisDirection(BuildContext& context, Axis axis, bool reverse);

UI_EXTERN_MAKE(SingleChildScrollView);
UI_EXTERN_MAKE(ListView);
UI_EXTERN_MAKE(CustomScrollView);

}  // namespace ui
