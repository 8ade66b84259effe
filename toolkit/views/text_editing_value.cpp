#include "toolkit/views/text_editing_value.h"

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>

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

CharClass classAt(std::u16string_view text, int offset) {
    const QChar c(text[offset]);
    if (c.isSpace()) return CharClass::space;
    if (c.isLetterOrNumber() || c.isMark() || c == u'_' || c.isSurrogate()) return CharClass::word;
    return CharClass::other;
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
    int i = std::clamp(offset, 0, n);
    while (i < n && classAt(text, i) == CharClass::space) ++i;
    if (i >= n) return n;
    const CharClass kind = classAt(text, i);
    if (kind == CharClass::other) return nextCharacterBoundary(text, i);
    while (i < n && classAt(text, i) == kind) ++i;
    return i;
}

int previousWordStart(std::u16string_view text, int offset) {
    int i = std::clamp(offset, 0, static_cast<int>(text.size()));
    while (i > 0 && classAt(text, i - 1) == CharClass::space) --i;
    if (i <= 0) return 0;
    const CharClass kind = classAt(text, i - 1);
    if (kind == CharClass::other) return previousCharacterBoundary(text, i);
    while (i > 0 && classAt(text, i - 1) == kind) --i;
    return i;
}

TextRange wordAt(std::u16string_view text, int offset) {
    const int n = static_cast<int>(text.size());
    if (n == 0) return TextRange::collapsed(0);
    int at = std::clamp(offset, 0, n);
    if (at == n) --at;  // the caret after the last character selects the last word
    const CharClass kind = classAt(text, at);
    if (kind == CharClass::other) {
        const int start = snapToCodePoint(text, at);
        return {start, nextCharacterBoundary(text, start)};
    }
    int start = at;
    int end = at;
    while (start > 0 && classAt(text, start - 1) == kind) --start;
    while (end < n && classAt(text, end) == kind) ++end;
    return {start, end};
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
