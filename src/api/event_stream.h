#pragma once
// Server-sent event streams of the game API: the opener that sends one POST and hands back the reply
// body as byte chunks, and the parser that cuts event-stream text into events.

#include <functional>
#include <optional>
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
