#pragma once
// Exposes a window's semantics tree to the platform's accessibility layer (QAccessible), so that a
// screen reader reads labels, roles, values and states, can press, focus, increase and decrease, and
// hears about focus moves, changes and live regions.
//
// The window gets an accessible interface whose children are the semantics nodes under the root; each
// node is an interface keyed by its semantics id (stable while its render object lives). Interfaces
// look their node up on every call, so they never hold a node of an older build of the tree. The
// semantics tree is only built once something asks for the window's children (a screen reader, or a
// test through QAccessible::queryAccessibleInterface), and from then on every build is reported to Qt
// as the changes it brought (created, destroyed, name, value, state, location, focus).
//
// Limits on Qt 6.4: it has no announcement event, so a live region whose text changes is reported as
// a name change plus an alert on a node with the notification role; text fields expose their value,
// not Qt's text and editable-text interfaces.

#include <functional>
#include <memory>

class QAccessibleInterface;
class QAccessibleEvent;

namespace ui {

class HostWindow;
class ViewHost;
class SemanticsNode;
struct SemanticsUpdate;

class AccessibilityBridge {
public:
    explicit AccessibilityBridge(HostWindow& window);
    ~AccessibilityBridge();
    AccessibilityBridge(const AccessibilityBridge&) = delete;
    AccessibilityBridge& operator=(const AccessibilityBridge&) = delete;

    // The window's view host, once made (nothing is answered before).
    void attach(ViewHost& host);
    // Turns the window's semantics on and builds the tree from the last frame (once; later calls do
    // nothing).
    void activate();
    bool isActive() const;

    // The accessible interface of the node with `id` (created on first use, owned by Qt's registry),
    // or null when no such node exists now.
    QAccessibleInterface* interfaceFor(int id);

    // Tests: the events go to `listener` as if a screen reader listened (Qt's offscreen platform has
    // no accessibility of its own, so QAccessible never counts as active there).
    void setListenerForTesting(std::function<void(QAccessibleEvent& event)> listener);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace ui
