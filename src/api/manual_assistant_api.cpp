#include "src/api/manual_assistant_api.h"

#include "src/api/errors.h"
#include "src/api/models/json_readers.h"
#include "src/auth/auth_session.h"
#include "toolkit/core/utf8.h"

namespace hv {

namespace {

bool isSuccess(int status) {
    return status >= 200 && status <= 299;
}

// A failure while reading the answer: ours pass unchanged; anything else is an abort when the cancel
// signal fired, else a lost connection.
std::exception_ptr readFailure(std::exception_ptr error, const TransportCancel& cancel) {
    if (errorAs<HvError>(error) != nullptr) return error;
    if (cancel.isCancelled()) return std::make_exception_ptr(ApiAbortError());
    return std::make_exception_ptr(ApiNetworkError());
}

// Reads a 2xx answer chunk by chunk, decoding UTF-8 across chunk boundaries and handing each complete
// event to the listener before the next chunk is read.
ui::Future<void> deliverEvents(ui::Stream<std::string> body, ManualAssistantApi::Listener listener,
                               TransportCancel cancel) {
    struct Reader {
        ui::Completer<void> done;
        ui::Utf8Decoder decoder;
        std::string pending;
        ui::StreamSubscription<std::string> subscription;
        bool finished = false;

        void fail(std::exception_ptr error) {
            if (finished) return;
            finished = true;
            subscription.cancel();
            subscription = {};  // the subscription's callbacks hold this reader
            done.completeError(std::move(error));
        }
        void deliver(const ManualAssistantApi::Listener& listener) {
            ParsedEventStream parsed = parseEventStream(pending);
            pending = std::move(parsed.rest);
            for (const auto& event : parsed.events) listener(event);
        }
    };
    auto reader = std::make_shared<Reader>();
    reader->subscription = body.listen(
        [reader, listener, cancel](const std::string& chunk) {
            if (reader->finished) return;
            if (cancel.isCancelled()) {
                reader->fail(std::make_exception_ptr(ApiAbortError()));
                return;
            }
            try {
                reader->pending += reader->decoder.decode(chunk);
                reader->deliver(listener);
            } catch (...) {
                reader->fail(readFailure(std::current_exception(), cancel));
            }
        },
        [reader, cancel](std::exception_ptr error) { reader->fail(readFailure(error, cancel)); },
        [reader, listener] {
            if (reader->finished) return;
            try {
                reader->pending += reader->decoder.finish();
                reader->pending += "\n\n";  // a last block without its blank line still counts
                reader->deliver(listener);
            } catch (...) {
                reader->fail(std::current_exception());  // the listener's own failure, unchanged
                return;
            }
            reader->finished = true;
            reader->subscription = {};
            reader->done.complete();
        });
    return reader->done.future();
}

// Collects a whole (error) body.
ui::Future<std::string> collectBody(ui::Stream<std::string> body) {
    struct Collector {
        ui::Completer<std::string> done;
        std::string bytes;
    };
    auto collector = std::make_shared<Collector>();
    body.listen([collector](const std::string& chunk) { collector->bytes += chunk; },
                [collector](std::exception_ptr error) {
                    if (!collector->done.isCompleted()) collector->done.completeError(error);
                },
                [collector] {
                    if (!collector->done.isCompleted()) collector->done.complete(std::move(collector->bytes));
                });
    return collector->done.future();
}

}  // namespace

ui::Future<void> ManualAssistantApi::askStream(ui::Json body, Listener listener,
                                               TransportCancel cancel) const {
    ApiClient& client = client_ != nullptr ? *client_ : apiClient();
    const ApiClientConfig& config = client.config();

    ApiHeaders headers{{"Content-Type", "application/json"}, {"Accept", "text/event-stream"}};
    const AuthSession& session = config.session != nullptr ? *config.session : authSession();
    if (const auto& token = session.token(); token && !token->empty())
        headers.emplace_back("Authorization", "Bearer " + *token);
    for (const auto& header : config.extraHeaders) headers.push_back(header);

    // (Calls are kept out of co_await expressions: GCC 12 destroys some of their temporaries twice.)
    ui::Future<EventStreamResponse> opening = eventStreamOpener()(
        client.urlFor("/manual/AskStream"), std::move(headers), body.dump(), cancel, false);
    EventStreamResponse response;
    try {
        response = co_await opening;
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        if (errorAs<HvError>(error) == nullptr) {
            error = cancel.isCancelled() ? std::make_exception_ptr(ApiAbortError())
                                         : std::make_exception_ptr(ApiNetworkError());
        }
        std::rethrow_exception(error);
    }

    if (!isSuccess(response.status)) {
        std::string bytes;
        ui::Future<std::string> collected = collectBody(response.body);
        try {
            bytes = co_await collected;
        } catch (...) {
            std::rethrow_exception(readFailure(std::current_exception(), cancel));
        }
        if (!bytes.empty() && ui::isValidUtf8(bytes)) {
            try {
                const ui::Json envelope = ui::Json::parse(bytes);
                const ui::Json& code = envelope["error"]["code"];
                if (envelope["error"].isObject() && code.isString()) {
                    throw ApiError(code.asString(), code.asString(), response.status);
                }
            } catch (const ui::JsonFormatError&) {
            }
        }
        throw ApiHttpError(response.status, "HTTP " + std::to_string(response.status));
    }

    ui::Future<void> delivered = deliverEvents(response.body, std::move(listener), cancel);
    co_await delivered;
}

ui::Future<bool> ManualAssistantApi::getManualAssistantEnabled() const {
    ApiClient& client = client_ != nullptr ? *client_ : apiClient();
    return client.post<bool>("/manual/Status", {.decode = [](const ui::Json& value) {
                                 return jsonBool(jsonMap(value)["enabled"]);
                             }});
}

ui::Future<bool> ManualAssistantApi::getClubProjectsEnabled() const {
    ApiClient& client = client_ != nullptr ? *client_ : apiClient();
    return client.post<bool>("/manual/Status", {.decode = [](const ui::Json& value) {
                                 return jsonBool(jsonMap(value)["clubProjectsEnabled"]);
                             }});
}

}  // namespace hv
