#pragma once
// Where the compositor may keep painted output:
// - HvRasterCache puts a repaint boundary around static, costly content (panels, cards, tab bars) so
//   it is painted once and reused while its neighbours repaint; with `enabled` false it is the child.
// - HvRasterCacheLive marks content that changes all the time (a ticking countdown) as a separate live
//   layer of its own type (LiveLayer).
//
//   ui::make<HvRasterCache>({.enabled = true, .child = card});

#include "toolkit/rendering/layer.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

struct HvRasterCacheProps {
    bool enabled = true;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvRasterCache final : public ui::StatelessView {
public:
    using Props = HvRasterCacheProps;
    explicit HvRasterCache(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

// The layer of a live boundary: an offset layer told apart by its type only.
class LiveLayer final : public ui::OffsetLayer {
public:
    using OffsetLayer::OffsetLayer;
};

struct HvRasterCacheLiveProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvRasterCacheLive final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvRasterCacheLiveProps;
    explicit HvRasterCacheLive(Props p) : SingleChildRenderObjectView(p.key, p.child) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
};

}  // namespace hv
