#include "src/nav/nav_integration.h"

#include "src/i18n/translate.h"

namespace hv {

namespace {

NavIntegration::Translate& translateHook() {
    static NavIntegration::Translate hook;
    return hook;
}

NavIntegration::SetWindowTitle& windowTitleHook() {
    static NavIntegration::SetWindowTitle hook;
    return hook;
}

NavIntegration::ReportUserError& userErrorHook() {
    static NavIntegration::ReportUserError hook;
    return hook;
}

std::shared_ptr<ui::ValueNotifier<bool>>& nationalHook() {
    static std::shared_ptr<ui::ValueNotifier<bool>> hook;
    return hook;
}

}  // namespace

std::shared_ptr<ui::ValueNotifier<bool>> NavIntegration::isNationalTeamCurrent() {
    static const auto neverNational = std::make_shared<ui::ValueNotifier<bool>>(false);
    const auto& hook = nationalHook();
    return hook ? hook : neverNational;
}

void NavIntegration::setIsNationalTeamCurrent(std::shared_ptr<ui::ValueNotifier<bool>> notifier) {
    nationalHook() = std::move(notifier);
}

bool NavIntegration::setWindowTitle(const std::string& title) {
    const auto& hook = windowTitleHook();
    return hook && hook(title);
}

void NavIntegration::setWindowTitleSink(SetWindowTitle sink) {
    windowTitleHook() = std::move(sink);
}

void NavIntegration::reportUserError(const std::string& message) {
    if (const auto& hook = userErrorHook()) hook(message);
}

void NavIntegration::setReportUserError(ReportUserError report) {
    userErrorHook() = std::move(report);
}

std::string NavIntegration::translate(std::string_view key) {
    const auto& hook = translateHook();
    return hook ? hook(key) : hv::translate(key);
}

void NavIntegration::setTranslate(Translate translate) {
    translateHook() = std::move(translate);
}

}  // namespace hv
