#include "toolkit/views/focus_scope.h"

#include "toolkit/views/semantics.h"

namespace ui {

namespace {

// Carries the node of the nearest Focus to its subtree; dependants rebuild when that node notifies (its
// focus changed).
class FocusMarker final : public InheritedNotifier {
public:
    FocusMarker(std::shared_ptr<FocusNode> node, ViewPtr child)
        : InheritedNotifier(Key{}, node, std::move(child)), node_(node.get()) {}
    FocusNode* node() const { return node_; }

private:
    FocusNode* node_;
};

FocusNode* parentNodeFor(BuildContext& context, const FocusNode& node) {
    if (const auto* marker = context.getInheritedViewOfExactType<FocusMarker>()) {
        if (marker->node() != &node) return marker->node();
    }
    return &FocusManager::instance().rootScope();
}

// What Focus and FocusScope share: take the given node or make one, keep it in the focus tree where the
// view is, report focus changes, and let it go when the view goes.
template <class V, class N>
class FocusStateBase : public State<V> {
public:
    void initState() override { take(); }

    void didChangeDependencies() override {
        if (!didAutofocus_ && autofocus()) {
            didAutofocus_ = true;
            FocusScope::of(this->context()).autofocus(*node_);
        }
    }

    void activate() override {
        // Moved with a global key: back in the tree at the new place.
        node_->attach(&this->context(), parentNodeFor(this->context(), *node_));
    }

    void deactivate() override { detachIfOurs(); }

    void dispose() override { release(); }

    ViewPtr build(BuildContext& context) override {
        node_->attach(&context, parentNodeFor(context, *node_));
        ViewPtr child = childView();
        if (includeSemantics()) {
            child = make<Semantics>({.focused = node_->hasFocus(),
                                     .focusable = node_->canRequestFocus(),
                                     .onFocus = focusAction(),
                                     .child = child});
        }
        return std::make_shared<FocusMarker>(node_, child);
    }

protected:
    virtual std::shared_ptr<N> givenNode() const = 0;
    virtual std::shared_ptr<N> makeNode() const = 0;
    virtual void applySettings(N& node, bool owned) const = 0;
    virtual bool autofocus() const = 0;
    virtual bool includeSemantics() const = 0;
    virtual const std::function<void(bool)>& onFocusChange() const = 0;
    virtual ViewPtr childView() const = 0;

    void updateNode() {
        std::shared_ptr<N> given = givenNode();
        if (given && given != node_) {
            release();
            take();
        } else if (!given && !owned_) {
            release();
            take();
        } else {
            applySettings(*node_, owned_);
        }
    }

    std::shared_ptr<N> node_;

private:
    std::function<void()> focusAction() const {
        std::weak_ptr<FocusNode> weak = node_;
        return [weak] {
            if (auto n = weak.lock()) n->requestFocus();
        };
    }

    void take() {
        std::shared_ptr<N> given = givenNode();
        owned_ = !given;
        node_ = given ? given : makeNode();
        applySettings(*node_, owned_);
        hadFocus_ = node_->hasFocus();
        remover_ = node_->addListener([this] { focusChanged(); });
    }

    void release() {
        if (remover_) remover_();
        remover_ = nullptr;
        detachIfOurs();
        if (owned_) node_->dispose();
    }

    // A given node may already have been placed by another Focus (the view moved, or the owner passed
    // it to a new one): only the view that placed it takes it out.
    void detachIfOurs() {
        if (node_->context() == &this->context()) node_->detach();
    }

    void focusChanged() {
        const bool focused = node_->hasFocus();
        if (focused == hadFocus_) return;
        hadFocus_ = focused;
        if (const auto& callback = onFocusChange()) callback(focused);
        if (this->mounted() && includeSemantics()) this->setState();
    }

    Remover remover_;
    bool owned_ = false;
    bool hadFocus_ = false;
    bool didAutofocus_ = false;
};

class FocusState final : public FocusStateBase<Focus, FocusNode> {
public:
    void didUpdateView(const Focus& /*oldView*/) override { updateNode(); }

protected:
    std::shared_ptr<FocusNode> givenNode() const override { return view().props().focusNode; }
    std::shared_ptr<FocusNode> makeNode() const override {
        return std::make_shared<FocusNode>(FocusNode::Options{.debugLabel = view().props().debugLabel});
    }
    void applySettings(FocusNode& node, bool owned) const override {
        const FocusProps& p = view().props();
        node.setOnKeyEvent(p.onKeyEvent ? p.onKeyEvent : (owned ? nullptr : node.onKeyEvent()));
        if (p.skipTraversal || owned) node.setSkipTraversal(p.skipTraversal.value_or(false));
        if (p.descendantsAreTraversable || owned)
            node.setDescendantsAreTraversable(p.descendantsAreTraversable.value_or(true));
        if (p.descendantsAreFocusable || owned)
            node.setDescendantsAreFocusable(p.descendantsAreFocusable.value_or(true));
        if (p.canRequestFocus || owned) node.setCanRequestFocus(p.canRequestFocus.value_or(true));
        if (!p.debugLabel.empty()) node.setDebugLabel(p.debugLabel);
    }
    bool autofocus() const override { return view().props().autofocus; }
    bool includeSemantics() const override { return view().props().includeSemantics; }
    const std::function<void(bool)>& onFocusChange() const override { return view().props().onFocusChange; }
    ViewPtr childView() const override { return view().props().child; }
};

class FocusScopeState final : public FocusStateBase<FocusScope, FocusScopeNode> {
public:
    void didUpdateView(const FocusScope& /*oldView*/) override { updateNode(); }

protected:
    std::shared_ptr<FocusScopeNode> givenNode() const override { return view().props().node; }
    std::shared_ptr<FocusScopeNode> makeNode() const override {
        return std::make_shared<FocusScopeNode>(
            FocusScopeNode::ScopeOptions{.debugLabel = view().props().debugLabel});
    }
    void applySettings(FocusScopeNode& node, bool owned) const override {
        const FocusScopeProps& p = view().props();
        if (p.onKeyEvent || owned) node.setOnKeyEvent(p.onKeyEvent);
        if (p.skipTraversal || owned) node.setSkipTraversal(p.skipTraversal.value_or(false));
        if (p.canRequestFocus || owned) node.setCanRequestFocus(p.canRequestFocus.value_or(true));
        if (p.traversalEdgeBehavior || owned)
            node.setTraversalEdgeBehavior(
                p.traversalEdgeBehavior.value_or(TraversalEdgeBehavior::closedLoop));
        // Modality counts from when the scope joins the tree.
        if (!node.attached()) node.setModal(p.modal);
        if (!p.debugLabel.empty()) node.setDebugLabel(p.debugLabel);
    }
    bool autofocus() const override { return view().props().autofocus; }
    bool includeSemantics() const override { return view().props().includeSemantics; }
    const std::function<void(bool)>& onFocusChange() const override { return view().props().onFocusChange; }
    ViewPtr childView() const override { return view().props().child; }
};

class FocusTraversalGroupState final : public State<FocusTraversalGroup> {
public:
    void initState() override {
        node_ = std::make_shared<FocusNode>(FocusNode::Options{.debugLabel = "FocusTraversalGroup"});
        node_->setTraversalGroup(view().props().order);
    }
    void didUpdateView(const FocusTraversalGroup& /*oldView*/) override {
        node_->setTraversalGroup(view().props().order);
    }
    void dispose() override { node_->dispose(); }
    ViewPtr build(BuildContext& /*context*/) override {
        const FocusTraversalGroupProps& p = view().props();
        return make<Focus>({.focusNode = node_,
                            .canRequestFocus = false,
                            .skipTraversal = true,
                            .descendantsAreFocusable = p.descendantsAreFocusable,
                            .descendantsAreTraversable = p.descendantsAreTraversable,
                            .includeSemantics = false,
                            .child = p.child});
    }

private:
    std::shared_ptr<FocusNode> node_;
};

}  // namespace

std::unique_ptr<StateBase> Focus::createState() const {
    return std::make_unique<FocusState>();
}

FocusNode* Focus::maybeOf(BuildContext& context, bool createDependency) {
    InheritedElement* element = context.getElementForInheritedViewOfExactType<FocusMarker>();
    if (!element) return nullptr;
    if (createDependency) context.dependOnInheritedElement(*element);
    return static_cast<const FocusMarker&>(element->view()).node();
}

bool Focus::isAt(BuildContext& context) {
    FocusNode* node = maybeOf(context, true);
    return node && node->hasFocus();
}

std::unique_ptr<StateBase> FocusScope::createState() const {
    return std::make_unique<FocusScopeState>();
}

FocusScopeNode& FocusScope::of(BuildContext& context) {
    BuildContext* at = &context;
    while (at) {
        InheritedElement* element = at->getElementForInheritedViewOfExactType<FocusMarker>();
        if (!element) break;
        FocusNode* node = static_cast<const FocusMarker&>(element->view()).node();
        if (node->isScope()) return static_cast<FocusScopeNode&>(*node);
        at = element->parent();
    }
    return FocusManager::instance().rootScope();
}

ViewPtr ExcludeFocus::build(BuildContext& /*context*/) const {
    return make<Focus>({.canRequestFocus = false,
                        .skipTraversal = true,
                        .descendantsAreFocusable = !props_.excluding,
                        .descendantsAreTraversable = !props_.excluding,
                        .includeSemantics = false,
                        .debugLabel = "ExcludeFocus",
                        .child = props_.child});
}

std::unique_ptr<StateBase> FocusTraversalGroup::createState() const {
    return std::make_unique<FocusTraversalGroupState>();
}

UI_INSTANTIATE_MAKE(Focus);
UI_INSTANTIATE_MAKE(FocusScope);
UI_INSTANTIATE_MAKE(ExcludeFocus);
UI_INSTANTIATE_MAKE(FocusTraversalGroup);
UI_INSTANTIATE_MAKE(FocusTraversalOrder);

}  // namespace ui
