#pragma once
// HvTextSelectionScope: the selection settings that selectable texts below share — how selection
// handles are drawn, the magnifier shown while dragging them, and the text context menu (always the
// application's own, which the application shell installs once). Content moved to an overlay takes the
// scope along with wrap().
//
//   ui::make<HvTextSelectionScope>({.handleControls = desktopHandles, .child = page});
//   const HvTextSelectionScope* selection = HvTextSelectionScope::maybeOf(context);

#include <functional>
#include <memory>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/inherited.h"

namespace hv {

enum class HvSelectionHandleType { left, right, collapsed };

// How selection handles look and where they are hit; shared and compared by identity.
class HvSelectionHandleControls {
public:
    virtual ~HvSelectionHandleControls() = default;
    virtual ui::ViewPtr buildHandle(ui::BuildContext& context, HvSelectionHandleType type,
                                    double lineHeight) const = 0;
    virtual ui::Size handleSize(double lineHeight) const = 0;
};

struct HvMagnifierConfiguration {
    bool enabled = true;
    bool showsHandles = true;
    bool operator==(const HvMagnifierConfiguration&) const = default;
};

// Builds the context menu of a text selection, anchored at a point of the screen.
using HvTextContextMenuBuilder = std::function<ui::ViewPtr(ui::BuildContext& context, ui::Offset anchor)>;

// The application's text context menu (none until the shell installs one).
const HvTextContextMenuBuilder& appTextContextMenuBuilder();
// Installs the application's menu and returns the previous one.
HvTextContextMenuBuilder installAppTextContextMenuBuilder(HvTextContextMenuBuilder builder);

struct HvTextSelectionScopeProps {
    std::shared_ptr<const HvSelectionHandleControls> handleControls = nullptr;
    HvMagnifierConfiguration magnifier{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTextSelectionScope final : public ui::InheritedView {
public:
    using Props = HvTextSelectionScopeProps;
    explicit HvTextSelectionScope(Props p)
        : InheritedView(p.key, p.child),
          handleControls_(std::move(p.handleControls)),
          magnifier_(p.magnifier) {}
    const std::shared_ptr<const HvSelectionHandleControls>& handleControls() const { return handleControls_; }
    const HvMagnifierConfiguration& magnifier() const { return magnifier_; }
    // Always the application's text context menu.
    const HvTextContextMenuBuilder& contextMenuBuilder() const { return appTextContextMenuBuilder(); }

    // Dependants are told when the handle controls (by identity) or the magnifier differ.
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;
    // The nearest scope (registers the dependency), or none.
    static const HvTextSelectionScope* maybeOf(ui::BuildContext& context);
    // The same settings around another subtree.
    ui::ViewPtr wrap(ui::ViewPtr child) const;

private:
    std::shared_ptr<const HvSelectionHandleControls> handleControls_;
    HvMagnifierConfiguration magnifier_;
};

}  // namespace hv
