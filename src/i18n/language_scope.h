#pragma once
// The language of the view tree. I18nScope sits once near the root: when the selected language
// changes it publishes the new language to `languageOf` readers and rebuilds every view below it
// (after the current frame when the change arrives mid-frame), so every text is translated again.
//
//   return ui::make<I18nScope>({.child = app});
//   AppLanguage lang = languageOf(context);   // rebuilds this view on a change

#include "src/i18n/app_language.h"
#include "src/i18n/i18n.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/view.h"

namespace hv {

struct I18nScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class I18nScope final : public ui::StatefulView {
public:
    using Props = I18nScopeProps;
    explicit I18nScope(Props props) : ui::StatefulView(props.key), props_(std::move(props)) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    const Props& props() const { return props_; }

private:
    Props props_;
};

// The ambient language an I18nScope places above its child; dependants rebuild when it differs.
class I18nInheritedLanguage final : public ui::InheritedView {
public:
    I18nInheritedLanguage(AppLanguage language, ui::ViewPtr child)
        : ui::InheritedView({}, std::move(child)), language_(language) {}
    AppLanguage language() const { return language_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const I18nInheritedLanguage&>(oldView).language_ != language_;
    }

private:
    AppLanguage language_;
};

// The language of the nearest scope (with a dependency), else the selected language.
AppLanguage languageOf(ui::BuildContext& context);

// The language of texts drawn into animated artwork and match-scene tiles: the effective language
// when it allows it, else English.
AppLanguage animationLanguage();
template <class F>
auto withAnimationLanguage(F&& callback) -> decltype(callback()) {
    return I18n::instance().withLanguage(animationLanguage(), std::forward<F>(callback));
}

}  // namespace hv
