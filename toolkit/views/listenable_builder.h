#pragma once
// Builders that rebuild when something notifies (ListenableBuilder itself is in builder.h):
//
// - ValueListenableBuilder<T>: rebuilds with the current value whenever a value listenable (a
//   ValueNotifier<T>, an Animation<T>, anything with value()) notifies.
// - AnimatedBuilder: rebuilds on every tick of an animation (any Listenable); the optional child is
//   built once by the caller and passed through, so only the part that animates is rebuilt.

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "toolkit/core/listenable.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/element.h"

namespace ui {

// A shared listenable with a value of type T, whatever its class.
template <class T>
class ValueListenableRef {
public:
    ValueListenableRef() = default;
    template <class L>
    requires std::derived_from<L, Listenable> && requires(const L& l) {
        { l.value() } -> std::convertible_to<T>;
    }
    ValueListenableRef(std::shared_ptr<L> listenable)  // NOLINT: implicit on purpose
        : listenable_(listenable), get_([raw = listenable.get()] { return static_cast<T>(raw->value()); }) {}

    explicit operator bool() const { return listenable_ != nullptr; }
    T value() const { return get_(); }
    [[nodiscard]] Remover addListener(std::function<void()> listener) const {
        return listenable_->addListener(std::move(listener));
    }
    // Refs to the same object are equal.
    bool operator==(const ValueListenableRef& other) const { return listenable_ == other.listenable_; }
    const std::shared_ptr<Listenable>& listenable() const { return listenable_; }

private:
    std::shared_ptr<Listenable> listenable_;
    std::function<T()> get_;
};

template <class T>
struct ValueListenableBuilderProps {
    ValueListenableRef<T> valueListenable = {};
    std::function<ViewPtr(BuildContext&, const T& value, const ViewPtr& child)> builder = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

template <class T>
class ValueListenableBuilder final : public StatefulView {
public:
    using Props = ValueListenableBuilderProps<T>;
    explicit ValueListenableBuilder(Props p) : StatefulView(p.key), props_(std::move(p)) {
        if (!props_.valueListenable)
            throw std::invalid_argument("ValueListenableBuilder needs a value listenable");
    }
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override { return std::make_unique<BuilderState>(); }

private:
    class BuilderState final : public State<ValueListenableBuilder> {
    public:
        void initState() override { subscribe(); }
        void didUpdateView(const ValueListenableBuilder& oldView) override {
            if (!(oldView.props().valueListenable == this->view().props().valueListenable)) subscribe();
        }
        void dispose() override { unsubscribe(); }
        ViewPtr build(BuildContext& context) override {
            const Props& p = this->view().props();
            return p.builder ? p.builder(context, *value_, p.child) : p.child;
        }

    private:
        void subscribe() {
            unsubscribe();
            const ValueListenableRef<T>& ref = this->view().props().valueListenable;
            value_.emplace(ref.value());
            remover_ = ref.addListener([this] {
                T next = this->view().props().valueListenable.value();
                this->setState([&] { value_.emplace(std::move(next)); });
            });
        }
        void unsubscribe() {
            if (remover_) remover_();
            remover_ = nullptr;
        }
        std::optional<T> value_;
        Remover remover_;
    };

    Props props_;
};

struct AnimatedBuilderProps {
    std::shared_ptr<Listenable> animation = nullptr;
    std::function<ViewPtr(BuildContext&, const ViewPtr& child)> builder = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class AnimatedBuilder final : public StatelessView {
public:
    using Props = AnimatedBuilderProps;
    explicit AnimatedBuilder(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext&) const override {
        return make<ListenableBuilder>(
            {.listenable = props_.animation, .builder = props_.builder, .child = props_.child});
    }

private:
    Props props_;
};

}  // namespace ui
