#include "toolkit/views/focus_manager.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/element.h"

namespace ui {

namespace {
// The modal scopes of a subtree: its root (when it is one), then its descendants, outermost first.
std::vector<FocusScopeNode*> modalScopesFrom(FocusNode& root) {
    std::vector<FocusScopeNode*> modals;
    const auto add = [&](FocusNode* n) {
        if (n->isScope() && static_cast<FocusScopeNode*>(n)->modal())
            modals.push_back(static_cast<FocusScopeNode*>(n));
    };
    add(&root);
    for (FocusNode* d : root.descendants()) add(d);
    return modals;
}
}  // namespace

// ---------------------------------------------------------------------------------------------- FocusNode

FocusNode::FocusNode(Options options)
    : debugLabel_(std::move(options.debugLabel)),
      onKeyEvent_(std::move(options.onKeyEvent)),
      canRequestFocus_(options.canRequestFocus),
      skipTraversal_(options.skipTraversal),
      descendantsAreFocusable_(options.descendantsAreFocusable),
      descendantsAreTraversable_(options.descendantsAreTraversable) {}

FocusNode::~FocusNode() {
    // A node going away leaves the tree first, so that nothing keeps pointing at it.
    detach();
    for (FocusNode* child : children_) child->parent_ = nullptr;
    children_.clear();
}

bool FocusNode::canRequestFocus() const {
    if (!canRequestFocus_) return false;
    for (const FocusNode* a = parent_; a; a = a->parent_) {
        if (!a->descendantsAreFocusable_) return false;
    }
    return true;
}

void FocusNode::setCanRequestFocus(bool value) {
    if (value == canRequestFocus_) return;
    canRequestFocus_ = value;
    if (!value) {
        FocusManager* m = manager();
        if (hasFocus() || (m && m->markedForFocus_ == this))
            unfocus(UnfocusDisposition::previouslyFocusedChild);
    }
}

void FocusNode::setDescendantsAreFocusable(bool value) {
    if (value == descendantsAreFocusable_) return;
    descendantsAreFocusable_ = value;
    if (!value && hasFocus() && !hasPrimaryFocus()) unfocus(UnfocusDisposition::previouslyFocusedChild);
}

bool FocusNode::isDescendantOf(const FocusNode& ancestor) const {
    for (const FocusNode* a = parent_; a; a = a->parent_) {
        if (a == &ancestor) return true;
    }
    return false;
}

std::vector<FocusNode*> FocusNode::ancestors() const {
    std::vector<FocusNode*> out;
    for (FocusNode* a = parent_; a; a = a->parent_) out.push_back(a);
    return out;
}

std::vector<FocusNode*> FocusNode::descendants() const {
    std::vector<FocusNode*> out;
    std::function<void(const FocusNode&)> walk = [&](const FocusNode& n) {
        for (FocusNode* c : n.children_) {
            out.push_back(c);
            walk(*c);
        }
    };
    walk(*this);
    return out;
}

FocusScopeNode* FocusNode::enclosingScope() const {
    for (FocusNode* a = parent_; a; a = a->parent_) {
        if (a->isScope()) return static_cast<FocusScopeNode*>(a);
    }
    return nullptr;
}

FocusScopeNode* FocusNode::nearestScope() {
    return isScope() ? static_cast<FocusScopeNode*>(this) : enclosingScope();
}

FocusManager* FocusNode::manager() const {
    const FocusNode* root = this;
    while (root->parent_) root = root->parent_;
    if (!root->isRoot_ || !root->managerToken_.alive()) return nullptr;
    return root->manager_;
}

Rect FocusNode::rect() const {
    if (!context_) return {};
    auto* box = dynamic_cast<RenderBox*>(context_->findRenderObject());
    if (!box || !box->attached() || !box->hasSize()) return {};
    return box->getTransformTo(nullptr).transformRect(Rect::fromOffsetSize({}, box->size()));
}

bool FocusNode::hasPrimaryFocus() const {
    FocusManager* m = manager();
    return m && m->primaryFocus_ == this;
}

bool FocusNode::hasFocus() const {
    FocusManager* m = manager();
    if (!m || !m->primaryFocus_) return false;
    return m->primaryFocus_ == this || m->primaryFocus_->isDescendantOf(*this);
}

void FocusNode::requestFocus() {
    doRequestFocus(true);
}

void FocusNode::doRequestFocus(bool /*findFirstFocus*/) {
    if (!canRequestFocus()) return;
    if (!attached()) {
        requestFocusWhenAttached_ = true;
        return;
    }
    FocusManager* m = manager();
    if (!m || !m->allowsFocus(*this)) return;
    setAsFocusedChildForScope();
    if (hasPrimaryFocus() && (!m->markedForFocus_ || m->markedForFocus_ == this)) return;
    markNextFocus();
}

void FocusNode::setAsFocusedChildForScope() {
    FocusNode* scopeFocus = this;
    for (FocusNode* a : ancestors()) {
        if (!a->isScope()) continue;
        auto* scope = static_cast<FocusScopeNode*>(a);
        std::erase(scope->history_, scopeFocus);
        scope->history_.push_back(scopeFocus);
        scopeFocus = scope;
    }
}

void FocusNode::markNextFocus() {
    if (FocusManager* m = manager()) m->markNextFocus(*this);
}

void FocusNode::unfocus(UnfocusDisposition disposition) {
    FocusManager* m = manager();
    if (!m) return;
    if (!hasFocus() && m->markedForFocus_ != this) return;
    FocusScopeNode* scope = enclosingScope();
    if (!scope) return;  // the root keeps the focus
    if (m->markedForFocus_ == this) m->markedForFocus_ = nullptr;
    switch (disposition) {
        case UnfocusDisposition::scope:
            // Forget the history so that "next" after unfocusing does not come back here.
            if (scope->canRequestFocus()) scope->history_.clear();
            while (!scope->canRequestFocus()) {
                FocusScopeNode* up = scope->enclosingScope();
                scope = up ? up : &m->rootScope();
                if (!up) break;
            }
            scope->doRequestFocus(false);
            break;
        case UnfocusDisposition::previouslyFocusedChild:
            if (scope->canRequestFocus()) scope->forget(*this);
            while (!scope->canRequestFocus()) {
                FocusScopeNode* up = scope->enclosingScope();
                if (up) up->forget(*scope);
                scope = up ? up : &m->rootScope();
                if (!up) break;
            }
            scope->doRequestFocus(true);
            break;
    }
}

void FocusNode::attach(BuildContext* context, FocusNode* parent) {
    context_ = context;
    if (isRoot_) return;
    if (parent == this || (parent && parent->isDescendantOf(*this))) return;  // would make a cycle
    if (parent_ == parent) return;
    if (parent_) detach();
    context_ = context;
    if (!parent) return;
    parent_ = parent;
    parent->children_.push_back(this);
    FocusManager* m = manager();
    if (!m) return;
    // Modal scopes in what just joined take the focus (outermost first, so the innermost wins).
    const std::vector<FocusScopeNode*> modals = modalScopesFrom(*this);
    for (FocusScopeNode* s : modals) m->modalAttached(*s);
    if (requestFocusWhenAttached_) {
        requestFocusWhenAttached_ = false;
        requestFocus();
    }
}

void FocusNode::detach() {
    if (isRoot_ || !parent_) {
        context_ = nullptr;
        return;
    }
    FocusManager* m = manager();
    const bool hadFocus = hasFocus();
    if (hadFocus && m) {
        // A subtree moved elsewhere in the same frame (a global key) keeps the focus: the focused node
        // takes it back when it is attached again before the frame ends.
        std::weak_ptr<FocusNode> primary = m->primaryFocus_->weak_from_this();
        if (auto p = primary.lock()) {
            p->requestFocusWhenAttached_ = true;
            scheduleMicrotask([primary] {
                if (auto node = primary.lock(); node && !node->attached())
                    node->requestFocusWhenAttached_ = false;
            });
        }
    }
    FocusScopeNode* formerScope = enclosingScope();
    for (FocusNode* a : ancestors()) {
        if (a->isScope()) static_cast<FocusScopeNode*>(a)->forget(*this);
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    context_ = nullptr;
    if (!m) return;
    const std::vector<FocusScopeNode*> modals = modalScopesFrom(*this);
    for (auto it = modals.rbegin(); it != modals.rend(); ++it) m->modalDetached(**it);
    m->nodeDetached(*this, formerScope, hadFocus);
}

void FocusNode::dispose() {
    detach();
    requestFocusWhenAttached_ = false;
    ChangeNotifier::dispose();
}

bool FocusNode::nextFocus() {
    return focusTraverse(*this, true);
}

bool FocusNode::previousFocus() {
    return focusTraverse(*this, false);
}

bool FocusNode::focusInDirection(TraversalDirection direction) {
    return focusTraverseInDirection(*this, direction);
}

std::string FocusNode::describe() const {
    std::ostringstream out;
    out << (isScope() ? "FocusScopeNode" : "FocusNode");
    if (!debugLabel_.empty()) out << "(" << debugLabel_ << ")";
    return out.str();
}

// ----------------------------------------------------------------------------------------------
// FocusScopeNode

FocusScopeNode::FocusScopeNode(ScopeOptions options)
    : FocusNode(FocusNode::Options{.debugLabel = std::move(options.debugLabel),
                                   .onKeyEvent = std::move(options.onKeyEvent),
                                   .skipTraversal = options.skipTraversal,
                                   .canRequestFocus = options.canRequestFocus}),
      edgeBehavior_(options.traversalEdgeBehavior),
      modal_(options.modal) {}

FocusScopeNode::~FocusScopeNode() {
    // Leave while still a scope, so that a modal scope is let go of.
    detach();
}

void FocusScopeNode::forget(const FocusNode& node) {
    std::erase_if(history_, [&](FocusNode* entry) { return entry == &node || entry->isDescendantOf(node); });
}

void FocusScopeNode::autofocus(FocusNode& node) {
    FocusManager* m = manager();
    if (!m) {
        // Not in a window's tree yet: the node takes the focus when it gets there.
        node.requestFocusWhenAttached_ = true;
        return;
    }
    if (!history_.empty()) return;
    m->pendingAutofocus_.push_back({weak_from_this(), node.weak_from_this()});
    m->scheduleUpdate();
}

void FocusScopeNode::doRequestFocus(bool findFirstFocus) {
    // Forget children that can no longer take the focus.
    while (focusedChild() && !focusedChild()->canRequestFocus()) history_.pop_back();
    if (!findFirstFocus) {
        FocusNode::doRequestFocus(false);
        return;
    }
    FocusNode* target = focusedChild() ? focusedChild() : this;
    while (target->isScope() && static_cast<FocusScopeNode*>(target)->focusedChild())
        target = static_cast<FocusScopeNode*>(target)->focusedChild();
    if (target == this) {
        FocusNode::doRequestFocus(false);
    } else {
        target->doRequestFocus(true);
    }
}

// ---------------------------------------------------------------------------------------------- FocusManager

namespace {
FocusManager* installedManager = nullptr;
}  // namespace

FocusManager::FocusManager()
    : rootScope_(std::make_shared<FocusScopeNode>(FocusScopeNode::ScopeOptions{.debugLabel = "root"})) {
    rootScope_->isRoot_ = true;
    rootScope_->manager_ = this;
    rootScope_->managerToken_ = liveness_.token();
}

FocusManager::~FocusManager() {
    liveness_.kill();
    primaryFocus_ = nullptr;
    markedForFocus_ = nullptr;
}

FocusManager& FocusManager::instance() {
    if (installedManager) return *installedManager;
    static FocusManager fallback;
    return fallback;
}

FocusManager* FocusManager::install(FocusManager* manager) {
    return std::exchange(installedManager, manager);
}

void FocusManager::markNextFocus(FocusNode& node) {
    if (primaryFocus_ == &node) {
        markedForFocus_ = nullptr;  // asked for what it already has
    } else {
        markedForFocus_ = &node;
    }
    scheduleUpdate();
}

void FocusManager::scheduleUpdate() {
    if (updateScheduled_) return;
    updateScheduled_ = true;
    const LivenessToken alive = liveness_.token();
    scheduleMicrotask([this, alive] {
        if (alive) applyFocusChange();
    });
}

namespace {
void collectPath(FocusNode* node, std::vector<std::weak_ptr<FocusNode>>& out) {
    for (FocusNode* n = node; n; n = n->parent()) {
        std::weak_ptr<FocusNode> weak = n->weak_from_this();
        if (!weak.expired()) out.push_back(std::move(weak));
    }
}
}  // namespace

void FocusManager::applyFocusChange() {
    updateScheduled_ = false;
    std::vector<Autofocus> autofocus = std::move(pendingAutofocus_);
    pendingAutofocus_.clear();
    for (const Autofocus& a : autofocus) {
        auto node = a.node.lock();
        auto scope = std::static_pointer_cast<FocusScopeNode>(a.scope.lock());
        if (!node || !scope || !node->attached() || !scope->attached() || !node->isDescendantOf(*scope))
            continue;
        if (scope->focusedChild()) continue;  // something got there first
        node->doRequestFocus(true);
    }
    FocusNode* previous = primaryFocus_;
    if (!primaryFocus_ && !markedForFocus_) markedForFocus_ = rootScope_.get();
    std::vector<std::weak_ptr<FocusNode>> previousPath = std::move(lostPath_);
    lostPath_.clear();
    std::vector<std::weak_ptr<FocusNode>> nextPath;
    if (markedForFocus_ && markedForFocus_ != primaryFocus_) {
        collectPath(previous, previousPath);
        collectPath(markedForFocus_, nextPath);
        primaryFocus_ = markedForFocus_;
        markedForFocus_ = nullptr;
        primaryFocus_->setAsFocusedChildForScope();
    }
    if (previous == primaryFocus_) return;
    // Every node whose focus changed hears about it: those on one path and not on the other.
    auto contains = [](const std::vector<std::weak_ptr<FocusNode>>& path,
                       const std::shared_ptr<FocusNode>& n) {
        return std::any_of(path.begin(), path.end(), [&](const auto& w) { return w.lock() == n; });
    };
    std::vector<std::shared_ptr<FocusNode>> dirty;
    for (const auto& w : previousPath) {
        if (auto n = w.lock(); n && !contains(nextPath, n)) dirty.push_back(n);
    }
    for (const auto& w : nextPath) {
        if (auto n = w.lock(); n && !contains(previousPath, n)) dirty.push_back(n);
    }
    for (const auto& n : dirty) runGuarded("while notifying a focus change", [&] { n->notifyFocusChange(); });
    notifyListeners();
}

void FocusManager::nodeDetached(FocusNode& node, FocusScopeNode* formerScope, bool hadFocus) {
    auto inSubtree = [&](const FocusNode* n) { return n && (n == &node || n->isDescendantOf(node)); };
    if (inSubtree(markedForFocus_)) markedForFocus_ = nullptr;
    std::erase_if(pendingAutofocus_, [&](const Autofocus& a) {
        return inSubtree(a.node.lock().get()) || inSubtree(a.scope.lock().get());
    });
    if (!hadFocus || !inSubtree(primaryFocus_)) return;
    collectPath(primaryFocus_, lostPath_);
    for (FocusNode* a = formerScope; a; a = a->parent()) {
        std::weak_ptr<FocusNode> weak = a->weak_from_this();
        if (!weak.expired()) lostPath_.push_back(std::move(weak));
    }
    primaryFocus_ = nullptr;
    // Hand the focus to the node that had it before in the former scope (or the scope itself).
    if (!markedForFocus_ && formerScope && formerScope->attached()) {
        FocusScopeNode* scope = formerScope;
        while (!scope->canRequestFocus() && scope->enclosingScope()) scope = scope->enclosingScope();
        scope->doRequestFocus(true);
    }
    scheduleUpdate();
}

bool FocusManager::handleKeyEvent(const KeyEvent& event) {
    FocusNode* start = primaryFocus_ ? primaryFocus_ : rootScope_.get();
    // Handlers run with the nodes kept alive: one may drop the last reference to another.
    std::vector<std::shared_ptr<FocusNode>> path;
    std::vector<FocusNode*> raw;
    for (FocusNode* n = start; n; n = n->parent()) {
        raw.push_back(n);
        if (auto shared = n->weak_from_this().lock()) path.push_back(std::move(shared));
    }
    bool stop = false;
    for (FocusNode* n : raw) {
        if (stop) break;
        if (!n->attached()) continue;
        FocusNode::KeyHandler handler = n->onKeyEvent_;
        if (!handler) continue;
        KeyEventResult result = KeyEventResult::ignored;
        runGuarded("while handling a key event", [&] { result = handler(*n, event); });
        if (result == KeyEventResult::handled) return true;
        if (result == KeyEventResult::skipRemainingHandlers) stop = true;
    }
    auto late = lateHandlers_;
    for (const auto& entry : late) {
        if (!entry->second) continue;
        bool handled = false;
        LateKeyHandler handler = entry->second;
        runGuarded("while handling a key event nothing focused handled", [&] { handled = handler(event); });
        if (handled) return true;
    }
    return false;
}

Remover FocusManager::addLateKeyEventHandler(LateKeyHandler handler) {
    auto entry = std::make_shared<std::pair<int, LateKeyHandler>>(nextHandlerId_++, std::move(handler));
    lateHandlers_.push_back(entry);
    std::weak_ptr<std::pair<int, LateKeyHandler>> weak = entry;
    const LivenessToken alive = liveness_.token();
    return [this, weak, alive] {
        auto e = weak.lock();
        if (!e) return;
        e->second = nullptr;
        if (alive) std::erase(lateHandlers_, e);
    };
}

void FocusManager::noteKeyEvent(const KeyEvent& event) {
    if (event.isDown()) setHighlightMode(FocusHighlightMode::traditional);
}

void FocusManager::notePointerDown(PointerDeviceKind kind) {
    switch (kind) {
        case PointerDeviceKind::touch:
        case PointerDeviceKind::stylus:
        case PointerDeviceKind::invertedStylus:
            setHighlightMode(FocusHighlightMode::touch);
            break;
        default:
            setHighlightMode(FocusHighlightMode::traditional);
            break;
    }
}

std::optional<FocusHighlightMode> FocusManager::highlightModeIfKnown() const {
    switch (strategy_) {
        case FocusHighlightStrategy::alwaysTouch:
            return FocusHighlightMode::touch;
        case FocusHighlightStrategy::alwaysTraditional:
            return FocusHighlightMode::traditional;
        case FocusHighlightStrategy::automatic:
            break;
    }
    return lastMode_;
}

FocusHighlightMode FocusManager::highlightMode() const {
    // A desktop window starts as for a keyboard and mouse.
    return highlightModeIfKnown().value_or(FocusHighlightMode::traditional);
}

void FocusManager::setHighlightStrategy(FocusHighlightStrategy strategy) {
    const FocusHighlightMode before = highlightMode();
    strategy_ = strategy;
    if (highlightMode() != before) {
        const FocusHighlightMode mode = highlightMode();
        auto listeners = highlightListeners_;
        for (const auto& l : listeners) {
            if (l->second) runGuarded("while reporting the focus highlight mode", [&] { l->second(mode); });
        }
    }
}

void FocusManager::setHighlightMode(FocusHighlightMode mode) {
    const FocusHighlightMode before = highlightMode();
    lastMode_ = mode;
    if (highlightMode() == before) return;
    const FocusHighlightMode now = highlightMode();
    auto listeners = highlightListeners_;
    for (const auto& l : listeners) {
        if (l->second) runGuarded("while reporting the focus highlight mode", [&] { l->second(now); });
    }
}

Remover FocusManager::addHighlightModeListener(std::function<void(FocusHighlightMode)> listener) {
    auto entry = std::make_shared<std::pair<int, std::function<void(FocusHighlightMode)>>>(
        nextHandlerId_++, std::move(listener));
    highlightListeners_.push_back(entry);
    std::weak_ptr<std::pair<int, std::function<void(FocusHighlightMode)>>> weak = entry;
    const LivenessToken alive = liveness_.token();
    return [this, weak, alive] {
        auto e = weak.lock();
        if (!e) return;
        e->second = nullptr;
        if (alive) std::erase(highlightListeners_, e);
    };
}

FocusScopeNode* FocusManager::modalScope() const {
    for (auto it = modals_.rbegin(); it != modals_.rend(); ++it) {
        if (it->scope->attached()) return it->scope;
    }
    return nullptr;
}

bool FocusManager::allowsFocus(const FocusNode& node) const {
    FocusScopeNode* modal = modalScope();
    return !modal || &node == modal || node.isDescendantOf(*modal);
}

void FocusManager::modalAttached(FocusScopeNode& scope) {
    for (const Modal& m : modals_) {
        if (m.scope == &scope) return;
    }
    std::weak_ptr<FocusNode> previous;
    if (FocusNode* p = markedForFocus_ ? markedForFocus_ : primaryFocus_) previous = p->weak_from_this();
    modals_.push_back({&scope, previous});
    scope.requestFocus();
}

void FocusManager::modalDetached(FocusScopeNode& scope) {
    auto it = std::find_if(modals_.begin(), modals_.end(), [&](const Modal& m) { return m.scope == &scope; });
    if (it == modals_.end()) return;
    std::shared_ptr<FocusNode> previous = it->previousFocus.lock();
    modals_.erase(it);
    const bool focusInside =
        (primaryFocus_ && (primaryFocus_ == &scope || primaryFocus_->isDescendantOf(scope))) ||
        (markedForFocus_ && (markedForFocus_ == &scope || markedForFocus_->isDescendantOf(scope)));
    if (!focusInside || !previous || previous.get() == &scope || previous->isDescendantOf(scope)) return;
    if (previous->attached() && previous->canRequestFocus() && allowsFocus(*previous))
        previous->requestFocus();
}

}  // namespace ui
