#include "src/state/ui_scale.h"

#include <algorithm>
#include <cmath>
#include <charconv>

namespace hv {

int uiScaleFromStored(const std::optional<std::string>& stored) {
    if (!stored) return 100;
    // The whole text must be one finite number (surrounding white space allowed); the C locale's
    // number form, whatever the process locale is.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    const std::string& text = *stored;
    const char* begin = text.data();
    const char* last = text.data() + text.size();
    while (begin != last && isSpace(*begin)) ++begin;
    while (last != begin && isSpace(*(last - 1))) --last;
    double value = 0;
    const auto [end, error] = std::from_chars(begin, last, value);
    if (error != std::errc() || end != last || begin == last || !std::isfinite(value)) return 100;
    const double rounded = std::round(value / 5.0) * 5.0;
    return static_cast<int>(std::clamp(rounded, 80.0, 130.0));
}

int readUiScale(KeyValueStore& store) {
    return uiScaleFromStored(store.readSync(kUiScaleKey));
}

const ui::Provider<int> uiScaleProvider{[](ui::Ref&) { return readUiScale(HvStorage::store()); }};

}  // namespace hv
