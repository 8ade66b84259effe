#include "src/api/manual_assistant_api.h"

#include "src/api/errors.h"
#include "src/api/models/json_readers.h"
#include "src/auth/auth_session.h"
#include "src/i18n/translate.h"
#include "toolkit/core/debug_log.h"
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

// An event beyond the parser's limit: the answer is unusable, and what the user sees is an invalid
// response (the log says why).
std::exception_ptr oversizedEvent(const EventStreamTooLargeError& error) {
    ui::debugLog(std::string("[api] /manual/AskStream: ") + error.what() + "; the answer was dropped");
    return std::make_exception_ptr(
        ApiInvalidResponseError(translate("other.theGameApiReturnedAnInvalidResponse")));
}

// Reads a 2xx answer chunk by chunk, decoding UTF-8 across chunk boundaries and handing each complete
// event to the listener before the next chunk is read.
ui::Future<void> deliverEvents(ui::Stream<std::string> body, ManualAssistantApi::Listener listener,
                               TransportCancel cancel) {
    struct Reader {
        ui::Completer<void> done;
        ui::Utf8Decoder decoder;
        EventStreamParser parser;
        ui::StreamSubscription<std::string> subscription;
        bool finished = false;

        void fail(std::exception_ptr error) {
            if (finished) return;
            finished = true;
            subscription.cancel();
            subscription = {};  // the subscription's callbacks hold this reader
            done.completeError(std::move(error));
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
                for (const StreamEvent& event : reader->parser.feed(reader->decoder.decode(chunk)))
                    listener(event);
            } catch (const EventStreamTooLargeError& error) {
                reader->fail(oversizedEvent(error));
            } catch (...) {
                reader->fail(readFailure(std::current_exception(), cancel));
            }
        },
        [reader, cancel](std::exception_ptr error) { reader->fail(readFailure(error, cancel)); },
        [reader, listener] {
            if (reader->finished) return;
            try {
                std::vector<StreamEvent> events = reader->parser.feed(reader->decoder.finish());
                for (StreamEvent& event : reader->parser.finish()) events.push_back(std::move(event));
                for (const StreamEvent& event : events) listener(event);
            } catch (const EventStreamTooLargeError& error) {
                reader->fail(oversizedEvent(error));
                return;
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

// Collects a whole (error) body of at most `limit` bytes; nothing when it is longer.
ui::Future<std::optional<std::string>> collectBody(ui::Stream<std::string> body, std::size_t limit) {
    struct Collector {
        ui::Completer<std::optional<std::string>> done;
        std::string bytes;
        ui::StreamSubscription<std::string> subscription;
    };
    auto collector = std::make_shared<Collector>();
    collector->subscription = body.listen(
        [collector, limit](const std::string& chunk) {
            if (collector->done.isCompleted()) return;
            if (chunk.size() > limit - collector->bytes.size()) {
                collector->subscription.cancel();
                collector->subscription = {};
                collector->done.complete(std::nullopt);
                return;
            }
            collector->bytes += chunk;
        },
        [collector](std::exception_ptr error) {
            if (!collector->done.isCompleted()) collector->done.completeError(error);
            collector->subscription = {};
        },
        [collector] {
            if (!collector->done.isCompleted()) collector->done.complete(std::move(collector->bytes));
            collector->subscription = {};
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
        // An error envelope is small; a longer body is read no further and counts as having none.
        constexpr std::size_t errorBodyLimit = 64 * 1024;
        std::optional<std::string> collected;
        ui::Future<std::optional<std::string>> collecting = collectBody(response.body, errorBodyLimit);
        try {
            collected = co_await collecting;
        } catch (...) {
            std::rethrow_exception(readFailure(std::current_exception(), cancel));
        }
        const std::string bytes = collected.value_or(std::string());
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
