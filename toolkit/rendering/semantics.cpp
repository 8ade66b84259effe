#include "toolkit/rendering/semantics.h"

#include <algorithm>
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

const SemanticsNodeChange* SemanticsUpdate::changeOf(int id) const {
    for (const SemanticsNodeChange& c : changed) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

// What a node looked like, without its handlers (which cannot be compared and may change freely).
struct SemanticsOwner::Snapshot {
    SemanticsData data;  // actions left empty
    std::vector<SemanticsAction> actions;
    Rect rect;
    std::vector<int> children;
    int depth = 0;
};

namespace {
bool sameLabel(const SemanticsData& a, const SemanticsData& b) {
    return a.label == b.label && a.hint == b.hint && a.tooltip == b.tooltip;
}
bool sameValue(const SemanticsData& a, const SemanticsData& b) {
    return a.value == b.value && a.increasedValue == b.increasedValue && a.decreasedValue == b.decreasedValue;
}
bool sameState(const SemanticsData& a, const SemanticsData& b) {
    return a.identifier == b.identifier && a.linkUrl == b.linkUrl && a.textDirection == b.textDirection &&
           a.maxValueLength == b.maxValueLength && a.role == b.role && a.enabled == b.enabled &&
           a.checked == b.checked && a.toggled == b.toggled && a.selected == b.selected &&
           a.expanded == b.expanded && a.focused == b.focused && a.button == b.button && a.link == b.link &&
           a.header == b.header && a.image == b.image && a.textField == b.textField &&
           a.multiline == b.multiline && a.focusable == b.focusable && a.readOnly == b.readOnly &&
           a.slider == b.slider && a.inMutuallyExclusiveGroup == b.inMutuallyExclusiveGroup &&
           a.liveRegion == b.liveRegion && a.hidden == b.hidden && a.obscured == b.obscured &&
           a.scopesRoute == b.scopesRoute && a.namesRoute == b.namesRoute;
}
}  // namespace

SemanticsOwner::SemanticsOwner() = default;
SemanticsOwner::~SemanticsOwner() = default;

SemanticsUpdate SemanticsOwner::diff(const std::unordered_map<int, Snapshot>& before,
                                     const std::unordered_map<int, Snapshot>& after) const {
    SemanticsUpdate update;
    for (const auto& [id, now] : after) {
        auto old = before.find(id);
        const bool nowFocused = now.data.focused.value_or(false);
        if (old == before.end()) {
            update.added.push_back(id);
            if (nowFocused) update.focusGained = id;
            if (now.data.liveRegion && (!now.data.label.empty() || !now.data.value.empty())) {
                update.liveRegionAnnouncements.push_back(id);
            }
            continue;
        }
        const Snapshot& was = old->second;
        SemanticsNodeChange change{.id = id,
                                   .label = !sameLabel(was.data, now.data),
                                   .value = !sameValue(was.data, now.data),
                                   .state = !sameState(was.data, now.data) || was.actions != now.actions,
                                   .geometry = was.rect != now.rect,
                                   .children = was.children != now.children};
        if (change.label || change.value || change.state || change.geometry || change.children) {
            update.changed.push_back(change);
        }
        if (nowFocused && !was.data.focused.value_or(false)) update.focusGained = id;
        if (now.data.liveRegion && (change.label || change.value)) update.liveRegionAnnouncements.push_back(id);
    }
    for (const auto& [id, was] : before) {
        if (!after.count(id)) update.removed.push_back(id);
    }
    // Parents before children, then by id: a stable order for listeners and tests.
    auto byDepth = [&](const std::unordered_map<int, Snapshot>& nodes) {
        return [&nodes](int a, int b) {
            const int da = nodes.at(a).depth, db = nodes.at(b).depth;
            return da != db ? da < db : a < b;
        };
    };
    std::sort(update.added.begin(), update.added.end(), byDepth(after));
    std::sort(update.removed.begin(), update.removed.end(), byDepth(before));
    std::sort(update.changed.begin(), update.changed.end(),
              [](const SemanticsNodeChange& a, const SemanticsNodeChange& b) { return a.id < b.id; });
    std::sort(update.liveRegionAnnouncements.begin(), update.liveRegionAnnouncements.end());
    return update;
}

const SemanticsNode* SemanticsOwner::nodeById(int id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

bool SemanticsOwner::performAction(int nodeId, SemanticsAction action, const std::any& arguments) {
    const SemanticsNode* node = nodeById(nodeId);
    return node && node->performAction(action, arguments);
}

int SemanticsOwner::idFor(RenderObject& object) {
    auto it = ids_.find(object.serial());
    int id = it != ids_.end() ? it->second : nextId_++;
    nextIds_[object.serial()] = id;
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

    auto snapshots = std::make_unique<std::unordered_map<int, Snapshot>>();
    std::function<void(const SemanticsNode&, int)> take = [&](const SemanticsNode& node, int depth) {
        Snapshot& shot = (*snapshots)[node.id()];
        shot.data = node.data();
        shot.data.actions.clear();
        for (const auto& entry : node.data().actions) shot.actions.push_back(entry.first);
        shot.rect = node.rect();
        shot.depth = depth;
        for (const auto& child : node.children()) {
            shot.children.push_back(child->id());
            take(*child, depth + 1);
        }
    };
    take(*root_, 0);
    lastUpdate_ = diff(snapshots_ ? *snapshots_ : std::unordered_map<int, Snapshot>{}, *snapshots);
    snapshots_ = std::move(snapshots);
    ++updates_;
    if (onUpdate_ && !lastUpdate_.empty()) {
        runGuarded("while reporting a semantics update", [&] { onUpdate_(lastUpdate_); });
    }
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
