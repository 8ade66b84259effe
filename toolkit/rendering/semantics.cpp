#include "toolkit/rendering/semantics.h"

#include <sstream>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/render_object.h"

namespace ui {

bool SemanticsData::hasContent() const {
    return !identifier.empty() || !label.empty() || !value.empty() || !hint.empty() ||
           !increasedValue.empty() || !decreasedValue.empty() || !tooltip.empty() || !linkUrl.empty() ||
           maxValueLength.has_value() || role != SemanticsRole::none || enabled.has_value() ||
           checked.has_value() || toggled.has_value() || selected.has_value() || expanded.has_value() ||
           focused.has_value() || button || link || header || image || textField || multiline || focusable ||
           readOnly || slider || inMutuallyExclusiveGroup || liveRegion || hidden || obscured ||
           scopesRoute || namesRoute || !actions.empty();
}

namespace {
void joinText(std::string& into, const std::string& more) {
    if (more.empty()) return;
    if (!into.empty()) into += "\n";
    into += more;
}
template <class T>
void keep(std::optional<T>& into, const std::optional<T>& more) {
    if (!into && more) into = more;
}
}  // namespace

void SemanticsConfiguration::absorb(const SemanticsData& o) {
    if (identifier.empty()) identifier = o.identifier;
    joinText(label, o.label);
    joinText(value, o.value);
    joinText(hint, o.hint);
    joinText(tooltip, o.tooltip);
    if (increasedValue.empty()) increasedValue = o.increasedValue;
    if (decreasedValue.empty()) decreasedValue = o.decreasedValue;
    if (linkUrl.empty()) linkUrl = o.linkUrl;
    keep(textDirection, o.textDirection);
    keep(maxValueLength, o.maxValueLength);
    if (role == SemanticsRole::none) role = o.role;
    keep(enabled, o.enabled);
    keep(checked, o.checked);
    keep(toggled, o.toggled);
    keep(selected, o.selected);
    keep(expanded, o.expanded);
    keep(focused, o.focused);
    button = button || o.button;
    link = link || o.link;
    header = header || o.header;
    image = image || o.image;
    textField = textField || o.textField;
    multiline = multiline || o.multiline;
    focusable = focusable || o.focusable;
    readOnly = readOnly || o.readOnly;
    slider = slider || o.slider;
    inMutuallyExclusiveGroup = inMutuallyExclusiveGroup || o.inMutuallyExclusiveGroup;
    liveRegion = liveRegion || o.liveRegion;
    hidden = hidden || o.hidden;
    obscured = obscured || o.obscured;
    scopesRoute = scopesRoute || o.scopesRoute;
    namesRoute = namesRoute || o.namesRoute;
    for (const auto& [action, handler] : o.actions) actions.emplace(action, handler);
}

// ------------------------------------------------------------------ SemanticsNode

bool SemanticsNode::performAction(SemanticsAction action, const std::any& arguments) const {
    auto it = data_.actions.find(action);
    if (it == data_.actions.end() || !it->second) return false;
    return runGuarded("while performing a semantics action", [&] { it->second(arguments); });
}

const SemanticsNode* SemanticsNode::findByIdentifier(const std::string& identifier) const {
    if (data_.identifier == identifier) return this;
    for (const auto& c : children_) {
        if (const SemanticsNode* n = c->findByIdentifier(identifier)) return n;
    }
    return nullptr;
}

const SemanticsNode* SemanticsNode::findByLabel(const std::string& label) const {
    if (data_.label == label) return this;
    for (const auto& c : children_) {
        if (const SemanticsNode* n = c->findByLabel(label)) return n;
    }
    return nullptr;
}

void SemanticsNode::visitDepthFirst(const std::function<void(const SemanticsNode&)>& visitor) const {
    visitor(*this);
    for (const auto& c : children_) c->visitDepthFirst(visitor);
}

std::string SemanticsNode::toString(int indent) const {
    std::ostringstream s;
    s << std::string(static_cast<std::size_t>(indent) * 2, ' ') << "node " << id_ << " rect=(" << rect_.left
      << ", " << rect_.top << ", " << rect_.right << ", " << rect_.bottom << ")";
    if (!data_.identifier.empty()) s << " id=\"" << data_.identifier << "\"";
    if (!data_.label.empty()) s << " label=\"" << data_.label << "\"";
    if (data_.button) s << " button";
    if (data_.header) s << " header";
    if (data_.image) s << " image";
    s << "\n";
    for (const auto& c : children_) s << c->toString(indent + 1);
    return s.str();
}

// ------------------------------------------------------------------ SemanticsOwner

SemanticsOwner::SemanticsOwner() = default;
SemanticsOwner::~SemanticsOwner() = default;

const SemanticsNode* SemanticsOwner::nodeById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool SemanticsOwner::performAction(int nodeId, SemanticsAction action, const std::any& arguments) {
    const SemanticsNode* node = nodeById(nodeId);
    return node && node->performAction(action, arguments);
}

int SemanticsOwner::idFor(RenderObject& object) {
    auto it = ids_.find(&object);
    int id = it != ids_.end() ? it->second : nextId_++;
    nextIds_[&object] = id;
    return id;
}

void SemanticsOwner::rebuild(RenderObject& root) {
    nextIds_.clear();
    byId_.clear();
    root_ = std::make_unique<SemanticsNode>();
    root_->id_ = 0;
    root_->renderObject_ = &root;
    root_->rect_ = root.semanticBounds();
    SemanticsConfiguration rootConfig;
    root.describeSemanticsConfiguration(rootConfig);
    root_->data_ = rootConfig;
    byId_[0] = root_.get();
    Matrix4 identity;
    SemanticsConfiguration* merge = rootConfig.isMergingSemanticsOfDescendants ? &rootConfig : nullptr;
    root.visitChildrenForSemantics([&](RenderObject& child) {
        Matrix4 t = identity;
        root.applyPaintTransform(child, t);
        compile(child, t, root_.get(), merge);
    });
    if (merge) root_->data_ = rootConfig;
    ids_ = std::move(nextIds_);
    nextIds_.clear();
    ++updates_;
    if (onUpdate_) runGuarded("while reporting a semantics update", [&] { onUpdate_(*root_); });
}

void SemanticsOwner::compile(RenderObject& object, const Matrix4& toRoot, SemanticsNode* parentNode,
                             SemanticsConfiguration* mergeInto) {
    SemanticsConfiguration config;
    object.describeSemanticsConfiguration(config);

    SemanticsNode* childParent = parentNode;
    SemanticsConfiguration* childMerge = mergeInto;
    std::unique_ptr<SemanticsConfiguration> ownMerge;
    SemanticsNode* created = nullptr;

    if (mergeInto && !config.explicitChildNodes) {
        mergeInto->absorb(config);
    } else if (config.isSemanticBoundary || config.hasContent() || config.isMergingSemanticsOfDescendants) {
        auto node = std::make_unique<SemanticsNode>();
        node->id_ = idFor(object);
        node->renderObject_ = &object;
        node->transform_ = toRoot;
        node->rect_ = toRoot.transformRect(object.semanticBounds());
        node->parent_ = parentNode;
        node->data_ = config;
        created = node.get();
        byId_[node->id_] = created;
        parentNode->children_.push_back(std::move(node));
        childParent = created;
        if (config.isMergingSemanticsOfDescendants) {
            ownMerge = std::make_unique<SemanticsConfiguration>(config);
            childMerge = ownMerge.get();
        } else {
            childMerge = nullptr;
        }
    }

    object.visitChildrenForSemantics([&](RenderObject& child) {
        Matrix4 t = toRoot;
        object.applyPaintTransform(child, t);
        compile(child, t, childParent, childMerge);
    });

    if (created && ownMerge) created->data_ = *ownMerge;
}

}  // namespace ui
