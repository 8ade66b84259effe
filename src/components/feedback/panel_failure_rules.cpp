#include "src/components/feedback/panel_failure_rules.h"

#include "src/i18n/translate.h"
#include "src/state/user_facing_error.h"

namespace hv {
namespace {

bool isAsciiLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr std::string_view kZeroWidthSpace = "\u200B";
constexpr std::string_view kWordJoiner = "\u2060";

std::optional<std::string> diagnostics(FailureDiagnosticsInput input) {
    const FailureDiagnosticsHook& hook = failureDiagnosticsHook();
    if (!hook) return std::nullopt;
    return hook(input);
}

}  // namespace

FailureDiagnosticsHook& failureDiagnosticsHook() {
    static FailureDiagnosticsHook hook;
    return hook;
}

std::string detailWithBreakHints(std::string_view detail) {
    if (detail.find('/') == std::string_view::npos && detail.find('-') == std::string_view::npos) {
        return std::string(detail);
    }
    // Every character the rule looks at is ASCII, so walking bytes never splits a character: the bytes
    // of a longer UTF-8 sequence match none of the conditions.
    std::string out;
    out.reserve(detail.size() + 16);
    for (std::size_t i = 0; i < detail.size(); ++i) {
        const char c = detail[i];
        out += c;
        if (i + 1 >= detail.size()) break;
        const char next = detail[i + 1];
        if (c == ' ' && next == '/') {
            out += kZeroWidthSpace;
        } else if (c == '/' && isAsciiLetterOrDigit(next)) {
            out += kWordJoiner;
        } else if (c == '-' && i > 0 && isAsciiLetterOrDigit(detail[i - 1]) && next >= '0' && next <= '9') {
            out += kZeroWidthSpace;
        }
    }
    return out;
}

std::string panelFailureMessage(const std::optional<std::string>& message) {
    return message ? *message : translate("other.thisCouldNotBeLoaded");
}

ErrorModalRequest panelFailureModalRequest(const std::optional<std::string>& message,
                                           const std::optional<std::string>& detail) {
    ErrorModalRequest request{panelFailureMessage(message), {}};
    const bool hasDetail = detail && !detail->empty();
    request.extras.title = translate("shared.somethingWentWrong");
    if (hasDetail) request.extras.rows = std::vector<ErrorDetailRow>{{translate("other.lastError"), *detail}};
    if (auto report = diagnostics({.message = request.message, .reason = detail})) {
        request.extras.developerData = ui::Json(*report);
    }
    return request;
}

std::optional<ErrorTriggerContent> errorTriggerContent(const std::optional<std::string>& message,
                                                       const std::exception_ptr& error,
                                                       const std::string& fallbackMessage) {
    std::optional<UserFacingError> shown;
    if (error) shown = toUserFacingError(error, {.fallbackMessage = fallbackMessage});
    std::string text;
    if (message && !message->empty()) {
        text = *message;
    } else if (shown) {
        text = shown->message();
    }
    if (text.empty()) return std::nullopt;
    ErrorTriggerContent content{text, std::nullopt, std::nullopt, std::nullopt};
    if (shown) {
        content.summary = describeApiFailure(error);
        content.request = shown->request;
        content.trace = shown->diagnostics;
    }
    return content;
}

ErrorModalRequest errorTriggerModalRequest(const ErrorTriggerContent& content) {
    ErrorModalRequest request{content.message, {}};
    request.extras.title = translate("shared.somethingWentWrong");
    if (content.summary && !content.summary->empty()) {
        request.extras.rows = std::vector<ErrorDetailRow>{{translate("other.status"), *content.summary}};
    }
    if (auto report = diagnostics({.message = content.message,
                                   .reason = content.summary,
                                   .details = content.request,
                                   .trace = content.trace})) {
        request.extras.developerData = ui::Json(*report);
    }
    return request;
}

void ErrorTriggerReports::update(const std::exception_ptr& error) {
    if (seen_ && error == last_) return;
    seen_ = true;
    last_ = error;
    if (error) reportReadFailure("read", error);
}

PanelReadView panelReadView(const PanelRead& read) {
    switch (read.status) {
        case PanelReadStatus::loading: return PanelReadView::loading;
        case PanelReadStatus::ready: return PanelReadView::content;
        case PanelReadStatus::notCounted: return PanelReadView::notCounted;
        case PanelReadStatus::failed: return PanelReadView::failure;
    }
    return PanelReadView::loading;
}

}  // namespace hv
