#pragma once
// The streamed question to the game-manual assistant ("/manual/AskStream"): the answer arrives as a
// server-sent event stream, so the coach can show the text while it is being written. Unlike every
// other call it bypasses ApiClient::post: no request-once id, no time-out, no wait for subscription
// holds, no request details.

#include <functional>

#include "src/api/api_client.h"
#include "src/api/event_stream.h"
#include "src/api/http_transport.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class ManualAssistantApi {
public:
    using Listener = std::function<void(const StreamEvent&)>;

    // The one client by default.
    ManualAssistantApi() = default;
    explicit ManualAssistantApi(ApiClient& client) : client_(&client) {}

    // Sends the question and hands every event to `listener`, in order, before the next chunk is read;
    // completes when the stream has ended. A non-2xx reply fails with ApiError (an envelope error code)
    // or ApiHttpError ("HTTP " and the status); cancelling fails it with ApiAbortError; a lost
    // connection with ApiNetworkError.
    ui::Future<void> askStream(ui::Json body, Listener listener, TransportCancel cancel) const;

    // "/manual/Status": whether the assistant is enabled, and whether club projects are (false when
    // the reply does not say).
    ui::Future<bool> getManualAssistantEnabled() const;
    ui::Future<bool> getClubProjectsEnabled() const;

private:
    ApiClient* client_ = nullptr;
};

}  // namespace hv
