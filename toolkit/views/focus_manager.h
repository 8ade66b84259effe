#pragma once
// Keyboard focus: a tree of focus nodes beside the view tree, one primary focus per window, and the
// manager that routes key events to it.
//
// - A FocusNode is owned by whoever needs it (a text field's state, a pressable) and attached to the
//   focus tree by a Focus view (focus_scope.h) at its place in the view tree.
// - A FocusScopeNode groups nodes and remembers which of them had focus last; traversal (Tab) stays
//   inside the scope of the primary focus (closed loop by default). A modal scope takes the focus when
//   it appears, refuses to let it leave while it is there, and gives it back when it goes.
// - Focus changes apply in a microtask, so that a request during a build or a callback notifies
//   listeners only once things have settled; hasFocus() reports the applied state.
// - A focused node that can no longer take focus (disabled, removed) hands it to the node that had it
//   before in its scope, or the scope itself.
// - Key events go to the primary focus, then up its ancestors, until a handler answers handled or
//   skip-remaining; late handlers see what nobody handled.
//
//   auto node = std::make_shared<FocusNode>(FocusNode::Options{.debugLabel = "search field"});
//   make<Focus>({.focusNode = node, .onKeyEvent = ..., .child = field});
//   node->requestFocus();

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/platform/key_event.h"

namespace ui {

class BuildContext;
class FocusManager;
class FocusScopeNode;

enum class KeyEventResult {
    handled,                // consumed: nobody else sees it
    ignored,                // not interested: the next handler up the tree gets it
    skipRemainingHandlers,  // not handled, but no other focus node may see it (late handlers still do)
};

// Where the focus goes when a node gives it up.
enum class UnfocusDisposition {
    scope,                   // to the enclosing scope itself
    previouslyFocusedChild,  // to the node that had it before in the enclosing scope (else the scope)
};

// Whether focus is shown as for a keyboard user (traditional) or for touch.
enum class FocusHighlightMode { touch, traditional };
enum class FocusHighlightStrategy { automatic, alwaysTouch, alwaysTraditional };

// What Tab does at the last node of a scope.
enum class TraversalEdgeBehavior {
    closedLoop,   // wraps around to the first
    stop,         // stays (the key goes on unhandled)
    parentScope,  // continues in the enclosing scope
};

enum class TraversalDirection { up, right, down, left };

// How a traversal group orders its members.
enum class TraversalOrder {
    readingOrder,  // rows top to bottom, each in the reading direction
    treeOrder,     // the order of the view tree
    ordered,       // by FocusTraversalOrder values first (ascending), the rest in reading order
};

class FocusNode;
using FocusKeyHandler = std::function<KeyEventResult(FocusNode& node, const KeyEvent& event)>;

struct FocusNodeOptions {
    std::string debugLabel = {};
    FocusKeyHandler onKeyEvent = nullptr;
    bool skipTraversal = false;
    bool canRequestFocus = true;
    bool descendantsAreFocusable = true;
    bool descendantsAreTraversable = true;
};

struct FocusScopeOptions {
    std::string debugLabel = {};
    FocusKeyHandler onKeyEvent = nullptr;
    bool skipTraversal = false;
    bool canRequestFocus = true;
    TraversalEdgeBehavior traversalEdgeBehavior = TraversalEdgeBehavior::closedLoop;
    // Takes the focus when attached, keeps it inside while attached, gives it back when detached.
    bool modal = false;
};

class FocusNode : public ChangeNotifier, public std::enable_shared_from_this<FocusNode> {
public:
    using KeyHandler = FocusKeyHandler;
    using Options = FocusNodeOptions;

    explicit FocusNode(Options options = {});
    ~FocusNode() override;

    const std::string& debugLabel() const { return debugLabel_; }
    void setDebugLabel(std::string label) { debugLabel_ = std::move(label); }
    const KeyHandler& onKeyEvent() const { return onKeyEvent_; }
    void setOnKeyEvent(KeyHandler handler) { onKeyEvent_ = std::move(handler); }

    // Whether this node may take focus: its own flag, and no ancestor excludes its descendants.
    bool canRequestFocus() const;
    // Turning it off while focused hands the focus on (previously focused child of the scope).
    void setCanRequestFocus(bool value);
    bool skipTraversal() const { return skipTraversal_; }
    void setSkipTraversal(bool value) { skipTraversal_ = value; }
    bool descendantsAreFocusable() const { return descendantsAreFocusable_; }
    // Turning it off while a descendant has focus hands the focus on.
    void setDescendantsAreFocusable(bool value);
    bool descendantsAreTraversable() const { return descendantsAreTraversable_; }
    void setDescendantsAreTraversable(bool value) { descendantsAreTraversable_ = value; }

    // --- tree
    FocusNode* parent() const { return parent_; }
    const std::vector<FocusNode*>& children() const { return children_; }
    bool attached() const { return parent_ != nullptr || isRoot_; }
    bool isDescendantOf(const FocusNode& ancestor) const;
    // Ancestors from the parent upwards.
    std::vector<FocusNode*> ancestors() const;
    // Every node below, depth first, parents before children.
    std::vector<FocusNode*> descendants() const;
    // The nearest scope above this node (not this node itself).
    FocusScopeNode* enclosingScope() const;
    // This node if it is a scope, else enclosingScope().
    FocusScopeNode* nearestScope();
    virtual bool isScope() const { return false; }

    // The element of the Focus view that attached this node (null while detached).
    BuildContext* context() const { return context_; }
    // The node's area in window coordinates (its view's box; empty without one).
    Rect rect() const;
    FocusManager* manager() const;

    // --- focus
    // This node or a descendant is the primary focus.
    bool hasFocus() const;
    bool hasPrimaryFocus() const;
    // Asks for the focus (applied in a microtask). A detached node takes it when it is attached.
    virtual void requestFocus();
    void unfocus(UnfocusDisposition disposition = UnfocusDisposition::scope);
    // Moves the focus to the next, previous or nearest node in a direction within this node's scope.
    bool nextFocus();
    bool previousFocus();
    bool focusInDirection(TraversalDirection direction);

    // --- traversal groups (set by FocusTraversalGroup)
    const std::optional<TraversalOrder>& traversalGroup() const { return traversalGroup_; }
    void setTraversalGroup(std::optional<TraversalOrder> order) { traversalGroup_ = order; }

    // --- attachment (the Focus views call these)
    // Places this node under `parent` (or, for a root scope, makes it the root of `manager`), as the
    // last child when it moves. `context` is the Focus view's element.
    void attach(BuildContext* context, FocusNode* parent);
    // Leaves the tree: children go with it, focus inside is handed over.
    void detach();
    void dispose() override;

    std::string describe() const;

protected:
    friend class FocusManager;
    friend class FocusScopeNode;
    virtual void doRequestFocus(bool findFirstFocus);
    void setAsFocusedChildForScope();
    void markNextFocus();
    void notifyFocusChange() { notifyListeners(); }

    std::string debugLabel_;
    KeyHandler onKeyEvent_;
    bool canRequestFocus_ = true;
    bool skipTraversal_ = false;
    bool descendantsAreFocusable_ = true;
    bool descendantsAreTraversable_ = true;
    std::optional<TraversalOrder> traversalGroup_;

    FocusNode* parent_ = nullptr;
    std::vector<FocusNode*> children_;
    BuildContext* context_ = nullptr;
    bool isRoot_ = false;
    bool requestFocusWhenAttached_ = false;
    FocusManager* manager_ = nullptr;
    LivenessToken managerToken_;
};

class FocusScopeNode : public FocusNode {
public:
    using ScopeOptions = FocusScopeOptions;
    explicit FocusScopeNode(ScopeOptions options = {});
    ~FocusScopeNode() override;

    bool isScope() const override { return true; }
    // The descendant that had focus last in this scope (a direct focus node or a nested scope).
    FocusNode* focusedChild() const { return history_.empty() ? nullptr : history_.back(); }
    TraversalEdgeBehavior traversalEdgeBehavior() const { return edgeBehavior_; }
    void setTraversalEdgeBehavior(TraversalEdgeBehavior behavior) { edgeBehavior_ = behavior; }
    bool modal() const { return modal_; }
    void setModal(bool modal) { modal_ = modal; }
    // Focuses `node` when this scope has no focused child yet (applied with the next focus change).
    void autofocus(FocusNode& node);

protected:
    friend class FocusNode;
    friend class FocusManager;
    void doRequestFocus(bool findFirstFocus) override;
    void forget(const FocusNode& node);

    std::vector<FocusNode*> history_;
    TraversalEdgeBehavior edgeBehavior_;
    bool modal_ = false;
};

// The focus of one window. The host installs one for its lifetime; without a host, a process-wide one
// answers.
class FocusManager : public ChangeNotifier {
public:
    using LateKeyHandler = std::function<bool(const KeyEvent& event)>;

    FocusManager();
    ~FocusManager() override;

    static FocusManager& instance();
    // Installs `manager` as current and returns the previous one (null: the process-wide default).
    static FocusManager* install(FocusManager* manager);

    FocusScopeNode& rootScope() { return *rootScope_; }
    const std::shared_ptr<FocusScopeNode>& rootScopePtr() const { return rootScope_; }
    // The node that receives key events (null before anything asked for focus).
    FocusNode* primaryFocus() const { return primaryFocus_; }
    LivenessToken token() const { return liveness_.token(); }

    // Key events: the primary focus and its ancestors, then the late handlers. True when handled.
    bool handleKeyEvent(const KeyEvent& event);
    [[nodiscard]] Remover addLateKeyEventHandler(LateKeyHandler handler);

    // --- highlight mode
    // The last input decides (automatic): a key press means traditional, a touch means touch.
    void noteKeyEvent(const KeyEvent& event);
    void notePointerDown(PointerDeviceKind kind);
    FocusHighlightMode highlightMode() const;
    // Unknown until the first input (automatic strategy).
    std::optional<FocusHighlightMode> highlightModeIfKnown() const;
    FocusHighlightStrategy highlightStrategy() const { return strategy_; }
    void setHighlightStrategy(FocusHighlightStrategy strategy);
    [[nodiscard]] Remover addHighlightModeListener(std::function<void(FocusHighlightMode)> listener);

    // --- modal scopes
    // The innermost modal scope that is attached (null when none).
    FocusScopeNode* modalScope() const;
    // Whether `node` may take focus now (inside the innermost modal scope, if there is one).
    bool allowsFocus(const FocusNode& node) const;

    // Applies pending focus changes now (tests; the microtask does it otherwise).
    void applyFocusChangesNow() { applyFocusChange(); }

private:
    friend class FocusNode;
    friend class FocusScopeNode;
    void markNextFocus(FocusNode& node);
    void scheduleUpdate();
    void applyFocusChange();
    void nodeDetached(FocusNode& node, FocusScopeNode* formerScope, bool hadFocus);
    void modalAttached(FocusScopeNode& scope);
    void modalDetached(FocusScopeNode& scope);
    void setHighlightMode(FocusHighlightMode mode);

    std::shared_ptr<FocusScopeNode> rootScope_;
    FocusNode* primaryFocus_ = nullptr;
    FocusNode* markedForFocus_ = nullptr;
    bool updateScheduled_ = false;
    struct Autofocus {
        std::weak_ptr<FocusNode> scope;
        std::weak_ptr<FocusNode> node;
    };
    std::vector<Autofocus> pendingAutofocus_;
    struct Modal {
        FocusScopeNode* scope;
        std::weak_ptr<FocusNode> previousFocus;
    };
    std::vector<Modal> modals_;
    // The nodes that had focus when the primary focus left the tree (told when the focus settles).
    std::vector<std::weak_ptr<FocusNode>> lostPath_;
    std::vector<std::shared_ptr<std::pair<int, LateKeyHandler>>> lateHandlers_;
    std::vector<std::shared_ptr<std::pair<int, std::function<void(FocusHighlightMode)>>>> highlightListeners_;
    int nextHandlerId_ = 1;
    FocusHighlightStrategy strategy_ = FocusHighlightStrategy::automatic;
    std::optional<FocusHighlightMode> lastMode_;
    Liveness liveness_;
};

// Moves the focus from `from` to the next (or previous) traversable node of its scope, following the
// scope's edge behaviour. Returns whether the focus moved (or will, when the change applies).
bool focusTraverse(FocusNode& from, bool forward);
// Moves the focus to the nearest traversable node of the scope in `direction`.
bool focusTraverseInDirection(FocusNode& from, TraversalDirection direction);
// The traversable nodes of `scope` in traversal order (groups and their orders applied).
std::vector<FocusNode*> traversalOrderOf(FocusScopeNode& scope);

}  // namespace ui
