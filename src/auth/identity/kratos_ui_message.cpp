#include "src/auth/identity/kratos_ui_message.h"

#include "src/api/models/js_num.h"

namespace hv {

KratosUiMessage KratosUiMessage::fromJson(const ui::Json& json) {
    KratosUiMessage message;
    if (!json.isObject()) return message;
    if (const ui::Json& id = json["id"]; id.isInt()) {
        message.id = id.asInt();
    } else if (id.isDouble()) {
        message.id = truncateToInt64(id.asDouble());
    }
    if (const ui::Json& text = json["text"]; text.isString()) message.text = text.asString();
    if (const ui::Json& type = json["type"]; type.isString()) message.type = type.asString();
    if (const ui::Json& context = json["context"]; context.isObject()) message.context = context.asObject();
    return message;
}

ui::Json KratosUiMessage::toJson() const {
    ui::JsonObject out;
    if (id) out.set("id", *id);
    if (text) out.set("text", *text);
    if (type) out.set("type", *type);
    if (context) out.set("context", *context);
    return ui::Json(std::move(out));
}

std::vector<KratosUiMessage> parseMessages(const ui::Json& list) {
    std::vector<KratosUiMessage> out;
    if (!list.isArray()) return out;
    for (const ui::Json& item : list.asArray()) out.push_back(KratosUiMessage::fromJson(item));
    return out;
}

std::vector<KratosUiMessage> onlyErrors(std::vector<KratosUiMessage> messages) {
    std::vector<KratosUiMessage> out;
    for (auto& message : messages) {
        if (!message.type || *message.type == "error") out.push_back(std::move(message));
    }
    return out;
}

}  // namespace hv
