#include "src/api/http_transport.h"

#include <stdexcept>

#include "src/api/errors.h"
#include "src/i18n/translate.h"

namespace hv {

void TransportCancel::cancel() {
    signal_.abort();
}

ui::Future<void> TransportCancel::future() const {
    ui::Completer<void> completer;
    signal_.onAbort([completer]() mutable {
        if (!completer.isCompleted()) completer.complete();
    });
    return completer.future();
}

DefaultHttpTransport::DefaultHttpTransport(std::shared_ptr<ui::HttpClient> client)
    : client_(std::move(client)) {}

ui::Future<HttpTransportResponse> DefaultHttpTransport::send(HttpTransportRequest request,
                                                             TransportCancel cancel) {
    ui::HttpRequest http;
    http.method = std::move(request.method);
    http.url = std::move(request.url);
    http.headers = std::move(request.headers);
    http.maxBodyBytes = request.maxReplyBytes;
    if (auto* text = std::get_if<std::string>(&request.body)) {
        http.body = std::move(*text);
    } else if (auto* upload = std::get_if<ApiMultipartBody>(&request.body)) {
        if (upload->files.size() > 1) {
            return ui::Future<HttpTransportResponse>::error(
                std::invalid_argument("an upload carries at most one file"));
        }
        ui::HttpMultipartBody form;
        form.fields.reserve(upload->fields.size());
        for (auto& [name, value] : upload->fields) form.fields.push_back({std::move(name), std::move(value)});
        if (!upload->files.empty()) {
            auto& file = upload->files.front();
            form.file = ui::HttpFormFile{"File", std::move(file.bytes), std::move(file.fileName),
                                         std::move(file.contentType)};
        }
        http.body = std::move(form);
    }
    if (!client_) client_ = ui::defaultHttpClient();

    // The reply body is copied once (while it is decoded); everything after that shares it.
    ui::Completer<HttpTransportResponse> result;
    ui::Future<ui::HttpResponse> sent = client_->send(std::move(http), cancel.signal());
    sent.then([result](const ui::HttpResponse& response) mutable {
            HttpTransportResponse out;
            out.status = response.status;
            out.body = response.text();
            out.finalUrl = response.finalUrl;
            out.redirected = response.redirected;
            result.complete(std::move(out));
        })
        .ignore();
    sent.onComplete([result, cancel](const ui::Future<ui::HttpResponse>& done) mutable {
        if (!done.hasError() || result.isCompleted()) return;
        try {
            std::rethrow_exception(done.errorPtr());
        } catch (const ui::HttpAbortedError&) {
            result.completeError(ApiAbortError());
        } catch (const ui::HttpBodyTooLargeError&) {
            result.completeError(
                ApiInvalidResponseError(translate("other.theGameApiReturnedAnInvalidResponse")));
        } catch (const ui::HttpError&) {
            if (cancel.isCancelled()) {
                result.completeError(ApiAbortError());
            } else {
                result.completeError(ApiNetworkError());
            }
        } catch (...) {
            result.completeError(std::current_exception());
        }
    });
    return result.future();
}

}  // namespace hv
