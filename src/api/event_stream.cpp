#include "src/api/event_stream.h"

#include <algorithm>
#include <limits>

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

EventStreamTooLargeError::EventStreamTooLargeError(std::size_t limit)
    : std::length_error("an event of the stream is longer than " + std::to_string(limit) + " bytes") {}

EventStreamParser::EventStreamParser(std::size_t maxBlockBytes) : maxBlockBytes_(maxBlockBytes) {}

std::vector<StreamEvent> EventStreamParser::feed(std::string_view text) {
    // "\r\n" is read as "\n", also when the pair is split between two pieces.
    if (carriageReturn_ && !text.empty()) {
        carriageReturn_ = false;
        if (text.front() != '\n') buffer_ += '\r';
    }
    while (!text.empty()) {
        const std::size_t cr = text.find('\r');
        if (cr == std::string_view::npos) {
            buffer_.append(text);
            break;
        }
        buffer_.append(text.substr(0, cr));
        if (cr + 1 == text.size()) {
            carriageReturn_ = true;
            break;
        }
        if (text[cr + 1] != '\n') buffer_ += '\r';
        text.remove_prefix(cr + 1);
    }

    std::vector<StreamEvent> events;
    std::size_t from = std::max(searchFrom_, start_);
    while (true) {
        const std::size_t end = buffer_.find("\n\n", from);
        if (end == std::string::npos) break;
        if (end - start_ > maxBlockBytes_) throw EventStreamTooLargeError(maxBlockBytes_);
        parseBlock(std::string_view(buffer_).substr(start_, end - start_), events);
        start_ = end + 2;
        from = start_;
    }
    // The last character may still pair with the next piece's first.
    searchFrom_ = buffer_.size() > start_ ? buffer_.size() - 1 : start_;
    if (buffer_.size() - start_ > maxBlockBytes_) throw EventStreamTooLargeError(maxBlockBytes_);
    // Drop what was read once it is most of the buffer, so that copying stays linear overall.
    if (start_ > 0 && start_ >= buffer_.size() / 2) {
        buffer_.erase(0, start_);
        searchFrom_ -= start_;
        start_ = 0;
    }
    return events;
}

std::vector<StreamEvent> EventStreamParser::finish() {
    return feed("\n\n");
}

std::string EventStreamParser::rest() const {
    std::string out = buffer_.substr(start_);
    if (carriageReturn_) out += '\r';
    return out;
}

ParsedEventStream parseEventStream(std::string_view input) {
    EventStreamParser parser(std::numeric_limits<std::size_t>::max());
    ParsedEventStream out;
    out.events = parser.feed(input);
    out.rest = parser.rest();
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
