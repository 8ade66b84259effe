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

TextEditingValue LengthLimitingTextInputFormatter::truncate(const TextEditingValue& value, int maxLength) {
    if (maxLength < 0 || value.length() <= maxLength) return value;
    int cut = maxLength;
    if (cut > 0 && value.text[cut - 1] >= 0xD800 && value.text[cut - 1] <= 0xDBFF) --cut;  // keep pairs whole
    TextEditingValue result = value;
    result.text.resize(cut);
    return result.clamped();
}

TextEditingValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                                    const TextEditingValue& newValue) const {
    if (maxLength_ < 0 || newValue.length() <= maxLength_) return newValue;
    if (newValue.isComposing()) return newValue;
    // An over-long value that the edit did not lengthen (a limit lowered later) is left for the user to fix.
    if (oldValue.length() > maxLength_ && !oldValue.isComposing() && newValue.length() <= oldValue.length()) {
        return newValue;
    }
    if (oldValue.length() == maxLength_ && !oldValue.isComposing() && oldValue.selection.isValid() &&
        oldValue.selection.isCollapsed()) {
        return oldValue;  // full: typing more changes nothing
    }
    return truncate(newValue, maxLength_);
}

}  // namespace ui
