#pragma once
// WebSocketClient over QWebSocket. Lives on the UI thread; events complete futures and feed streams
// through the current scheduler. Redirects of the upgrade are not followed, and no cookies are sent:
// callers carry their own credentials in headers.

#include <memory>

#include "toolkit/platform/web_socket.h"

namespace ui {

class QtWebSocketClient final : public WebSocketClient {
public:
    Future<std::shared_ptr<WebSocketConnection>> connect(WebSocketRequest request) override;
};

}  // namespace ui
