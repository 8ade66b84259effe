#include "toolkit/views/provider_scope.h"

#include <stdexcept>

namespace ui {

namespace {

// The inherited part: which container this subtree uses.
class ContainerScope final : public InheritedView {
public:
    ContainerScope(ProviderContainer* container, ViewPtr child)
        : InheritedView(Key{}, std::move(child)), container_(container) {}
    ProviderContainer* container() const { return container_; }
    bool updateShouldNotify(const InheritedView& old) const override {
        return static_cast<const ContainerScope&>(old).container_ != container_;
    }

private:
    ProviderContainer* container_;
};

class ProviderScopeState final : public State<ProviderScope> {
public:
    void initState() override {
        const auto& p = view().props();
        if (p.container) {
            container_ = p.container;
            return;
        }
        auto* parentScope = context().getInheritedViewOfExactType<ContainerScope>();
        owned_ = parentScope ? std::make_unique<ProviderContainer>(*parentScope->container(), p.overrides)
                             : std::make_unique<ProviderContainer>(p.overrides);
        container_ = owned_.get();
    }

    void didUpdateView(const ProviderScope& old) override {
        const auto& p = view().props();
        if (p.container != old.props().container && (p.container || old.props().container)) {
            throw std::logic_error("A ProviderScope cannot switch to another container; give it a new key");
        }
        if (owned_) owned_->updateOverrides(p.overrides);
    }

    void dispose() override {
        if (owned_) owned_->dispose();
    }

    ViewPtr build(BuildContext&) override {
        return std::make_shared<const ContainerScope>(container_, view().props().child);
    }

private:
    std::unique_ptr<ProviderContainer> owned_;
    ProviderContainer* container_ = nullptr;
};

}  // namespace

std::unique_ptr<StateBase> ProviderScope::createState() const {
    return std::make_unique<ProviderScopeState>();
}

ProviderContainer* ProviderScope::maybeContainerOf(BuildContext& context) {
    auto* scope = context.dependOnInheritedViewOfExactType<ContainerScope>();
    return scope ? scope->container() : nullptr;
}

ProviderContainer& ProviderScope::containerOf(BuildContext& context) {
    ProviderContainer* c = maybeContainerOf(context);
    if (!c) throw std::logic_error("No ProviderScope above " + context.view().describe());
    return *c;
}

}  // namespace ui
