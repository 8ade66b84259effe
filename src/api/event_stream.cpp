#include "src/api/event_stream.h"

#include "src/api/errors.h"

namespace hv {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimStart(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    return text;
}

std::string_view trim(std::string_view text) {
    text = trimStart(text);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

void parseBlock(std::string_view block, std::vector<StreamEvent>& events) {
    std::string name = "message";
    std::string data;
    bool hasData = false;
    while (true) {
        const auto end = block.find('\n');
        const std::string_view line = block.substr(0, end);
        if (line.rfind("event:", 0) == 0) {
            name = std::string(trim(line.substr(6)));
        } else if (line.rfind("data:", 0) == 0) {
            if (hasData) data += '\n';
            data += trimStart(line.substr(5));
            hasData = true;
        }
        if (end == std::string_view::npos) break;
        block.remove_prefix(end + 1);
    }
    if (!hasData) return;
    try {
        events.push_back(StreamEvent{std::move(name), ui::Json::parse(data)});
    } catch (const ui::JsonFormatError&) {
        // A block whose data is not JSON is dropped; the stream goes on.
    }
}

// A failure of the exchange as the streamed call reports it.
std::exception_ptr streamFailure(std::exception_ptr error, const std::optional<TransportCancel>& cancel) {
    if (cancel && cancel->isCancelled()) return std::make_exception_ptr(ApiAbortError());
    if (errorAs<ui::HttpAbortedError>(error) != nullptr) return std::make_exception_ptr(ApiAbortError());
    return error;
}

}  // namespace

ParsedEventStream parseEventStream(std::string_view input) {
    std::string text;
    text.reserve(input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') continue;
        text += input[i];
    }
    ParsedEventStream out;
    std::string_view remaining = text;
    while (true) {
        const auto end = remaining.find("\n\n");
        if (end == std::string_view::npos) break;
        parseBlock(remaining.substr(0, end), out.events);
        remaining.remove_prefix(end + 2);
    }
    out.rest = std::string(remaining);
    return out;
}

ui::Future<EventStreamResponse> openEventStreamOn(ui::HttpClient& client, std::string url, ApiHeaders headers,
                                                  std::string body, std::optional<TransportCancel> cancel) {
    // The exchange has its own abort signal, closed at once when the caller's cancel fires.
    ui::HttpAbortSignal abort;
    if (cancel) cancel->onCancel([abort]() mutable { abort.abort(); });

    ui::HttpRequest request;
    request.method = "POST";
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.body = std::move(body);

    ui::Completer<EventStreamResponse> opened;
    client.openStream(std::move(request), abort)
        .onComplete([opened, cancel](const ui::Future<ui::HttpStreamResponse>& done) mutable {
            if (done.hasError()) {
                opened.completeError(streamFailure(done.errorPtr(), cancel));
                return;
            }
            const ui::HttpStreamResponse head = done.get();
            ui::StreamController<std::string> forward;
            head.chunks.listen(
                [forward](const std::string& chunk) mutable {
                    if (!forward.isClosed()) forward.add(chunk);
                },
                [forward, cancel](std::exception_ptr error) mutable {
                    if (!forward.isClosed()) forward.addError(streamFailure(error, cancel));
                },
                [forward]() mutable { forward.close().ignore(); });
            opened.complete(EventStreamResponse{head.status, forward.stream()});
        });
    return opened.future();
}

ui::Future<EventStreamResponse> openEventStream(std::string url, ApiHeaders headers, std::string body,
                                                std::optional<TransportCancel> cancel,
                                                bool /*withCredentials*/) {
    return openEventStreamOn(*ui::defaultHttpClient(), std::move(url), std::move(headers), std::move(body),
                             std::move(cancel));
}

EventStreamOpener& eventStreamOpener() {
    static auto* opener = new EventStreamOpener(&openEventStream);
    return *opener;
}

}  // namespace hv
