#include "src/i18n/marked_text.h"

#include <algorithm>

namespace hv {

namespace {

ui::InlineSpanPtr plainRun(std::string_view text) {
    return ui::TextSpan::make({.text = std::string(text)});
}

}  // namespace

std::string inlineMarker(std::string_view name) {
    return "\uE000" + std::string(name) + "\uE001";
}

std::vector<ui::InlineSpanPtr> buildMarkedTextSpans(
    std::string_view text, const std::vector<std::pair<std::string, ui::InlineSpanPtr>>& markers) {
    std::vector<const std::pair<std::string, ui::InlineSpanPtr>*> tokens;
    for (const auto& marker : markers) {
        if (!marker.first.empty()) tokens.push_back(&marker);
    }
    if (tokens.empty()) return {plainRun(text)};
    std::stable_sort(tokens.begin(), tokens.end(),
                     [](const auto* a, const auto* b) { return a->first.size() > b->first.size(); });
    std::vector<ui::InlineSpanPtr> runs;
    std::size_t position = 0, at = 0;
    while (at < text.size()) {
        const std::pair<std::string, ui::InlineSpanPtr>* match = nullptr;
        for (const auto* token : tokens) {
            if (text.compare(at, token->first.size(), token->first) == 0) {
                match = token;
                break;
            }
        }
        if (!match) {
            ++at;
            continue;
        }
        if (at > position) runs.push_back(plainRun(text.substr(position, at - position)));
        runs.push_back(match->second);
        at += match->first.size();
        position = at;
    }
    if (position < text.size()) runs.push_back(plainRun(text.substr(position)));
    return runs;
}

}  // namespace hv
