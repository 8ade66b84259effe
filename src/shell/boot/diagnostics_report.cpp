#include "src/shell/boot/diagnostics_report.h"

#include <QDateTime>
#include <regex>

#include "src/i18n/i18n.h"
#include "src/platform/build_info.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

constexpr const char* kRedacted = "[redacted]";
constexpr const char* kDash = "\xE2\x80\x94";  // —

std::string localClock(std::int64_t ms) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
    return time.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

std::string orDash(const std::optional<std::string>& text) {
    return text && !text->empty() ? *text : kDash;
}

// Keys whose values are credentials: tokens, passwords, secrets, credential headers, codes of the
// recovery, verification and exchange flows, and the addresses a sign-in calls back to.
const std::regex& secretKey() {
    static const std::regex pattern(
        "(token|password|passwd|secret|authorization|cookie|credential|redirect|callback|return_?to|"
        "(recovery|exchange|verification|auth|login|flow)_?code)",
        std::regex::icase);
    return pattern;
}

bool isSecretKey(const std::string& key, const std::string& value) {
    if (std::regex_search(key, secretKey())) return true;
    // A bare "code" is the error code of an answer unless it carries digits (a one-time code).
    if (std::regex_match(key, std::regex("code", std::regex::icase))) {
        return std::regex_search(value, std::regex("[0-9]"));
    }
    return false;
}

// "key": "value" pairs of JSON text.
std::string redactJsonPairs(const std::string& text) {
    static const std::regex pair("\"([^\"\\\\]{1,64})\"(\\s*:\\s*)\"((?:[^\"\\\\]|\\\\.)*)\"");
    std::string out;
    auto begin = std::sregex_iterator(text.begin(), text.end(), pair);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(text, last, static_cast<std::size_t>(m.position(0)) - last);
        if (isSecretKey(m[1].str(), m[3].str())) {
            out += "\"" + m[1].str() + "\"" + m[2].str() + "\"" + kRedacted + "\"";
        } else {
            out += m[0].str();
        }
        last = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out.append(text, last, std::string::npos);
    return out;
}

// key=value in addresses and forms.
std::string redactParameters(const std::string& text) {
    static const std::regex parameter("([?&;\\s]|^)([A-Za-z_\\-]{1,64})=([^&\\s\"';]*)");
    std::string out;
    std::size_t last = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        out.append(text, last, static_cast<std::size_t>(m.position(0)) - last);
        if (isSecretKey(m[2].str(), m[3].str()) || m[2].str() == "state") {
            out += m[1].str() + m[2].str() + "=" + kRedacted;
        } else {
            out += m[0].str();
        }
        last = static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    out.append(text, last, std::string::npos);
    return out;
}

}  // namespace

std::string redactSecrets(std::string_view input) {
    std::string text(input);
    // Header lines and bearer credentials first, then structured pairs.
    static const std::regex header(
        "((?:Authorization|Proxy-Authorization|Cookie|Set-Cookie|X-Session-Token|X-Api-Key|[A-Za-z\\-]*Token)"
        "\\s*:\\s*)"
        "(?!\\s*\")[^\\r\\n]*",
        std::regex::icase);
    text = std::regex_replace(text, header, std::string("$1") + kRedacted);
    static const std::regex bearer("(Bearer|Basic)\\s+[A-Za-z0-9._~+/=\\-]+", std::regex::icase);
    text = std::regex_replace(text, bearer, std::string("$1 ") + kRedacted);
    text = redactJsonPairs(text);
    text = redactParameters(text);
    return text;
}

std::string reportTime(std::int64_t ms) {
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    const QDate date = time.date();
    const QTime clock = time.time();
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(), date.month(),
                  date.day(), clock.hour(), clock.minute(), clock.second(), clock.msec());
    return buffer;
}

DiagnosticsSources liveDiagnosticsSources() {
    return DiagnosticsSources{
        .nowMs = ui::nowMs(),
        .failures = recentReadFailures(),
        .connection = stateConnection().diagnostics(),
        .platform = std::string(platformName()),
        .buildStamp = std::string(buildStamp()),
    };
}

std::string buildDiagnosticsReport(const DiagnosticsContext& context, const DiagnosticsSources& sources) {
    std::vector<std::string> lines;
    lines.push_back("Hoopvale diagnostics");
    lines.push_back("Copied at: " + reportTime(sources.nowMs));
    lines.push_back("Platform: " + sources.platform);
    lines.push_back("Build: " + sources.buildStamp);
    lines.push_back("");
    lines.push_back("What failed:");
    lines.push_back("  Message: " + orDash(context.message));
    lines.push_back("  Reason: " + orDash(context.reason));
    if (const auto& d = context.details) {
        lines.push_back("  Call: " + d->method + " " + d->url);
        if (d->status) lines.push_back("  Status: " + std::to_string(*d->status));
        if (!d->requestId.empty()) lines.push_back("  Request id: " + d->requestId);
        lines.push_back("  Request body: " + (d->requestBody ? *d->requestBody : std::string(kDash)));
        lines.push_back("  Response body: " + (d->responseBody ? *d->responseBody : std::string(kDash)));
    }
    if (context.trace && !context.trace->empty()) {
        lines.push_back("  Trace:");
        std::size_t start = 0;
        const std::string& trace = *context.trace;
        while (start <= trace.size()) {
            const std::size_t end = trace.find('\n', start);
            std::string line =
                trace.substr(start, end == std::string::npos ? std::string::npos : end - start);
            const auto first = line.find_first_not_of(" \t\r");
            const auto lastChar = line.find_last_not_of(" \t\r");
            line = first == std::string::npos ? std::string() : line.substr(first, lastChar - first + 1);
            lines.push_back("    " + line);
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    lines.push_back("");
    lines.push_back("Recent failures (" + std::to_string(sources.failures.size()) + "):");
    if (sources.failures.empty()) lines.push_back(std::string("  ") + kDash);
    for (const RememberedReadFailure& failure : sources.failures) {
        lines.push_back("  " + reportTime(failure.atMs) + "  " + failure.context + ": " + failure.summary);
    }
    const StateConnectionDiagnostics& c = sources.connection;
    lines.push_back("");
    lines.push_back("Live connection:");
    lines.push_back("  Status: " + std::string(stateConnectionStatusName(c.status)));
    lines.push_back("  Endpoint: " + c.hubUrl + " (" + c.transport + ")");
    lines.push_back("  Retries: " + std::to_string(c.retryAttempt));
    lines.push_back("  Last connected: " +
                    (c.connectedAtMs ? reportTime(*c.connectedAtMs) : std::string(kDash)));
    lines.push_back("  Last error: " + orDash(c.lastError));
    std::string topics;
    for (const std::string& topic : c.topics) topics += (topics.empty() ? "" : ", ") + topic;
    lines.push_back("  Topics: " + (topics.empty() ? std::string(kDash) : topics));
    lines.push_back("");
    lines.push_back("  Log (" + std::to_string(c.log.size()) + "):");
    if (c.log.empty()) lines.push_back(std::string("    ") + kDash);
    for (const StateConnectionLogEntry& entry : c.log) {
        std::string kind = entry.level;
        if (kind.size() < 5) kind.append(5 - kind.size(), ' ');
        lines.push_back("    " + reportTime(entry.atMs) + "  " + kind + "  " + entry.message);
    }
    std::string report;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) report += '\n';
        report += lines[i];
    }
    return redactSecrets(report);
}

std::string collectFailureDiagnosticsReport(const DiagnosticsContext& context) {
    return buildDiagnosticsReport(context, liveDiagnosticsSources());
}

std::vector<ErrorDetailRow> requestRows(const ApiErrorDetails& d) {
    std::vector<ErrorDetailRow> rows;
    rows.push_back({translate("other.endpoint"), d.method + " " + d.url});
    if (d.status) rows.push_back({translate("other.status"), std::to_string(*d.status)});
    if (!d.requestId.empty()) rows.push_back({translate("other.requestId"), d.requestId});
    rows.push_back({translate("other.requestBody"), redactSecrets(d.requestBody ? *d.requestBody : kDash)});
    rows.push_back(
        {translate("other.responseBody"), redactSecrets(d.responseBody ? *d.responseBody : kDash)});
    return rows;
}

namespace {

bool sameFailure(const RememberedReadFailure& a, const RememberedReadFailure& b) {
    if (a.context != b.context || a.summary != b.summary) return false;
    if (!a.details || !b.details) return a.details.has_value() == b.details.has_value();
    return a.details->url == b.details->url && a.details->requestBody == b.details->requestBody &&
           a.details->responseBody == b.details->responseBody;
}

}  // namespace

std::vector<ErrorDetailRow> diagnosticRows(const DiagnosticsContext& context,
                                           const DiagnosticsSources& sources) {
    std::vector<ErrorDetailRow> rows;
    if (context.reason && !context.reason->empty()) {
        rows.push_back({translate("other.lastError"), redactSecrets(*context.reason)});
    }
    if (context.details) {
        for (ErrorDetailRow& row : requestRows(*context.details)) rows.push_back(std::move(row));
    }
    struct Group {
        int count = 1;
        RememberedReadFailure failure;
    };
    std::vector<Group> groups;
    for (auto it = sources.failures.rbegin(); it != sources.failures.rend(); ++it) {
        if (!groups.empty() && sameFailure(groups.back().failure, *it)) {
            ++groups.back().count;
        } else {
            groups.push_back({.count = 1, .failure = *it});
        }
    }
    if (groups.size() > 8) groups.resize(8);
    for (const Group& group : groups) {
        std::string value = group.failure.summary + "  (" + localClock(group.failure.atMs);
        if (group.count >= 2) value += " \xC3\x97" + std::to_string(group.count);
        value += ")";
        rows.push_back({group.failure.context, redactSecrets(value)});
        if (const auto& d = group.failure.details) {
            if (d->requestBody && !d->requestBody->empty()) {
                rows.push_back({translate("other.requestBody"), redactSecrets(*d->requestBody)});
            }
            if (d->responseBody && !d->responseBody->empty()) {
                rows.push_back({translate("other.responseBody"), redactSecrets(*d->responseBody)});
            }
        }
    }
    const StateConnectionDiagnostics& c = sources.connection;
    rows.push_back({translate("other.transport"),
                    std::string(stateConnectionStatusName(c.status)) + " \xC2\xB7 " + c.hubUrl +
                        " \xC2\xB7 " + translate("other.retries") + " " + std::to_string(c.retryAttempt)});
    if (c.lastError && !c.lastError->empty()) {
        rows.push_back({translate("other.lastError"), redactSecrets(*c.lastError)});
    }
    return rows;
}

std::vector<ErrorDetailRow> errorDialogRows(const UserFacingError& error, const DiagnosticsSources& sources) {
    std::vector<ErrorDetailRow> rows;
    if (error.rows) {
        for (const ErrorDetailRow& row : *error.rows) rows.push_back({row.label, redactSecrets(row.value)});
    } else if (error.request) {
        rows = requestRows(*error.request);
    }
    DiagnosticsContext context;
    if (!error.rows) context.reason = error.failureSummary;
    for (ErrorDetailRow& row : diagnosticRows(context, sources)) rows.push_back(std::move(row));
    return rows;
}

std::string rowsText(const std::vector<ErrorDetailRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) text += '\n';
        text += rows[i].label + ": " + rows[i].value;
    }
    return text;
}

}  // namespace hv
