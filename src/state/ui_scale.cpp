#include "src/state/ui_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hv {

int normalizeUiScale(double percent) {
    if (!std::isfinite(percent)) return 100;
    // std::round takes halves away from zero.
    const double rounded = std::round(percent / 5.0) * 5.0;
    return static_cast<int>(std::clamp(rounded, 80.0, 130.0));
}

int uiScaleFromStored(const std::optional<std::string>& stored) {
    if (!stored) return 100;
    // The whole text must be one number (surrounding white space allowed), read in the C locale's
    // form whatever the process locale is.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const std::string& text = *stored;
    const char* begin = text.data();
    const char* last = text.data() + text.size();
    while (begin != last && isSpace(*begin)) ++begin;
    while (last != begin && isSpace(*(last - 1))) --last;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, last, value);
    if (error != std::errc() || end != last || begin == last) return 100;
    return normalizeUiScale(value);
}

const ui::Provider<std::shared_ptr<KeyValueStore>> uiScaleStoreProvider{
    [](ui::Ref&) { return std::shared_ptr<KeyValueStore>(&HvStorage::store(), [](KeyValueStore*) {}); },
    {.name = "uiScaleStoreProvider"}};

int UiScaleNotifier::build() {
    store_ = ref().watch(uiScaleStoreProvider);
    return uiScaleFromStored(store_->readSync(kUiScaleKey));
}

void UiScaleNotifier::setPercent(double percent) {
    const int next = normalizeUiScale(percent);
    if (next == state()) return;
    setState(next);
    writes_ =
        writes_
            .then([store = store_, text = std::to_string(next)] { return store->write(kUiScaleKey, text); })
            .catchError([](std::exception_ptr) {});
}

const ui::NotifierProvider<UiScaleNotifier> uiScaleProvider{{.name = "uiScaleProvider"}};

}  // namespace hv
