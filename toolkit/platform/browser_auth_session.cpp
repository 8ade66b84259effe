#include "toolkit/platform/browser_auth_session.h"

#include "toolkit/platform/loopback_callback_listener.h"
#include "toolkit/platform/url_launcher.h"

namespace ui {

namespace {
const char* describe(BrowserAuthError::Kind kind) {
    switch (kind) {
        case BrowserAuthError::Kind::portUnavailable:
            return "browser sign-in: the callback port is not available";
        case BrowserAuthError::Kind::browserUnavailable:
            return "browser sign-in: the system browser could not be opened";
        case BrowserAuthError::Kind::timedOut:
            return "browser sign-in: no callback within the time limit";
    }
    return "browser sign-in failed";
}
}  // namespace

BrowserAuthError::BrowserAuthError(Kind kind) : std::runtime_error(describe(kind)), kind_(kind) {}

// One wait: its outcome, the listener and the time limit. Whatever ends it first closes the rest.
struct BrowserAuthSession::Wait {
    Completer<std::optional<std::string>> done;
    LoopbackCallbackListener listener;
    Timer timer;

    void finish(std::optional<std::string> url) {
        if (done.isCompleted()) return;
        stop();
        done.complete(std::move(url));
    }
    void fail(BrowserAuthError::Kind kind) {
        if (done.isCompleted()) return;
        stop();
        done.completeError(BrowserAuthError(kind));
    }
    void stop() {
        timer.cancel();
        listener.close();
    }
};

BrowserAuthSession::BrowserAuthSession(std::shared_ptr<UrlLauncher> launcher)
    : launcher_(std::move(launcher)) {}

BrowserAuthSession::~BrowserAuthSession() {
    cancel();
}

Future<std::optional<std::string>> BrowserAuthSession::authenticate(BrowserAuthRequest request) {
    cancel();  // one wait at a time: the callback port is shared
    auto wait = std::make_shared<Wait>();
    wait_ = wait;
    auto outcome = wait->done.future();
    std::weak_ptr<Wait> weak = wait;

    if (!wait->listener.listen({.host = request.callbackHost,
                                .port = request.callbackPort,
                                .page = std::move(request.landingPage)})) {
        wait->fail(BrowserAuthError::Kind::portUnavailable);
        wait_.reset();
        return outcome;
    }
    wait->listener.onCallback([weak](const std::string& url) {
        if (auto wait = weak.lock()) wait->finish(url);
    });
    wait->timer = startTimer(request.timeout, [weak] {
        if (auto wait = weak.lock()) wait->fail(BrowserAuthError::Kind::timedOut);
    });
    UrlLauncher& launcher = launcher_ ? *launcher_ : UrlLauncher::instance();
    if (!launcher.openInBrowser(request.url)) {
        wait->fail(BrowserAuthError::Kind::browserUnavailable);
        wait_.reset();
    }
    return outcome;
}

void BrowserAuthSession::cancel() {
    if (auto wait = std::exchange(wait_, nullptr)) wait->finish(std::nullopt);
}

bool BrowserAuthSession::isWaiting() const {
    return wait_ && !wait_->done.isCompleted();
}

}  // namespace ui
