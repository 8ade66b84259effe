#include "toolkit/rendering/render_object.h"

#include <atomic>

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/semantics.h"

namespace ui {

namespace {
std::string typeNameOf(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? std::string(d) : std::string(type.name());
    std::free(d);
    if (name.rfind("ui::", 0) == 0) name = name.substr(4);
    // Types private to a file read as their plain names in messages.
    for (std::size_t at; (at = name.find("(anonymous namespace)::")) != std::string::npos;)
        name.erase(at, 23);
    return name;
}
}  // namespace

namespace {
std::uint64_t nextRenderObjectSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}
}  // namespace

RenderObject::RenderObject() : serial_(nextRenderObjectSerial()) {}

RenderObject::~RenderObject() {
    if (owner_) owner_->removeFromLists(*this);
}

std::string RenderObject::shortHash() const {
    char buf[8];
    auto v = static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(this) >> 4) & 0xFFFFF);
    std::snprintf(buf, sizeof buf, "%05x", v);
    return buf;
}

std::string RenderObject::describe() const {
    return typeNameOf(typeid(*this)) + "#" + shortHash();
}

std::string RenderObject::describeForError() const {
    std::string out = describe();
    if (creator_) {
        std::string chain = creator_->describeOwnerChain();
        if (!chain.empty()) out += " (created by " + chain + ")";
    }
    return out;
}

void RenderObject::dispose() {
    disposed_ = true;
    creator_ = nullptr;
}

void RenderObject::setupParentData(RenderObject& child) {
    if (!child.parentData_ || typeid(*child.parentData_) != typeid(ParentData)) {
        child.parentData_ = std::make_unique<ParentData>();
    }
}

bool RenderObject::isDescendantOf(const RenderObject* ancestor) const {
    for (const RenderObject* o = this; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

void RenderObject::checkCanMutate() const {
    if (owner_ && owner_->doingLayout_ && owner_->layoutCallbacks_ == 0) {
        throw std::logic_error("The child list of " + describe() +
                               " changed during layout outside a layout callback");
    }
}

void RenderObject::adoptChild(RenderObject& child) {
    checkCanMutate();
    setupParentData(child);
    markNeedsLayout();
    // The child's own bits are worked out on the walk down from this object; a leaf that always
    // composites has no children that would otherwise ask for that walk to reach it.
    child.needsCompositingBitsUpdate_ = true;
    markNeedsCompositingBitsUpdate();
    markNeedsSemanticsUpdate();
    child.parent_ = this;
    if (owner_) child.attach(*owner_);
    redepthChild(child);
}

void RenderObject::dropChild(RenderObject& child) {
    checkCanMutate();
    child.cleanRelayoutBoundary();
    if (child.parentData_) child.parentData_->detach();
    child.parent_ = nullptr;
    if (attached()) child.detach();
    markNeedsLayout();
    markNeedsCompositingBitsUpdate();
    markNeedsSemanticsUpdate();
}

void RenderObject::redepthChild(RenderObject& child) {
    if (child.depth_ <= depth_) {
        child.depth_ = depth_ + 1;
        child.redepthChildren();
    }
}

void RenderObject::attach(PipelineOwner& owner) {
    owner_ = &owner;
    // Dirty flags set while detached must reach the owner's lists now.
    if (needsLayout_ && relayoutBoundary_) {
        needsLayout_ = false;
        markNeedsLayout();
    }
    if (needsCompositingBitsUpdate_) {
        needsCompositingBitsUpdate_ = false;
        markNeedsCompositingBitsUpdate();
    }
    if (needsPaint_ && layer_) {
        needsPaint_ = false;
        markNeedsPaint();
    }
    if (needsSemanticsUpdate_) {
        needsSemanticsUpdate_ = false;
        markNeedsSemanticsUpdate();
    }
    visitChildren([&](RenderObject& c) { c.attach(owner); });
}

void RenderObject::detach() {
    if (owner_) owner_->removeFromLists(*this);
    owner_ = nullptr;
    visitChildren([](RenderObject& c) { c.detach(); });
}

void RenderObject::setChildObject(std::shared_ptr<RenderObject>) {
    throw std::logic_error(describe() + " does not take a child");
}
void RenderObject::insertChildObject(std::shared_ptr<RenderObject>, RenderObject*) {
    throw std::logic_error(describe() + " does not take a list of children");
}
void RenderObject::moveChildObject(RenderObject&, RenderObject*) {
    throw std::logic_error(describe() + " does not take a list of children");
}
void RenderObject::removeChildObject(RenderObject&) {
    throw std::logic_error(describe() + " does not take a list of children");
}

// ------------------------------------------------------------------ layout

void RenderObject::cleanRelayoutBoundary() {
    relayoutBoundary_ = nullptr;
    visitChildren([](RenderObject& c) {
        if (c.relayoutBoundary_ != &c) c.cleanRelayoutBoundary();
    });
}

void RenderObject::propagateRelayoutBoundary() {
    if (relayoutBoundary_ == this) return;
    RenderObject* parentBoundary = parent_ ? parent_->relayoutBoundary_ : nullptr;
    if (parentBoundary != relayoutBoundary_) {
        relayoutBoundary_ = parentBoundary;
        visitChildren([](RenderObject& c) { c.propagateRelayoutBoundary(); });
    }
}

void RenderObject::markNeedsLayout() {
    if (needsLayout_) return;
    if (!relayoutBoundary_) {
        needsLayout_ = true;
        // Not laid out under the current parent yet: the nearest known boundary above will do.
        if (parent_) markParentNeedsLayout();
        return;
    }
    if (relayoutBoundary_ != this) {
        markParentNeedsLayout();
    } else {
        needsLayout_ = true;
        if (owner_) {
            if (!inLayoutList_) {
                inLayoutList_ = true;
                owner_->nodesNeedingLayout_.push_back(this);
            }
            owner_->requestVisualUpdate();
        }
    }
}

void RenderObject::markParentNeedsLayout() {
    needsLayout_ = true;
    if (parent_ && !doingLayoutWithCallback_) parent_->markNeedsLayout();
}

void RenderObject::markNeedsLayoutForSizedByParentChange() {
    markNeedsLayout();
    markParentNeedsLayout();
}

void RenderObject::scheduleInitialLayout() {
    relayoutBoundary_ = this;
    needsLayout_ = true;
    if (owner_ && !inLayoutList_) {
        inLayoutList_ = true;
        owner_->nodesNeedingLayout_.push_back(this);
    }
}

void RenderObject::scheduleInitialPaint(std::shared_ptr<ContainerLayer> rootLayer) {
    layer_ = std::move(rootLayer);
    needsPaint_ = true;
    if (owner_ && !inPaintList_) {
        inPaintList_ = true;
        owner_->nodesNeedingPaint_.push_back(this);
    }
}

void RenderObject::layoutCore(bool changed, bool tight, bool parentUsesSize) {
    bool isBoundary = !parentUsesSize || sizedByParent() || tight || parent_ == nullptr;
    RenderObject* boundary = isBoundary ? this : parent_->relayoutBoundary_;
    if (!needsLayout_ && !changed) {
        if (boundary != relayoutBoundary_) {
            relayoutBoundary_ = boundary;
            visitChildren([](RenderObject& c) { c.propagateRelayoutBoundary(); });
        }
        return;
    }
    if (relayoutBoundary_ && boundary != relayoutBoundary_) {
        visitChildren([](RenderObject& c) {
            if (c.relayoutBoundary_ != &c) c.cleanRelayoutBoundary();
        });
    }
    relayoutBoundary_ = boundary;
    ++layoutCount_;
    if (sizedByParent()) performResize();
    performLayout();
    needsLayout_ = false;
    checkLayoutResult();
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderObject::layoutWithoutResize() {
    ++layoutCount_;
    try {
        performLayout();
        needsLayout_ = false;
        checkLayoutResult();
    } catch (...) {
        reportException("while laying out " + describeForError(), std::current_exception());
        settleAfterFailedLayout();
    }
    needsLayout_ = false;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

void RenderObject::settleAfterFailedLayout() {
    std::function<void(RenderObject&)> settle = [&](RenderObject& node) {
        if (node.needsLayout_) {
            node.recoverFromFailedLayout();
            node.needsLayout_ = false;
        }
        node.visitChildren(settle);
    };
    settle(*this);
    markNeedsPaint();
}

void RenderObject::invokeLayoutCallback(const std::function<void()>& callback) {
    doingLayoutWithCallback_ = true;
    if (owner_) ++owner_->layoutCallbacks_;
    struct Exit {
        RenderObject* self;
        ~Exit() {
            self->doingLayoutWithCallback_ = false;
            if (self->owner_) --self->owner_->layoutCallbacks_;
        }
    } exit{this};
    callback();
}

// ------------------------------------------------------------------ compositing and paint

void RenderObject::markNeedsCompositingBitsUpdate() {
    if (needsCompositingBitsUpdate_) return;
    needsCompositingBitsUpdate_ = true;
    if (parent_) {
        if (parent_->needsCompositingBitsUpdate_) return;
        if ((!wasRepaintBoundary_ || !isRepaintBoundary()) && !parent_->isRepaintBoundary()) {
            parent_->markNeedsCompositingBitsUpdate();
            return;
        }
    }
    if (owner_ && !inCompositingList_) {
        inCompositingList_ = true;
        owner_->nodesNeedingCompositingBitsUpdate_.push_back(this);
    }
}

void RenderObject::updateCompositingBits() {
    if (!needsCompositingBitsUpdate_) return;
    bool old = needsCompositing_;
    needsCompositing_ = false;
    visitChildren([this](RenderObject& c) {
        c.updateCompositingBits();
        if (c.needsCompositing_) needsCompositing_ = true;
    });
    if (isRepaintBoundary() || alwaysNeedsCompositing()) needsCompositing_ = true;
    if (!isRepaintBoundary() && wasRepaintBoundary_) {
        // No longer a boundary: its content must be painted by an ancestor from now on.
        needsPaint_ = false;
        needsCompositedLayerUpdate_ = false;
        if (owner_ && inPaintList_) {
            auto& list = owner_->nodesNeedingPaint_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
            inPaintList_ = false;
        }
        needsCompositingBitsUpdate_ = false;
        markNeedsPaint();
    } else if (old != needsCompositing_) {
        needsCompositingBitsUpdate_ = false;
        markNeedsPaint();
    } else {
        needsCompositingBitsUpdate_ = false;
    }
}

void RenderObject::markNeedsPaint() {
    if (needsPaint_) return;
    needsPaint_ = true;
    if (isRepaintBoundary() && wasRepaintBoundary_) {
        if (owner_) {
            if (!inPaintList_) {
                inPaintList_ = true;
                owner_->nodesNeedingPaint_.push_back(this);
            }
            owner_->requestVisualUpdate();
        }
    } else if (parent_) {
        parent_->markNeedsPaint();
    } else if (owner_) {
        owner_->requestVisualUpdate();
    }
}

void RenderObject::markNeedsCompositedLayerUpdate() {
    if (needsCompositedLayerUpdate_ || needsPaint_) return;
    needsCompositedLayerUpdate_ = true;
    if (isRepaintBoundary() && wasRepaintBoundary_) {
        if (owner_) {
            if (!inPaintList_) {
                inPaintList_ = true;
                owner_->nodesNeedingPaint_.push_back(this);
            }
            owner_->requestVisualUpdate();
        }
    } else {
        markNeedsPaint();
    }
}

std::shared_ptr<OffsetLayer> RenderObject::updateCompositedLayer(std::shared_ptr<OffsetLayer> oldLayer) {
    return oldLayer ? std::move(oldLayer) : std::make_shared<OffsetLayer>();
}

void RenderObject::paintWithContext(PaintingContext& context, Offset offset) {
    if (needsLayout_) return;  // painted after its layout, next frame
    wasRepaintBoundary_ = isRepaintBoundary();
    needsPaint_ = false;
    needsCompositedLayerUpdate_ = false;
    ++paintCount_;
    try {
        paint(context, offset);
    } catch (...) {
        reportException("while painting " + describe(), std::current_exception());
    }
}

void RenderObject::skippedPaintingOnLayer() {
    // A boundary whose layer is not in the tree: an ancestor does not paint it (opacity 0, offstage, the
    // hidden children of an indexed stack). It keeps needsPaint_, so whoever paints it next repaints it.
    // The boundaries between it and the nearest attached one hold stale retained layers with its old
    // picture inside: they must repaint too when they are shown again. Nodes that are not boundaries are
    // left alone: one of them is the node that hides the subtree, and a stale flag on it would swallow
    // its own markNeedsPaint when it shows the subtree again.
    for (RenderObject* node = parent_; node; node = node->parent_) {
        if (!node->isRepaintBoundary()) continue;
        if (!node->layer_ || node->layer_->attachedToTree()) break;
        node->needsPaint_ = true;
    }
}

void RenderObject::applyPaintTransform(const RenderObject& /*child*/, Matrix4& /*transform*/) const {}

Matrix4 RenderObject::getTransformTo(const RenderObject* ancestor) const {
    std::vector<const RenderObject*> chain;
    for (const RenderObject* o = this; o != ancestor; o = o->parent_) {
        if (!o) throw std::logic_error("getTransformTo: not an ancestor of " + describe());
        chain.push_back(o);
    }
    // The ancestor's own transform to its child belongs in the result: a point in this object's
    // space must come out in the ancestor's space, not in the space of the ancestor's child.
    if (ancestor) chain.push_back(ancestor);
    // chain: this, parent, ... up to the ancestor (or the root); apply from the top down.
    Matrix4 transform;
    for (std::size_t i = chain.size(); i-- > 1;) {
        chain[i]->applyPaintTransform(*chain[i - 1], transform);
    }
    return transform;
}

// ------------------------------------------------------------------ semantics

void RenderObject::markNeedsSemanticsUpdate() {
    needsSemanticsUpdate_ = true;
    if (owner_) owner_->semanticsDirty_ = true;
}

// ------------------------------------------------------------------ PipelineOwner

PipelineOwner::PipelineOwner(std::function<void()> onNeedVisualUpdate)
    : onNeedVisualUpdate_(std::move(onNeedVisualUpdate)) {}

PipelineOwner::~PipelineOwner() {
    if (rootNode_) rootNode_->detach();
}

void PipelineOwner::requestVisualUpdate() {
    if (onNeedVisualUpdate_) onNeedVisualUpdate_();
}

void PipelineOwner::setRootNode(RenderObject* root) {
    if (rootNode_ == root) return;
    if (rootNode_) rootNode_->detach();
    rootNode_ = root;
    if (rootNode_) rootNode_->attach(*this);
}

bool PipelineOwner::hasDirtyNodes() const {
    return !nodesNeedingLayout_.empty() || !nodesNeedingCompositingBitsUpdate_.empty() ||
           !nodesNeedingPaint_.empty() || (semanticsOwner_ && semanticsDirty_);
}

void PipelineOwner::removeFromLists(RenderObject& node) {
    auto drop = [&](std::vector<RenderObject*>& list, bool& flag) {
        if (!flag) return;
        list.erase(std::remove(list.begin(), list.end(), &node), list.end());
        flag = false;
    };
    drop(nodesNeedingLayout_, node.inLayoutList_);
    drop(nodesNeedingCompositingBitsUpdate_, node.inCompositingList_);
    drop(nodesNeedingPaint_, node.inPaintList_);
}

std::vector<std::string> PipelineOwner::debugCheckInvariants() const {
    std::vector<std::string> problems;
    if (!rootNode_) return problems;
    // `painted`: the parent paints this node when it paints (not hidden by opacity 0, offstage...).
    std::function<void(const RenderObject&, bool)> check = [&](const RenderObject& node, bool painted) {
        const RenderObject* parent = node.parent_;
        if (node.owner_ != this)
            problems.push_back(node.describeForError() + " is in the tree but not attached to it");
        if (node.disposed_)
            problems.push_back(node.describeForError() + " is in the tree after its view was unmounted");
        if (node.needsLayout_) {
            const bool served = node.relayoutBoundary_ == &node ? node.inLayoutList_
                                                                : parent != nullptr && parent->needsLayout_;
            if (!served)
                problems.push_back(node.describeForError() + " needs layout, but nothing will lay it out");
        }
        if (painted && (node.needsPaint_ || node.needsCompositedLayerUpdate_)) {
            bool served;
            if (node.isRepaintBoundary() && node.wasRepaintBoundary_) {
                served = node.inPaintList_;
            } else {
                served = node.needsPaint_ && parent != nullptr && parent->needsPaint_;
            }
            // A node below one that needs layout is painted after that layout.
            if (!served && !(parent && parent->needsLayout_)) {
                problems.push_back(node.describeForError() +
                                   " needs paint, but no repaint boundary will paint it");
            }
        }
        node.visitChildren([&](RenderObject& child) {
            if (child.parent_ != &node) {
                problems.push_back(child.describeForError() + " is a child of " + node.describe() +
                                   " but names another parent");
            }
            check(child, painted && node.paintsChild(child));
        });
    };
    check(*rootNode_, true);
    return problems;
}

void PipelineOwner::flushLayout() {
    doingLayout_ = true;
    struct Exit {
        PipelineOwner* self;
        ~Exit() { self->doingLayout_ = false; }
    } exit{this};
    // A check that keeps finding changes (two followers chasing each other) gets a few rounds only.
    constexpr int kMaxSettleRounds = 4;
    for (int round = 0; round <= kMaxSettleRounds; ++round) {
        while (!nodesNeedingLayout_.empty()) {
            std::vector<RenderObject*> dirty = std::move(nodesNeedingLayout_);
            nodesNeedingLayout_.clear();
            for (RenderObject* n : dirty) n->inLayoutList_ = false;
            std::stable_sort(dirty.begin(), dirty.end(), [](const RenderObject* a, const RenderObject* b) {
                return a->depth_ < b->depth_;
            });
            for (RenderObject* node : dirty) {
                // A node dropped meanwhile leaves the list through detach, so every entry here is alive.
                if (node->needsLayout_ && node->owner_ == this) node->layoutWithoutResize();
            }
        }
        if (round == kMaxSettleRounds || settledChecks_->empty()) break;
        const auto checks = *settledChecks_;
        for (const auto& entry : checks) {
            if (!entry->removed) runGuarded("while checking a layout dependency", entry->check);
        }
        if (nodesNeedingLayout_.empty()) break;
    }
}

std::function<void()> PipelineOwner::addLayoutSettledCheck(std::function<void()> check) {
    auto entry = std::make_shared<SettledCheck>(SettledCheck{std::move(check)});
    settledChecks_->push_back(entry);
    std::weak_ptr<std::vector<std::shared_ptr<SettledCheck>>> list = settledChecks_;
    return [list, entry] {
        if (entry->removed) return;
        entry->removed = true;
        if (auto l = list.lock()) std::erase(*l, entry);
    };
}

void PipelineOwner::flushCompositingBits() {
    std::vector<RenderObject*> dirty = std::move(nodesNeedingCompositingBitsUpdate_);
    nodesNeedingCompositingBitsUpdate_.clear();
    for (RenderObject* n : dirty) n->inCompositingList_ = false;
    std::stable_sort(dirty.begin(), dirty.end(),
                     [](const RenderObject* a, const RenderObject* b) { return a->depth_ < b->depth_; });
    for (RenderObject* node : dirty) {
        if (node->needsCompositingBitsUpdate_ && node->owner_ == this) node->updateCompositingBits();
    }
}

void PipelineOwner::flushPaint() {
    doingPaint_ = true;
    struct Exit {
        PipelineOwner* self;
        ~Exit() { self->doingPaint_ = false; }
    } exit{this};
    std::vector<RenderObject*> dirty = std::move(nodesNeedingPaint_);
    nodesNeedingPaint_.clear();
    for (RenderObject* n : dirty) n->inPaintList_ = false;
    // Deepest first, so a boundary inside another is painted before its container reuses its layer.
    std::stable_sort(dirty.begin(), dirty.end(),
                     [](const RenderObject* a, const RenderObject* b) { return a->depth_ > b->depth_; });
    for (RenderObject* node : dirty) {
        if (node->owner_ != this) continue;
        if (node->needsPaint_) {
            if (node->layer_ && node->layer_->attachedToTree()) {
                PaintingContext::repaintCompositedChild(*node);
            } else {
                node->skippedPaintingOnLayer();
            }
        } else if (node->needsCompositedLayerUpdate_) {
            if (node->layer_ && node->layer_->attachedToTree()) {
                PaintingContext::updateLayerProperties(*node);
            } else {
                node->skippedPaintingOnLayer();
            }
        }
    }
}

void PipelineOwner::setSemanticsEnabled(bool enabled) {
    if (enabled && !semanticsOwner_) {
        semanticsOwner_ = std::make_unique<SemanticsOwner>();
        semanticsDirty_ = true;
        requestVisualUpdate();
    } else if (!enabled) {
        semanticsOwner_.reset();
    }
}

void PipelineOwner::flushSemantics() {
    if (!semanticsOwner_ || !semanticsDirty_ || !rootNode_) return;
    semanticsDirty_ = false;
    semanticsOwner_->rebuild(*rootNode_);
}

}  // namespace ui
