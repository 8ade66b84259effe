#include "src/design_system/text/text_normalization.h"

#include <vector>

#include "src/i18n/app_language.h"
#include "src/i18n/i18n.h"
#include "src/utils/unicode/code_points.h"

namespace hv {

bool isCollapsibleWhiteSpace(char32_t c) {
    return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

bool needsWhiteSpaceCollapse(std::string_view text) {
    if (text.empty()) return false;
    // Every white-space character is ASCII, so bytes can be inspected directly.
    auto ws = [](char c) { return isCollapsibleWhiteSpace(static_cast<unsigned char>(c)); };
    if (ws(text.front()) || ws(text.back())) return true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t' || c == '\n' || c == '\f' || c == '\r') return true;
        if (c == ' ' && i + 1 < text.size() && text[i + 1] == ' ') return true;
    }
    return false;
}

namespace {

// Collapses `text` with a white-space state shared across calls.
std::string collapseWith(std::string_view text, bool& afterWhiteSpace) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isCollapsibleWhiteSpace(static_cast<unsigned char>(c))) {
            if (!afterWhiteSpace) out.push_back(' ');
            afterWhiteSpace = true;
        } else {
            out.push_back(c);
            afterWhiteSpace = false;
        }
    }
    return out;
}

}  // namespace

std::string collapseWhiteSpace(std::string_view text) {
    if (!needsWhiteSpaceCollapse(text)) return std::string(text);
    bool after = true;
    std::string out = collapseWith(text, after);
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

namespace {

struct Entry {
    bool isText = false;
    std::optional<std::string> text;
};

void record(const ui::InlineSpan& span, bool& after, std::vector<Entry>& entries) {
    const auto* ts = dynamic_cast<const ui::TextSpan*>(&span);
    if (!ts) {
        entries.push_back({false, std::nullopt});
        after = false;  // a placeholder ends a run of white space
        return;
    }
    if (ts->text()) {
        entries.push_back({true, collapseWith(*ts->text(), after)});
    } else {
        entries.push_back({true, std::nullopt});
    }
    for (const auto& child : ts->children()) record(*child, after, entries);
}

ui::InlineSpanPtr rebuild(const ui::InlineSpanPtr& span, const std::vector<Entry>& entries, std::size_t& index) {
    const auto* ts = dynamic_cast<const ui::TextSpan*>(span.get());
    const Entry& entry = entries[index++];
    if (!ts) return span;
    std::vector<ui::InlineSpanPtr> children;
    for (const auto& child : ts->children()) children.push_back(rebuild(child, entries, index));
    return ui::TextSpan::make({.text = entry.text,
                               .children = std::move(children),
                               .style = ts->style(),
                               .recognizer = ts->recognizer(),
                               .mouseCursor = ts->mouseCursor(),
                               .semanticsLabel = ts->semanticsLabel()});
}

}  // namespace

ui::InlineSpanPtr collapseSpanWhiteSpace(const ui::InlineSpanPtr& span) {
    if (!span || !needsWhiteSpaceCollapse(span->toPlainText(false, true))) return span;
    std::vector<Entry> entries;
    bool after = true;
    record(*span, after, entries);
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (!entries[i].isText) break;
        if (!entries[i].text || entries[i].text->empty()) continue;
        if (entries[i].text->back() == ' ') entries[i].text->pop_back();
        break;
    }
    std::size_t index = 0;
    return rebuild(span, entries, index);
}

std::string trimTrailingLineBreak(std::string_view text) {
    if (text.empty() || text.back() != '\n') return std::string(text);
    text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return std::string(text);
}

std::string upperCaseForLocale(std::string_view text, std::optional<std::string_view> languageTag) {
    const std::string tag = languageTag ? std::string(*languageTag)
                                        : std::string(languageCode(I18n::instance().effectiveLanguage()));
    // localeUpperCase takes the subtag up to "-" or "_" and lower-cases it.
    return localeUpperCase(text, tag);
}

ui::InlineSpanPtr upperCaseSpan(const ui::InlineSpanPtr& span, std::optional<std::string_view> languageTag) {
    const auto* ts = dynamic_cast<const ui::TextSpan*>(span.get());
    if (!ts) return span;
    std::vector<ui::InlineSpanPtr> children;
    for (const auto& child : ts->children()) children.push_back(upperCaseSpan(child, languageTag));
    return ui::TextSpan::make(
        {.text = ts->text() ? std::optional(upperCaseForLocale(*ts->text(), languageTag)) : std::nullopt,
         .children = std::move(children),
         .style = ts->style(),
         .recognizer = ts->recognizer(),
         .mouseCursor = ts->mouseCursor(),
         .semanticsLabel = ts->semanticsLabel()});
}

}  // namespace hv
