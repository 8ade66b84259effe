#pragma once
// The locale of a subtree: a language with optional script and region ("en", "zh-Hant-TW", "sr-Latn-ME").
// LocaleScope carries it down the tree; text views lay out with it (line breaking, locale-specific glyph
// choices) and formatters read it. Without a scope, code falls back to the locale it needs (usually
// "en").

#include <optional>
#include <string>

#include "toolkit/views/inherited.h"

namespace ui {

struct Locale {
    std::string languageCode = "und";
    std::string scriptCode = {};
    std::string countryCode = {};

    // Parses a BCP 47 tag ("pt-BR", "zh_Hant_TW", "es-419"): the language, then a 4-letter script and
    // a 2-letter or 3-digit region; other subtags are ignored. An empty tag gives "und".
    static Locale fromLanguageTag(const std::string& tag);
    // "zh-Hant-TW"; the parts that are absent are left out.
    std::string toLanguageTag() const;

    bool operator==(const Locale&) const = default;
};

struct LocaleScopeProps {
    Locale locale = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class LocaleScope final : public InheritedView {
public:
    using Props = LocaleScopeProps;
    explicit LocaleScope(Props p) : InheritedView(p.key, p.child), locale_(std::move(p.locale)) {}
    const Locale& locale() const { return locale_; }
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return !(static_cast<const LocaleScope&>(oldView).locale_ == locale_);
    }

    // The nearest locale (with a dependency); nullopt without a scope.
    static std::optional<Locale> maybeOf(BuildContext& context);
    // The nearest locale (with a dependency); `fallback` without a scope.
    static Locale of(BuildContext& context, const Locale& fallback = Locale{"en"});

private:
    Locale locale_;
};

}  // namespace ui
