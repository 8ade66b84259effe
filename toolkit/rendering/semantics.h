#pragma once
// Semantics: a tree of nodes describing what the interface means (labels, roles, states, actions),
// built from the render tree. It serves accessibility and, through identifiers, the tests' finders.
//
// Render objects describe themselves into a SemanticsConfiguration. A configuration that is a semantic
// boundary (a container) or that carries any annotation gets its own node; a node that merges its
// descendants absorbs their annotations (labels joined by newlines) instead of giving them nodes; a
// render object may exclude its subtree altogether.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"

namespace ui {

enum class SemanticsAction {
    tap,
    longPress,
    increase,
    decrease,
    focus,
    dismiss,
    setText,
    setSelection,
    showOnScreen,
    scrollUp,
    scrollDown,
    scrollLeft,
    scrollRight,
    copy,
    cut,
    paste,
};

// Roles beyond the boolean flags.
enum class SemanticsRole { none, tab, tabBar, tabPanel, loadingSpinner, dialog, alertDialog, list, listItem };

using SemanticsActionHandler = std::function<void(const std::any& arguments)>;

// What a node says about itself. Boolean states that may be absent (checked, selected, ...) are
// optional: absent means "this node has no such state".
struct SemanticsData {
    std::string identifier;
    std::string label;
    std::string value;
    std::string hint;
    std::string increasedValue;
    std::string decreasedValue;
    std::string tooltip;
    std::string linkUrl;
    std::optional<TextDirection> textDirection;
    std::optional<int> maxValueLength;
    SemanticsRole role = SemanticsRole::none;

    std::optional<bool> enabled;
    std::optional<bool> checked;
    std::optional<bool> toggled;
    std::optional<bool> selected;
    std::optional<bool> expanded;
    std::optional<bool> focused;

    bool button = false;
    bool link = false;
    bool header = false;
    bool image = false;
    bool textField = false;
    bool multiline = false;
    bool focusable = false;
    bool readOnly = false;
    bool slider = false;
    bool inMutuallyExclusiveGroup = false;
    bool liveRegion = false;
    bool hidden = false;
    bool obscured = false;
    bool scopesRoute = false;
    bool namesRoute = false;

    std::map<SemanticsAction, SemanticsActionHandler> actions;

    bool hasAction(SemanticsAction a) const { return actions.count(a) > 0; }
    // Whether anything at all was said (an identifier, a text, a flag, a state or an action).
    bool hasContent() const;
};

// Filled in by RenderObject::describeSemanticsConfiguration.
class SemanticsConfiguration : public SemanticsData {
public:
    // Gets its own node even without annotations, and its descendants' nodes become its children.
    bool isSemanticBoundary = false;
    // Descendants with annotations get their own nodes even under a merging ancestor.
    bool explicitChildNodes = false;
    // This node absorbs the annotations of its whole subtree (no child nodes).
    bool isMergingSemanticsOfDescendants = false;

    void addAction(SemanticsAction action, SemanticsActionHandler handler) {
        actions[action] = std::move(handler);
    }
    // Merges `other` into this configuration: texts joined with a newline, flags and states kept
    // when set, actions added when absent.
    void absorb(const SemanticsData& other);
};

class RenderObject;

// What changed in one node between two builds of the tree.
struct SemanticsNodeChange {
    int id = 0;
    bool label = false;     // label, hint or tooltip
    bool value = false;     // value, increased or decreased value
    bool state = false;     // flags, states, role, identifier, actions
    bool geometry = false;  // rectangle
    bool children = false;  // which children, in which order
};

// The difference between two builds of the tree: what the platform's accessibility layer is told
// instead of the whole tree. Nodes keep their id for as long as their render object lives, so a node
// that only changed is "changed", never "removed and added".
struct SemanticsUpdate {
    std::vector<int> added;    // parents before their children
    std::vector<int> removed;  // no longer in the tree
    std::vector<SemanticsNodeChange> changed;
    std::optional<int> focusGained;           // the node whose focused state turned true
    std::vector<int> liveRegionAnnouncements;  // live regions that appeared or whose texts changed

    bool empty() const {
        return added.empty() && removed.empty() && changed.empty() && !focusGained &&
               liveRegionAnnouncements.empty();
    }
    const SemanticsNodeChange* changeOf(int id) const;
};

class SemanticsNode {
public:
    int id() const { return id_; }
    const SemanticsData& data() const { return data_; }
    // The node's rectangle in the coordinates of the root (the window), after paint transforms.
    const Rect& rect() const { return rect_; }
    const Matrix4& transform() const { return transform_; }
    SemanticsNode* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SemanticsNode>>& children() const { return children_; }
    RenderObject* renderObject() const { return renderObject_; }

    bool performAction(SemanticsAction action, const std::any& arguments = {}) const;
    // Depth-first search (this node included).
    const SemanticsNode* findByIdentifier(const std::string& identifier) const;
    const SemanticsNode* findByLabel(const std::string& label) const;
    void visitDepthFirst(const std::function<void(const SemanticsNode&)>& visitor) const;
    // Indented dump for test failures.
    std::string toString(int indent = 0) const;

private:
    friend class SemanticsOwner;
    int id_ = 0;
    SemanticsData data_;
    Rect rect_;
    Matrix4 transform_;
    SemanticsNode* parent_ = nullptr;
    RenderObject* renderObject_ = nullptr;
    std::vector<std::unique_ptr<SemanticsNode>> children_;
};

// Owns the semantics tree of one pipeline. Rebuilt from the render tree when anything changed, and
// compared with the previous build so that listeners hear only the difference. Node ids are never
// reused: a node keeps its id while its render object lives (keyed by the object's serial, not its
// address, which a new object may take over), and a new render object always gets a new id.
class SemanticsOwner {
public:
    SemanticsOwner();
    ~SemanticsOwner();
    const SemanticsNode* rootNode() const { return root_.get(); }
    const SemanticsNode* nodeById(int id) const;
    const SemanticsNode* findByIdentifier(const std::string& identifier) const {
        return root_ ? root_->findByIdentifier(identifier) : nullptr;
    }
    bool performAction(int nodeId, SemanticsAction action, const std::any& arguments = {});
    // Called after each rebuild of the tree that changed something, with the difference.
    void setOnUpdate(std::function<void(const SemanticsUpdate& update)> callback) {
        onUpdate_ = std::move(callback);
    }
    std::uint64_t updateCount() const { return updates_; }
    // The difference the last rebuild found (empty before the first).
    const SemanticsUpdate& lastUpdate() const { return lastUpdate_; }

    // Rebuilds the tree from `root` (PipelineOwner::flushSemantics).
    void rebuild(RenderObject& root);

private:
    void compile(RenderObject& object, const Matrix4& toRoot, SemanticsNode* parentNode,
                 SemanticsConfiguration* mergeInto);
    int idFor(RenderObject& object);
    struct Snapshot;
    SemanticsUpdate diff(const std::unordered_map<int, Snapshot>& before,
                         const std::unordered_map<int, Snapshot>& after) const;

    std::unique_ptr<SemanticsNode> root_;
    std::unordered_map<std::uint64_t, int> ids_;  // render object serial -> node id
    std::unordered_map<std::uint64_t, int> nextIds_;
    std::unordered_map<int, const SemanticsNode*> byId_;
    std::unique_ptr<std::unordered_map<int, Snapshot>> snapshots_;
    int nextId_ = 1;
    std::function<void(const SemanticsUpdate&)> onUpdate_;
    std::uint64_t updates_ = 0;
    SemanticsUpdate lastUpdate_;
};

// What a Semantics view says about its subtree. Handlers are called through the render object at the
// time of the action, so replacing them needs no semantics update.
struct SemanticsProperties : SemanticsData {
    bool operator==(const SemanticsProperties& o) const;
};

}  // namespace ui
