#include "toolkit/platform/text_input.h"

namespace ui {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

std::unique_ptr<TextInput::Connection> TextInput::attach(TextInputClient& client) {
    client_ = &client;
    notifyListeners();
    return std::make_unique<Connection>(Connection::Key{}, &client);
}

void TextInput::detach(TextInputClient* client) {
    if (client_ != client) return;  // another client took over meanwhile
    client_ = nullptr;
    notifyListeners();
}

TextInput::Connection::~Connection() {
    if (client_ != nullptr) TextInput::instance().detach(client_);
}

bool TextInput::Connection::attached() const { return client_ != nullptr && TextInput::instance().client() == client_; }

}  // namespace ui
