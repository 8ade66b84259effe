#pragma once
// Sliver views: the pieces of scrolling content inside a viewport (CustomScrollView's slivers, the
// contents of a ListView).
//
// - SliverList: a lazy list of children of any extent, built on demand: only the children in the visible
//   part plus the cache extent exist; the others are built when they scroll in and removed when they
//   scroll out (unless a state below asks to be kept alive).
// - SliverFixedExtentList: the same with one extent for every child (cheaper: nothing is measured).
// - SliverToBoxAdapter: one box; SliverPadding: padding around a sliver.
//
//   make<SliverList>({.delegate = {.builder = [](BuildContext&, int i) { return row(i); }, .childCount = 10000}})

#include <functional>
#include <optional>
#include <vector>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/render_object_view.h"

namespace ui {

// How a lazy list gets its children.
struct SliverChildDelegate {
    // Builds the child at `index`; null ends the list (when childCount is unknown).
    std::function<ViewPtr(BuildContext& context, int index)> builder = nullptr;
    std::optional<int> childCount = std::nullopt;
    // The index a child with `key` now has, so that a child that moved keeps its element and state.
    std::function<std::optional<int>(const Key& key)> findChildIndexCallback = nullptr;
    // Wrap every child so that states below can keep it alive (KeepAlive), and in a repaint boundary.
    bool addAutomaticKeepAlives = true;
    bool addRepaintBoundaries = true;

    // A delegate over a fixed list of children (their keys find them again when they move).
    static SliverChildDelegate fromList(std::vector<ViewPtr> children, bool addAutomaticKeepAlives = true,
                                        bool addRepaintBoundaries = true);
};

struct SliverListProps {
    SliverChildDelegate delegate = {};
    Key key = {};
};
class SliverList final : public RenderObjectView {
public:
    using Props = SliverListProps;
    explicit SliverList(Props props) : RenderObjectView(props.key), props_(std::move(props)) {}
    const SliverChildDelegate& delegate() const { return props_.delegate; }
    std::unique_ptr<Element> createElement() const override;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;

private:
    Props props_;
};

struct SliverFixedExtentListProps {
    double itemExtent = 0;
    SliverChildDelegate delegate = {};
    Key key = {};
};
class SliverFixedExtentList final : public RenderObjectView {
public:
    using Props = SliverFixedExtentListProps;
    explicit SliverFixedExtentList(Props props) : RenderObjectView(props.key), props_(std::move(props)) {}
    const SliverChildDelegate& delegate() const { return props_.delegate; }
    std::unique_ptr<Element> createElement() const override;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    Props props_;
};

struct SliverToBoxAdapterProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class SliverToBoxAdapter final : public SingleChildRenderObjectView {
public:
    using Props = SliverToBoxAdapterProps;
    explicit SliverToBoxAdapter(Props props) : SingleChildRenderObjectView(props.key, props.child) {}
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
};

struct SliverPaddingProps {
    EdgeInsetsGeometry padding = {};
    ViewPtr sliver = nullptr;
    Key key = {};
};
class SliverPadding final : public SingleChildRenderObjectView {
public:
    using Props = SliverPaddingProps;
    explicit SliverPadding(Props props)
        : SingleChildRenderObjectView(props.key, props.sliver), padding_(props.padding) {}
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;

private:
    EdgeInsetsGeometry padding_;
};

UI_EXTERN_MAKE(SliverList);
UI_EXTERN_MAKE(SliverFixedExtentList);
UI_EXTERN_MAKE(SliverToBoxAdapter);
UI_EXTERN_MAKE(SliverPadding);

}  // namespace ui
