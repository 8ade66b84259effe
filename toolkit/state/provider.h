#pragma once
// Plain and future providers, and their families.
//
// - `Provider<T>`: a value computed by a builder `T(Ref&)`, once per container and again whenever a
//   watched provider changes (so it serves constants and services as well as derived values).
//   Dependants and listeners hear of a new value only when it differs (StateEquality). A builder that
//   throws leaves the provider failed: every reader gets the exception rethrown until the provider is
//   invalidated or a dependency changes.
// - `FutureProvider<T>`: a body `Future<T>(Ref&)`; the value is an AsyncValue<T> (loading, data,
//   error; the previous data is kept while reloading). An outcome that arrives after a newer
//   computation started is ignored; the body can ask `ref.isCurrent()` after each suspension. A
//   coroutine body may take the Ref (and a family key) by reference: both stay valid until it
//   completes. Its lambda's captures live in the provider declaration, so keep them to values that
//   outlive every container.
// - `ProviderFamily<T, K>` and `FutureProviderFamily<T, K>`: one provider per key; `family(key)` is the
//   entry. The builder receives the key (`T(Ref&, const K&)`); keys need == and a KeyHash.
//
// Overrides: `p.overrideWithValue(v)`, `p.overrideWith(builder)`, `family.overrideWith(builder)`,
// `family(key).overrideWithValue(v)`.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "toolkit/core/future.h"
#include "toolkit/state/provider_handle.h"
#include "toolkit/state/ref.h"

namespace ui {

namespace detail {

// A value given by an override (updatable through ProviderContainer::updateOverrides).
template <class V>
class ConstantElement final : public ValueElement<V> {
public:
    ConstantElement(ContainerImpl& owner, ProviderKey key, V value)
        : ValueElement<V>(owner, std::move(key)), constant_(std::move(value)) {}
    void replaceOverride(const OverridePayload& payload) override {
        if (auto* value = dynamic_cast<const ValuePayload<V>*>(&payload)) {
            constant_ = value->value;
            if (this->disposed()) return;
            Batch batch(this->graph());
            this->setValue(constant_);
        }
    }

protected:
    void performBuild() override { this->setValue(constant_); }

private:
    V constant_;
};

template <class T>
class ComputedElement final : public ValueElement<T> {
public:
    using Builder = std::function<T(Ref&)>;
    ComputedElement(ContainerImpl& owner, ProviderKey key, std::shared_ptr<const Builder> builder)
        : ValueElement<T>(owner, std::move(key)), builder_(std::move(builder)) {}
    // A replaced builder applies from the next build on.
    void replaceOverride(const OverridePayload& payload) override {
        if (auto* f = dynamic_cast<const FunctionPayload<Builder>*>(&payload)) builder_ = f->fn;
    }

protected:
    void performBuild() override {
        auto ref = this->buildRef();
        try {
            this->setValue((*builder_)(*ref));
        } catch (...) {
            this->setError(std::current_exception());
        }
    }

private:
    std::shared_ptr<const Builder> builder_;
};

// --- async helpers shared with the async notifier

template <class T>
AsyncValue<T> reloadingState(const ValueElement<AsyncValue<T>>& element) {
    const auto& stored = element.storedValue();
    return stored ? AsyncValue<T>::loading().copyWithPrevious(*stored) : AsyncValue<T>::loading();
}

template <class T>
AsyncValue<T> failedState(const ValueElement<AsyncValue<T>>& element, const std::exception_ptr& error) {
    auto failed = AsyncValue<T>::error(error, element.traceOf(error));
    const auto& stored = element.storedValue();
    return stored ? failed.copyWithPrevious(*stored) : failed;
}

template <class T>
void applyOutcome(ValueElement<AsyncValue<T>>& element, const Future<T>& done) {
    if (done.hasError()) {
        element.setValue(failedState(element, done.errorPtr()));
    } else {
        element.setValue(AsyncValue<T>::data(done.get()));
    }
}

// Settles the element's state from the future its build returned: at once when already complete,
// else `interim` (or loading, keeping the previous outcome) until it completes. Outcomes of a
// superseded build are dropped. `keepAlive` holds what the running computation needs.
template <class T, class KeepAlive>
void followFuture(ValueElement<AsyncValue<T>>& element, Future<T> future,
                  std::optional<AsyncValue<T>> interim, KeepAlive keepAlive) {
    if (future.isComplete()) {
        applyOutcome(element, future);
        return;
    }
    element.setValue(interim ? std::move(*interim) : reloadingState(element));
    if (!future.valid()) return;  // an empty future never completes
    future.onComplete([weak = element.weak_from_this(), generation = element.generation(),
                       keepAlive = std::move(keepAlive)](const Future<T>& done) {
        auto self = weak.lock();
        if (!self || self->disposed() || self->generation() != generation) {
            done.ignore();
            return;
        }
        Batch batch(self->graph());
        applyOutcome(static_cast<ValueElement<AsyncValue<T>>&>(*self), done);
    });
}

template <class T>
class FutureElement final : public ValueElement<AsyncValue<T>> {
public:
    using Body = std::function<Future<T>(Ref&)>;
    FutureElement(ContainerImpl& owner, ProviderKey key, std::shared_ptr<const Body> body)
        : ValueElement<AsyncValue<T>>(owner, std::move(key)), body_(std::move(body)) {}
    void replaceOverride(const OverridePayload& payload) override {
        if (auto* f = dynamic_cast<const FunctionPayload<Body>*>(&payload)) body_ = f->fn;
    }

protected:
    void performBuild() override {
        auto ref = this->buildRef();
        auto body = body_;
        Future<T> future;
        try {
            future = (*body)(*ref);
        } catch (...) {
            this->setValue(failedState(*this, std::current_exception()));
            return;
        }
        followFuture<T>(*this, std::move(future), std::nullopt, std::make_pair(ref, body));
    }

private:
    std::shared_ptr<const Body> body_;
};

// Binds a family builder to one key; the key lives as long as the bound builder.
template <class R, class K>
std::shared_ptr<const std::function<R(Ref&)>> bindKey(
    std::shared_ptr<const std::function<R(Ref&, const K&)>> fn, const ProviderKey& key) {
    auto arg = std::static_pointer_cast<const Arg<K>>(key.arg);
    return std::make_shared<const std::function<R(Ref&)>>(
        [fn = std::move(fn), arg = std::move(arg)](Ref& ref) { return (*fn)(ref, arg->key); });
}

}  // namespace detail

template <class T>
class Provider : public detail::Origin, public ProviderMethods<detail::ValueKind<T>> {
public:
    using Builder = std::function<T(Ref&)>;

    explicit Provider(Builder builder, ProviderOptions options = {})
        : detail::Origin(std::move(options)),
          ProviderMethods<detail::ValueKind<T>>(detail::ProviderKey{this, nullptr}),
          builder_(std::make_shared<const Builder>(std::move(builder))) {}

    ProviderOverride overrideWith(Builder builder) const {
        return ProviderOverride(this, nullptr,
                                std::make_shared<detail::FunctionPayload<Builder>>(
                                    std::make_shared<const Builder>(std::move(builder))),
                                false);
    }

    std::shared_ptr<detail::ElementBase> createElement(
        detail::ContainerImpl& owner, const detail::ProviderKey& key,
        const detail::OverridePayload* payload) const override {
        if (auto* value = dynamic_cast<const detail::ValuePayload<T>*>(payload)) {
            return std::make_shared<detail::ConstantElement<T>>(owner, key, value->value);
        }
        auto builder = builder_;
        if (auto* f = dynamic_cast<const detail::FunctionPayload<Builder>*>(payload)) builder = f->fn;
        return std::make_shared<detail::ComputedElement<T>>(owner, key, std::move(builder));
    }

private:
    std::shared_ptr<const Builder> builder_;
};

template <class T, class K>
class ProviderFamily : public detail::Origin {
public:
    using Builder = std::function<T(Ref&, const K&)>;
    using Member = FamilyMember<detail::ValueKind<T>>;
    static constexpr bool isFamily = true;

    explicit ProviderFamily(Builder builder, ProviderOptions options = {})
        : detail::Origin(std::move(options)), builder_(std::make_shared<const Builder>(std::move(builder))) {}

    Member operator()(K key) const {
        return Member(detail::ProviderKey{this, std::make_shared<const detail::Arg<K>>(std::move(key))});
    }

    // Overrides every entry of the family.
    ProviderOverride overrideWith(Builder builder) const {
        return ProviderOverride(this, nullptr,
                                std::make_shared<detail::FunctionPayload<Builder>>(
                                    std::make_shared<const Builder>(std::move(builder))),
                                false);
    }

    std::shared_ptr<detail::ElementBase> createElement(
        detail::ContainerImpl& owner, const detail::ProviderKey& key,
        const detail::OverridePayload* payload) const override {
        if (auto* value = dynamic_cast<const detail::ValuePayload<T>*>(payload)) {
            return std::make_shared<detail::ConstantElement<T>>(owner, key, value->value);
        }
        auto builder = builder_;
        if (auto* f = dynamic_cast<const detail::FunctionPayload<Builder>*>(payload)) builder = f->fn;
        return std::make_shared<detail::ComputedElement<T>>(owner, key,
                                                            detail::bindKey<T, K>(std::move(builder), key));
    }

private:
    std::shared_ptr<const Builder> builder_;
};

template <class T>
class FutureProvider : public detail::Origin, public ProviderMethods<detail::FutureKind<T>> {
    static_assert(!std::is_void_v<T>, "a FutureProvider has a value");

public:
    using Body = std::function<Future<T>(Ref&)>;

    explicit FutureProvider(Body body, ProviderOptions options = {})
        : detail::Origin(std::move(options)),
          ProviderMethods<detail::FutureKind<T>>(detail::ProviderKey{this, nullptr}),
          body_(std::make_shared<const Body>(std::move(body))) {}

    ProviderOverride overrideWith(Body body) const {
        return ProviderOverride(
            this, nullptr,
            std::make_shared<detail::FunctionPayload<Body>>(std::make_shared<const Body>(std::move(body))),
            false);
    }

    std::shared_ptr<detail::ElementBase> createElement(
        detail::ContainerImpl& owner, const detail::ProviderKey& key,
        const detail::OverridePayload* payload) const override {
        if (auto* value = dynamic_cast<const detail::ValuePayload<AsyncValue<T>>*>(payload)) {
            return std::make_shared<detail::ConstantElement<AsyncValue<T>>>(owner, key, value->value);
        }
        auto body = body_;
        if (auto* f = dynamic_cast<const detail::FunctionPayload<Body>*>(payload)) body = f->fn;
        return std::make_shared<detail::FutureElement<T>>(owner, key, std::move(body));
    }

private:
    std::shared_ptr<const Body> body_;
};

template <class T, class K>
class FutureProviderFamily : public detail::Origin {
    static_assert(!std::is_void_v<T>, "a FutureProvider has a value");

public:
    using Body = std::function<Future<T>(Ref&, const K&)>;
    using Member = FamilyMember<detail::FutureKind<T>>;
    static constexpr bool isFamily = true;

    explicit FutureProviderFamily(Body body, ProviderOptions options = {})
        : detail::Origin(std::move(options)), body_(std::make_shared<const Body>(std::move(body))) {}

    Member operator()(K key) const {
        return Member(detail::ProviderKey{this, std::make_shared<const detail::Arg<K>>(std::move(key))});
    }

    ProviderOverride overrideWith(Body body) const {
        return ProviderOverride(
            this, nullptr,
            std::make_shared<detail::FunctionPayload<Body>>(std::make_shared<const Body>(std::move(body))),
            false);
    }

    std::shared_ptr<detail::ElementBase> createElement(
        detail::ContainerImpl& owner, const detail::ProviderKey& key,
        const detail::OverridePayload* payload) const override {
        if (auto* value = dynamic_cast<const detail::ValuePayload<AsyncValue<T>>*>(payload)) {
            return std::make_shared<detail::ConstantElement<AsyncValue<T>>>(owner, key, value->value);
        }
        auto body = body_;
        if (auto* f = dynamic_cast<const detail::FunctionPayload<Body>*>(payload)) body = f->fn;
        return std::make_shared<detail::FutureElement<T>>(
            owner, key, detail::bindKey<Future<T>, K>(std::move(body), key));
    }

private:
    std::shared_ptr<const Body> body_;
};

}  // namespace ui
