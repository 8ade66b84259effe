// Fuzz target for the readers of localisation files and the text operations run on user input:
// catalogues, manual documents and prepared moderation lists either read or fail with their own
// errors; placeholders, normalisation, case mapping and the moderation check take any text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/i18n/catalog.h"
#include "src/i18n/interpolation.h"
#include "src/i18n/manual/manual_document.h"
#include "src/utils/moderation/nickname_moderation.h"
#include "src/utils/unicode/unicode_case.h"
#include "src/utils/unicode/unicode_normalization.h"
#include "toolkit/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        hv::parseCatalog(text);
    } catch (const hv::CatalogFormatError&) {
    } catch (const hv::CatalogTypeError&) {
    }
    try {
        hv::parseManualDocument(text);
    } catch (const ui::JsonFormatError&) {
    }
    try {
        const hv::NicknameModeration lists = hv::NicknameModeration::parsePrecomputed(text);
        lists.violates("Marco", 140);
    } catch (const hv::ModerationListError&) {
    }
    hv::interpolate(text, {{"name", "x"}, {"count", 3}});
    for (const auto form : {hv::UnicodeNormalizationForm::nfc, hv::UnicodeNormalizationForm::nfd,
                            hv::UnicodeNormalizationForm::nfkc, hv::UnicodeNormalizationForm::nfkd}) {
        hv::normalizeUnicode(text, form);
    }
    hv::upperCaseUnicode(text);
    hv::foldSearchText(text);
    static const hv::NicknameModeration shipped = hv::NicknameModeration::parsePrecomputed(
        R"({"terms": ["bad word"], "exactTerms": ["boss"], "embedded": ["rat"], "confusables": {"а": "a"}})");
    shipped.violates(text, 140);
    return 0;
}
