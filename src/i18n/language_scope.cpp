#include "src/i18n/language_scope.h"

#include <memory>

#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

void markSubtreeDirty(ui::Element& element) {
    element.markNeedsBuild();
    element.visitChildren([](ui::Element& child) { markSubtreeDirty(child); });
}

class I18nScopeState final : public ui::State<I18nScope> {
public:
    void initState() override {
        language_ = I18n::instance().language();
        alive_ = std::make_shared<bool>(true);
        removeListener_ = I18n::instance().addListener([this, alive = std::weak_ptr<bool>(alive_)]() {
            if (!alive.expired()) onLanguageChanged();
        });
    }

    void dispose() override {
        alive_.reset();
        if (removeListener_) removeListener_();
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        return std::make_shared<const I18nInheritedLanguage>(language_, view().props().child);
    }

private:
    void onLanguageChanged() {
        if (!mounted()) return;
        ui::Scheduler& scheduler = ui::Scheduler::instance();
        if (scheduler.phase() == ui::SchedulerPhase::persistentCallbacks) {
            // Mid-frame: take the change after this frame, so that no view rebuilds during layout.
            scheduler.addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)](ui::Duration) {
                if (!alive.expired()) onLanguageChanged();
            });
            return;
        }
        const AppLanguage next = I18n::instance().language();
        if (next == language_) return;
        setState([&] { language_ = next; });
        context().element().visitChildren([](ui::Element& child) { markSubtreeDirty(child); });
    }

    AppLanguage language_ = AppLanguage::en;
    std::shared_ptr<bool> alive_;
    ui::Remover removeListener_;
};

}  // namespace

std::unique_ptr<ui::StateBase> I18nScope::createState() const {
    return std::make_unique<I18nScopeState>();
}

AppLanguage languageOf(ui::BuildContext& context) {
    if (const auto* scope = context.dependOnInheritedViewOfExactType<I18nInheritedLanguage>()) {
        return scope->language();
    }
    return I18n::instance().language();
}

AppLanguage animationLanguage() {
    const AppLanguage effective = I18n::instance().effectiveLanguage();
    return languageDefinition(effective).animationTexts ? effective : AppLanguage::en;
}

}  // namespace hv
