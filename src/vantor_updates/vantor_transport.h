#pragma once
// The update client's HTTP transport: GET with headers and JSON POST, each bounded by a time-out
// (10 s) and a reply body limit (1 MiB, far above any real answer of the service; a larger reply fails
// with ui::HttpBodyTooLargeError). Neither looks at the status; the caller does.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/http_client.h"

namespace hv {

struct VantorResponse {
    int status = 0;
    ui::HttpHeaders headers{};
    std::string body{};
    // The first header of that name, compared in any letter case.
    std::optional<std::string> header(std::string_view name) const;
};

inline constexpr std::int64_t kVantorMaxReplyBytes = 1024 * 1024;

class VantorTransport {
public:
    VantorTransport(std::shared_ptr<ui::HttpClient> client, ui::Duration timeout = ui::seconds(10),
                    std::int64_t maxReplyBytes = kVantorMaxReplyBytes);
    ~VantorTransport();

    ui::Future<VantorResponse> get(const std::string& url, const ui::HttpHeaders& headers);
    ui::Future<VantorResponse> postJson(const std::string& url, const ui::Json& body);
    // Aborts every open request; later requests fail at once.
    void close();

private:
    ui::Future<VantorResponse> send(ui::HttpRequest request);

    std::shared_ptr<ui::HttpClient> client_;
    ui::Duration timeout_;
    std::int64_t maxReplyBytes_;
    std::shared_ptr<std::map<std::uint64_t, ui::HttpAbortSignal>> open_;
    std::uint64_t nextId_ = 0;
    bool closed_ = false;
};

}  // namespace hv
