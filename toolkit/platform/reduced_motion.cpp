#include "toolkit/platform/reduced_motion.h"

#include <cctype>
#include <cstdlib>

#include "toolkit/core/json.h"
#include "toolkit/platform/key_value_file.h"

namespace ui {

ReducedMotion::ReducedMotion(std::optional<bool> environmentSwitch) : switch_(environmentSwitch) {
    update();
}

void ReducedMotion::setPreferred(bool preferred) {
    if (preferred_ == preferred) return;
    preferred_ = preferred;
    if (file_ && file_->isLoaded()) file_->set(key_, Json(preferred));
    update();
}

void ReducedMotion::bindStore(std::shared_ptr<KeyValueFile> file, std::string key) {
    file_ = std::move(file);
    key_ = std::move(key);
    const Json* stored = file_ ? file_->get(key_) : nullptr;
    preferred_ = stored != nullptr && stored->isBool() && stored->asBool();
    update();
}

void ReducedMotion::update() {
    enabled_.setValue(switch_.value_or(preferred_));
}

std::optional<bool> ReducedMotion::parseSwitch(const char* text) {
    if (text == nullptr) return std::nullopt;
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "1" || lower == "true" || lower == "yes" || lower == "on") return true;
    if (lower == "0" || lower == "false" || lower == "no" || lower == "off") return false;
    return std::nullopt;
}

std::optional<bool> ReducedMotion::switchFromEnvironment() {
    return parseSwitch(std::getenv("HV_REDUCED_MOTION"));
}

ReducedMotion& reducedMotion() {
    static ReducedMotion* setting = new ReducedMotion();
    return *setting;
}

}  // namespace ui
