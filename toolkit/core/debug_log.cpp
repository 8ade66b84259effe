#include "toolkit/core/debug_log.h"

#include <cstdio>
#include <mutex>

namespace ui {
namespace {
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
DebugLogCapture* activeCapture = nullptr;
}  // namespace

void debugLog(std::string_view message) {
    std::lock_guard lock(logMutex());
    bool print = true;
    if (activeCapture != nullptr) {
        activeCapture->lines_.emplace_back(message);
        print = !activeCapture->silent_;
    }
    if (print) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    }
}

DebugLogCapture::DebugLogCapture(bool silent) : silent_(silent) {
    std::lock_guard lock(logMutex());
    previous_ = activeCapture;
    activeCapture = this;
}

DebugLogCapture::~DebugLogCapture() {
    std::lock_guard lock(logMutex());
    activeCapture = previous_;
}

std::vector<std::string> DebugLogCapture::lines() const {
    std::lock_guard lock(logMutex());
    return lines_;
}

bool DebugLogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex());
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

void DebugLogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

}  // namespace ui
