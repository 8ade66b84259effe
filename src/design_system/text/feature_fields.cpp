#include "src/design_system/text/feature_fields.h"

#include "src/design_system/controls/text_field.h"
#include "src/i18n/translate.h"

namespace hv {

ui::ViewPtr economyTransactionsSearchField(std::shared_ptr<ui::TextEditingController> controller, bool autofocus,
                                           std::function<void()> onSubmit) {
    const std::string search = translate("shared.search");
    return ui::make<HvTextField>({
        .controller = std::move(controller),
        .placeholder = search,
        .leadingIcon = ui::IconData{.codePoint = 61024, .fontFamily = "Ionicons"},
        .leadingIconBoxSize = 32,
        .height = 42,
        .textAlign = ui::TextAlign::start,
        .capitalization = HvTextCapitalization::sentences,
        .autofocus = autofocus,
        .onSubmitted = [onSubmit = std::move(onSubmit)](const std::string&) {
            if (onSubmit) onSubmit();
        },
        .semanticsLabel = search,
        .testId = "economy-transactions-query",
    });
}

}  // namespace hv
