#include "toolkit/platform/host/accessibility_bridge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QRectF>
#include <functional>
#include <unordered_map>

#include "toolkit/core/guard.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/views/view_tree.h"

namespace ui {

struct AccessibilityBridge::State {
    HostWindow* window = nullptr;
    ViewHost* host = nullptr;  // set once the window has made it
    bool active = false;
    std::unordered_map<int, QAccessible::Id> interfaces;  // semantics id -> Qt's registry id
    std::function<void(QAccessibleEvent&)> listener;      // tests: stands for a screen reader

    bool listening() const { return listener || QAccessible::isActive(); }
    void send(QAccessibleEvent& event) const {
        if (listener) {
            listener(event);
        } else {
            QAccessible::updateAccessibility(&event);
        }
    }

    SemanticsOwner* owner() const { return host ? host->tree().semantics() : nullptr; }
    const SemanticsNode* node(int id) const {
        const SemanticsOwner* o = owner();
        return o ? o->nodeById(id) : nullptr;
    }
};

namespace {

using State = AccessibilityBridge::State;

void activate(const std::shared_ptr<State>& state);
QAccessibleInterface* interfaceFor(const std::shared_ptr<State>& state, int id);
void report(const std::shared_ptr<State>& state, const SemanticsUpdate& update);

QRect globalRect(const State& state, const Rect& rect) {
    const QPoint origin = state.window->mapToGlobal(QPoint(0, 0));
    return QRectF(rect.left + origin.x(), rect.top + origin.y(), rect.width(), rect.height()).toAlignedRect();
}

// The innermost node under a window position among `nodes` (the last painted wins).
const SemanticsNode* nodeAt(const std::vector<std::unique_ptr<SemanticsNode>>& nodes, Offset position) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const SemanticsNode& node = **it;
        if (node.data().hidden || !node.rect().contains(position)) continue;
        const SemanticsNode* inner = nodeAt(node.children(), position);
        return inner ? inner : &node;
    }
    return nullptr;
}

const SemanticsNode* focusedNode(const SemanticsNode& node) {
    for (const auto& child : node.children()) {
        if (const SemanticsNode* found = focusedNode(*child)) return found;
    }
    return node.data().focused.value_or(false) ? &node : nullptr;
}

QAccessible::Role roleOf(const SemanticsData& d) {
    switch (d.role) {
    case SemanticsRole::tab:
        return QAccessible::PageTab;
    case SemanticsRole::tabBar:
        return QAccessible::PageTabList;
    case SemanticsRole::tabPanel:
        return QAccessible::Pane;
    case SemanticsRole::loadingSpinner:
        return QAccessible::ProgressBar;
    case SemanticsRole::dialog:
        return QAccessible::Dialog;
    case SemanticsRole::alertDialog:
        return QAccessible::AlertMessage;
    case SemanticsRole::list:
        return QAccessible::List;
    case SemanticsRole::listItem:
        return QAccessible::ListItem;
    case SemanticsRole::none:
        break;
    }
    if (d.textField) return QAccessible::EditableText;
    if (d.slider) return QAccessible::Slider;
    if (d.checked.has_value()) return d.inMutuallyExclusiveGroup ? QAccessible::RadioButton : QAccessible::CheckBox;
    if (d.toggled.has_value()) return QAccessible::CheckBox;
    if (d.link) return QAccessible::Link;
    if (d.button) return QAccessible::Button;
    if (d.header) return QAccessible::Heading;
    if (d.image) return QAccessible::Graphic;
    if (d.liveRegion) return QAccessible::Notification;
    if (!d.label.empty() || !d.value.empty()) return QAccessible::StaticText;
    return QAccessible::Grouping;
}

QAccessible::State stateOf(const SemanticsNode& node) {
    const SemanticsData& d = node.data();
    QAccessible::State s;
    s.disabled = d.enabled == false;
    s.focusable = d.focusable || d.textField || d.hasAction(SemanticsAction::focus);
    s.focused = d.focused.value_or(false);
    s.checkable = d.checked.has_value() || d.toggled.has_value();
    s.checked = d.checked.value_or(false) || d.toggled.value_or(false);
    s.selectable = d.selected.has_value();
    s.selected = d.selected.value_or(false);
    s.expandable = d.expanded.has_value();
    s.expanded = d.expanded.value_or(false);
    s.collapsed = d.expanded.has_value() && !*d.expanded;
    s.readOnly = d.readOnly;
    s.editable = d.textField && !d.readOnly;
    s.multiLine = d.multiline;
    s.passwordEdit = d.obscured;
    s.invisible = d.hidden;
    s.linked = d.link;
    s.busy = d.role == SemanticsRole::loadingSpinner;
    s.modal = d.scopesRoute && (d.role == SemanticsRole::dialog || d.role == SemanticsRole::alertDialog);
    return s;
}

struct ActionName {
    SemanticsAction action;
    const QString& (*name)();
};
const QString& scrollUpName() {
    static const QString n = QAccessibleActionInterface::scrollUpAction();
    return n;
}
const QString& scrollDownName() {
    static const QString n = QAccessibleActionInterface::scrollDownAction();
    return n;
}
const QString& scrollLeftName() {
    static const QString n = QAccessibleActionInterface::scrollLeftAction();
    return n;
}
const QString& scrollRightName() {
    static const QString n = QAccessibleActionInterface::scrollRightAction();
    return n;
}
const ActionName kActions[] = {
    {SemanticsAction::tap, &QAccessibleActionInterface::pressAction},
    {SemanticsAction::longPress, &QAccessibleActionInterface::showMenuAction},
    {SemanticsAction::increase, &QAccessibleActionInterface::increaseAction},
    {SemanticsAction::decrease, &QAccessibleActionInterface::decreaseAction},
    {SemanticsAction::focus, &QAccessibleActionInterface::setFocusAction},
    {SemanticsAction::scrollUp, &scrollUpName},
    {SemanticsAction::scrollDown, &scrollDownName},
    {SemanticsAction::scrollLeft, &scrollLeftName},
    {SemanticsAction::scrollRight, &scrollRightName},
};

// One semantics node as Qt sees it. It keeps only the node's id and looks the node up on each call:
// the tree is rebuilt between frames, and a node that left it makes the interface invalid.
class NodeAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NodeAccessible(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}

    bool isValid() const override { return node() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        auto s = state_.lock();
        return s ? s->window->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        auto s = state_.lock();
        const SemanticsNode* n = node();
        if (!s || !n) return nullptr;
        const SemanticsNode* p = n->parent();
        if (p == nullptr || p->id() == 0) return QAccessible::queryAccessibleInterface(s->window);
        return interfaceFor(s, p->id());
    }
    QAccessibleInterface* child(int index) const override {
        auto s = state_.lock();
        const SemanticsNode* n = node();
        if (!s || !n || index < 0 || index >= static_cast<int>(n->children().size())) return nullptr;
        return interfaceFor(s, n->children()[static_cast<std::size_t>(index)]->id());
    }
    int childCount() const override {
        const SemanticsNode* n = node();
        return n ? static_cast<int>(n->children().size()) : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* other = dynamic_cast<const NodeAccessible*>(child);
        const SemanticsNode* n = node();
        if (!other || !n) return -1;
        for (std::size_t i = 0; i < n->children().size(); ++i) {
            if (n->children()[i]->id() == other->id_) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto s = state_.lock();
        const SemanticsNode* n = node();
        if (!s || !n) return nullptr;
        const QPoint local = s->window->mapFromGlobal(QPoint(x, y));
        const SemanticsNode* hit = nodeAt(n->children(), Offset{double(local.x()), double(local.y())});
        return hit ? interfaceFor(s, hit->id()) : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        const SemanticsNode* n = node();
        if (!n) return {};
        const SemanticsData& d = n->data();
        switch (t) {
        case QAccessible::Name:
            return QString::fromStdString(d.label);
        case QAccessible::Value:
            return QString::fromStdString(d.obscured ? std::string() : (d.link && d.value.empty() ? d.linkUrl : d.value));
        case QAccessible::Description:
            return QString::fromStdString(d.hint);
        case QAccessible::Help:
            return QString::fromStdString(d.tooltip);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        auto s = state_.lock();
        const SemanticsNode* n = node();
        return s && n ? globalRect(*s, n->rect()) : QRect();
    }
    QAccessible::Role role() const override {
        const SemanticsNode* n = node();
        return n ? roleOf(n->data()) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        const SemanticsNode* n = node();
        if (n) return stateOf(*n);
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override {
        QStringList names;
        const SemanticsNode* n = node();
        if (!n || n->data().enabled == false) return names;
        for (const ActionName& a : kActions) {
            if (n->data().hasAction(a.action)) names << a.name();
        }
        return names;
    }
    void doAction(const QString& name) override {
        auto s = state_.lock();
        SemanticsOwner* owner = s ? s->owner() : nullptr;
        if (!owner || !actionNames().contains(name)) return;
        for (const ActionName& a : kActions) {
            if (a.name() == name) owner->performAction(id_, a.action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int id() const { return id_; }

private:
    const SemanticsNode* node() const {
        auto s = state_.lock();
        return s ? s->node(id_) : nullptr;
    }

    std::weak_ptr<State> state_;
    int id_;
};

// The window: its children are the nodes under the semantics root. Asking for them turns semantics on.
class WindowAccessible final : public QAccessibleWidget {
public:
    WindowAccessible(HostWindow* window, std::weak_ptr<State> state)
        : QAccessibleWidget(window, QAccessible::Window), state_(std::move(state)) {}

    int childCount() const override {
        const SemanticsNode* root = rootNode();
        return root ? static_cast<int>(root->children().size()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        auto s = activeState();
        const SemanticsNode* root = rootNode();
        if (!s || !root || index < 0 || index >= static_cast<int>(root->children().size())) return nullptr;
        return interfaceFor(s, root->children()[static_cast<std::size_t>(index)]->id());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* node = dynamic_cast<const NodeAccessible*>(child);
        const SemanticsNode* root = rootNode();
        if (!root || node == nullptr) return -1;
        for (std::size_t i = 0; i < root->children().size(); ++i) {
            if (root->children()[i]->id() == node->id()) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto s = activeState();
        const SemanticsNode* root = rootNode();
        if (!s || !root) return nullptr;
        const QPoint local = s->window->mapFromGlobal(QPoint(x, y));
        const SemanticsNode* hit = nodeAt(root->children(), Offset{double(local.x()), double(local.y())});
        if (!hit) return nullptr;
        while (hit->parent() && hit->parent()->id() != 0) hit = hit->parent();
        return interfaceFor(s, hit->id());
    }
    QAccessibleInterface* focusChild() const override {
        auto s = activeState();
        const SemanticsNode* root = rootNode();
        const SemanticsNode* focused = root ? focusedNode(*root) : nullptr;
        if (!s || !focused || focused == root) return nullptr;
        return interfaceFor(s, focused->id());
    }

private:
    std::shared_ptr<State> activeState() const {
        auto s = state_.lock();
        if (s) activate(s);
        return s;
    }
    const SemanticsNode* rootNode() const {
        auto s = activeState();
        const SemanticsOwner* owner = s ? s->owner() : nullptr;
        return owner ? owner->rootNode() : nullptr;
    }
    std::weak_ptr<State> state_;
};

void activate(const std::shared_ptr<State>& state) {
    if (state->active || state->host == nullptr) return;
    state->active = true;
    ViewHost& host = *state->host;
    // Whether the last frame's layout is current (asked before semantics count as work of their own).
    const bool laidOut = host.frameCount() > 0 && !host.needsFrame();
    host.tree().setSemanticsEnabled(true);
    std::weak_ptr<State> weak = state;
    host.tree().semantics()->setOnUpdate([weak](const SemanticsUpdate& update) {
        if (auto s = weak.lock()) report(s, update);
    });
    // Answer at once from the last frame; a window that has not laid out yet answers after its frame.
    if (laidOut) host.tree().flushSemantics();
}

QAccessibleInterface* interfaceFor(const std::shared_ptr<State>& state, int id) {
    if (state->node(id) == nullptr) return nullptr;
    auto it = state->interfaces.find(id);
    if (it != state->interfaces.end()) return QAccessible::accessibleInterface(it->second);
    // Qt's registry owns the interface from here on; the bridge deletes it through the registry when
    // the node leaves the tree or the window goes.
    auto* created = new NodeAccessible(state, id);
    state->interfaces[id] = QAccessible::registerAccessibleInterface(created);
    return created;
}

void send(const State& state, QAccessibleInterface* iface, QAccessible::Event type) {
    if (iface == nullptr) return;
    QAccessibleEvent event(iface, type);
    state.send(event);
}

void report(const std::shared_ptr<State>& state, const SemanticsUpdate& update) {
    const State& st = *state;
    for (int id : update.removed) {
        auto it = state->interfaces.find(id);
        if (it == state->interfaces.end()) continue;
        if (st.listening()) send(st, QAccessible::accessibleInterface(it->second), QAccessible::ObjectDestroyed);
        QAccessible::deleteAccessibleInterface(it->second);
        state->interfaces.erase(it);
    }
    if (!st.listening()) return;  // no screen reader listens: nothing to say
    for (int id : update.added) send(st, interfaceFor(state, id), QAccessible::ObjectCreated);
    for (const SemanticsNodeChange& change : update.changed) {
        if (change.id == 0) continue;  // the root is the window itself
        QAccessibleInterface* iface = interfaceFor(state, change.id);
        if (iface == nullptr) continue;
        if (change.label) send(st, iface, QAccessible::NameChanged);
        if (change.value) {
            QAccessibleValueChangeEvent event(iface, iface->text(QAccessible::Value));
            st.send(event);
        }
        if (change.state) {
            QAccessible::State changed;
            changed.checked = changed.selected = changed.expanded = changed.collapsed = true;
            changed.disabled = changed.focused = changed.readOnly = changed.invisible = true;
            QAccessibleStateChangeEvent event(iface, changed);
            st.send(event);
        }
        if (change.geometry) send(st, iface, QAccessible::LocationChanged);
    }
    for (int id : update.liveRegionAnnouncements) {
        QAccessibleInterface* iface = interfaceFor(state, id);
        const SemanticsNodeChange* change = update.changeOf(id);
        if (change == nullptr || !change->label) send(st, iface, QAccessible::NameChanged);
        send(st, iface, QAccessible::Alert);
    }
    if (update.focusGained) send(st, interfaceFor(state, *update.focusGained), QAccessible::Focus);
}

}  // namespace

AccessibilityBridge::AccessibilityBridge(HostWindow& window) : state_(std::make_shared<State>()) {
    state_->window = &window;
    // Registered before Qt could make a plain widget interface for the window; Qt's registry owns it
    // and deletes it when the window object goes.
    QAccessible::registerAccessibleInterface(new WindowAccessible(&window, state_));
}

AccessibilityBridge::~AccessibilityBridge() {
    for (const auto& [id, qtId] : state_->interfaces) QAccessible::deleteAccessibleInterface(qtId);
    state_->interfaces.clear();
    if (state_->active) {
        if (SemanticsOwner* owner = state_->owner()) owner->setOnUpdate(nullptr);
    }
}

void AccessibilityBridge::attach(ViewHost& host) {
    state_->host = &host;
}

void AccessibilityBridge::activate() {
    ::ui::activate(state_);
}

bool AccessibilityBridge::isActive() const {
    return state_->active;
}

void AccessibilityBridge::setListenerForTesting(std::function<void(QAccessibleEvent& event)> listener) {
    state_->listener = std::move(listener);
}

QAccessibleInterface* AccessibilityBridge::interfaceFor(int id) {
    return ::ui::interfaceFor(state_, id);
}

}  // namespace ui
