#pragma once
// ProviderScope: hands a provider container to a subtree.
//
// The outermost scope makes the root container (with its overrides) and disposes it when the scope
// leaves the tree, after everything below it. A nested scope makes a child container that overrides
// scoped providers for its subtree only. A scope may also expose a container made elsewhere (start-up
// code, tests); it is then neither created nor disposed by the scope.
//
//   make<ProviderScope>({.overrides = {clockProvider.overrideWithValue(fake)}, .child = app})

#include <memory>
#include <vector>

#include "toolkit/state/provider_container.h"
#include "toolkit/views/inherited.h"

namespace ui {

struct ProviderScopeProps {
    std::vector<ProviderOverride> overrides = {};
    // An existing container to expose instead of making one (the caller keeps ownership).
    ProviderContainer* container = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

class ProviderScope final : public StatefulView {
public:
    using Props = ProviderScopeProps;
    explicit ProviderScope(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The container of the nearest scope (registering a dependency). Throws std::logic_error when
    // there is no scope above `context`.
    static ProviderContainer& containerOf(BuildContext& context);
    static ProviderContainer* maybeContainerOf(BuildContext& context);

private:
    Props props_;
};

}  // namespace ui
