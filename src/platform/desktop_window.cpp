#include "src/platform/desktop_window.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/json.h"

namespace hv {

namespace {

std::string rectText(const ui::Rect& r) {
    std::ostringstream out;
    out << "Rect.fromLTRB(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return out.str();
}

const char* flagText(bool value) {
    return value ? "true" : "false";
}

// Whole numbers are written without a fraction, as the stored form always had them.
ui::Json numberJson(double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15) {
        return ui::Json(static_cast<std::int64_t>(value));
    }
    return ui::Json(value);
}

std::string errorText(const std::exception_ptr& error) {
    return ui::describeException(error);
}

}  // namespace

std::string WindowState::toString() const {
    return "WindowState(" + rectText(bounds) + ", maximized: " + flagText(isMaximized) +
           ", fullScreen: " + flagText(isFullScreen) + ")";
}

std::string WindowPlacement::toString() const {
    std::ostringstream out;
    out << "WindowPlacement(bounds: " << (bounds ? rectText(*bounds) : "null") << ", size: Size("
        << size.width << ", " << size.height << "), maximize: " << flagText(maximize)
        << ", fullScreen: " << flagText(fullScreen) << ")";
    return out.str();
}

std::string encodeWindowState(const WindowState& state) {
    ui::JsonObject object;
    object.set("x", numberJson(state.bounds.left));
    object.set("y", numberJson(state.bounds.top));
    object.set("width", numberJson(state.bounds.width()));
    object.set("height", numberJson(state.bounds.height()));
    object.set("isMaximized", state.isMaximized);
    object.set("isFullScreen", state.isFullScreen);
    return ui::Json(std::move(object)).dump();
}

std::optional<WindowState> parseWindowState(std::optional<std::string_view> text) {
    if (!text || text->empty()) return std::nullopt;
    ui::Json json;
    try {
        json = ui::Json::parse(*text);
    } catch (const ui::JsonFormatError&) {
        return std::nullopt;
    }
    if (!json.isObject()) return std::nullopt;
    const ui::Json& x = json["x"];
    const ui::Json& y = json["y"];
    const ui::Json& width = json["width"];
    const ui::Json& height = json["height"];
    if (!x.isNumber() || !y.isNumber() || !width.isNumber() || !height.isNumber()) return std::nullopt;
    const double left = x.asDouble();
    const double top = y.asDouble();
    const double right = left + width.asDouble();
    const double bottom = top + height.asDouble();
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom)) {
        return std::nullopt;
    }
    if (!(width.asDouble() > 0) || !(height.asDouble() > 0)) return std::nullopt;
    const ui::Json& maximized = json["isMaximized"];
    const ui::Json& fullScreen = json["isFullScreen"];
    return WindowState{
        .bounds = ui::Rect::fromLTRB(left, top, right, bottom),
        .isMaximized = maximized.isBool() && maximized.asBool(),
        .isFullScreen = fullScreen.isBool() && fullScreen.asBool(),
    };
}

std::optional<std::size_t> chooseDisplay(const std::vector<ui::Rect>& workAreas, const ui::Rect& bounds) {
    const ui::Rect strip = ui::Rect::fromLTWH(bounds.left, bounds.top, bounds.width(),
                                              std::min(kDesktopTitleStripHeight, bounds.height()));
    const double required = std::min(kDesktopVisibleStripWidth, bounds.width());
    std::optional<std::size_t> best;
    double bestScore = 0;
    for (std::size_t i = 0; i < workAreas.size(); ++i) {
        const ui::Rect& d = workAreas[i];
        const bool overlaps =
            d.right > strip.left && d.left < strip.right && d.bottom > strip.top && d.top < strip.bottom;
        if (!overlaps) continue;
        const double width = std::min(d.right, strip.right) - std::max(d.left, strip.left);
        const double height = std::min(d.bottom, strip.bottom) - std::max(d.top, strip.top);
        if (width < required) continue;
        const double score = width * height;
        if (!best || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

WindowPlacement computeWindowPlacement(const std::vector<ui::Rect>& workAreas,
                                       const std::optional<WindowState>& state, bool canPosition) {
    if (!state) return WindowPlacement{.bounds = std::nullopt, .size = kDesktopDefaultWindowSize};
    auto fitted = [](double stored, double available, double minimum) {
        return std::max(minimum, std::min(stored, available));
    };
    if (!canPosition) {
        // Positions mean nothing here: keep the size within the largest display; the platform places it.
        double width = state->bounds.width();
        double height = state->bounds.height();
        if (!workAreas.empty()) {
            double maxWidth = 0;
            double maxHeight = 0;
            for (const ui::Rect& d : workAreas) {
                maxWidth = std::max(maxWidth, d.width());
                maxHeight = std::max(maxHeight, d.height());
            }
            width = std::min(width, maxWidth);
            height = std::min(height, maxHeight);
        }
        return WindowPlacement{.bounds = std::nullopt,
                               .size = {std::max(kDesktopMinimumWindowSize.width, width),
                                        std::max(kDesktopMinimumWindowSize.height, height)},
                               .maximize = state->isMaximized,
                               .fullScreen = state->isFullScreen};
    }
    const std::optional<std::size_t> display = chooseDisplay(workAreas, state->bounds);
    if (!display) {
        return WindowPlacement{.bounds = std::nullopt,
                               .size = kDesktopDefaultWindowSize,
                               .maximize = state->isMaximized,
                               .fullScreen = state->isFullScreen};
    }
    const ui::Rect& d = workAreas[*display];
    const double width = fitted(state->bounds.width(), d.width(), kDesktopMinimumWindowSize.width);
    const double height = fitted(state->bounds.height(), d.height(), kDesktopMinimumWindowSize.height);
    return WindowPlacement{.bounds = ui::Rect::fromLTWH(state->bounds.left, state->bounds.top, width, height),
                           .size = {width, height},
                           .maximize = state->isMaximized,
                           .fullScreen = state->isFullScreen};
}

// ------------------------------------------------------------------------------------------ store

PreferencesWindowStateStore::PreferencesWindowStateStore(KeyValueStore* store) : store_(store) {}

KeyValueStore& PreferencesWindowStateStore::store() {
    return store_ ? *store_ : HvStorage::store();
}

ui::Future<std::optional<std::string>> PreferencesWindowStateStore::read() {
    return store().read(std::string(kDesktopWindowStateKey));
}

ui::Future<void> PreferencesWindowStateStore::write(const std::string& text) {
    return store().write(std::string(kDesktopWindowStateKey), text);
}

const std::shared_ptr<ui::ValueNotifier<bool>>& desktopWindowMaximized() {
    static auto* notifier =
        new std::shared_ptr<ui::ValueNotifier<bool>>(std::make_shared<ui::ValueNotifier<bool>>(false));
    return *notifier;
}

// ------------------------------------------------------------------------------------------ keeper

DesktopWindowKeeper::DesktopWindowKeeper(std::shared_ptr<ui::WindowManager> window,
                                         std::shared_ptr<WindowStateStore> store)
    : window_(std::move(window)), store_(std::move(store)) {}

DesktopWindowKeeper::~DesktopWindowKeeper() {
    pendingSave_.cancel();
    if (stopListening_) stopListening_();
}

void DesktopWindowKeeper::listen() {
    if (stopListening_) return;
    stopListening_ = window_->addListener([weak = weak_from_this()](ui::WindowEvent event) {
        if (auto self = weak.lock()) self->onWindowEvent(event);
    });
}

void DesktopWindowKeeper::onWindowEvent(ui::WindowEvent event) {
    switch (event) {
        case ui::WindowEvent::move:
        case ui::WindowEvent::moved:
        case ui::WindowEvent::resize:
        case ui::WindowEvent::resized:
        case ui::WindowEvent::enterFullScreen:
        case ui::WindowEvent::leaveFullScreen:
            scheduleSave();
            break;
        case ui::WindowEvent::maximize:
            desktopWindowMaximized()->setValue(true);
            scheduleSave();
            break;
        case ui::WindowEvent::unmaximize:
            desktopWindowMaximized()->setValue(false);
            scheduleSave();
            break;
        case ui::WindowEvent::closeRequested:
            closeRequested().ignore();
            break;
        default:
            break;
    }
}

void DesktopWindowKeeper::scheduleSave() {
    pendingSave_.cancel();
    pendingSave_ = ui::startTimer(kDesktopSaveDebounce, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->save().ignore();
    });
}

ui::Future<void> DesktopWindowKeeper::save() {
    pendingSave_.cancel();
    // Chained after the save before it: two saves never interleave, so the later state always lands last.
    lastSave_ =
        lastSave_.catchError([](std::exception_ptr) {}).then([weak = weak_from_this()]() -> ui::Future<void> {
            if (auto self = weak.lock()) return self->saveNow();
            return ui::Future<void>::value();
        });
    return lastSave_;
}

ui::Future<void> DesktopWindowKeeper::saveNow() {
    auto self = shared_from_this();
    try {
        auto maximizedAnswer = window_->isMaximized();
        const bool maximized = co_await maximizedAnswer;
        auto fullScreenAnswer = window_->isFullScreen();
        const bool fullScreen = co_await fullScreenAnswer;
        auto minimizedAnswer = window_->isMinimized();
        const bool minimized = co_await minimizedAnswer;
        if (!maximized && !fullScreen && !minimized) {
            auto boundsAnswer = window_->getBounds();
            lastNormalBounds_ = co_await boundsAnswer;
        }
        if (!lastNormalBounds_) co_return;
        auto written = store_->write(encodeWindowState(
            {.bounds = *lastNormalBounds_, .isMaximized = maximized, .isFullScreen = fullScreen}));
        co_await written;
    } catch (...) {
        ui::debugLog("DesktopWindow: state not saved (" + errorText(std::current_exception()) + ")");
    }
}

ui::Future<void> DesktopWindowKeeper::closeRequested() {
    auto self = shared_from_this();
    if (askingToClose_) co_return;
    if (const DesktopWindow::CloseConfirmation confirmation = DesktopWindow::closeConfirmation()) {
        askingToClose_ = true;
        bool confirmed = false;
        try {
            auto answer = confirmation();
            confirmed = co_await answer;
        } catch (...) {
            ui::debugLog("DesktopWindow: close confirmation failed: " + errorText(std::current_exception()));
        }
        askingToClose_ = false;
        if (!confirmed) co_return;
    }
    auto saved = save();
    co_await saved;
    auto destroyed = window_->destroy();
    try {
        co_await destroyed;
    } catch (...) {
        ui::debugLog("DesktopWindow: " + errorText(std::current_exception()));
    }
}

// ------------------------------------------------------------------------------------------ facade

namespace {

struct Installed {
    std::shared_ptr<ui::WindowManager> window;
    std::shared_ptr<WindowStateStore> store;
    std::shared_ptr<DesktopWindowKeeper> keeper;
    DesktopWindow::CloseConfirmation closeConfirmation;
};

Installed& installed() {
    static auto* state = new Installed();
    return *state;
}

// Runs a window operation; a failure (or no window) is printed and the task completes normally.
ui::Future<void> guarded(const char* what, std::function<ui::Future<void>(ui::WindowManager&)> operation) {
    auto window = installed().window;
    try {
        if (!window) throw std::runtime_error(std::string("no window for ") + what);
        auto done = operation(*window);
        co_await done;
    } catch (...) {
        ui::debugLog("DesktopWindow: " + errorText(std::current_exception()));
    }
}

ui::Future<void> restore(std::shared_ptr<ui::WindowManager> window,
                         std::shared_ptr<DesktopWindowKeeper> keeper,
                         std::shared_ptr<WindowStateStore> store) {
    auto initialized = window->ensureInitialized();
    co_await initialized;
    auto storedText = store->read();
    const std::optional<std::string> text = co_await storedText;
    const std::optional<WindowState> state = parseWindowState(text);
    std::vector<ui::Rect> workAreas;
    try {
        auto listed = window->displays();
        for (const ui::DisplayInfo& display : co_await listed) workAreas.push_back(display.workArea());
    } catch (...) {
        ui::debugLog("DesktopWindow: no display list (" + errorText(std::current_exception()) + ")");
        workAreas.clear();
    }
    const WindowPlacement placement = computeWindowPlacement(workAreas, state, window->canPosition());
    keeper->setLastNormalBounds(placement.bounds);
    auto ready = window->waitUntilReadyToShow({.size = placement.size,
                                               .center = !placement.bounds.has_value(),
                                               .minimumSize = kDesktopMinimumWindowSize,
                                               .title = std::string(kDesktopWindowTitle),
                                               .titleBarHidden = true});
    co_await ready;
    if (placement.bounds) {
        auto placed = window->setBounds(*placement.bounds);
        co_await placed;
    }
    auto prevented = window->setPreventClose(true);
    co_await prevented;
    keeper->listen();
    auto shown = window->show();
    co_await shown;
    auto focused = window->focus();
    co_await focused;
    if (placement.maximize) {
        auto maximized = window->maximize();
        co_await maximized;
    }
    if (placement.fullScreen) {
        auto full = window->setFullScreen(true);
        co_await full;
    }
    auto isMaximized = window->isMaximized();
    desktopWindowMaximized()->setValue(co_await isMaximized);
}

}  // namespace

void DesktopWindow::install(std::shared_ptr<ui::WindowManager> window,
                            std::shared_ptr<WindowStateStore> store) {
    Installed& s = installed();
    s.window = std::move(window);
    s.store = store ? std::move(store) : std::make_shared<PreferencesWindowStateStore>();
}

ui::WindowManager* DesktopWindow::window() {
    return installed().window.get();
}

DesktopWindowKeeper* DesktopWindow::keeper() {
    return installed().keeper.get();
}

void DesktopWindow::setCloseConfirmation(CloseConfirmation confirmation) {
    installed().closeConfirmation = std::move(confirmation);
}

const DesktopWindow::CloseConfirmation& DesktopWindow::closeConfirmation() {
    return installed().closeConfirmation;
}

void DesktopWindow::debugReset() {
    installed() = Installed{};
    desktopWindowMaximized()->setValue(false);
}

ui::Future<void> DesktopWindow::init() {
    Installed& s = installed();
    if (s.keeper) co_return;
    if (!s.window) {
        ui::debugLog("DesktopWindow.init failed: no window");
        co_return;
    }
    if (!s.store) s.store = std::make_shared<PreferencesWindowStateStore>();
    auto window = s.window;
    s.keeper = std::make_shared<DesktopWindowKeeper>(window, s.store);
    bool failed = false;
    try {
        auto restored = restore(window, s.keeper, s.store);
        co_await restored;
    } catch (...) {
        ui::debugLog("DesktopWindow.init failed: " + errorText(std::current_exception()));
        failed = true;
    }
    if (failed) {
        // The user still gets a window.
        auto shown = guarded("show", [](ui::WindowManager& w) { return w.show(); });
        co_await shown;
    }
}

ui::Future<void> DesktopWindow::close() {
    return guarded("close", [](ui::WindowManager& w) { return w.close(); });
}

ui::Future<void> DesktopWindow::minimize() {
    return guarded("minimize", [](ui::WindowManager& w) { return w.minimize(); });
}

ui::Future<void> DesktopWindow::toggleMaximize() {
    return guarded("toggleMaximize", [](ui::WindowManager& w) -> ui::Future<void> {
        auto answer = w.isMaximized();
        const bool maximized = co_await answer;
        auto done = maximized ? w.unmaximize() : w.maximize();
        co_await done;
    });
}

ui::Future<void> DesktopWindow::startDragging() {
    return guarded("startDragging", [](ui::WindowManager& w) -> ui::Future<void> {
        auto answer = w.isFullScreen();
        const bool fullScreen = co_await answer;
        if (fullScreen) co_return;
        auto done = w.startDragging();
        co_await done;
    });
}

}  // namespace hv
