#pragma once
// Opening web addresses in the system's browser. Only absolute http and https addresses ever leave
// the client this way; anything else is refused before the platform sees it.
//
//   if (!ui::UrlLauncher::instance().openInBrowser(providerUrl)) { /* no browser could be started */ }
//
// Tests install a RecordingUrlLauncher, which records what was opened and can play the browser.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Whether `url` is an absolute http or https URL with a host.
bool isBrowserUrl(std::string_view url);

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    // Opens an absolute http or https URL in the system browser. False when the URL is not one (the
    // platform is not asked) or when the platform could not open it.
    bool openInBrowser(const std::string& url);

    // The launcher in force: the installed one, else the platform's (created on first use).
    static UrlLauncher& instance();
    // Installs `launcher` until the returned previous one is installed again (null: the platform's).
    static std::shared_ptr<UrlLauncher> install(std::shared_ptr<UrlLauncher> launcher);

protected:
    // Hands a checked http or https URL to the platform.
    virtual bool launch(const std::string& url) = 0;
};

// The desktop's default browser through Qt; false without a GUI application.
class QtUrlLauncher final : public UrlLauncher {
protected:
    bool launch(const std::string& url) override;
};

// Records every URL handed to the platform. `onOpen` (when set) runs after recording, so a test can
// play the browser; `refuse` makes every launch fail.
class RecordingUrlLauncher final : public UrlLauncher {
public:
    std::vector<std::string> opened;
    bool refuse = false;
    std::function<void(const std::string& url)> onOpen;

protected:
    bool launch(const std::string& url) override;
};

}  // namespace ui
