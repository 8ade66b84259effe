#include "toolkit/state/provider_element.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/core/scheduler.h"
#include "toolkit/state/ref.h"

namespace ui::detail {

// --- keys and origins

bool ProviderKey::operator==(const ProviderKey& other) const {
    if (origin != other.origin) return false;
    if (!arg || !other.arg) return !arg && !other.arg;
    return arg == other.arg || arg->equals(*other.arg);
}

std::size_t ProviderKeyHash::operator()(const ProviderKey& key) const {
    std::size_t seed = std::hash<const void*>{}(key.origin);
    return key.arg ? hashCombine(seed, key.arg->hash()) : seed;
}

Origin::Origin(ProviderOptions options)
    : name_(options.name.empty() ? std::string("unnamed provider") : std::move(options.name)),
      autoDispose_(options.autoDispose),
      dependencies_(std::move(options.dependencies)) {}

Origin::~Origin() = default;

const std::vector<const Origin*>& Origin::dependencyClosure() const {
    if (!closure_) {
        std::vector<const Origin*> out;
        std::unordered_set<const Origin*> seen{this};
        std::vector<const Origin*> pending;
        if (dependencies_) pending = dependencies_->origins();
        while (!pending.empty()) {
            const Origin* next = pending.back();
            pending.pop_back();
            if (!next || !seen.insert(next).second) continue;
            out.push_back(next);
            if (next->dependencies_) {
                const auto& more = next->dependencies_->origins();
                pending.insert(pending.end(), more.begin(), more.end());
            }
        }
        closure_ = std::move(out);
    }
    return *closure_;
}

// --- graph

void Graph::end() {
    if (--depth_ == 0) flush();
}

void Graph::flush() {
    if (flushing_) return;
    flushing_ = true;
    while (true) {
        if (!notifications_.empty()) {
            auto notification = std::move(notifications_.front());
            notifications_.pop_front();
            runGuarded("while notifying provider listeners", notification);
            continue;
        }
        if (!stale_.empty()) {
            auto element = stale_.front().lock();
            stale_.pop_front();
            // Unwatched stale elements wait until they are next read.
            if (!element || element->disposed_ || element->freshness_ == Freshness::fresh ||
                !element->observed()) {
                continue;
            }
            runReporting("while updating ", element->name(), [&] {
                Batch batch(*this);
                element->ensureFresh();
            });
            continue;
        }
        break;
    }
    flushing_ = false;
}

void Graph::checkChangeDuringBuild(const ElementBase& target, const char* change) const {
    for (const ElementBase* builder : building_) {
        if (builder == &target || !builder->dependsOn(target)) continue;
        throw std::logic_error("The build of " + builder->name() + " " + change + " " + target.name() +
                               ", which " + builder->name() +
                               " watches: it would rebuild forever. Change it outside the build (in a "
                               "listener or a notifier method), or read it instead of watching it.");
    }
}

// --- elements

bool ElementBase::dependsOn(const ElementBase& target) const {
    std::vector<const ElementBase*> pending{this};
    std::unordered_set<const ElementBase*> seen;
    while (!pending.empty()) {
        const ElementBase* next = pending.back();
        pending.pop_back();
        if (!seen.insert(next).second) continue;
        for (const Edge& edge : next->dependencies_) {
            if (edge.target == &target) return true;
            pending.push_back(edge.target);
        }
    }
    return false;
}

ElementBase::ElementBase(ContainerImpl& owner, ProviderKey key)
    : owner_(&owner), graph_(owner.graphPtr()), key_(std::move(key)) {}

ElementBase::~ElementBase() = default;

std::string ElementBase::traceOf(const std::exception_ptr& error) const {
    return describeException(error) + "\n    while building " + name();
}

void ElementBase::ensureFresh() {
    if (disposed_) return;
    if (building_ || checking_)
        throw std::logic_error("Circular dependency: " + name() + " depends on itself");
    if (freshness_ == Freshness::fresh) return;
    if (freshness_ == Freshness::check) {
        checking_ = true;
        try {
            for (std::size_t i = 0; i < dependencies_.size(); ++i) {
                dependencies_[i].target->ensureFresh();
                if (edgeChanged(dependencies_[i])) {
                    freshness_ = Freshness::dirty;
                    break;
                }
            }
        } catch (...) {
            checking_ = false;
            throw;
        }
        checking_ = false;
        if (freshness_ == Freshness::check) {
            freshness_ = Freshness::fresh;
            return;
        }
    }
    rebuild();
}

bool ElementBase::edgeChanged(Edge& edge) {
    if (edge.target->version_ == edge.seenVersion) return false;
    if (!edge.filter || edge.filter->changed(*edge.target)) return true;
    edge.seenVersion = edge.target->version_;
    return false;
}

void ElementBase::runCleanups() {
    // Dispose callbacks of the last build, then the listeners it registered.
    auto callbacks = std::exchange(disposeCallbacks_, {});
    for (auto& callback : callbacks) runReporting("while disposing ", name(), callback);
    auto subscriptions = std::exchange(subscriptions_, {});
    for (auto& remove : subscriptions) runReporting("while disposing ", name(), remove);
}

void ElementBase::rebuild() {
    auto keep = shared_from_this();  // a builder may dispose the container
    Batch batch(*graph_);
    runCleanups();
    if (disposed_) return;
    unlinkDependencies();
    ++generation_;
    buildRef_ = std::make_shared<Ref>(weak_from_this(), generation_);
    freshness_ = Freshness::fresh;
    building_ = true;
    graph_->beginBuild(*this);
    struct Reset {
        bool& flag;
        Graph& graph;
        ~Reset() {
            flag = false;
            graph.endBuild();
        }
    } reset{building_, *graph_};
    performBuild();
}

void ElementBase::markStale(Freshness level) {
    if (disposed_) return;
    if (freshness_ != Freshness::fresh) {
        // Already stale, so its dependants are too.
        if (level == Freshness::dirty) freshness_ = Freshness::dirty;
        return;
    }
    freshness_ = level;
    graph_->addStale(weak_from_this());
    auto dependants = dependants_;
    for (auto& entry : dependants) entry.first->markStale(Freshness::check);
}

void ElementBase::markChanged() {
    ++version_;
    auto dependants = dependants_;
    for (auto& entry : dependants) entry.first->markStale(Freshness::check);
}

void ElementBase::checkMayChange() const {
    graph_->checkChangeDuringBuild(*this, "changed");
}

void ElementBase::invalidate() {
    if (disposed_) return;
    graph_->checkChangeDuringBuild(*this, "invalidated");
    Batch batch(*graph_);
    markStale(Freshness::dirty);
}

void ElementBase::addDependency(ElementBase& target, std::unique_ptr<EdgeFilter> filter) {
    if (disposed_ || target.disposed_) return;
    dependencies_.push_back(Edge{&target, target.version_, std::move(filter)});
    auto it = std::find_if(target.dependants_.begin(), target.dependants_.end(),
                           [&](const auto& entry) { return entry.first == this; });
    if (it == target.dependants_.end()) {
        target.dependants_.emplace_back(this, 1);
    } else {
        ++it->second;
    }
}

void ElementBase::checkMayWatch(const ElementBase& target) const {
    if (!target.origin().scoped() || &target.origin() == &origin()) return;
    const auto& declared = origin().dependencyClosure();
    if (std::find(declared.begin(), declared.end(), &target.origin()) != declared.end()) return;
    throw std::logic_error(name() + " watches the scoped provider " + target.name() +
                           " without declaring it: add it to its dependencies (ui::dependsOn)");
}

void ElementBase::unlinkDependencies() {
    auto edges = std::exchange(dependencies_, {});
    for (auto& edge : edges) edge.target->removeDependant(this);
}

void ElementBase::removeDependant(ElementBase* dependant) {
    auto it = std::find_if(dependants_.begin(), dependants_.end(),
                           [&](const auto& entry) { return entry.first == dependant; });
    if (it == dependants_.end()) return;
    if (--it->second == 0) dependants_.erase(it);
    if (!observed()) scheduleDisposeCheck();
}

void ElementBase::addListener(std::shared_ptr<ListenerBase> listener) {
    if (disposed_) return;
    listeners_.push_back(std::move(listener));
}

void ElementBase::removeListener(const ListenerBase* listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const auto& entry) { return entry.get() == listener; });
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    if (!observed()) scheduleDisposeCheck();
}

void ElementBase::scheduleDisposeCheck() {
    if (disposed_ || !origin().autoDispose() || disposeCheckScheduled_) return;
    disposeCheckScheduled_ = true;
    // Deferred, so that a watcher leaving and coming back within one rebuild keeps the element.
    scheduleMicrotask([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        self->disposeCheckScheduled_ = false;
        if (self->disposed_ || self->observed()) return;
        self->owner_->removeElement(*self);
    });
}

void ElementBase::dispose() {
    if (disposed_) return;
    disposed_ = true;
    runCleanups();
    unlinkDependencies();
    for (auto& entry : std::exchange(dependants_, {})) {
        auto& edges = entry.first->dependencies_;
        edges.erase(
            std::remove_if(edges.begin(), edges.end(), [&](const Edge& e) { return e.target == this; }),
            edges.end());
    }
    for (auto& listener : std::exchange(listeners_, {})) listener->active = false;
    disposeValue();
    buildRef_.reset();
}

// --- containers

ContainerImpl::ContainerImpl(ContainerImpl* parent, std::vector<ProviderOverride> overrides)
    : parent_(parent), graph_(parent ? parent->graph_ : std::make_shared<Graph>()) {
    if (parent_ && parent_->disposed_) throw StateError("Cannot create a scope under a disposed container");
    for (auto& o : overrides) {
        if (!o.origin()) throw std::invalid_argument("Override of no provider");
        if (parent_ && !o.origin()->scoped()) {
            throw std::invalid_argument(o.origin()->name() +
                                        " can only be overridden at the root: declare its dependencies "
                                        "(ui::dependsOn()) to make it overridable in a scope");
        }
        ProviderKey key{o.origin(), o.arg()};
        overriddenOrigins_.insert(o.origin());
        if (!overrides_.emplace(key, std::move(o)).second) {
            throw std::invalid_argument(key.origin->name() + " is overridden twice");
        }
    }
    if (parent_) parent_->children_.push_back(this);
}

ContainerImpl::~ContainerImpl() {
    dispose();
}

bool ContainerImpl::isLocal(const ProviderKey& key) {
    if (!parent_) return true;
    if (overrides_.count(key) || (key.arg && overrides_.count(ProviderKey{key.origin, nullptr}))) return true;
    if (overriddenOrigins_.empty() || !key.origin->scoped()) return false;
    auto cached = dependsOnOverride_.find(key.origin);
    if (cached != dependsOnOverride_.end()) return cached->second;
    bool local = false;
    for (const Origin* dependency : key.origin->dependencyClosure()) {
        if (overriddenOrigins_.count(dependency)) {
            local = true;
            break;
        }
    }
    dependsOnOverride_.emplace(key.origin, local);
    return local;
}

ContainerImpl* ContainerImpl::ownerOf(const ProviderKey& key) {
    ContainerImpl* container = this;
    while (!container->isLocal(key)) container = container->parent_;
    return container;
}

const ProviderOverride* ContainerImpl::overrideFor(const ProviderKey& key) const {
    auto it = overrides_.find(key);
    if (it == overrides_.end() && key.arg) it = overrides_.find(ProviderKey{key.origin, nullptr});
    return it == overrides_.end() ? nullptr : &it->second;
}

ElementBase& ContainerImpl::element(const ProviderKey& key) {
    if (disposed_)
        throw StateError("The provider container was disposed (reading " + key.origin->name() + ")");
    ContainerImpl* owner = ownerOf(key);
    auto it = owner->elements_.find(key);
    if (it != owner->elements_.end()) return *it->second;
    const ProviderOverride* o = owner->overrideFor(key);
    auto created = key.origin->createElement(*owner, key, o ? o->payload().get() : nullptr);
    created->sequence = ++owner->nextSequence_;
    auto& result = *created;
    owner->elements_.emplace(key, std::move(created));
    result.scheduleDisposeCheck();
    return result;
}

ElementBase* ContainerImpl::existing(const ProviderKey& key) {
    if (disposed_) return nullptr;
    ContainerImpl* owner = ownerOf(key);
    auto it = owner->elements_.find(key);
    return it == owner->elements_.end() ? nullptr : it->second.get();
}

void ContainerImpl::invalidateAll(const Origin* origin) {
    if (disposed_) return;
    Batch batch(*graph_);
    for (ContainerImpl* c = this; c; c = c->parent_) {
        std::vector<std::shared_ptr<ElementBase>> matching;
        for (auto& [key, element] : c->elements_) {
            if (key.origin == origin) matching.push_back(element);
        }
        std::sort(matching.begin(), matching.end(),
                  [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
        for (auto& element : matching) element->invalidate();
    }
}

void ContainerImpl::removeElement(ElementBase& element) {
    auto it = elements_.find(element.key());
    if (it == elements_.end() || it->second.get() != &element) return;
    auto keep = std::move(it->second);
    elements_.erase(it);
    keep->dispose();
}

void ContainerImpl::updateOverrides(std::vector<ProviderOverride> overrides) {
    if (disposed_) return;
    Batch batch(*graph_);
    for (auto& o : overrides) {
        ProviderKey key{o.origin(), o.arg()};
        auto it = overrides_.find(key);
        if (it == overrides_.end()) {
            throw std::invalid_argument(key.origin->name() +
                                        " was not overridden when the container was made");
        }
        it->second = std::move(o);
        auto element = elements_.find(key);
        if (element != elements_.end()) element->second->replaceOverride(*it->second.payload());
    }
}

void ContainerImpl::dispose() {
    if (disposed_) return;
    for (ContainerImpl* child : std::vector<ContainerImpl*>(children_)) child->dispose();
    disposed_ = true;
    Batch batch(*graph_);
    // Dependants before what they depend on, so dispose callbacks can still use their dependencies.
    std::vector<std::shared_ptr<ElementBase>> remaining;
    for (auto& entry : elements_) remaining.push_back(entry.second);
    std::sort(remaining.begin(), remaining.end(),
              [](const auto& a, const auto& b) { return a->sequence < b->sequence; });
    while (!remaining.empty()) {
        std::vector<std::shared_ptr<ElementBase>> later;
        for (auto& element : remaining) {
            if (element->hasDependants()) {
                later.push_back(element);
            } else {
                element->dispose();
            }
        }
        if (later.size() == remaining.size()) {
            for (auto& element : later) element->dispose();
            break;
        }
        remaining = std::move(later);
    }
    elements_.clear();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void reportListenerError(const std::string& name, const ErrorCallback& onError, const std::exception_ptr& e) {
    if (onError) {
        onError(e);
    } else {
        reportException("while listening to " + name, e);
    }
}

void ListenHandle::close() {
    if (!listener) return;
    listener->active = false;
    if (auto element = target.lock(); element && !element->disposed())
        element->removeListener(listener.get());
    listener.reset();
}

}  // namespace ui::detail
