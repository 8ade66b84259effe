#pragma once
// The language state around the catalogues: the language captured from a start-up address, the
// language state entry of the app's state container, and the start-up localisation step.
//
//   captureUrlLanguage("https://play.example/?lang=de-AT");   // first call only
//   I18n::instance().selectLanguage(urlLanguageOr(storedLanguage));
//   ref().watch(i18nProvider);   // rebuilds on every language change

#include <optional>
#include <string>
#include <string_view>

#include "src/i18n/app_language.h"
#include "toolkit/core/future.h"
#include "toolkit/state/notifier.h"

namespace hv {

// Acts on its first call only. With an address, captures the language whose lower-cased code equals
// the address's trimmed, lower-cased "lang" query parameter (none for an absent or unknown one).
void captureUrlLanguage(std::optional<std::string_view> address = std::nullopt);
// The captured language's code, else `code`.
std::string urlLanguageOr(std::string_view code);
std::optional<AppLanguage> capturedUrlLanguage();
// Drops the captured language (the user chose a language); later captures stay ignored.
void dropCapturedUrlLanguage();
// Forgets everything captured, so that the next call captures again (tests).
void resetUrlLanguageCapture();

// The localisation step of start-up: selects the stored language (or the captured URL language) and
// waits for its catalogue; a failed load goes to `onLanguageLoadFailure`. Completes with the
// effective language.
ui::Future<AppLanguage> runLocalizationStep(std::string_view storedLanguage);

// The selected language as a state entry: listens to I18n and publishes every change.
class I18nNotifier final : public ui::Notifier<AppLanguage> {
public:
    AppLanguage build() override;
};

extern const ui::NotifierProvider<I18nNotifier> i18nProvider;

}  // namespace hv
