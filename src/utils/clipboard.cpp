#include "src/utils/clipboard.h"

#include "src/i18n/translate.h"
#include "toolkit/platform/clipboard.h"

namespace hv {

ui::Future<void> copyTextToClipboard(const std::string& text) {
    try {
        ui::Clipboard::instance().setText(text);
    } catch (const ui::ClipboardError&) {
        return ui::Future<void>::error(
            ClipboardUnavailableException(translate("other.clipboardAccessIsUnavailable")));
    } catch (...) {
        return ui::Future<void>::error(std::current_exception());
    }
    return ui::Future<void>::value();
}

}  // namespace hv
