#include "src/realtime/hub_protocol.h"

namespace hv {

std::string hubHandshakeRequest() {
    return std::string(R"({"protocol":"json","version":1})") + kHubRecordSeparator;
}

std::string hubInvocationRecord(std::string_view invocationId, std::string_view target,
                                const ui::JsonArray& arguments) {
    std::string out = R"({"type":1,"invocationId":)";
    ui::Json(invocationId).dumpTo(out);
    out += R"(,"target":)";
    ui::Json(target).dumpTo(out);
    out += R"(,"arguments":[)";
    bool first = true;
    for (const ui::Json& argument : arguments) {
        if (!first) out += ',';
        first = false;
        argument.dumpTo(out);
    }
    out += "]}";
    out += kHubRecordSeparator;
    return out;
}

std::string hubPingRecord() {
    return std::string(R"({"type":6})") + kHubRecordSeparator;
}

ui::Json parseHubRecord(std::string_view record) {
    return ui::Json::parse(record);
}

std::optional<std::int64_t> hubMessageType(const ui::Json& message) {
    const ui::Json* type = message.find("type");
    if (type == nullptr) return std::nullopt;
    if (type->isInt()) return type->asInt();
    if (type->isDouble()) {
        const double value = type->asDouble();
        // Only whole numbers name a type; 1.5 or NaN name none.
        if (value >= -1e15 && value <= 1e15 && value == static_cast<double>(static_cast<std::int64_t>(value)))
            return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::string hubText(const ui::Json* value) {
    if (value == nullptr) return {};
    if (value->isString()) return value->asString();
    try {
        return value->dump();
    } catch (const ui::JsonTypeError&) {
        return {};  // a parsed value never holds NaN; kept for safety
    }
}

HubHandshakeOutcome readHubHandshake(std::string_view record) {
    ui::Json reply;
    try {
        reply = ui::Json::parse(record);
    } catch (const ui::JsonFormatError&) {
        return {.ok = false, .error = "Invalid handshake response", .invalid = true};
    }
    if (!reply.isObject()) return {.ok = false, .error = "Invalid handshake response", .invalid = true};
    const ui::Json* error = reply.find("error");
    if (error == nullptr || error->isNull()) return {.ok = true};
    return {.ok = false, .error = hubText(error)};
}

std::string hubMethodKey(std::string_view method) {
    std::string key(method);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace hv
