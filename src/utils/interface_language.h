#pragma once
// The language the interface shows its texts in, as the utilities that localise by themselves need
// it: the language's code ("en", "it", "zh-Hant", ...) and its formatting locale tag ("en-US",
// "it-IT", "en-GB", ...). Without an installed source (tests install one) it is the effective
// language of the catalogues.
//
//   const InterfaceLanguage language = currentInterfaceLanguage();
//   if (language.code == "en") ...

#include <functional>
#include <string>

namespace hv {

struct InterfaceLanguage {
    std::string code = "en";
    std::string localeTag = "en-US";
    friend bool operator==(const InterfaceLanguage&, const InterfaceLanguage&) = default;
};

InterfaceLanguage currentInterfaceLanguage();
// Installs the source of the current language and returns the previous one (empty: English).
std::function<InterfaceLanguage()> setInterfaceLanguageSource(std::function<InterfaceLanguage()> source);

}  // namespace hv
