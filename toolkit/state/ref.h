#pragma once
// Ref: what a provider body, a notifier and (through the container) a view use to reach other
// providers.
//
// - `watch(p)` returns p's value and makes the caller depend on it: the caller is rebuilt when the
//   value changes (`watch(p.select(f))`: when f's result changes). Dependencies are collected anew on
//   every build, so a provider that watched X only under a condition stops depending on X. A
//   provider may watch a scoped provider only when it lists it in its dependencies (else
//   std::logic_error). Through a ref whose build is no longer current, watch only reads.
// - `read(p)` returns the value without depending on it; `read(p.notifier())` the notifier object.
// - `listen(p, callback, fireImmediately)` calls `callback(previous, next)` on every change
//   (`previous` is empty on the immediate call and after an error); it returns a remover, and is
//   removed anyway before the next build and at disposal. Errors of a failing synchronous provider
//   go to `onError` when given, else to the exception reporter.
// - `invalidate(p)` recomputes p (now when watched, else when next read); `invalidate(family)` every
//   entry of a family; `invalidateSelf()` the caller.
// - `onDispose(callback)` runs before the next build and at disposal.
// - `exists(p)` tells whether p has been created (and not disposed) where this ref resolves it.
//
// A Ref is a small handle: copy it freely (also into callbacks and coroutines). The Ref passed to a
// builder stays valid until the next build or disposal, and until an async body has completed.
// After disposal, watch/read/listen throw StateError, invalidate does nothing and onDispose runs its
// callback at once. `isCurrent()` tells an async body whether it is still the latest computation.
//
// Everything runs on the UI thread.
//
// Reading a provider whose synchronous build threw rethrows that error; the error is kept (and
// rethrown to every reader) until the provider is invalidated or one of its dependencies changes.

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "toolkit/core/guard.h"
#include "toolkit/core/listenable.h"
#include "toolkit/state/provider_handle.h"

namespace ui {

using ErrorCallback = std::function<void(const std::exception_ptr&)>;

namespace detail {

template <class P>
concept SelectionLike = requires {
    P::isSelection;
};
template <class P>
concept NotifierHandleLike = requires {
    P::isNotifierHandle;
};
template <class P>
concept FamilyLike = requires {
    P::isFamily;
};
template <class P>
concept ProviderLike = !SelectionLike<P> && !NotifierHandleLike<P> && requires(const P& p) {
    typename P::Value;
    { p.providerKey() } -> std::convertible_to<ProviderKey>;
};
template <class P>
concept Watchable = ProviderLike<P> || SelectionLike<P>;

template <class V, class R>
struct SelectFilter final : EdgeFilter {
    SelectFilter(std::function<R(const V&)> s, R seen) : select(std::move(s)), last(std::move(seen)) {}
    bool changed(ElementBase& target) override {
        auto& typed = static_cast<ValueElement<V>&>(target);
        if (!typed.hasValue()) return true;
        try {
            return !stateEquals(last, select(typed.value()));
        } catch (...) {
            return true;
        }
    }
    std::function<R(const V&)> select;
    R last;
};

void reportListenerError(const std::string& name, const ErrorCallback& onError, const std::exception_ptr& e);

template <class V, class F>
struct ValueListener final : TypedListener<V> {
    ValueListener(F f, ErrorCallback e, std::string n)
        : callback(std::move(f)), onError(std::move(e)), name(std::move(n)) {}
    void changed(const std::optional<V>& previous, const V& next) override { callback(previous, next); }
    void failed(const std::exception_ptr& error) override { reportListenerError(name, onError, error); }
    void fireNow(ValueElement<V>& element) {
        if (element.hasValue()) {
            callback(std::optional<V>(), element.value());
        } else if (element.error()) {
            failed(element.error());
        }
    }
    F callback;
    ErrorCallback onError;
    std::string name;
};

template <class V, class R, class F>
struct SelectListener final : TypedListener<V> {
    SelectListener(std::function<R(const V&)> s, F f, ErrorCallback e, std::string n)
        : select(std::move(s)), callback(std::move(f)), onError(std::move(e)), name(std::move(n)) {}
    void changed(const std::optional<V>& /*previous*/, const V& next) override {
        R now = select(next);
        if (last && stateEquals(*last, now)) return;
        std::optional<R> previous = std::exchange(last, std::optional<R>(std::move(now)));
        callback(previous, *last);
    }
    void failed(const std::exception_ptr& error) override {
        // The next value is news whatever it selects (and has no previous selection): the listener
        // last heard of an error, not of `last`.
        last.reset();
        reportListenerError(name, onError, error);
    }
    void seed(ValueElement<V>& element) {
        if (element.hasValue()) last = select(element.value());
    }
    void fireNow(ValueElement<V>& element) {
        if (last) {
            callback(std::optional<R>(), *last);
        } else if (element.error()) {
            failed(element.error());
        }
    }
    std::function<R(const V&)> select;
    F callback;
    ErrorCallback onError;
    std::string name;
    std::optional<R> last;
};

// A listener registered on an element; closing it removes it (closing twice does nothing).
struct ListenHandle {
    std::weak_ptr<ElementBase> target;
    std::shared_ptr<ListenerBase> listener;
    void close();
};

// Reads (and, with a dependant, watches) `p` from container `c`.
template <class P>
auto watchIn(ContainerImpl& c, ElementBase* dependant, const P& p) {
    Batch batch(c.graph());
    if constexpr (SelectionLike<P>) {
        using V = typename P::Source;
        using R = typename P::Value;
        auto& target = c.element(p.sourceKey());
        if (dependant) dependant->checkMayWatch(target);
        target.ensureFresh();
        auto& typed = static_cast<ValueElement<V>&>(target);
        if (!typed.hasValue()) {
            if (dependant) dependant->addDependency(target, nullptr);
            (void)typed.value();  // throws
        }
        R selected = p.selector()(typed.value());
        if (dependant)
            dependant->addDependency(target, std::make_unique<SelectFilter<V, R>>(p.selector(), selected));
        return selected;
    } else {
        using V = typename P::Value;
        auto& target = c.element(p.providerKey());
        if (dependant) dependant->checkMayWatch(target);
        target.ensureFresh();
        if (dependant) dependant->addDependency(target, nullptr);
        return V(static_cast<ValueElement<V>&>(target).value());
    }
}

template <class P>
auto readIn(ContainerImpl& c, const P& p) {
    if constexpr (NotifierHandleLike<P>) {
        Batch batch(c.graph());
        auto& element = c.element(p.providerKey());
        element.ensureFresh();
        return static_cast<typename P::Element&>(element).notifier();
    } else {
        static_assert(Watchable<P>, "not a provider");
        return watchIn(c, nullptr, p);
    }
}

template <class P, class F>
ListenHandle listenIn(ContainerImpl& c, const P& p, F callback, bool fireImmediately, ErrorCallback onError) {
    Batch batch(c.graph());
    if constexpr (SelectionLike<P>) {
        using V = typename P::Source;
        using R = typename P::Value;
        static_assert(std::is_invocable_v<F&, const std::optional<R>&, const R&>,
                      "a listener takes (const std::optional<T>& previous, const T& next)");
        auto& target = c.element(p.sourceKey());
        target.ensureFresh();
        auto& typed = static_cast<ValueElement<V>&>(target);
        auto listener = std::make_shared<SelectListener<V, R, F>>(p.selector(), std::move(callback),
                                                                  std::move(onError), target.name());
        listener->seed(typed);
        target.addListener(listener);
        if (fireImmediately)
            runReporting("while listening to ", target.name(), [&] { listener->fireNow(typed); });
        return ListenHandle{target.weak_from_this(), listener};
    } else {
        static_assert(ProviderLike<P>, "not a provider");
        using V = typename P::Value;
        static_assert(std::is_invocable_v<F&, const std::optional<V>&, const V&>,
                      "a listener takes (const std::optional<T>& previous, const T& next)");
        auto& target = c.element(p.providerKey());
        target.ensureFresh();
        auto& typed = static_cast<ValueElement<V>&>(target);
        auto listener =
            std::make_shared<ValueListener<V, F>>(std::move(callback), std::move(onError), target.name());
        target.addListener(listener);
        if (fireImmediately)
            runReporting("while listening to ", target.name(), [&] { listener->fireNow(typed); });
        return ListenHandle{target.weak_from_this(), listener};
    }
}

template <class P>
void invalidateIn(ContainerImpl& c, const P& p) {
    if constexpr (FamilyLike<P>) {
        c.invalidateAll(&p);
    } else {
        static_assert(ProviderLike<P>, "invalidate a provider, a family or a family entry");
        if (auto* element = c.existing(p.providerKey())) element->invalidate();
    }
}

template <class P>
bool existsIn(ContainerImpl& c, const P& p) {
    static_assert(ProviderLike<P>, "exists takes a provider or a family entry");
    auto* element = c.existing(p.providerKey());
    return element && !element->disposed();
}

}  // namespace detail

class Ref {
public:
    Ref() = default;
    Ref(std::weak_ptr<detail::ElementBase> element, std::uint64_t generation)
        : element_(std::move(element)), generation_(generation) {}

    template <class P>
    auto watch(const P& provider) const {
        static_assert(detail::Watchable<P>,
                      "watch takes a provider, a family entry or a selection (read a notifier with "
                      "read(p.notifier()))");
        auto self = live();
        detail::ElementBase* dependant = generation_ == self->generation() ? self.get() : nullptr;
        return detail::watchIn(self->owner(), dependant, provider);
    }

    template <class P>
    auto read(const P& provider) const {
        auto self = live();
        return detail::readIn(self->owner(), provider);
    }

    template <class P, class F>
    Remover listen(const P& provider, F callback, bool fireImmediately = false,
                   ErrorCallback onError = {}) const {
        auto self = live();
        auto handle = std::make_shared<detail::ListenHandle>(detail::listenIn(
            self->owner(), provider, std::move(callback), fireImmediately, std::move(onError)));
        Remover remover = [handle] { handle->close(); };
        self->addSubscription(remover);
        return remover;
    }

    template <class P>
    void invalidate(const P& provider) const {
        auto self = element_.lock();
        if (!self || self->disposed()) return;
        detail::invalidateIn(self->owner(), provider);
    }

    void invalidateSelf() const {
        if (auto self = element_.lock(); self && !self->disposed()) self->invalidate();
    }

    void onDispose(std::function<void()> callback) const {
        auto self = element_.lock();
        if (!self || self->disposed()) {
            runGuarded("while disposing", callback);
            return;
        }
        self->addDisposeCallback(std::move(callback));
    }

    template <class P>
    bool exists(const P& provider) const {
        auto self = live();
        return detail::existsIn(self->owner(), provider);
    }

    // The provider (or notifier) is not disposed.
    bool mounted() const {
        auto self = element_.lock();
        return self && !self->disposed();
    }
    // Mounted, and no newer build has started since this ref was handed out.
    bool isCurrent() const {
        auto self = element_.lock();
        return self && !self->disposed() && self->generation() == generation_;
    }

private:
    std::shared_ptr<detail::ElementBase> live() const {
        auto self = element_.lock();
        if (!self || self->disposed())
            throw StateError("A provider's ref was used after the provider was disposed");
        return self;
    }

    std::weak_ptr<detail::ElementBase> element_;
    std::uint64_t generation_ = 0;
};

}  // namespace ui
