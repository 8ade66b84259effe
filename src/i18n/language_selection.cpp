#include "src/i18n/language_selection.h"

#include <QUrl>
#include <QUrlQuery>

#include "src/i18n/i18n.h"
#include "src/utils/unicode/code_points.h"

namespace hv {

namespace {

struct UrlLanguage {
    bool captured = false;
    std::optional<AppLanguage> language;
};

UrlLanguage& urlLanguage() {
    static UrlLanguage state;
    return state;
}

}  // namespace

void captureUrlLanguage(std::optional<std::string_view> address) {
    UrlLanguage& state = urlLanguage();
    if (state.captured) return;
    state.captured = true;
    state.language.reset();
    if (!address) return;
    const QUrl url(QString::fromUtf8(address->data(), static_cast<qsizetype>(address->size())));
    const QUrlQuery query(url);
    if (!query.hasQueryItem("lang")) return;
    const std::string value = query.queryItemValue("lang", QUrl::FullyDecoded).toStdString();
    std::string lowered(trimScriptWhiteSpace(value));
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    if (lowered.empty()) return;
    state.language = languageByLowerCaseCode(lowered);
}

std::string urlLanguageOr(std::string_view code) {
    const auto& captured = urlLanguage().language;
    return captured ? std::string(languageCode(*captured)) : std::string(code);
}

std::optional<AppLanguage> capturedUrlLanguage() {
    return urlLanguage().language;
}

void dropCapturedUrlLanguage() {
    urlLanguage().language.reset();
}

void resetUrlLanguageCapture() {
    urlLanguage() = {};
}

ui::Future<AppLanguage> runLocalizationStep(std::string_view storedLanguage) {
    I18n& i18n = I18n::instance();
    const AppLanguage selected = i18n.selectLanguage(std::string_view(urlLanguageOr(storedLanguage)));
    return i18n.ensureLoaded(selected)
        .then([]() { return I18n::instance().effectiveLanguage(); })
        .catchError([](std::exception_ptr error) {
            auto& handler = I18n::instance().onLanguageLoadFailure;
            if (handler) handler(error);
            return I18n::instance().effectiveLanguage();
        });
}

AppLanguage I18nNotifier::build() {
    I18n& i18n = I18n::instance();
    std::weak_ptr<ui::NotifierBase> weak = weak_from_this();
    const ui::Remover remove = i18n.addListener([weak]() {
        const auto self = std::static_pointer_cast<I18nNotifier>(weak.lock());
        if (self && self->mounted()) self->setState(I18n::instance().language());
    });
    ref().onDispose(remove);
    return i18n.language();
}

const ui::NotifierProvider<I18nNotifier> i18nProvider{{.name = "i18nProvider"}};

}  // namespace hv
