#pragma once
// Overlays: layers of content stacked over the whole area of an Overlay view, above the page. The
// navigator keeps its routes' pages in one; popups, tooltips and menus add entries (or portal
// children) to the root overlay of the window.
//
// - OverlayEntry: one layer, built by its builder. An opaque entry hides every entry below it: those
//   are not built at all, unless they maintain their state, in which case they stay built and laid out
//   offstage (not painted, not hit, their tickers muted).
//
//     auto entry = OverlayEntry::create({.builder = [](BuildContext&) { return card; }});
//     Overlay::of(context).insert(entry);
//     ...
//     entry->remove();
//
// - OverlayPortal: a child shown in place plus an overlay child shown in an overlay while its
//   controller says so. The overlay child is built where the portal is (it inherits the portal's
//   scopes) but laid out over the whole overlay and painted right above the entry that holds the
//   portal. Built with overlayChildLayoutBuilder it is built during layout and knows the portal
//   child's size and its transform into the overlay:
//
//     make<OverlayPortal>({.controller = controller_,
//                          .overlayChildLayoutBuilder = [](BuildContext&, const OverlayChildLayoutInfo& info) {
//                              Rect anchor = info.childPaintTransform.transformRect(
//                                  Rect::fromOffsetSize({}, info.childSize));
//                              return make<Stack>({.children = {make<Positioned>(
//                                  {.left = anchor.left, .top = anchor.bottom, .child = menu})}});
//                          },
//                          .child = button});
//
// - TransformTarget and TransformFollower: a follower pinned to a target through a LayerLink (see
//   toolkit/rendering/layer_link.h), with the target's full transform, hidden while unlinked.
//
// Taps outside an overlay's content are seen by TapRegion (mouse_region.h): put the overlay child and
// its anchor in one group to close the popup on a tap anywhere else.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/liveness.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/layout.h"

namespace ui {

class OverlayState;
class LayerLink;
class RenderTheater;

struct OverlayEntryOptions {
    std::function<ViewPtr(BuildContext&)> builder = nullptr;
    // Hides the entries below (see the header comment).
    bool opaque = false;
    // Stays built (offstage) while an opaque entry above hides it.
    bool maintainState = false;
    std::string debugLabel = {};
};

class OverlayEntry : public std::enable_shared_from_this<OverlayEntry> {
public:
    using Options = OverlayEntryOptions;
    explicit OverlayEntry(Options options);
    static std::shared_ptr<OverlayEntry> create(Options options) {
        return std::make_shared<OverlayEntry>(std::move(options));
    }
    ~OverlayEntry();
    OverlayEntry(const OverlayEntry&) = delete;
    OverlayEntry& operator=(const OverlayEntry&) = delete;

    bool opaque() const { return opaque_; }
    void setOpaque(bool value);
    bool maintainState() const { return maintainState_; }
    void setMaintainState(bool value);
    const std::string& debugLabel() const { return debugLabel_; }

    // Builds the entry's content again in the next frame.
    void markNeedsBuild();
    // Takes the entry out of its overlay (nothing when it is in none).
    void remove();
    // The overlay holding the entry (null when in none).
    OverlayState* overlay() const;
    // Whether the entry's view is in the tree now (it is not while hidden without maintained state).
    bool mounted() const { return view_ != nullptr; }

    ViewPtr build(BuildContext& context) const { return builder_ ? builder_(context) : nullptr; }

private:
    friend class OverlayState;
    friend class OverlayEntryViewState;
    std::function<ViewPtr(BuildContext&)> builder_;
    bool opaque_;
    bool maintainState_;
    std::string debugLabel_;
    OverlayState* overlay_ = nullptr;
    LivenessToken overlayToken_;
    StateBase* view_ = nullptr;
};
using OverlayEntryPtr = std::shared_ptr<OverlayEntry>;

struct OverlayProps {
    // The entries shown when the overlay first appears (later changes go through OverlayState).
    std::vector<OverlayEntryPtr> initialEntries = {};
    Clip clipBehavior = Clip::hardEdge;
    Key key = {};
};

class Overlay final : public StatefulView {
public:
    using Props = OverlayProps;
    explicit Overlay(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The nearest overlay above `context` (the outermost with `rootOverlay`); throws std::logic_error
    // when there is none.
    static OverlayState& of(BuildContext& context, bool rootOverlay = false);
    static OverlayState* maybeOf(BuildContext& context, bool rootOverlay = false);

private:
    Props props_;
};

class OverlayState final : public State<Overlay> {
public:
    OverlayState();
    ~OverlayState() override;

    // Inserts `entry` above everything, or just below `below` / just above `above` (one of them).
    void insert(const OverlayEntryPtr& entry, const OverlayEntry* below = nullptr,
                const OverlayEntry* above = nullptr);
    void insertAll(const std::vector<OverlayEntryPtr>& entries, const OverlayEntry* below = nullptr,
                   const OverlayEntry* above = nullptr);
    // Makes the entries exactly `newEntries` in that order: entries already here keep their state
    // (they move), new ones are inserted, and the ones not listed are removed.
    void rearrange(const std::vector<OverlayEntryPtr>& newEntries);
    const std::vector<OverlayEntryPtr>& entries() const { return entries_; }
    // The render box that shows the entries (null before the first build).
    RenderTheater* theater() const;
    LivenessToken token() const { return liveness_.token(); }

    void initState() override;
    void dispose() override;
    ViewPtr build(BuildContext& context) override;

private:
    friend class OverlayEntry;
    friend class OverlayTheater;
    void setTheater(const std::shared_ptr<RenderTheater>& theater);
    void removeEntry(OverlayEntry& entry);
    void adopt(const OverlayEntryPtr& entry);
    void markDirty();
    std::vector<OverlayEntryPtr> entries_;
    std::weak_ptr<RenderTheater> theater_;
    Liveness liveness_;
};

// --- portals

// Shows and hides the overlay child of the OverlayPortal it is given to.
class OverlayPortalController {
public:
    void show() { setShowing(true); }
    void hide() { setShowing(false); }
    void toggle() { setShowing(!showing_); }
    bool isShowing() const { return showing_; }

private:
    friend class OverlayPortalElement;
    void setShowing(bool showing);
    bool showing_ = false;
    std::function<void()> onChange_;
    const void* attachedTo_ = nullptr;
};

// What an overlay child built during layout knows about the portal's child.
struct OverlayChildLayoutInfo {
    Size childSize;
    // From the child's coordinates to the overlay's.
    Matrix4 childPaintTransform;
    Size overlaySize;
    bool operator==(const OverlayChildLayoutInfo&) const = default;
};

struct OverlayPortalProps {
    std::shared_ptr<OverlayPortalController> controller = nullptr;
    // One of the two builders.
    std::function<ViewPtr(BuildContext&)> overlayChildBuilder = nullptr;
    std::function<ViewPtr(BuildContext&, const OverlayChildLayoutInfo&)> overlayChildLayoutBuilder = nullptr;
    // Show the overlay child in the window's root overlay instead of the nearest one.
    bool rootOverlay = false;
    ViewPtr child = nullptr;
    Key key = {};
};

class OverlayPortal final : public RenderObjectView {
public:
    using Props = OverlayPortalProps;
    explicit OverlayPortal(Props props) : RenderObjectView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<Element> createElement() const override;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;

private:
    Props props_;
};

// --- followers

struct TransformTargetProps {
    std::shared_ptr<LayerLink> link = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
class TransformTarget final : public SingleChildPropsView<TransformTargetProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct TransformFollowerProps {
    std::shared_ptr<LayerLink> link = nullptr;
    bool showWhenUnlinked = false;
    Offset offset = {};
    Alignment targetAnchor = Alignment::topLeft();
    Alignment followerAnchor = Alignment::topLeft();
    ViewPtr child = nullptr;
    Key key = {};
};
class TransformFollower final : public SingleChildPropsView<TransformFollowerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(Overlay);
UI_EXTERN_MAKE(OverlayPortal);
UI_EXTERN_MAKE(TransformTarget);
UI_EXTERN_MAKE(TransformFollower);

}  // namespace ui
