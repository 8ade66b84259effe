#include "src/auth/identity/kratos_flow_reading.h"

#include <QString>
#include <QUrl>

#include "src/auth/identity/kratos_texts.h"
#include "src/i18n/translate.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/script_text.h"

namespace hv {

namespace {

std::string normalisedIdentifier(std::string_view text) {
    return lowerCaseUnicode(ui::trimScriptWhiteSpace(text));
}

bool startsWithHttpScheme(std::string_view text) {
    auto startsWith = [&](std::string_view prefix) {
        if (text.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace

std::string nodeValue(const ui::Json& flow, std::string_view name) {
    const ui::Json& nodes = flow["ui"]["nodes"];
    if (!nodes.isArray()) return {};
    for (const ui::Json& node : nodes.asArray()) {
        if (!node.isObject()) continue;
        const ui::Json& attributes = node["attributes"];
        const ui::Json& nodeName = attributes["name"];
        if (!nodeName.isString() || nodeName.asString() != name) continue;
        const ui::Json& value = attributes["value"];
        return value.isString() ? value.asString() : std::string();
    }
    return {};
}

bool hasFlowId(const ui::Json& object) {
    const ui::Json& id = object["id"];
    return id.isString() && !id.asString().empty();
}

std::string jsonText(const ui::Json& value) {
    switch (value.kind()) {
        case ui::Json::Kind::string:
            return value.asString();
        case ui::Json::Kind::integer:
            return std::to_string(value.asInt());
        case ui::Json::Kind::number:
            return ui::jsNumberToString(value.asDouble());
        case ui::Json::Kind::boolean:
            return value.asBool() ? "true" : "false";
        default:
            return {};
    }
}

bool isSessionAlreadyAvailable(const KratosResponse& answer) {
    const ui::Json& id = answer.body["error"]["id"];
    return answer.status == 400 && id.isString() && id.asString() == "session_already_available";
}

KratosFlowError flowErrorFromBody(const ui::Json& body, std::optional<std::string> fallback) {
    const std::string fallbackText =
        fallback ? *fallback : translate("other.authenticationCouldNotBeCompleted");

    // A generic error without a form.
    const ui::Json* uiEntry = body.find("ui");
    if (uiEntry == nullptr || uiEntry->isNull()) {
        const ui::Json& id = body["error"]["id"];
        if (body["error"].isObject() && id.isString() && !id.asString().empty()) {
            return KratosFlowError(errorIdText(id.asString()).value_or(fallbackText),
                                   KratosFlowErrorParts{.errorId = id.asString()});
        }
    }

    KratosFlowErrorParts parts;
    FieldMap<std::string> submitted;  // identifier fields -> their trimmed, lower-cased values
    const ui::Json& form = body["ui"];
    if (form.isObject() && form["nodes"].isArray()) {
        for (const ui::Json& node : form["nodes"].asArray()) {
            if (!node.isObject()) continue;
            const ui::Json& name = node["attributes"]["name"];
            const ui::Json& value = node["attributes"]["value"];
            if (name.isString() &&
                (name.asString() == "traits.email" || name.asString() == "traits.username") &&
                value.isString() && !ui::trimScriptWhiteSpace(value.asString()).empty()) {
                submitted.set(name.asString(), normalisedIdentifier(value.asString()));
            }
            std::vector<KratosUiMessage> errors = onlyErrors(parseMessages(node["messages"]));
            if (name.isString() && !name.asString().empty() && !errors.empty()) {
                parts.fieldMessages.set(name.asString(), std::move(errors));
            }
        }
    }

    for (KratosUiMessage& message : onlyErrors(parseMessages(form["messages"]))) {
        std::optional<std::string> hintedField;
        if (isDuplicateKratosMessage(message) && message.context) {
            const ui::Json& hint = (*message.context)["credential_identifier_hint"];
            if (hint.isString()) {
                const std::string wanted = normalisedIdentifier(hint.asString());
                int matches = 0;
                for (const auto& [field, value] : submitted) {
                    if (value == wanted) {
                        ++matches;
                        hintedField = field;
                    }
                }
                if (matches != 1) hintedField.reset();
            }
        }
        if (hintedField) {
            if (auto* list = parts.fieldMessages.find(*hintedField)) {
                list->push_back(std::move(message));
            } else {
                parts.fieldMessages.set(*hintedField, {std::move(message)});
            }
        } else {
            parts.messages.push_back(std::move(message));
        }
    }

    for (const auto& [field, messages] : parts.fieldMessages) {
        parts.fieldErrors.set(field, fieldErrorText(field, messages));
    }
    std::optional<std::string> text = formMessageText(parts.messages);
    if (!text && !parts.fieldErrors.empty()) text = parts.fieldErrors.begin()->second;
    return KratosFlowError(text.value_or(fallbackText), std::move(parts));
}

namespace {

bool isExpiredFlow(const ui::Json& body) {
    const ui::Json& id = body["error"]["id"];
    return id.isString() && id.asString() == "self_service_flow_expired";
}

}  // namespace

KratosFlowError recoveryErrorFromBody(const ui::Json& body) {
    // An expired flow is answered with a fresh one to continue with too: the error id tells it from
    // used-up attempts.
    if (isExpiredFlow(body)) {
        return KratosFlowError(translate("auth.recoveryExpired"),
                               KratosFlowErrorParts{.errorId = "self_service_flow_expired"});
    }
    const ui::Json& continueWith = body["error"]["details"]["continue_with"];
    if (continueWith.isArray()) {
        for (const ui::Json& item : continueWith.asArray()) {
            const ui::Json& action = item["action"];
            if (action.isString() && action.asString() == "show_recovery_ui") {
                return KratosFlowError(*errorIdText("recovery_attempts_exhausted"),
                                       KratosFlowErrorParts{.errorId = "recovery_attempts_exhausted"});
            }
        }
    }
    return flowErrorFromBody(body, translate("auth.recoveryCouldNotBeCompletedPleaseTryAgain"));
}

KratosFlowError verificationErrorFromBody(const ui::Json& body) {
    if (isExpiredFlow(body)) {
        return KratosFlowError(translate("auth.verifyEmailExpired"),
                               KratosFlowErrorParts{.errorId = "self_service_flow_expired"});
    }
    return flowErrorFromBody(body, translate("auth.verifyEmailFailed"));
}

std::string actionPathFor(std::string_view action, std::string_view basePath) {
    std::string path(action);
    if (startsWithHttpScheme(action)) {
        const QUrl url(QString::fromUtf8(action.data(), static_cast<qsizetype>(action.size())));
        path = url.path(QUrl::FullyEncoded).toStdString();
        if (url.hasQuery()) path += "?" + url.query(QUrl::FullyEncoded).toStdString();
    }
    std::string_view prefix = basePath;
    if (!prefix.empty() && prefix.back() == '/') prefix.remove_suffix(1);
    if (!prefix.empty() && path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path[prefix.size()] == '/') {
        path.erase(0, prefix.size());
    }
    return path;
}

}  // namespace hv
