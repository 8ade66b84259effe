#pragma once
// Server-sent event streams of the game API: the opener that sends one POST and hands back the reply
// body as byte chunks, and the parser that cuts event-stream text into events.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "src/api/http_transport.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/stream.h"
#include "toolkit/platform/http_client.h"

namespace hv {

struct StreamEvent {
    std::string event{};  // "message" when the block names none
    ui::Json data{};      // the block's data lines, joined with "\n" and decoded as JSON
};

struct ParsedEventStream {
    std::vector<StreamEvent> events{};
    std::string rest{};  // the start of a block that is not complete yet
};

// The complete events in `text` and the incomplete rest. Blocks end at a blank line ("\r\n" counts as
// "\n"); a block without data lines, or whose data is not JSON, yields nothing.
ParsedEventStream parseEventStream(std::string_view text);

// A block of the stream grew beyond the parser's limit.
class EventStreamTooLargeError : public std::length_error {
public:
    explicit EventStreamTooLargeError(std::size_t limit);
};

// Cuts event-stream text that arrives in pieces into events, with the rules of parseEventStream, in
// time linear in the text: each byte is looked at once, however long a block stays open. A block
// (complete or still open) may hold at most `maxBlockBytes`; a longer one throws
// EventStreamTooLargeError, so one endless event can neither stall the UI thread nor fill memory.
//
//     EventStreamParser parser;
//     for (const auto& chunk : chunks) for (const StreamEvent& e : parser.feed(chunk)) handle(e);
//     for (const StreamEvent& e : parser.finish()) handle(e);
class EventStreamParser {
public:
    static constexpr std::size_t defaultMaxBlockBytes = std::size_t{1} << 20;

    explicit EventStreamParser(std::size_t maxBlockBytes = defaultMaxBlockBytes);

    // The events that `text` completes, in order.
    std::vector<StreamEvent> feed(std::string_view text);
    // Ends the stream: a last block without its blank line still counts.
    std::vector<StreamEvent> finish();
    // The text of the block still open ("\r\n" already read as "\n").
    std::string rest() const;

private:
    std::string buffer_;  // read text; the open block starts at start_
    std::size_t start_ = 0;
    std::size_t searchFrom_ = 0;   // no blank line ends before this index
    bool carriageReturn_ = false;  // the last piece ended in "\r", which may begin a "\r\n"
    std::size_t maxBlockBytes_;
};

struct EventStreamResponse {
    int status = 0;
    // Byte chunks of the body in arrival order; a failure while reading arrives once, as
    // ApiAbortError when the cancel signal had fired, else as the failure reported.
    ui::Stream<std::string> body{};
};

using EventStreamOpener = std::function<ui::Future<EventStreamResponse>(
    std::string url, ApiHeaders headers, std::string body, std::optional<TransportCancel> cancel,
    bool withCredentials)>;

// Opens one POST on the platform's default HTTP client; `withCredentials` has no effect here. Firing
// `cancel` aborts the exchange at once. Opening fails with ApiAbortError when `cancel` fired, else with
// the failure reported.
ui::Future<EventStreamResponse> openEventStream(std::string url, ApiHeaders headers, std::string body,
                                                std::optional<TransportCancel> cancel, bool withCredentials);
// The same on a given HTTP client.
ui::Future<EventStreamResponse> openEventStreamOn(ui::HttpClient& client, std::string url, ApiHeaders headers,
                                                  std::string body, std::optional<TransportCancel> cancel);

// The opener used by streamed calls; openEventStream unless replaced (tests replace it).
EventStreamOpener& eventStreamOpener();

}  // namespace hv
