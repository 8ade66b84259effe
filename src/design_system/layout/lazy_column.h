#pragma once
// LazyColumn: a long vertical list inside a page that itself scrolls. It takes the list's full height
// in the page but builds and lays out only the items near what the page's scroll view shows (the
// visible window plus a cache distance on each side), and lays itself out again only when scrolling
// brings the window within a margin of the edge of what is laid out, not on every scroll frame. Items
// shown once are kept alive, so scrolling back finds them with their state.
//
//   ui::make<LazyColumn>({.itemCount = rows.size(), .itemBuilder = [&](auto&, int i) { return row(i); },
//                         .gap = 8});

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/rendering/box.h"
#include "toolkit/rendering/sliver.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_position.h"

namespace ui {
class ScrollableState;
}

namespace hv {

struct LazyColumnProps {
    int itemCount = 0;
    std::function<ui::ViewPtr(ui::BuildContext&, int index)> itemBuilder = nullptr;
    // Space above every item but the first.
    double gap = 0;
    double cacheExtent = 1000;
    double relayoutMargin = 500;
    // Lets an item keep its state when the items move.
    std::function<std::optional<int>(const ui::Key&)> findItemIndex = nullptr;
    ui::Key key = {};
};

class LazyColumn final : public ui::StatelessView {
public:
    using Props = LazyColumnProps;
    explicit LazyColumn(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The column's box: lays its sliver content out over the window the page shows and paints it where
// that window begins.
struct LazyColumnSettings {
    ui::ScrollableState* scrollable = nullptr;
    std::shared_ptr<ui::ScrollPosition> position = nullptr;
    double fallbackExtent = 0;
    ui::AxisDirection crossAxisDirection = ui::AxisDirection::right;
    double cacheExtent = 1000;
    double relayoutMargin = 500;
};

class RenderLazyColumn final : public ui::RenderBox {
public:
    using Settings = LazyColumnSettings;
    explicit RenderLazyColumn(Settings settings = {});
    ~RenderLazyColumn() override;
    void update(const Settings& settings);

    ui::RenderSliver* content() const { return content_.get(); }
    void setContent(std::shared_ptr<ui::RenderSliver> content);
    void setChildObject(std::shared_ptr<ui::RenderObject> child) override;
    void visitChildren(const ui::RenderObjectVisitor& visitor) const override {
        if (content_) visitor(*content_);
    }
    void setupParentData(ui::RenderObject& child) override;
    void attach(ui::PipelineOwner& owner) override;
    void detach() override;

    // Where the laid-out range starts (and the content is painted), in column coordinates.
    double layoutStart() const { return layoutStart_; }
    double layoutEnd() const { return layoutEnd_; }
    // The column's top in the page's scroll coordinates, once measured.
    std::optional<double> offsetInScroll() const { return offsetInScroll_; }

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override;

protected:
    void performLayout() override;
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    double computeMinIntrinsicHeight(double) override { return extent_; }
    double computeMaxIntrinsicHeight(double) override { return extent_; }

private:
    struct Window {
        double start, end;
    };
    std::optional<Window> visibleWindow() const;
    double viewportExtent() const;
    void scheduleUpdate();
    void updateOffsetInScroll();
    bool needsRelayout() const;
    void onScroll();
    void forgetItemOffsets();
    void listen();

    std::shared_ptr<ui::RenderSliver> content_;
    Settings settings_;
    std::optional<double> offsetInScroll_;
    bool detachedFromScrollable_ = false;
    double layoutStart_ = 0;
    double layoutEnd_ = 0;
    bool laidOutWhole_ = true;
    bool reachesEnd_ = true;
    double extent_ = 0;
    std::optional<double> lastWidth_;
    std::optional<ui::Offset> lastPaintOffset_;
    double lastPaintPixels_ = 0;
    bool updateScheduled_ = false;
    ui::Remover removeScroll_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
