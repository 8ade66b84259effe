#pragma once
// What can be watched, read and listened to: providers, family entries (`family(key)`), selections
// (`p.select(f)`) and notifier handles (`p.notifier()`), and the methods they share.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "toolkit/state/async_value.h"
#include "toolkit/state/provider_element.h"

namespace ui {

template <class Kind>
class ProviderMethods;

namespace detail {
template <class N>
class NotifierElement;
template <class N>
class AsyncNotifierElement;

// The kinds of provider: what their value is and what they offer.
template <class T>
struct ValueKind {
    using Value = T;
    static constexpr bool hasNotifier = false;
};
template <class T>
struct FutureKind {
    using Value = AsyncValue<T>;
    static constexpr bool hasNotifier = false;
};
template <class N>
struct NotifierKind {
    using Value = typename N::StateType;
    using Notifier = N;
    using Element = NotifierElement<N>;
    static constexpr bool hasNotifier = true;
};
template <class N>
struct AsyncNotifierKind {
    using Value = AsyncValue<typename N::StateType>;
    using Notifier = N;
    using Element = AsyncNotifierElement<N>;
    static constexpr bool hasNotifier = true;
};
}  // namespace detail

// `p.select(f)`: the part of a provider's value that `f` picks. Watching it rebuilds only when the
// picked value changes (by StateEquality); listening to it reports only such changes.
template <class V, class R>
class Selection {
public:
    using Source = V;
    using Value = R;
    static constexpr bool isSelection = true;

    Selection(detail::ProviderKey source, std::function<R(const V&)> select)
        : source_(std::move(source)), select_(std::move(select)) {}
    const detail::ProviderKey& sourceKey() const { return source_; }
    const std::function<R(const V&)>& selector() const { return select_; }

private:
    detail::ProviderKey source_;
    std::function<R(const V&)> select_;
};

// `p.notifier()`: reads the notifier object of a notifier provider, without depending on its state.
template <class Kind>
class NotifierHandle {
public:
    using Notifier = typename Kind::Notifier;
    using Element = typename Kind::Element;
    static constexpr bool isNotifierHandle = true;

    explicit NotifierHandle(detail::ProviderKey key) : key_(std::move(key)) {}
    const detail::ProviderKey& providerKey() const { return key_; }

private:
    detail::ProviderKey key_;
};

// Methods every provider and family entry has.
template <class Kind>
class ProviderMethods {
public:
    using Value = typename Kind::Value;

    explicit ProviderMethods(detail::ProviderKey key) : key_(std::move(key)) {}

    const detail::ProviderKey& providerKey() const { return key_; }

    template <class F>
    auto select(F f) const {
        using R = std::decay_t<std::invoke_result_t<F&, const Value&>>;
        return Selection<Value, R>(key_, std::function<R(const Value&)>(std::move(f)));
    }

    auto notifier() const requires Kind::hasNotifier { return NotifierHandle<Kind>(key_); }

    // Replaces the value in a container (plain and future providers; a future provider takes an
    // AsyncValue, e.g. `AsyncValue<T>::data(x)`).
    ProviderOverride overrideWithValue(Value value) const requires(!Kind::hasNotifier) {
        return ProviderOverride(key_.origin, key_.arg,
                                std::make_shared<detail::ValuePayload<Value>>(std::move(value)), true);
    }

private:
    detail::ProviderKey key_;
};

// One entry of a family: `teamAccentProvider(teamId)`. A small value; entries made from equal keys
// are the same provider.
template <class Kind>
class FamilyMember : public ProviderMethods<Kind> {
public:
    using ProviderMethods<Kind>::ProviderMethods;
};

}  // namespace ui
