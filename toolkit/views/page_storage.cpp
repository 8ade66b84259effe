#include "toolkit/views/page_storage.h"

namespace ui {

namespace {

class PageStorageElement final : public ProxyElement {};

}  // namespace

bool isPageStorageKey(const Key& key) { return dynamic_cast<const PageStorageKeyImpl*>(key.impl()) != nullptr; }

std::unique_ptr<Element> PageStorage::createElement() const { return std::make_unique<PageStorageElement>(); }

PageStorageBucket* PageStorage::maybeOf(BuildContext& context) {
    const PageStorage* found = context.findAncestorViewOfExactType<PageStorage>();
    return found ? found->bucket().get() : nullptr;
}

std::vector<Key> PageStorageBucket::identityOf(BuildContext& context) {
    std::vector<Key> keys;
    if (isPageStorageKey(context.view().key())) keys.push_back(context.view().key());
    context.visitAncestorElements([&](Element& e) {
        if (dynamic_cast<const PageStorage*>(&e.view())) return false;
        if (isPageStorageKey(e.view().key())) keys.push_back(e.view().key());
        return true;
    });
    return keys;
}

PageStorageBucket::Entry* PageStorageBucket::find(bool explicitIdentifier, const std::vector<Key>& keys) {
    for (Entry& e : entries_) {
        if (e.explicitIdentifier == explicitIdentifier && e.keys == keys) return &e;
    }
    return nullptr;
}

const PageStorageBucket::Entry* PageStorageBucket::find(bool explicitIdentifier, const std::vector<Key>& keys) const {
    return const_cast<PageStorageBucket*>(this)->find(explicitIdentifier, keys);
}

void PageStorageBucket::writeState(BuildContext& context, std::any data, std::optional<Key> identifier) {
    const bool explicitIdentifier = identifier.has_value();
    std::vector<Key> keys = explicitIdentifier ? std::vector<Key>{*identifier} : identityOf(context);
    if (keys.empty()) return;
    if (Entry* e = find(explicitIdentifier, keys)) {
        e->value = std::move(data);
        return;
    }
    entries_.push_back(Entry{explicitIdentifier, std::move(keys), std::move(data)});
}

const std::any* PageStorageBucket::readState(BuildContext& context, std::optional<Key> identifier) const {
    const bool explicitIdentifier = identifier.has_value();
    const std::vector<Key> keys = explicitIdentifier ? std::vector<Key>{*identifier} : identityOf(context);
    if (keys.empty()) return nullptr;
    const Entry* e = find(explicitIdentifier, keys);
    return e ? &e->value : nullptr;
}

UI_INSTANTIATE_MAKE(PageStorage);

}  // namespace ui
