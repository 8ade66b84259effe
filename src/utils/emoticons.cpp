#include "src/utils/emoticons.h"

#include <algorithm>

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

bool isSpace(char16_t unit) {
    return ui::isScriptWhiteSpace(unit);
}

bool endsShortcut(std::u16string_view text, std::size_t at) {
    if (at >= text.size()) return true;
    const char16_t next = text[at];
    return isSpace(next) || next == u'.' || next == u'!' || next == u'?' || next == u',';
}

struct Match {
    std::size_t begin = 0;          // where the leading white space (if any) starts
    std::size_t shortcutBegin = 0;  // where the shortcut starts
    std::size_t end = 0;            // just after the shortcut
    const EmoticonShortcut* shortcut = nullptr;
};

// The shortcut that starts at `at` and is properly followed, first in table order.
const EmoticonShortcut* shortcutAt(std::u16string_view text, std::size_t at) {
    for (const EmoticonShortcut& s : emoticonShortcuts()) {
        if (text.substr(at).starts_with(s.shortcut) && endsShortcut(text, at + s.shortcut.size())) return &s;
    }
    return nullptr;
}

// Matches of "(^|\s)(shortcut)(?=\s|$|[.!?,])", left to right, not overlapping.
std::vector<Match> findShortcuts(std::u16string_view text) {
    std::vector<Match> matches;
    std::size_t at = 0;
    while (at < text.size()) {
        if (at == 0) {
            if (const auto* s = shortcutAt(text, 0)) {
                matches.push_back({0, 0, s->shortcut.size(), s});
                at = s->shortcut.size();
                continue;
            }
        }
        if (isSpace(text[at])) {
            if (const auto* s = shortcutAt(text, at + 1)) {
                matches.push_back({at, at + 1, at + 1 + s->shortcut.size(), s});
                at += 1 + s->shortcut.size();
                continue;
            }
        }
        ++at;
    }
    return matches;
}

}  // namespace

const std::vector<EmoticonShortcut>& emoticonShortcuts() {
    static const std::vector<EmoticonShortcut> shortcuts = {
        {u":)", u"\U0001F642"},  {u":-)", u"\U0001F642"},  {u":(", u"\U0001F641"},  {u":-(", u"\U0001F641"},
        {u";)", u"\U0001F609"},  {u";-)", u"\U0001F609"},  {u":D", u"\U0001F603"},  {u":-D", u"\U0001F603"},
        {u":P", u"\U0001F61B"},  {u":p", u"\U0001F61B"},   {u":-P", u"\U0001F61B"}, {u":-p", u"\U0001F61B"},
        {u":O", u"\U0001F62E"},  {u":o", u"\U0001F62E"},   {u":-O", u"\U0001F62E"}, {u":-o", u"\U0001F62E"},
        {u":'(", u"\U0001F622"}, {u"<3", u"\u2764\uFE0F"}, {u"</3", u"\U0001F494"},
    };
    return shortcuts;
}

std::optional<EmoticonEdit> emoticonEditFor(std::u16string_view document, std::size_t index,
                                            std::size_t replacedLength, std::u16string_view inserted) {
    if (inserted.empty()) return std::nullopt;
    index = std::min(index, document.size());
    const std::size_t windowStart = index >= 4 ? index - 4 : 0;
    const std::u16string_view prefix = document.substr(windowStart, index - windowStart);
    std::u16string window(prefix);
    window += inserted;
    const std::size_t after = index + replacedLength;
    const bool hasTrailing = after < document.size();
    if (hasTrailing) window += document[after];

    const std::size_t insertedEnd = prefix.size() + inserted.size();
    std::u16string converted;
    std::size_t copied = 0;
    bool changed = false;
    for (const Match& m : findShortcuts(window)) {
        if (m.end <= prefix.size() || m.end > insertedEnd) continue;
        // A shortcut at the very start of the window must also start a word of the document.
        if (m.begin == m.shortcutBegin && m.begin == 0 && windowStart > 0 &&
            !isSpace(document[windowStart - 1])) {
            continue;
        }
        converted.append(window, copied, m.shortcutBegin - copied);
        converted += m.shortcut->emoji;
        copied = m.end;
        changed = true;
    }
    if (!changed) return std::nullopt;
    converted.append(window, copied, std::u16string::npos);
    if (hasTrailing) converted.pop_back();

    std::size_t common = 0;
    while (common < prefix.size() && common < converted.size() && converted[common] == prefix[common])
        ++common;
    return EmoticonEdit{windowStart + common, insertedEnd - common, converted.substr(common)};
}

}  // namespace hv
