#pragma once
// Hooks through which the navigation layer reaches services it does not own. Each starts with its
// default and may be replaced at start-up (and put back by passing an empty function).
//
//   NavIntegration::setTranslate([](std::string_view key) { return catalogue.text(key); });

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/core/listenable.h"

namespace hv {

class NavIntegration {
public:
    using Translate = std::function<std::string(std::string_view key)>;

    // Screen titles: the i18n translation of a key by default.
    static std::string translate(std::string_view key);
    static void setTranslate(Translate translate);

    // The desktop window title: the host installs a setter that answers whether the window took the
    // title. Without one nothing is sent (and nothing is remembered as sent).
    using SetWindowTitle = std::function<bool(const std::string& title)>;
    static bool setWindowTitle(const std::string& title);
    static void setWindowTitleSink(SetWindowTitle sink);

    // Whether the national team is the current team (club-only pages step aside then). The root view
    // installs its own notifier at start-up and puts the default back (null) when it goes; the
    // default never turns true.
    static std::shared_ptr<ui::ValueNotifier<bool>> isNationalTeamCurrent();
    static void setIsNationalTeamCurrent(std::shared_ptr<ui::ValueNotifier<bool>> notifier);

    // Navigation failures shown to the user (a club-only page while the national team is current);
    // the host installs the error modal. Without one the text is dropped.
    using ReportUserError = std::function<void(const std::string& message)>;
    static void reportUserError(const std::string& message);
    static void setReportUserError(ReportUserError report);

    // Unreleased hub screens stay hidden; fixed off in this build.
    static bool unreleasedHubsEnabled() { return false; }
};

}  // namespace hv
