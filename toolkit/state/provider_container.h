#pragma once
// ProviderContainer: where provider states live.
//
// The root container is made once (with overrides in tests: readers, clocks, stores) and holds the
// state of every provider that is not scoped. A child container (`ProviderContainer(parent, {...})`)
// overrides some scoped providers for a subtree of views and delegates everything else to its parent;
// a scoped provider whose declared dependencies include an overridden one is created anew in the
// nearest such child. Disposing a container disposes its children and then its providers, dependants
// before their dependencies, running their dispose callbacks.
//
// From outside any provider (views, tests, start-up code): `read`, `listen` (a ProviderSubscription,
// which views use to be told that a watched value changed), `invalidate`, `exists`.

#include <memory>
#include <utility>
#include <vector>

#include "toolkit/state/provider_options.h"
#include "toolkit/state/ref.h"

namespace ui {

// A listener registered with ProviderContainer::listen; removed by close() or destruction.
class [[nodiscard]] ProviderSubscription {
public:
    ProviderSubscription() = default;
    explicit ProviderSubscription(detail::ListenHandle handle) : handle_(std::move(handle)) {}
    ProviderSubscription(ProviderSubscription&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    ProviderSubscription& operator=(ProviderSubscription&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~ProviderSubscription() { close(); }

    void close() { handle_.close(); }
    bool active() const { return handle_.listener != nullptr; }

private:
    detail::ListenHandle handle_;
};

class ProviderContainer {
public:
    explicit ProviderContainer(std::vector<ProviderOverride> overrides = {});
    // A child scope of `parent`; its overrides must be of scoped providers.
    ProviderContainer(ProviderContainer& parent, std::vector<ProviderOverride> overrides);
    ~ProviderContainer();
    ProviderContainer(const ProviderContainer&) = delete;
    ProviderContainer& operator=(const ProviderContainer&) = delete;

    // A provider's value, a selection, or a notifier (`read(p.notifier())`).
    template <class P>
    auto read(const P& provider) {
        return detail::readIn(*impl_, provider);
    }

    // Calls `callback(previous, next)` on every change until the subscription closes.
    template <class P, class F>
    ProviderSubscription listen(const P& provider, F callback, bool fireImmediately = false,
                                ErrorCallback onError = {}) {
        return ProviderSubscription(
            detail::listenIn(*impl_, provider, std::move(callback), fireImmediately, std::move(onError)));
    }

    template <class P>
    void invalidate(const P& provider) {
        detail::invalidateIn(*impl_, provider);
    }

    template <class P>
    bool exists(const P& provider) {
        return detail::existsIn(*impl_, provider);
    }

    // Replaces the values (or builders) of overrides given at creation: a changed value notifies like
    // any new state; a replaced builder applies from the provider's next build. Overrides cannot be
    // added or removed.
    void updateOverrides(std::vector<ProviderOverride> overrides);

    void dispose();
    bool disposed() const;

    detail::ContainerImpl& impl() { return *impl_; }

private:
    std::unique_ptr<detail::ContainerImpl> impl_;
};

}  // namespace ui
