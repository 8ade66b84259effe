#include "toolkit/views/text_input_formatter.h"

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <stdexcept>

namespace ui {

TextEditingValue formatEditUpdate(const TextInputFormatters& formatters, const TextEditingValue& oldValue,
                                  const TextEditingValue& newValue) {
    TextEditingValue value = newValue;
    for (const auto& formatter : formatters) {
        if (formatter) value = formatter->formatEditUpdate(oldValue, value);
    }
    return value;
}

struct FilteringTextInputFormatter::Impl {
    QRegularExpression pattern;
    bool allow = true;
    std::u16string replacement;
};

FilteringTextInputFormatter::FilteringTextInputFormatter(const std::string& pattern, bool allow,
                                                         std::string replacement) {
    auto impl = std::make_shared<Impl>();
    impl->pattern = QRegularExpression(QString::fromStdString(pattern));
    if (!impl->pattern.isValid()) {
        throw std::invalid_argument("invalid filter pattern \"" + pattern +
                                    "\": " + impl->pattern.errorString().toStdString());
    }
    impl->allow = allow;
    impl->replacement = toUtf16(replacement);
    impl_ = std::move(impl);
}

FilteringTextInputFormatter::~FilteringTextInputFormatter() = default;

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::allow(const std::string& pattern) {
    return std::make_shared<FilteringTextInputFormatter>(pattern, true);
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::deny(const std::string& pattern,
                                                                                     std::string replacement) {
    return std::make_shared<FilteringTextInputFormatter>(pattern, false, std::move(replacement));
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::digitsOnly() {
    static const auto formatter = allow("[0-9]");
    return formatter;
}

std::shared_ptr<const FilteringTextInputFormatter> FilteringTextInputFormatter::singleLine() {
    static const auto formatter = deny("[\\n\\r]");
    return formatter;
}

TextEditingValue FilteringTextInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                               const TextEditingValue& newValue) const {
    const std::u16string& text = newValue.text;
    const QString source =
        QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));

    // Kept stretches and replacements, in order; each offset maps to the output length before it.
    struct Piece {
        int from, to;   // in the source
        bool kept;
    };
    std::vector<Piece> pieces;
    int position = 0;
    auto matches = impl_->pattern.globalMatch(source);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const int start = static_cast<int>(match.capturedStart());
        const int end = static_cast<int>(match.capturedEnd());
        if (end == start) continue;  // empty matches filter nothing
        if (start > position) pieces.push_back({position, start, !impl_->allow});
        pieces.push_back({start, end, impl_->allow});
        position = end;
    }
    if (position < static_cast<int>(text.size())) pieces.push_back({position, static_cast<int>(text.size()), !impl_->allow});

    TextEditingValue result;
    std::vector<int> outputAt(text.size() + 1, 0);
    for (const Piece& piece : pieces) {
        const int before = static_cast<int>(result.text.size());
        if (piece.kept) {
            for (int i = piece.from; i < piece.to; ++i) outputAt[i] = before + (i - piece.from);
            result.text.append(text, piece.from, piece.to - piece.from);
        } else {
            for (int i = piece.from; i < piece.to; ++i) outputAt[i] = before;
            result.text.append(impl_->replacement);
        }
    }
    outputAt[text.size()] = static_cast<int>(result.text.size());
    auto map = [&](int offset) {
        if (offset < 0) return offset;
        return outputAt[std::min<std::size_t>(offset, text.size())];
    };
    result.selection = newValue.selection;
    result.selection.baseOffset = map(newValue.selection.baseOffset);
    result.selection.extentOffset = map(newValue.selection.extentOffset);
    if (newValue.composing.isValid()) {
        result.composing = {map(newValue.composing.start), map(newValue.composing.end)};
        if (result.composing.isCollapsed()) result.composing = {};
    }
    return result.clamped();
}

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The value without the text an input method was still composing (the caret where it began).
TextEditingValue withoutComposition(const TextEditingValue& value) {
    if (!value.isComposing()) return value;
    const int start = std::clamp(value.composing.start, 0, value.length());
    const int end = std::clamp(value.composing.end, start, value.length());
    TextEditingValue result;
    result.text = value.text.substr(0, start) + value.text.substr(end);
    result.selection = TextSelection::collapsed(start);
    return result;
}

}  // namespace

TextEditingValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditingValue& composedValue,
                                                                    const TextEditingValue& newValue) const {
    const int limit = maxLength_;
    if (limit < 0 || newValue.length() <= limit) return newValue;
    if (newValue.isComposing()) return newValue;  // an input method's text is cut once committed
    // A commit replaces what was being composed: the edit is measured against the text without it.
    const TextEditingValue oldValue = withoutComposition(composedValue);
    // Shortening is always allowed, so a text set by code over the limit can be fixed key by key.
    if (newValue.length() <= oldValue.length()) return newValue;

    const std::u16string& before = oldValue.text;
    const std::u16string& after = newValue.text;
    const int oldLength = oldValue.length();
    const int newLength = newValue.length();

    // The replaced range of the old text: the old selection when the new text is the old one with the
    // selection replaced, else what lies between the common prefix and the common suffix.
    int start = 0;
    int end = 0;
    const TextSelection& selection = oldValue.selection;
    const bool selectionFits = selection.isValid() && selection.end() <= oldLength &&
                               newLength >= oldLength - (selection.end() - selection.start());
    if (selectionFits && after.compare(0, selection.start(), before, 0, selection.start()) == 0 &&
        after.compare(newLength - (oldLength - selection.end()), oldLength - selection.end(), before,
                      selection.end()) == 0) {
        start = selection.start();
        end = selection.end();
        if (start > 0 && isHighSurrogate(before[start - 1])) --start;
    } else {
        const int shorter = std::min(oldLength, newLength);
        while (start < shorter && before[start] == after[start]) ++start;
        // Whole code points: a shared high surrogate belongs to the replaced range.
        if (start > 0 && isHighSurrogate(before[start - 1])) --start;
        int suffix = 0;
        while (suffix < shorter - start && before[oldLength - 1 - suffix] == after[newLength - 1 - suffix]) ++suffix;
        end = oldLength - suffix;
    }
    if (end < oldLength && isLowSurrogate(before[end])) ++end;  // and so does a shared low one

    const int insertedEnd = newLength - (oldLength - end);
    const std::u16string_view inserted = std::u16string_view(after).substr(start, insertedEnd - start);
    const int kept = oldLength - (end - start);
    int room = std::clamp(limit - kept, 0, static_cast<int>(inserted.size()));
    if (room > 0 && isHighSurrogate(inserted[room - 1])) --room;  // never half an emoji
    if (kept + room > limit) return oldValue;  // the old text alone is over the limit: no insertion

    TextEditingValue result;
    result.text = before.substr(0, start);
    result.text.append(inserted.substr(0, room));
    result.text.append(before, end);
    result.selection = TextSelection::collapsed(start + room);
    return result;
}

}  // namespace ui
