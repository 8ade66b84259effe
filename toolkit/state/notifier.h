#pragma once
// Notifiers: objects that own a provider's state and the operations that replace it.
//
//   class CounterNotifier : public ui::Notifier<int> {
//   public:
//       int build() override { return ref().watch(startProvider); }
//       void increment() { setState(state() + 1); }
//   };
//   inline const ui::NotifierProvider<CounterNotifier> counterProvider{{.name = "counterProvider"}};
//
// - `build()` gives the state. It runs when the provider is first used and again whenever a provider
//   it watched changes (or it is invalidated), always on the same notifier object, so fields persist
//   across rebuilds. Dispose callbacks registered through `ref().onDispose` during a build run before
//   the next build and at disposal.
// - `state()` reads the state; `setState(s)` replaces it and tells dependants and listeners only when
//   `s` is not equal to the old state (StateEquality). During build, setState is allowed: `state()`
//   then reads what was set, and the value build returns becomes the state.
// - `mounted()` is false once the provider was disposed (auto-dispose, container disposal): a new
//   notifier serves the provider from then on. Check it after every suspension before touching
//   state. An async method may be resumed after the container dropped the notifier, so it should
//   also hold `shared_from_this()` across its suspensions.
// - A notifier object serves one provider for its whole life.
//
// `AsyncNotifier<S>` is the same with `Future<S> build()` and an `AsyncValue<S>` state: loading until
// the build's future completes, then data or the error (keeping the previous data); a rebuild keeps
// the previous outcome while loading. A build outcome that arrives after a newer build started is
// dropped. The notifier is kept alive until its build's future completes.
//
// Providers: `NotifierProvider<N>` (N made by `std::make_shared<N>()` or by a factory),
// `NotifierProviderFamily<N, K>` (N made from the key: `std::make_shared<N>(key)` or a factory),
// `AsyncNotifierProvider<N>`, `AsyncNotifierProviderFamily<N, K>`. Override with
// `overrideWith(factory)`, e.g. a fake subclass in tests.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "toolkit/state/provider.h"

namespace ui {

namespace detail {
struct NotifierAccess;
}

class NotifierBase : public std::enable_shared_from_this<NotifierBase> {
public:
    NotifierBase() = default;
    virtual ~NotifierBase() = default;
    NotifierBase(const NotifierBase&) = delete;
    NotifierBase& operator=(const NotifierBase&) = delete;

    // Not disposed, and still the provider's notifier.
    bool mounted() const {
        auto element = element_.lock();
        return attached_ && element && !element->disposed();
    }

protected:
    // The notifier's handle to the container; taken during build it is the build's ref.
    Ref ref() const {
        auto element = element_.lock();
        return Ref(element_, element ? element->generation() : 0);
    }

    template <class V>
    detail::ValueElement<V>& host() const {
        auto element = element_.lock();
        if (!attached_ || !element || element->disposed()) {
            throw StateError("A notifier was used after its provider was disposed");
        }
        return static_cast<detail::ValueElement<V>&>(*element);
    }

private:
    friend struct detail::NotifierAccess;
    std::weak_ptr<detail::ElementBase> element_;
    bool attached_ = false;
};

template <class State>
class Notifier : public NotifierBase {
public:
    using StateType = State;

    virtual State build() = 0;

    // The current state; rethrows the error of a build that threw.
    const State& state() const { return host<State>().notifierState(); }
    // A state exists (false during the first build until setState).
    bool hasState() const { return host<State>().notifierHasState(); }

protected:
    void setState(State next) { host<State>().setNotifierState(std::move(next)); }
};

template <class State>
class AsyncNotifier : public NotifierBase {
public:
    using StateType = State;

    virtual Future<State> build() = 0;

    const AsyncValue<State>& state() const { return host<AsyncValue<State>>().notifierState(); }
    bool hasState() const { return host<AsyncValue<State>>().notifierHasState(); }

protected:
    void setState(AsyncValue<State> next) { host<AsyncValue<State>>().setNotifierState(std::move(next)); }
};

namespace detail {

struct NotifierAccess {
    static void attach(NotifierBase& notifier, const std::shared_ptr<ElementBase>& element) {
        if (notifier.attached_ || !notifier.element_.expired()) {
            throw StateError(element->name() + ": a notifier object can serve only one provider");
        }
        notifier.element_ = element;
        notifier.attached_ = true;
    }
    static void detach(NotifierBase& notifier) { notifier.attached_ = false; }
};

template <class N>
concept SyncNotifierType = std::derived_from<N, Notifier<typename N::StateType>>;
template <class N>
concept AsyncNotifierType = std::derived_from<N, AsyncNotifier<typename N::StateType>>;

// Holds the notifier of an element; made once per element.
template <class N, class V>
class NotifierElementBase : public ValueElement<V> {
public:
    using Factory = std::function<std::shared_ptr<N>()>;
    NotifierElementBase(ContainerImpl& owner, ProviderKey key, std::shared_ptr<const Factory> factory)
        : ValueElement<V>(owner, std::move(key)), factory_(std::move(factory)) {}

    std::shared_ptr<N> notifier() const {
        if (notifier_) return notifier_;
        if (this->error()) std::rethrow_exception(this->error());
        throw StateError(this->name() + " has no notifier");
    }

protected:
    bool ensureNotifier() {
        if (notifier_) return true;
        try {
            auto made = (*factory_)();
            if (!made) throw StateError(this->name() + ": the notifier factory returned nothing");
            NotifierAccess::attach(*made, this->shared_from_this());
            notifier_ = std::move(made);
            return true;
        } catch (...) {
            this->setError(std::current_exception());
            return false;
        }
    }
    void disposeValue() override {
        if (notifier_) NotifierAccess::detach(*notifier_);
        notifier_.reset();
    }

    std::shared_ptr<const Factory> factory_;
    std::shared_ptr<N> notifier_;
};

template <class N>
class NotifierElement final : public NotifierElementBase<N, typename N::StateType> {
public:
    using NotifierElementBase<N, typename N::StateType>::NotifierElementBase;

protected:
    void performBuild() override {
        if (!this->ensureNotifier()) return;
        this->beginNotifierBuild();
        try {
            auto state = this->notifier_->build();
            this->endNotifierBuild();
            this->setValue(std::move(state));
        } catch (...) {
            this->endNotifierBuild();
            this->setError(std::current_exception());
        }
    }
};

template <class N>
class AsyncNotifierElement final : public NotifierElementBase<N, AsyncValue<typename N::StateType>> {
public:
    using S = typename N::StateType;
    using NotifierElementBase<N, AsyncValue<S>>::NotifierElementBase;

protected:
    void performBuild() override {
        if (!this->ensureNotifier()) return;
        this->beginNotifierBuild();
        Future<S> future;
        std::exception_ptr thrown;
        try {
            future = this->notifier_->build();
        } catch (...) {
            thrown = std::current_exception();
        }
        auto setDuringBuild = this->endNotifierBuild();
        if (thrown) {
            this->setValue(failedState(*this, thrown));
            return;
        }
        followFuture<S>(*this, std::move(future), std::move(setDuringBuild), this->notifier_);
    }
};

template <class N, class K>
std::shared_ptr<const std::function<std::shared_ptr<N>()>> bindFactory(
    std::shared_ptr<const std::function<std::shared_ptr<N>(const K&)>> factory, const ProviderKey& key) {
    auto arg = std::static_pointer_cast<const Arg<K>>(key.arg);
    return std::make_shared<const std::function<std::shared_ptr<N>()>>(
        [factory = std::move(factory), arg = std::move(arg)] { return (*factory)(arg->key); });
}

// Shared body of the four notifier provider kinds.
template <class N, class Kind, template <class> class Element>
class NotifierOrigin : public Origin, public ProviderMethods<Kind> {
public:
    using Factory = std::function<std::shared_ptr<N>()>;

    NotifierOrigin(Factory factory, ProviderOptions options)
        : Origin(std::move(options)),
          ProviderMethods<Kind>(ProviderKey{this, nullptr}),
          factory_(std::make_shared<const Factory>(std::move(factory))) {}

    // Serves the provider with notifiers from `factory` (which may make a subclass of N).
    ProviderOverride overrideWith(Factory factory) const {
        return ProviderOverride(
            this, nullptr,
            std::make_shared<FunctionPayload<Factory>>(std::make_shared<const Factory>(std::move(factory))),
            false);
    }

    std::shared_ptr<ElementBase> createElement(ContainerImpl& owner, const ProviderKey& key,
                                               const OverridePayload* payload) const override {
        auto factory = factory_;
        if (auto* f = dynamic_cast<const FunctionPayload<Factory>*>(payload)) factory = f->fn;
        return std::make_shared<Element<N>>(owner, key, std::move(factory));
    }

private:
    std::shared_ptr<const Factory> factory_;
};

template <class N, class K, class Kind, template <class> class Element>
class NotifierFamilyOrigin : public Origin {
public:
    using Factory = std::function<std::shared_ptr<N>(const K&)>;
    using Member = FamilyMember<Kind>;
    static constexpr bool isFamily = true;

    NotifierFamilyOrigin(Factory factory, ProviderOptions options)
        : Origin(std::move(options)), factory_(std::make_shared<const Factory>(std::move(factory))) {}

    Member operator()(K key) const {
        return Member(ProviderKey{this, std::make_shared<const Arg<K>>(std::move(key))});
    }

    // Serves every entry with notifiers from `factory`.
    ProviderOverride overrideWith(Factory factory) const {
        return ProviderOverride(
            this, nullptr,
            std::make_shared<FunctionPayload<Factory>>(std::make_shared<const Factory>(std::move(factory))),
            false);
    }

    std::shared_ptr<ElementBase> createElement(ContainerImpl& owner, const ProviderKey& key,
                                               const OverridePayload* payload) const override {
        auto factory = factory_;
        if (auto* f = dynamic_cast<const FunctionPayload<Factory>*>(payload)) factory = f->fn;
        return std::make_shared<Element<N>>(owner, key, bindFactory<N, K>(std::move(factory), key));
    }

private:
    std::shared_ptr<const Factory> factory_;
};

template <class N>
std::shared_ptr<N> makeDefault() {
    return std::make_shared<N>();
}
template <class N, class K>
std::shared_ptr<N> makeFromKey(const K& key) {
    return std::make_shared<N>(key);
}

}  // namespace detail

template <class N>
class NotifierProvider : public detail::NotifierOrigin<N, detail::NotifierKind<N>, detail::NotifierElement> {
    static_assert(detail::SyncNotifierType<N>,
                  "NotifierProvider<N> needs N derived from Notifier<N::StateType>");
    using Base = detail::NotifierOrigin<N, detail::NotifierKind<N>, detail::NotifierElement>;

public:
    using Factory = typename Base::Factory;
    explicit NotifierProvider(ProviderOptions options = {}) requires std::default_initializable<N>
        : Base(&detail::makeDefault<N>, std::move(options)) {}
    // A template, so that options alone in braces ({{.name = ...}}) never try converting to Factory
    // (clang stops with a hard error inside std::function's constructor on them).
    template <std::convertible_to<Factory> F>
    explicit NotifierProvider(F factory, ProviderOptions options = {})
        : Base(Factory(std::move(factory)), std::move(options)) {}
};

template <class N>
class AsyncNotifierProvider
    : public detail::NotifierOrigin<N, detail::AsyncNotifierKind<N>, detail::AsyncNotifierElement> {
    static_assert(detail::AsyncNotifierType<N>,
                  "AsyncNotifierProvider<N> needs N derived from AsyncNotifier<N::StateType>");
    using Base = detail::NotifierOrigin<N, detail::AsyncNotifierKind<N>, detail::AsyncNotifierElement>;

public:
    using Factory = typename Base::Factory;
    explicit AsyncNotifierProvider(ProviderOptions options = {}) requires std::default_initializable<N>
        : Base(&detail::makeDefault<N>, std::move(options)) {}
    // A template, so that options alone in braces ({{.name = ...}}) never try converting to Factory
    // (clang stops with a hard error inside std::function's constructor on them).
    template <std::convertible_to<Factory> F>
    explicit AsyncNotifierProvider(F factory, ProviderOptions options = {})
        : Base(Factory(std::move(factory)), std::move(options)) {}
};

template <class N, class K>
class NotifierProviderFamily
    : public detail::NotifierFamilyOrigin<N, K, detail::NotifierKind<N>, detail::NotifierElement> {
    static_assert(detail::SyncNotifierType<N>,
                  "NotifierProviderFamily<N, K> needs N derived from Notifier<N::StateType>");
    using Base = detail::NotifierFamilyOrigin<N, K, detail::NotifierKind<N>, detail::NotifierElement>;

public:
    using Factory = typename Base::Factory;
    explicit NotifierProviderFamily(
        ProviderOptions options = {}) requires std::constructible_from<N, const K&>
        : Base(&detail::makeFromKey<N, K>, std::move(options)) {}
    // A template, so that options alone in braces ({{.name = ...}}) never try converting to Factory
    // (clang stops with a hard error inside std::function's constructor on them).
    template <std::convertible_to<Factory> F>
    explicit NotifierProviderFamily(F factory, ProviderOptions options = {})
        : Base(Factory(std::move(factory)), std::move(options)) {}
};

template <class N, class K>
class AsyncNotifierProviderFamily
    : public detail::NotifierFamilyOrigin<N, K, detail::AsyncNotifierKind<N>, detail::AsyncNotifierElement> {
    static_assert(detail::AsyncNotifierType<N>,
                  "AsyncNotifierProviderFamily<N, K> needs N derived from AsyncNotifier<N::StateType>");
    using Base =
        detail::NotifierFamilyOrigin<N, K, detail::AsyncNotifierKind<N>, detail::AsyncNotifierElement>;

public:
    using Factory = typename Base::Factory;
    explicit AsyncNotifierProviderFamily(
        ProviderOptions options = {}) requires std::constructible_from<N, const K&>
        : Base(&detail::makeFromKey<N, K>, std::move(options)) {}
    // A template, so that options alone in braces ({{.name = ...}}) never try converting to Factory
    // (clang stops with a hard error inside std::function's constructor on them).
    template <std::convertible_to<Factory> F>
    explicit AsyncNotifierProviderFamily(F factory, ProviderOptions options = {})
        : Base(Factory(std::move(factory)), std::move(options)) {}
};

}  // namespace ui
