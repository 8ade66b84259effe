#pragma once
// Views bound to the provider container (found through the nearest ProviderScope).
//
// - ConsumerView: a stateless view whose build gets a ViewRef.
// - ConsumerStatefulView + ConsumerState<V>: a state with ref().
// - Consumer: a builder view with a ref (to rebuild only part of a subtree).
//
// ViewRef:
// - `watch(p)` (also `watch(p.select(f))`) returns the value and rebuilds the view when it changes
//   (for a selection: when the selected part changes). Only during build; the subscriptions are
//   renewed on every build, so a provider no longer watched stops causing rebuilds.
// - `read(p)` returns the value without subscribing (also `read(p.notifier())`).
// - `listen(p, callback)` during build calls `callback(previous, next)` on changes until the next build.
// - `listenManual(p, callback, fireImmediately)` anywhere (initState); active until the element leaves
//   the tree or the returned remover is called.
// - `invalidate(p)`, `exists(p)`.
// Every subscription is closed when the element is unmounted.

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "toolkit/state/provider_container.h"
#include "toolkit/views/element.h"
#include "toolkit/views/provider_scope.h"

namespace ui {

class ConsumerElement;

class ViewRef {
public:
    explicit ViewRef(ConsumerElement& element) : element_(element) {}
    ViewRef(const ViewRef&) = delete;
    ViewRef& operator=(const ViewRef&) = delete;

    ProviderContainer& container();

    template <class P>
    auto watch(const P& provider) {
        requireBuilding("watch");
        ProviderContainer& c = container();
        current_.push_back(c.listen(
            provider, [this](const auto&, const auto&) { changed(); }, false,
            [this](const std::exception_ptr&) { changed(); }));
        return c.read(provider);
    }

    template <class P>
    auto read(const P& provider) {
        return container().read(provider);
    }

    template <class P, class F>
    void listen(const P& provider, F callback, ErrorCallback onError = {}) {
        requireBuilding("listen");
        current_.push_back(container().listen(provider, std::move(callback), false, std::move(onError)));
    }

    template <class P, class F>
    Remover listenManual(const P& provider, F callback, bool fireImmediately = false,
                         ErrorCallback onError = {}) {
        auto subscription = std::make_shared<ProviderSubscription>(
            container().listen(provider, std::move(callback), fireImmediately, std::move(onError)));
        manual_.push_back(subscription);
        std::weak_ptr<ProviderSubscription> weak = subscription;
        return [weak] {
            if (auto s = weak.lock()) s->close();
        };
    }

    template <class P>
    void invalidate(const P& provider) {
        container().invalidate(provider);
    }

    template <class P>
    bool exists(const P& provider) {
        return container().exists(provider);
    }

    // --- element hooks
    void beginBuild();
    void endBuild();
    void closeAll();

private:
    void requireBuilding(const char* what) const;
    void changed();

    ConsumerElement& element_;
    bool building_ = false;
    std::vector<ProviderSubscription> current_;
    std::vector<ProviderSubscription> previous_;
    std::vector<std::shared_ptr<ProviderSubscription>> manual_;
};

class ConsumerElement final : public StatefulElement {
public:
    ConsumerElement() : ref_(*this) {}
    ~ConsumerElement() override;
    ViewRef& ref() { return ref_; }
    void unmount() override;

protected:
    ViewPtr build() override;

private:
    ViewRef ref_;
};

// A stateful view whose state can use ref().
class ConsumerStatefulView : public StatefulView {
public:
    using StatefulView::StatefulView;
    std::unique_ptr<Element> createElement() const override;
};

template <class V>
class ConsumerState : public State<V> {
public:
    ViewRef& ref() const {
        auto* element = dynamic_cast<ConsumerElement*>(&this->context().element());
        if (!element) throw std::logic_error("A ConsumerState belongs to a ConsumerStatefulView");
        return element->ref();
    }
};

// A stateless view whose build gets a ref.
class ConsumerView : public ConsumerStatefulView {
public:
    using ConsumerStatefulView::ConsumerStatefulView;
    virtual ViewPtr build(BuildContext& context, ViewRef& ref) const = 0;
    std::unique_ptr<StateBase> createState() const override;
};

struct ConsumerProps {
    std::function<ViewPtr(BuildContext& context, ViewRef& ref, const ViewPtr& child)> builder = nullptr;
    // Passed through to the builder unchanged (a subtree that does not depend on the providers).
    ViewPtr child = nullptr;
    Key key = {};
};

class Consumer final : public ConsumerView {
public:
    using Props = ConsumerProps;
    explicit Consumer(Props p) : ConsumerView(p.key), props_(std::move(p)) {}
    ViewPtr build(BuildContext& context, ViewRef& ref) const override {
        return props_.builder ? props_.builder(context, ref, props_.child) : props_.child;
    }

private:
    Props props_;
};

}  // namespace ui
