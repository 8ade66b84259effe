#pragma once
// The window's side of platform views (see platform_view.h): after each frame it reads the layer tree,
// places each native widget in its clipping holder, and keeps the overlay that repaints toolkit content
// above the views. Internal to the host window.

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "toolkit/platform/host/platform_view.h"
#include "toolkit/rendering/layer.h"

namespace ui {

class Canvas;

// The mark a platform view leaves in the layer tree: its rectangle in the layer's coordinates.
class PlatformViewLayer final : public Layer {
public:
    PlatformViewLayer(std::weak_ptr<PlatformViewController> controller, const Rect& rect)
        : controller_(std::move(controller)), rect_(rect) {}
    const std::weak_ptr<PlatformViewController>& controller() const { return controller_; }
    const Rect& rect() const { return rect_; }
    void paintTo(Canvas&) const override {}  // Qt draws the native widget
    void addToSnapshot(LayerSnapshotBuilder& builder) const override;
    std::string describe() const override;

private:
    std::weak_ptr<PlatformViewController> controller_;
    Rect rect_;
};

struct FoundPlatformView {
    std::shared_ptr<PlatformViewController> controller;
    PlatformViewPlacement placement;
};

// Every platform view in the tree under `root`, in paint order, with its placement; and the region
// (window coordinates) that content painted after the first view may cover. `window`: the window's
// own rectangle, the outermost clip.
struct PlatformViewScan {
    std::vector<FoundPlatformView> views;
    QRegion above;
};
PlatformViewScan scanPlatformViews(const Layer& root, const Rect& window);

// Paints what comes after the first platform view in paint order (nothing when there is none).
void paintAbovePlatformViews(Canvas& canvas, const Layer& root);

class PlatformViewCompositor {
public:
    explicit PlatformViewCompositor(QWidget& window);
    ~PlatformViewCompositor();

    // Places the native widgets for the frame whose layers are under `root` (null: none shown).
    void update(const Layer* root);
    // The overlay's mask: where toolkit content covers a view (empty when the overlay is hidden).
    QRegion overlayRegion() const;
    QWidget* overlay() const;

private:
    struct Entry {
        std::weak_ptr<PlatformViewController> controller;
        QPointer<QWidget> holder;
    };
    void release(Entry& entry);

    QWidget& window_;
    std::map<std::uint64_t, Entry> entries_;
    class Overlay;
    QPointer<Overlay> overlay_;
};

}  // namespace ui
