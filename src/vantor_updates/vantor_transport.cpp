#include "src/vantor_updates/vantor_transport.h"

#include <QByteArray>

namespace hv {

std::optional<std::string> VantorResponse::header(std::string_view name) const {
    const QByteArray wanted = QByteArray(name.data(), qsizetype(name.size())).toLower();
    for (const auto& [key, value] : headers) {
        if (QByteArray::fromStdString(key).toLower() == wanted) return value;
    }
    return std::nullopt;
}

VantorTransport::VantorTransport(std::shared_ptr<ui::HttpClient> client, ui::Duration timeout,
                                 std::int64_t maxReplyBytes)
    : client_(std::move(client)),
      timeout_(timeout),
      maxReplyBytes_(maxReplyBytes),
      open_(std::make_shared<std::map<std::uint64_t, ui::HttpAbortSignal>>()) {}

VantorTransport::~VantorTransport() = default;

ui::Future<VantorResponse> VantorTransport::get(const std::string& url, const ui::HttpHeaders& headers) {
    return send(ui::HttpRequest{.method = "GET", .url = url, .headers = headers});
}

ui::Future<VantorResponse> VantorTransport::postJson(const std::string& url, const ui::Json& body) {
    return send(ui::HttpRequest{.method = "POST",
                                .url = url,
                                .headers = {{"Content-Type", "application/json; charset=utf-8"}},
                                .body = body.dump()});
}

ui::Future<VantorResponse> VantorTransport::send(ui::HttpRequest request) {
    if (closed_) return ui::Future<VantorResponse>::error(ui::HttpAbortedError());
    request.timeout = timeout_;
    request.maxBodyBytes = maxReplyBytes_;
    ui::HttpAbortSignal abort;
    const std::uint64_t id = ++nextId_;
    open_->emplace(id, abort);
    ui::Future<ui::HttpResponse> reply = ui::futureFrom([&] { return client_->send(std::move(request), abort); });
    return reply
        .then([limit = maxReplyBytes_](const ui::HttpResponse& response) {
            // Held to the limit here too, whatever the client did with it.
            if (static_cast<std::int64_t>(response.bytes.size()) > limit) throw ui::HttpBodyTooLargeError();
            return VantorResponse{response.status, response.headers, response.bytes};
        })
        .whenComplete([open = open_, id] { open->erase(id); });
}

void VantorTransport::close() {
    closed_ = true;
    auto open = std::exchange(*open_, {});
    for (auto& [id, signal] : open) signal.abort();
}

}  // namespace hv
