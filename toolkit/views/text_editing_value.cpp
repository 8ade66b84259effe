#include "toolkit/views/text_editing_value.h"

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

QString view(std::u16string_view text) {
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

int clampOffset(int offset, int length) {
    if (offset < 0) return offset < -1 ? -1 : offset;
    return std::min(offset, length);
}

bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Moves an offset that sits between the halves of a surrogate pair back to the pair's start.
int snapToCodePoint(std::u16string_view text, int offset) {
    if (offset > 0 && offset < static_cast<int>(text.size()) && isLowSurrogate(text[offset])) return offset - 1;
    return offset;
}

enum class CharClass { space, word, other };

// A grapheme (what the user sees as one character, an emoji sequence joined by U+200D or a letter
// with its marks and variation selectors) takes the class of its first code point.
struct Grapheme {
    int start;
    int end;
    CharClass kind;
};

CharClass classOf(char32_t c) {
    if (QChar::isSpace(c)) return CharClass::space;
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_') return CharClass::word;
    return CharClass::other;
}

char32_t codePointAt(std::u16string_view text, int offset) {
    const char16_t c = text[offset];
    if (QChar::isHighSurrogate(c) && offset + 1 < static_cast<int>(text.size()) &&
        isLowSurrogate(text[offset + 1])) {
        return QChar::surrogateToUcs4(c, text[offset + 1]);
    }
    return c;
}

std::vector<Grapheme> graphemesOf(std::u16string_view text) {
    std::vector<Grapheme> out;
    const int n = static_cast<int>(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, view(text));
    int start = 0;
    while (start < n) {
        finder.setPosition(start);
        const qsizetype next = finder.toNextBoundary();
        const int end = next <= start ? n : static_cast<int>(next);
        out.push_back({start, end, classOf(codePointAt(text, start))});
        start = end;
    }
    return out;
}

// The index of the grapheme holding the unit at `offset` (0 <= offset < text length).
std::size_t graphemeAt(const std::vector<Grapheme>& graphemes, int offset) {
    const auto it = std::upper_bound(graphemes.begin(), graphemes.end(), offset,
                                     [](int o, const Grapheme& g) { return o < g.end; });
    return static_cast<std::size_t>(it - graphemes.begin());
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

std::string toUtf8(std::u16string_view utf16) { return view(utf16).toUtf8().toStdString(); }

TextEditingValue TextEditingValue::fromUtf8(std::string_view text, TextSelection selection) {
    return TextEditingValue{toUtf16(text), selection, {}}.clamped();
}

std::string TextEditingValue::utf8Text() const { return toUtf8(text); }

std::string TextEditingValue::utf8Range(TextRange range) const {
    if (!range.isValid()) return {};
    const int start = std::clamp(std::min(range.start, range.end), 0, length());
    const int end = std::clamp(std::max(range.start, range.end), 0, length());
    return toUtf8(std::u16string_view(text).substr(start, end - start));
}

TextEditingValue TextEditingValue::replaced(TextRange range, std::u16string_view with) const {
    int start = std::clamp(std::min(range.start, range.end), 0, length());
    int end = std::clamp(std::max(range.start, range.end), 0, length());
    start = snapToCodePoint(text, start);
    if (end > 0 && end < length() && isLowSurrogate(text[end])) ++end;
    TextEditingValue result;
    result.text = text.substr(0, start);
    result.text.append(with);
    result.text.append(text.substr(end));
    result.selection = TextSelection::collapsed(start + static_cast<int>(with.size()));
    return result;
}

TextEditingValue TextEditingValue::clamped() const {
    TextEditingValue result = *this;
    const int n = length();
    result.selection.baseOffset = snapToCodePoint(text, clampOffset(selection.baseOffset, n));
    result.selection.extentOffset = snapToCodePoint(text, clampOffset(selection.extentOffset, n));
    if (!result.selection.isValid()) result.selection = {};
    if (composing.isValid()) {
        result.composing = {std::clamp(composing.start, 0, n), std::clamp(composing.end, 0, n)};
        if (!result.composing.isNormalized()) result.composing = {};
    } else {
        result.composing = {};
    }
    return result;
}

int nextCharacterBoundary(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    if (offset >= n) return n;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, view(text));
    finder.setPosition(std::max(offset, 0));
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? n : static_cast<int>(next);
}

int previousCharacterBoundary(std::u16string_view text, int offset) {
    if (offset <= 0) return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, view(text));
    finder.setPosition(std::min(offset, static_cast<int>(text.size())));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? 0 : static_cast<int>(previous);
}

int nextWordEnd(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    if (offset >= n) return n;
    const auto graphemes = graphemesOf(text);
    std::size_t i = graphemeAt(graphemes, std::max(offset, 0));
    while (i < graphemes.size() && graphemes[i].kind == CharClass::space) ++i;
    if (i >= graphemes.size()) return n;
    const CharClass kind = graphemes[i].kind;
    if (kind == CharClass::other) return graphemes[i].end;
    while (i + 1 < graphemes.size() && graphemes[i + 1].kind == kind) ++i;
    return graphemes[i].end;
}

int previousWordStart(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    if (offset <= 0) return 0;
    const auto graphemes = graphemesOf(text);
    // The grapheme just before the offset (the one it sits in, when inside one).
    std::size_t i = graphemeAt(graphemes, std::min(offset, n) - 1);
    while (i > 0 && graphemes[i].kind == CharClass::space) --i;
    if (graphemes[i].kind == CharClass::space) return 0;
    const CharClass kind = graphemes[i].kind;
    if (kind == CharClass::other) return graphemes[i].start;
    while (i > 0 && graphemes[i - 1].kind == kind) --i;
    return graphemes[i].start;
}

TextRange wordAt(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    if (n == 0) return TextRange::collapsed(0);
    int at = std::clamp(offset, 0, n);
    if (at == n) --at;  // the caret after the last character selects the last word
    const auto graphemes = graphemesOf(text);
    std::size_t first = graphemeAt(graphemes, at);
    std::size_t last = first;
    const CharClass kind = graphemes[first].kind;
    if (kind != CharClass::other) {
        while (first > 0 && graphemes[first - 1].kind == kind) --first;
        while (last + 1 < graphemes.size() && graphemes[last + 1].kind == kind) ++last;
    }
    return {graphemes[first].start, graphemes[last].end};
}

TextRange lineAt(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    const int at = std::clamp(offset, 0, n);
    int start = at;
    int end = at;
    while (start > 0 && text[start - 1] != u'\n') --start;
    while (end < n && text[end] != u'\n') ++end;
    return {start, end};
}

}  // namespace ui
