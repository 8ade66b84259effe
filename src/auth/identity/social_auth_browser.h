#pragma once
// The browser step of a social sign-in: open the provider's page in the system browser and wait, at
// most 300 s, for the browser to come back to the loopback return address; the browser then gets a
// small page saying the sign-in is done, which closes itself.
//
//   std::optional<std::string> back = co_await openSocialAuthBrowser(providerUrl, "http://127.0.0.1:43823/");
//
// None when the wait was cancelled (cancelSocialAuthBrowser, or a newer sign-in). A callback port
// that cannot be bound, a browser that cannot be opened and the time limit fail with
// ui::BrowserAuthError.

#include <memory>
#include <optional>
#include <string>

#include "src/auth/identity/kratos_client.h"
#include "toolkit/core/future.h"

namespace ui {
class UrlLauncher;
}

namespace hv {

// The page the browser shows when it returns to the client.
const std::string& socialAuthLandingPage();

// The application's browser step, over one process-wide browser session.
ui::Future<std::optional<std::string>> openSocialAuthBrowser(const std::string& url,
                                                             const std::string& returnAddress);
void cancelSocialAuthBrowser();

// A browser step with its own session and launcher (tests play the browser through the launcher).
SocialBrowserOpener makeSocialAuthBrowserOpener(std::shared_ptr<ui::UrlLauncher> launcher = nullptr);

}  // namespace hv
