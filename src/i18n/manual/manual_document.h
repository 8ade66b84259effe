#pragma once
// The game manual: one document per language ("assets/i18n/manual/<code>.json"), read leniently into
// sections of typed blocks. The document of the last language asked for is cached; the controller
// follows the app language, falls back to English when a language's manual cannot be read, and
// publishes only the result of the latest request.
//
//   auto controller = std::make_shared<ManualDocumentController>();
//   controller->setLanguage(AppLanguage::it);   // listeners hear when the document is in

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/i18n/app_language.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

struct ManualBlock {
    std::string type;
    std::optional<std::string> text;
    std::vector<std::string> items;
    std::optional<std::string> quote, scale, figure, level, calendar;
};

struct ManualSection {
    std::string id, label, title;
    std::vector<ManualBlock> blocks;
};

class ManualLabels {
public:
    ManualLabels() = default;
    explicit ManualLabels(std::map<std::string, std::string, std::less<>> labels)
        : labels_(std::move(labels)) {}
    // The label for the key; the empty text when absent.
    std::string text(std::string_view key) const;
    std::size_t size() const { return labels_.size(); }

private:
    std::map<std::string, std::string, std::less<>> labels_;
};

struct ManualDocument {
    std::string title;
    std::string allInOnePage;
    ManualLabels labels;
    std::vector<ManualSection> sections;
};
using ManualDocumentPtr = std::shared_ptr<const ManualDocument>;

std::string manualAssetPath(AppLanguage language);
// Lenient: wrong kinds give empty values. Fails (ui::JsonFormatError) only on text that is not JSON.
ManualDocument parseManualDocument(std::string_view text);

// Reads an asset's text; by default through the asset bundle with caching on. Replaceable.
using ManualAssetLoader = std::function<ui::Future<std::string>(const std::string& assetPath)>;
ManualAssetLoader& manualAssetLoader();

// The document of a language; concurrent calls share one read; asking for another language drops
// the cached one; a failed read is not kept.
ui::Future<ManualDocumentPtr> loadManualDocument(AppLanguage language);
// Forgets the cached document (tests).
void clearManualDocumentCache();

// The URL slug of a section id ("firstWeek" -> "first-week") and back (none for unknown slugs; "all"
// and "quotes" stand for themselves).
std::string manualSectionSlug(std::string_view sectionId);
std::optional<std::string> sectionIdForSlug(std::string_view slug);

class ManualDocumentController : public ui::ChangeNotifier {
public:
    using Loader = std::function<ui::Future<ManualDocumentPtr>(AppLanguage)>;
    explicit ManualDocumentController(Loader loader = loadManualDocument) : loader_(std::move(loader)) {}

    void setLanguage(AppLanguage language);
    void dispose() override;

    std::optional<AppLanguage> language() const { return language_; }
    const ManualDocumentPtr& document() const { return document_; }
    // Called when a new document replaces the old one, before listeners are told: the manual search
    // drops the passages it folded from the old document.
    std::function<void()> onDocumentReplaced;

private:
    Loader loader_;
    std::optional<AppLanguage> language_;
    ManualDocumentPtr document_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
