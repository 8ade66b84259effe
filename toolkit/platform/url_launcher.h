#pragma once
// Opening addresses outside the client: web pages in the system's browser and, where a caller allows
// it, mail addresses in the mail program. Only absolute http and https addresses with a host (and
// mailto addresses when allowed) ever reach the platform; any other scheme, and text that does not
// parse as an address, is refused with a reason and nothing is opened.
//
//   if (!ui::UrlLauncher::instance().openInBrowser(providerUrl)) { /* refused or no browser */ }
//   ui::UrlLaunchResult r = ui::UrlLauncher::instance().launch(link, {.allowMailto = true});
//   if (!r.opened) debugLog("[links] " + r.error);
//
// Tests install a RecordingUrlLauncher, which records what was opened and can play the browser.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct UrlLaunchOptions {
    // mailto addresses may leave the client too (a "write to us" link).
    bool allowMailto = false;
};

enum class UrlRefusal {
    none,
    notAUrl,           // empty, relative or not parseable
    schemeNotAllowed,  // javascript:, file:, data:, custom schemes, mailto unless allowed
    missingHost,       // http(s) without a host, mailto without an address
    platformFailed,    // the address was fine but no program could open it
};

struct UrlLaunchResult {
    bool opened = false;
    UrlRefusal refusal = UrlRefusal::none;
    // Why nothing was opened, for logs and tests (never shown to users as such); empty when opened.
    std::string error;
};

// Why `url` may not leave the client under `options` (UrlRefusal::none when it may).
UrlRefusal checkLaunchableUrl(std::string_view url, UrlLaunchOptions options = {});
// Whether `url` is an absolute http or https URL with a host.
bool isBrowserUrl(std::string_view url);

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Opens `url` when its scheme is allowed; otherwise the platform is never asked.
    UrlLaunchResult launch(const std::string& url, UrlLaunchOptions options = {});
    // Opens an absolute http or https URL in the system browser. False when the URL is not one (the
    // platform is not asked) or when the platform could not open it.
    bool openInBrowser(const std::string& url) { return launch(url).opened; }

    // The launcher in force: the installed one, else the platform's (created on first use).
    static UrlLauncher& instance();
    // Installs `launcher` until the returned previous one is installed again (null: the platform's).
    static std::shared_ptr<UrlLauncher> install(std::shared_ptr<UrlLauncher> launcher);

protected:
    // Hands a checked URL to the platform.
    virtual bool openOnPlatform(const std::string& url) = 0;
};

// The desktop's default browser or mail program through Qt; false without a GUI application.
class QtUrlLauncher final : public UrlLauncher {
protected:
    bool openOnPlatform(const std::string& url) override;
};

// Records every URL handed to the platform. `onOpen` (when set) runs after recording, so a test can
// play the browser; `refuse` makes every launch fail as a platform failure.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    std::vector<std::string> opened;
    bool refuse = false;
    std::function<void(const std::string& url)> onOpen;

protected:
    bool openOnPlatform(const std::string& url) override;
};

}  // namespace ui
