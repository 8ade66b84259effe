// ViewTester's text entry: typed characters, input-method composition and the test clipboard.
#include <QString>
#include <stdexcept>

#include "toolkit/platform/text_input.h"
#include "toolkit/testing/view_tester.h"

namespace ui {

namespace {

std::u16string utf16(const std::string& text) {
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(q.utf16()), static_cast<std::size_t>(q.size()));
}

TextInputClient& focusedClient() {
    TextInputClient* client = TextInput::instance().client();
    if (client == nullptr) throw std::logic_error("no editable text has focus");
    return *client;
}

}  // namespace

void ViewTester::enterText(const std::string& text) {
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (const char32_t codePoint : q.toUcs4()) {
        const std::string character = QString::fromUcs4(&codePoint, 1).toStdString();
        const LogicalKey key = codePoint == U'\n' ? LogicalKey::enter : logicalKeyForCharacter(codePoint);
        sendKeyEvent(key, KeyEventType::down, codePoint == U'\n' ? std::string() : character);
        sendKeyEvent(key, KeyEventType::up, std::string());
    }
    pump();
}

void ViewTester::composeText(const std::string& preedit, int cursor) {
    const std::u16string text = utf16(preedit);
    focusedClient().inputMethodPreedit(text, cursor < 0 ? static_cast<int>(text.size()) : cursor);
    pump();
}

void ViewTester::commitText(const std::string& text) {
    focusedClient().inputMethodCommit(utf16(text), 0, 0);
    pump();
}

FakeClipboard& ViewTester::clipboard() {
    if (!clipboard_) {
        clipboard_ = std::make_shared<FakeClipboard>();
        previousClipboard_ = Clipboard::install(clipboard_);
    }
    return *clipboard_;
}

}  // namespace ui
