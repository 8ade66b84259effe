// The compiled-in catalogues stay complete: every key the client's code uses is in English and
// Italian, and the two catalogues hold the same keys with the same placeholders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "src/i18n/builtin_catalog_data.h"
#include "src/i18n/catalog.h"
#include "src/i18n/i18n.h"
#include "src/i18n/interpolation.h"

namespace hv {
namespace {

namespace fs = std::filesystem;

fs::path sourceRoot() {
    const char* root = std::getenv("HV_SOURCE_DIR");
    return fs::path(root ? root : ".");
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text without its comment lines: usage examples in comments are not uses.
std::string withoutCommentLines(const std::string& text) {
    std::istringstream in(text);
    std::string line, out;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos &&
            (line.compare(first, 2, "//") == 0 || line.compare(first, 1, "*") == 0)) {
            continue;
        }
        out += line;
        out += '\n';
    }
    return out;
}

std::set<std::string> placeholderNames(const std::string& text) {
    std::set<std::string> names;
    for (const Placeholder& p : *parsePlaceholders(text)) names.insert(p.name);
    return names;
}

std::set<std::string> placeholderNames(const CatalogValue& value) {
    if (!value.isPlural) return placeholderNames(value.text);
    std::set<std::string> names;
    for (const auto& [category, text] : value.forms) {
        const auto more = placeholderNames(text);
        names.insert(more.begin(), more.end());
    }
    return names;
}

TEST(CatalogKeys, EveryKeyTheCodeUsesIsInEnglishAndItalian) {
    const fs::path src = sourceRoot() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    const std::regex key(
        "\"((?:other|team|shared|auth|common|quotes|commentary|rive|plurals|playByPlay|trashTalk|scene|"
        "quotePeople)"
        "\\.[A-Za-z0-9_.]+)\"");
    const CatalogPtr english = parseCatalog(builtInCatalogText(AppLanguage::en));
    const CatalogPtr italian = parseCatalog(builtInCatalogText(AppLanguage::it));
    std::size_t used = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string text = withoutCommentLines(readFile(entry.path()));
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator();
             ++it) {
            const std::string name = (*it)[1];
            ++used;
            EXPECT_TRUE(lookupInCatalog(*english, name).found())
                << name << " (" << fs::relative(entry.path(), src).string() << ") is missing from en.json";
            EXPECT_TRUE(lookupInCatalog(*italian, name).found())
                << name << " (" << fs::relative(entry.path(), src).string() << ") is missing from it.json";
        }
    }
    EXPECT_GT(used, 0u);
}

TEST(CatalogKeys, EnglishAndItalianHoldTheSameKeysAndPlaceholders) {
    const CatalogPtr english = parseCatalog(builtInCatalogText(AppLanguage::en));
    const CatalogPtr italian = parseCatalog(builtInCatalogText(AppLanguage::it));
    EXPECT_EQ(english->size(), italian->size());
    for (const auto& [name, value] : english->entries()) {
        const CatalogValue* other = italian->find(name);
        if (!other) {
            ADD_FAILURE() << name << " is missing from it.json";
            continue;
        }
        EXPECT_EQ(value.isPlural, other->isPlural) << name;
        EXPECT_EQ(placeholderNames(value), placeholderNames(*other)) << name;
        if (value.isPlural) {
            EXPECT_TRUE(value.form("one") && value.form("other")) << name << " needs one and other forms";
            EXPECT_TRUE(other->form("one") && other->form("other")) << name << " needs one and other forms";
        }
        EXPECT_TRUE(value.isPlural || !value.text.empty()) << name << " is empty";
    }
    for (const auto& [name, value] : italian->entries()) {
        EXPECT_TRUE(english->find(name)) << name << " is in it.json only";
    }
}

TEST(CatalogKeys, TheCompiledInCataloguesAreTheAssetFiles) {
    EXPECT_EQ(builtInCatalogText(AppLanguage::en), readFile(sourceRoot() / "assets/i18n/en.json"));
    EXPECT_EQ(builtInCatalogText(AppLanguage::it), readFile(sourceRoot() / "assets/i18n/it.json"));
    EXPECT_TRUE(builtInCatalogText(AppLanguage::de).empty());
}

}  // namespace
}  // namespace hv
