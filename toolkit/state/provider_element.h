#pragma once
// Internals of the provider container (client code includes toolkit/state/providers.h instead).
//
// Every provider object is an Origin (a family is one Origin for all its keys). A container holds one
// Element per provider key that is in use: the element stores the value (or the error its build
// threw), its dependencies (the edges made by `watch` during its last build), its dependants and its
// listeners.
//
// Propagation is push-then-pull. When a value changes, its version goes up and every element that
// depends on it, directly or transitively, is marked stale ("check"). Bringing an element up to date
// first brings its dependencies up to date and rebuilds only when one of them really changed since
// it was watched (by version, or by the selected value for `select`), so each element rebuilds at
// most once per change and never sees a half-updated graph. Stale elements that someone watches or
// listens to are brought up to date at the end of the operation that changed the value (eagerly);
// the others when next read. Listener notifications are queued and run at the end of that operation
// too, each over a copy of the listener list taken when the value changed.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/guard.h"
#include "toolkit/state/key_hash.h"
#include "toolkit/state/provider_options.h"
#include "toolkit/state/state_equality.h"

namespace ui {

class Ref;

namespace detail {

class ElementBase;
class ContainerImpl;

// A family key, type-erased. Only keys of the same family are ever compared, so the types match.
struct ArgBase {
    virtual ~ArgBase() = default;
    virtual bool equals(const ArgBase& other) const = 0;
    virtual std::size_t hash() const = 0;
};
template <class K>
struct Arg final : ArgBase {
    explicit Arg(K k) : key(std::move(k)) {}
    K key;
    bool equals(const ArgBase& other) const override {
        return static_cast<bool>(key == static_cast<const Arg&>(other).key);
    }
    std::size_t hash() const override { return KeyHash<K>{}(key); }
};

// Identity of one provider in a container: its origin and, for family entries, the key.
struct ProviderKey {
    const Origin* origin = nullptr;
    std::shared_ptr<const ArgBase> arg;
    bool operator==(const ProviderKey& other) const;
};
struct ProviderKeyHash {
    std::size_t operator()(const ProviderKey& key) const;
};

// A provider or family declaration. Its address is its identity, so declarations are never copied:
// declare them `inline const` in headers (or `extern` with one definition).
class Origin {
public:
    explicit Origin(ProviderOptions options);
    virtual ~Origin();
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

    const std::string& name() const { return name_; }
    bool autoDispose() const { return autoDispose_; }
    bool scoped() const { return dependencies_.has_value(); }
    // Every scoped provider this one depends on, directly or through others.
    const std::vector<const Origin*>& dependencyClosure() const;

    // Makes the element for `key` in `owner`, using `payload` when the provider is overridden there.
    virtual std::shared_ptr<ElementBase> createElement(ContainerImpl& owner, const ProviderKey& key,
                                                       const OverridePayload* payload) const = 0;

private:
    std::string name_;
    bool autoDispose_;
    std::optional<Dependencies> dependencies_;
    mutable std::optional<std::vector<const Origin*>> closure_;
};

// Runs queued notifications and brings watched stale elements up to date once the outermost
// operation ends. One per container tree.
class Graph : public std::enable_shared_from_this<Graph> {
public:
    void enqueue(std::function<void()> notification) { notifications_.push_back(std::move(notification)); }
    void addStale(std::weak_ptr<ElementBase> element) { stale_.push_back(std::move(element)); }
    void begin() { ++depth_; }
    void end();

    // The elements whose build is running, innermost last.
    void beginBuild(ElementBase& element) { building_.push_back(&element); }
    void endBuild() { building_.pop_back(); }
    // Throws std::logic_error when `target` is being changed (or invalidated) by a build that watches
    // it, directly or through other providers: that build would be stale as soon as it ends, and
    // rebuilding it would change `target` again, forever.
    void checkChangeDuringBuild(const ElementBase& target, const char* change) const;

private:
    void flush();
    std::vector<ElementBase*> building_;
    int depth_ = 0;
    bool flushing_ = false;
    std::deque<std::function<void()>> notifications_;
    std::deque<std::weak_ptr<ElementBase>> stale_;
};

// Scope of one operation on the graph; the last one to end flushes.
class Batch {
public:
    // Holds the graph: a listener may dispose the last container while the batch flushes.
    explicit Batch(Graph& graph) : graph_(graph.shared_from_this()) { graph_->begin(); }
    ~Batch() { graph_->end(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    std::shared_ptr<Graph> graph_;
};

// Runs `f`, reporting an exception as "<what><name>" (the text is only made on failure).
template <class F>
void runReporting(const char* what, const std::string& name, F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
        try {
            reportException(std::string(what) + name, std::current_exception());
        } catch (...) {
        }
    }
}

// Decides whether a `select` edge saw a change.
struct EdgeFilter {
    virtual ~EdgeFilter() = default;
    virtual bool changed(ElementBase& target) = 0;
};

struct ListenerBase {
    virtual ~ListenerBase() = default;
    bool active = true;
};

enum class Freshness : std::uint8_t { fresh, check, dirty };

class ElementBase : public std::enable_shared_from_this<ElementBase> {
public:
    ElementBase(ContainerImpl& owner, ProviderKey key);
    virtual ~ElementBase();
    ElementBase(const ElementBase&) = delete;
    ElementBase& operator=(const ElementBase&) = delete;

    const ProviderKey& key() const { return key_; }
    const Origin& origin() const { return *key_.origin; }
    const std::string& name() const { return key_.origin->name(); }
    // Valid while not disposed.
    ContainerImpl& owner() const { return *owner_; }
    Graph& graph() const { return *graph_; }
    bool disposed() const { return disposed_; }
    bool building() const { return building_; }
    std::uint64_t version() const { return version_; }
    std::uint64_t generation() const { return generation_; }
    const std::exception_ptr& error() const { return error_; }
    // Something watches it or listens to it.
    bool observed() const { return !listeners_.empty() || !dependants_.empty(); }
    bool hasDependants() const { return !dependants_.empty(); }

    // Brings the value up to date, rebuilding when needed.
    void ensureFresh();
    // Marks for rebuild (now when watched, else when next read).
    void invalidate();
    // Disposal: runs the dispose callbacks and leaves the graph. Called by the owning container.
    void dispose();
    // Auto-dispose: checks in a microtask whether it is still unobserved.
    void scheduleDisposeCheck();

    void addDependency(ElementBase& target, std::unique_ptr<EdgeFilter> filter);
    // A provider may watch a scoped provider only when it declares it (directly or transitively):
    // otherwise it would silently miss the scopes that override it. Throws std::logic_error.
    void checkMayWatch(const ElementBase& target) const;
    void addListener(std::shared_ptr<ListenerBase> listener);
    void removeListener(const ListenerBase* listener);
    void addSubscription(std::function<void()> remover) { subscriptions_.push_back(std::move(remover)); }
    void addDisposeCallback(std::function<void()> callback) {
        disposeCallbacks_.push_back(std::move(callback));
    }

    // The Ref handed to the current build (alive until the next build or disposal).
    const std::shared_ptr<Ref>& buildRef() const { return buildRef_; }
    // A container updated the override this element was made from.
    virtual void replaceOverride(const OverridePayload& /*payload*/) {}
    // Text trace of a failure in this element.
    std::string traceOf(const std::exception_ptr& error) const;

    std::uint64_t sequence = 0;  // creation order within the owner, for disposal order

protected:
    // Computes the value and stores it with the typed setters; never throws.
    virtual void performBuild() = 0;
    // Releases the notifier, if any.
    virtual void disposeValue() {}
    // The stored value or error changed: bump the version and mark dependants stale.
    void markChanged();
    // Before a change: refuses one made by a build that watches this element (see Graph).
    void checkMayChange() const;
    std::exception_ptr error_;
    std::vector<std::shared_ptr<ListenerBase>> listeners_;

private:
    friend class Graph;
    // Whether this element watched `target` in its current (or last) build, directly or through the
    // providers it watched.
    bool dependsOn(const ElementBase& target) const;
    struct Edge {
        ElementBase* target;
        std::uint64_t seenVersion;
        std::unique_ptr<EdgeFilter> filter;
    };
    void rebuild();
    void markStale(Freshness level);
    bool edgeChanged(Edge& edge);
    void unlinkDependencies();
    void removeDependant(ElementBase* dependant);
    void runCleanups();

    ContainerImpl* owner_;
    std::shared_ptr<Graph> graph_;
    ProviderKey key_;
    Freshness freshness_ = Freshness::dirty;
    bool building_ = false;
    bool checking_ = false;
    bool disposed_ = false;
    bool disposeCheckScheduled_ = false;
    std::uint64_t version_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<Edge> dependencies_;
    std::vector<std::pair<ElementBase*, int>> dependants_;
    std::vector<std::function<void()>> disposeCallbacks_;
    std::vector<std::function<void()>> subscriptions_;
    std::shared_ptr<Ref> buildRef_;
};

template <class V>
struct TypedListener : ListenerBase {
    virtual void changed(const std::optional<V>& previous, const V& next) = 0;
    virtual void failed(const std::exception_ptr& error) = 0;
};

// An element whose value has type V (the state of the provider).
template <class V>
class ValueElement : public ElementBase {
public:
    using ElementBase::ElementBase;

    bool hasValue() const { return !error_ && value_.has_value(); }
    // The value; rethrows the error its build threw.
    const V& value() const {
        if (error_) std::rethrow_exception(error_);
        if (!value_) throw StateError(name() + " has no value yet");
        return *value_;
    }
    const std::optional<V>& storedValue() const { return value_; }

    // Stores `next`; dependants and listeners hear of it only when it is not equal to the old value.
    void setValue(V next) {
        if (disposed()) return;
        if (!error_ && value_ && stateEquals(*value_, next)) return;
        checkMayChange();
        std::optional<V> previous;
        if (!error_) previous = std::move(value_);
        value_.emplace(std::move(next));
        error_ = nullptr;
        markChanged();
        if (listeners_.empty()) return;
        auto shared = std::make_shared<std::pair<std::optional<V>, V>>(std::move(previous), *value_);
        graph().enqueue([listeners = listeners_, shared, origin = key().origin] {
            for (const auto& listener : listeners) {
                if (!listener->active) continue;
                runReporting("while notifying a listener of ", origin->name(), [&] {
                    static_cast<TypedListener<V>&>(*listener).changed(shared->first, shared->second);
                });
            }
        });
    }

    void setError(std::exception_ptr error) {
        if (disposed() || (error_ && error_ == error)) return;
        checkMayChange();
        error_ = std::move(error);
        value_.reset();
        markChanged();
        if (listeners_.empty()) return;
        graph().enqueue([listeners = listeners_, error = error_, origin = key().origin] {
            for (const auto& listener : listeners) {
                if (!listener->active) continue;
                runReporting("while notifying a listener of ", origin->name(),
                             [&] { static_cast<TypedListener<V>&>(*listener).failed(error); });
            }
        });
    }

    // --- the notifier's view of its state: during build, a state set there is kept apart until build
    // returns (the value build returns then becomes the state).
    const V& notifierState() const {
        if (inNotifierBuild_ && buildState_) return *buildState_;
        return value();
    }
    bool notifierHasState() const { return (inNotifierBuild_ && buildState_) || hasValue(); }
    void setNotifierState(V next) {
        if (inNotifierBuild_) {
            buildState_.emplace(std::move(next));
            return;
        }
        Batch batch(graph());
        setValue(std::move(next));
    }

protected:
    void beginNotifierBuild() {
        inNotifierBuild_ = true;
        buildState_.reset();
    }
    std::optional<V> endNotifierBuild() {
        inNotifierBuild_ = false;
        return std::exchange(buildState_, std::nullopt);
    }

    std::optional<V> value_;

private:
    bool inNotifierBuild_ = false;
    std::optional<V> buildState_;
};

// The container's lookup and ownership of elements (a root or a child scope).
class ContainerImpl {
public:
    ContainerImpl(ContainerImpl* parent, std::vector<ProviderOverride> overrides);
    ~ContainerImpl();
    ContainerImpl(const ContainerImpl&) = delete;
    ContainerImpl& operator=(const ContainerImpl&) = delete;

    // The element for `key`, created (not yet built) in the container that owns it when missing.
    ElementBase& element(const ProviderKey& key);
    // The element for `key` when it exists, else null.
    ElementBase* existing(const ProviderKey& key);
    // Invalidates every existing entry of a family (or the provider) visible from here.
    void invalidateAll(const Origin* origin);
    // Drops an auto-disposed element.
    void removeElement(ElementBase& element);
    void updateOverrides(std::vector<ProviderOverride> overrides);
    void dispose();

    bool disposed() const { return disposed_; }
    ContainerImpl* parent() const { return parent_; }
    Graph& graph() const { return *graph_; }
    const std::shared_ptr<Graph>& graphPtr() const { return graph_; }
    std::size_t elementCount() const { return elements_.size(); }

private:
    ContainerImpl* ownerOf(const ProviderKey& key);
    bool isLocal(const ProviderKey& key);
    const ProviderOverride* overrideFor(const ProviderKey& key) const;

    ContainerImpl* parent_;
    std::shared_ptr<Graph> graph_;
    std::vector<ContainerImpl*> children_;
    std::unordered_map<ProviderKey, std::shared_ptr<ElementBase>, ProviderKeyHash> elements_;
    std::unordered_map<ProviderKey, ProviderOverride, ProviderKeyHash> overrides_;
    std::unordered_set<const Origin*> overriddenOrigins_;
    std::unordered_map<const Origin*, bool> dependsOnOverride_;
    std::uint64_t nextSequence_ = 0;
    bool disposed_ = false;
};

}  // namespace detail
}  // namespace ui
