#pragma once
// Page storage: a bucket of values that outlives the views of a page, so that a page rebuilt later (the
// user navigated away and back) finds the state it left: scroll offsets above all. A PageStorage view
// hands its bucket to its subtree; values are filed under an identifier, by default the chain of
// PageStorageKeys from the writing context up to the bucket (so two scroll views of a page keep apart
// as long as a page-storage key tells them apart; a context without any key stores nothing).
//
//   make<PageStorage>({.bucket = entry->bucket(), .child = page})
//   make<SingleChildScrollView>({..., .key = PageStorageKey<std::string>("roster")})  // offset kept

#include <any>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/views/element.h"

namespace ui {

// Marks the keys that give a subtree its storage identity.
struct PageStorageKeyImpl : Key::Impl {};

// A value key that also names a place in page storage. Equal to another page-storage key of the same
// value type and value (never to a plain ValueKey).
template <class T>
class PageStorageKey : public Key {
public:
    explicit PageStorageKey(T value) : Key(std::make_shared<const Impl>(std::move(value))) {}
    const T& value() const { return static_cast<const Impl*>(impl())->value; }

private:
    struct Impl final : PageStorageKeyImpl {
        explicit Impl(T v) : value(std::move(v)) {}
        T value;
        bool equals(const Key::Impl& other) const override {
            auto* o = dynamic_cast<const Impl*>(&other);
            return o && o->value == value;
        }
        std::size_t hash() const override { return std::hash<T>{}(value) ^ (typeid(T).hash_code() * 31); }
        std::string describe() const override { return "<page storage " + detail::describeKeyValue(value) + ">"; }
    };
};
PageStorageKey(const char*)->PageStorageKey<std::string>;

bool isPageStorageKey(const Key& key);

class PageStorageBucket {
public:
    // Files `data` under `identifier`, or under the page-storage keys of `context` when none is given
    // (nothing is stored when the context has no such key).
    void writeState(BuildContext& context, std::any data, std::optional<Key> identifier = std::nullopt);
    // The value filed for `context` (or `identifier`); null when there is none.
    const std::any* readState(BuildContext& context, std::optional<Key> identifier = std::nullopt) const;
    template <class T>
    std::optional<T> read(BuildContext& context, std::optional<Key> identifier = std::nullopt) const {
        const std::any* value = readState(context, std::move(identifier));
        if (!value) return std::nullopt;
        if (const T* typed = std::any_cast<T>(value)) return *typed;
        return std::nullopt;
    }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // The storage identity of `context`: its own key and its ancestors' that are page-storage keys, up
    // to the nearest PageStorage view, innermost first.
    static std::vector<Key> identityOf(BuildContext& context);

private:
    struct Entry {
        bool explicitIdentifier;
        std::vector<Key> keys;
        std::any value;
    };
    Entry* find(bool explicitIdentifier, const std::vector<Key>& keys);
    const Entry* find(bool explicitIdentifier, const std::vector<Key>& keys) const;
    std::vector<Entry> entries_;
};

struct PageStorageProps {
    std::shared_ptr<PageStorageBucket> bucket = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};
// Hands `bucket` to the subtree. Replacing the bucket does not rebuild anything: positions read their
// offsets when they start.
class PageStorage final : public ProxyView {
public:
    using Props = PageStorageProps;
    explicit PageStorage(Props props) : ProxyView(props.key, props.child), bucket_(std::move(props.bucket)) {}
    const std::shared_ptr<PageStorageBucket>& bucket() const { return bucket_; }
    std::unique_ptr<Element> createElement() const override;
    // The bucket of the nearest PageStorage above `context` (no dependency), or null.
    static PageStorageBucket* maybeOf(BuildContext& context);

private:
    std::shared_ptr<PageStorageBucket> bucket_;
};

UI_EXTERN_MAKE(PageStorage);

}  // namespace ui
