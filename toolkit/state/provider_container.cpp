#include "toolkit/state/provider_container.h"

namespace ui {

ProviderContainer::ProviderContainer(std::vector<ProviderOverride> overrides)
    : impl_(std::make_unique<detail::ContainerImpl>(nullptr, std::move(overrides))) {}

ProviderContainer::ProviderContainer(ProviderContainer& parent, std::vector<ProviderOverride> overrides)
    : impl_(std::make_unique<detail::ContainerImpl>(parent.impl_.get(), std::move(overrides))) {}

ProviderContainer::~ProviderContainer() {
    impl_->dispose();
}

void ProviderContainer::updateOverrides(std::vector<ProviderOverride> overrides) {
    impl_->updateOverrides(std::move(overrides));
}

void ProviderContainer::dispose() {
    impl_->dispose();
}

bool ProviderContainer::disposed() const {
    return impl_->disposed();
}

}  // namespace ui
