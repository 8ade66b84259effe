#pragma once
// Translation catalogues: a map from dotted keys ("other.memberSince") to a text or a plural-form map
// ("one" -> text, "other" -> text).
//
// English and Italian are compiled in from assets/i18n/en.json and it.json; the other languages are
// read from "assets/i18n/<code>.json" when asked for. The file is a JSON object whose "catalog" member
// maps each key to its text or its plural forms; other members are ignored.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/i18n/app_language.h"
#include "toolkit/core/future.h"

namespace hv {

struct CatalogValue {
    bool isPlural = false;
    std::string text;                                        // when not plural
    std::vector<std::pair<std::string, std::string>> forms;  // plural category -> text, in file order

    const std::string* form(std::string_view category) const;
};

struct StringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

class Catalog {
public:
    using Entries = std::unordered_map<std::string, CatalogValue, StringViewHash, std::equal_to<>>;

    Catalog() = default;
    explicit Catalog(Entries entries) : entries_(std::move(entries)) {}

    const CatalogValue* find(std::string_view key) const;
    const Entries& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

private:
    Entries entries_;
};
using CatalogPtr = std::shared_ptr<const Catalog>;

// A file that is not a catalogue (malformed JSON, no "catalog" object, a value that is neither a text
// nor a map). Not retried.
class CatalogFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A plural form whose value is not a text.
class CatalogTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string catalogAssetPath(AppLanguage language);
CatalogPtr parseCatalog(std::string_view text);
// Reads the language's catalogue through the asset bundle (cache off) and parses it.
ui::Future<CatalogPtr> loadCatalogAsset(AppLanguage language);

// The catalogues compiled into the program: English and Italian.
const std::vector<std::pair<AppLanguage, CatalogPtr>>& builtInCatalogs();

}  // namespace hv
