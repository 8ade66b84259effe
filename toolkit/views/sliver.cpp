#include "toolkit/views/sliver.h"

#include <map>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/sliver_list.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/error_view.h"
#include "toolkit/views/keep_alive.h"

namespace ui {

SliverChildDelegate SliverChildDelegate::fromList(std::vector<ViewPtr> children, bool addAutomaticKeepAlives,
                                                  bool addRepaintBoundaries) {
    auto shared = std::make_shared<const std::vector<ViewPtr>>(std::move(children));
    SliverChildDelegate d;
    d.childCount = static_cast<int>(shared->size());
    d.builder = [shared](BuildContext&, int index) -> ViewPtr {
        return index >= 0 && index < static_cast<int>(shared->size()) ? (*shared)[static_cast<std::size_t>(index)]
                                                                       : nullptr;
    };
    d.findChildIndexCallback = [shared](const Key& key) -> std::optional<int> {
        for (std::size_t i = 0; i < shared->size(); ++i) {
            if ((*shared)[i] && (*shared)[i]->key() == key) return static_cast<int>(i);
        }
        return std::nullopt;
    };
    d.addAutomaticKeepAlives = addAutomaticKeepAlives;
    d.addRepaintBoundaries = addRepaintBoundaries;
    return d;
}

namespace {

// The key of the wrapper around an item: the item's own key, salted so that finding the item by its key
// does not also find the wrapper. Two salted keys are equal when the keys they wrap are.
class SaltedKey final : public Key {
public:
    explicit SaltedKey(Key inner) : Key(std::make_shared<const Impl>(std::move(inner))) {}
    // The wrapped key when `key` is salted, else `key` itself.
    static const Key& unwrap(const Key& key) {
        auto* salted = dynamic_cast<const Impl*>(key.impl());
        return salted ? salted->inner : key;
    }

private:
    struct Impl final : Key::Impl {
        explicit Impl(Key k) : inner(std::move(k)) {}
        Key inner;
        bool equals(const Key::Impl& other) const override {
            auto* o = dynamic_cast<const Impl*>(&other);
            return o && o->inner == inner;
        }
        std::size_t hash() const override { return inner.hash() * 31 + 7; }
        std::string describe() const override { return "<item " + inner.describe() + ">"; }
    };
};

const SliverChildDelegate& delegateOf(const View& view) {
    if (auto* list = dynamic_cast<const SliverList*>(&view)) return list->delegate();
    return static_cast<const SliverFixedExtentList&>(view).delegate();
}

// Builds and removes the children of a lazy list when its render object asks, during layout.
class SliverMultiBoxAdaptorElement final : public RenderObjectElement, public RenderSliverBoxChildManager {
public:
    RenderSliverMultiBoxAdaptor& adaptor() const { return static_cast<RenderSliverMultiBoxAdaptor&>(renderObject()); }

    void update(const ViewPtr& newView) override {
        RenderObjectElement::update(newView);
        // Builders cannot be compared: the children that exist are built again with the new view.
        rebuildChildren();
    }

    void visitChildren(const std::function<void(Element&)>& visitor) const override {
        for (const auto& [index, child] : children_) {
            if (child) visitor(*child);
        }
    }

    std::unique_ptr<Element> forgetChild(Element& child) override {
        for (auto it = children_.begin(); it != children_.end(); ++it) {
            if (it->second.get() == &child) {
                std::unique_ptr<Element> out = std::move(it->second);
                children_.erase(it);
                return out;
            }
        }
        return nullptr;
    }

    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot&) override {
        auto box = std::dynamic_pointer_cast<RenderBox>(child);
        if (!box) throw std::logic_error("A lazy list's children must be boxes, not " + child->describe());
        adaptor().insert(std::move(box), currentBeforeChild_);
    }
    void moveRenderObjectChild(RenderObject& child, const Slot&, const Slot&) override {
        adaptor().move(static_cast<RenderBox&>(child), currentBeforeChild_);
    }
    void removeRenderObjectChild(RenderObject& child, const Slot&) override {
        adaptor().remove(static_cast<RenderBox&>(child));
    }

    // --- RenderSliverBoxChildManager
    void createChild(int index, RenderBox* after) override {
        owner()->buildScope(this, [&] {
            currentBeforeChild_ = after;
            currentIndex_ = index;
            std::unique_ptr<Element>& slot = children_[index];
            Element* child = updateGuarded(slot, buildChild(index), index);
            if (!child) children_.erase(index);
            currentIndex_.reset();
        });
    }

    void removeChild(RenderBox& child) override {
        const int index = RenderSliverMultiBoxAdaptor::indexOf(child);
        owner()->buildScope(this, [&] {
            auto it = children_.find(index);
            if (it == children_.end()) return;
            currentIndex_ = index;
            updateChild(it->second, nullptr, Slot{index});
            children_.erase(it);
            currentIndex_.reset();
        });
    }

    double estimateMaxScrollOffset(const SliverConstraints&, int firstIndex, int lastIndex, double leading,
                                   double trailing) override {
        const std::optional<int> count = childCount();
        if (!count) return kInfinity;
        if (lastIndex >= *count - 1) return trailing;
        const int reified = lastIndex - firstIndex + 1;
        if (reified <= 0) return trailing;
        const double average = (trailing - leading) / reified;
        return trailing + average * (*count - lastIndex - 1);
    }

    std::optional<int> childCount() const override { return delegateOf(view()).childCount; }

    void didAdoptChild(RenderBox& child) override {
        if (currentIndex_) RenderSliverMultiBoxAdaptor::parentDataOf(child).index = *currentIndex_;
    }

private:
    ViewPtr buildChild(int index) {
        const SliverChildDelegate& delegate = delegateOf(view());
        if (index < 0 || (delegate.childCount && index >= *delegate.childCount) || !delegate.builder) return nullptr;
        ViewPtr child;
        try {
            child = delegate.builder(*this, index);
        } catch (...) {
            reportViewError("while building item " + std::to_string(index) + " of " + describe(),
                            std::current_exception());
            child = ErrorView::builder()(std::current_exception());
        }
        if (!child) return nullptr;
        // The wrappers keep the item's key, so that an item that moves keeps its element.
        const Key key = child->key();
        if (delegate.addRepaintBoundaries) child = make<RepaintBoundary>({.child = child});
        if (delegate.addAutomaticKeepAlives) child = make<AutomaticKeepAlive>({.child = child});
        return make<KeyedSubtree>({.child = child, .key = key ? Key(SaltedKey(key)) : Key()});
    }

    Element* updateGuarded(std::unique_ptr<Element>& slot, const ViewPtr& view, int index) {
        try {
            return updateChild(slot, view, Slot{index});
        } catch (...) {
            reportViewError("while updating item " + std::to_string(index) + " of " + describe(),
                            std::current_exception());
            return slot.get();
        }
    }

    void rebuildChildren() {
        const SliverChildDelegate& delegate = delegateOf(view());
        // Children found under another index (by key) move there. A moved child starts where the child it
        // replaces started (it is measured again at the next layout).
        std::map<int, std::unique_ptr<Element>> moved;
        std::map<int, double> offsetAt;
        // Children whose key names their new index are placed first; the others keep their index when
        // it is still free.
        std::vector<std::pair<int, std::unique_ptr<Element>>> staying;
        for (auto& [index, child] : children_) {
            if (!child) continue;
            if (RenderObject* ro = child->findRenderObject()) {
                auto* pd = dynamic_cast<SliverMultiBoxAdaptorParentData*>(ro->parentData());
                if (pd && pd->layoutOffset) offsetAt[index] = *pd->layoutOffset;
            }
            std::optional<int> found;
            const Key& key = SaltedKey::unwrap(child->view().key());
            if (delegate.findChildIndexCallback && key) found = delegate.findChildIndexCallback(key);
            if (!found || moved.count(*found)) {
                staying.emplace_back(index, std::move(child));
                continue;
            }
            if (*found != index) {
                if (RenderObject* ro = child->findRenderObject()) {
                    if (auto* pd = dynamic_cast<SliverMultiBoxAdaptorParentData*>(ro->parentData()))
                        pd->layoutOffset.reset();
                }
            }
            moved[*found] = std::move(child);
        }
        for (auto& [index, child] : staying) {
            if (moved.count(index)) {
                // Its place went to a child that moved there: it goes.
                updateChild(child, nullptr, Slot{index});
                continue;
            }
            moved[index] = std::move(child);
        }
        children_ = std::move(moved);
        currentBeforeChild_ = nullptr;
        std::vector<int> indexes;
        for (const auto& [index, child] : children_) indexes.push_back(index);
        for (int index : indexes) {
            currentIndex_ = index;
            std::unique_ptr<Element>& slot = children_[index];
            Element* child = updateGuarded(slot, buildChild(index), index);
            if (!child) {
                children_.erase(index);
                continue;
            }
            if (RenderObject* ro = child->findRenderObject()) {
                auto* pd = dynamic_cast<SliverMultiBoxAdaptorParentData*>(ro->parentData());
                if (pd && !pd->layoutOffset) {
                    if (index == 0) {
                        pd->layoutOffset = 0.0;
                    } else if (auto it = offsetAt.find(index); it != offsetAt.end()) {
                        pd->layoutOffset = it->second;
                    }
                }
                if (pd && !pd->keptAlive()) currentBeforeChild_ = static_cast<RenderBox*>(ro);
            }
        }
        currentIndex_.reset();
        adaptor().markNeedsLayout();
    }

    std::map<int, std::unique_ptr<Element>> children_;
    std::optional<int> currentIndex_;
    RenderBox* currentBeforeChild_ = nullptr;
};

RenderSliverBoxChildManager* managerOf(BuildContext& context) {
    auto* manager = dynamic_cast<RenderSliverBoxChildManager*>(&context.element());
    if (!manager) throw std::logic_error("A lazy list's render object is made by its own element");
    return manager;
}

}  // namespace

std::unique_ptr<Element> SliverList::createElement() const {
    return std::make_unique<SliverMultiBoxAdaptorElement>();
}

std::shared_ptr<RenderObject> SliverList::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderSliverList>(managerOf(context));
}

std::unique_ptr<Element> SliverFixedExtentList::createElement() const {
    return std::make_unique<SliverMultiBoxAdaptorElement>();
}

std::shared_ptr<RenderObject> SliverFixedExtentList::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderSliverFixedExtentList>(managerOf(context), props_.itemExtent);
}

void SliverFixedExtentList::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    static_cast<RenderSliverFixedExtentList&>(renderObject).setItemExtent(props_.itemExtent);
}

std::shared_ptr<RenderObject> SliverToBoxAdapter::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderSliverToBoxAdapter>();
}

std::shared_ptr<RenderObject> SliverPadding::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderSliverPadding>(padding_, Directionality::of(context));
}

void SliverPadding::updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
    auto& r = static_cast<RenderSliverPadding&>(renderObject);
    r.setPadding(padding_);
    r.setTextDirection(Directionality::of(context));
}

UI_INSTANTIATE_MAKE(SliverList);
UI_INSTANTIATE_MAKE(SliverFixedExtentList);
UI_INSTANTIATE_MAKE(SliverToBoxAdapter);
UI_INSTANTIATE_MAKE(SliverPadding);

}  // namespace ui
