#pragma once
// Formatters shape every edit of an editable text before it lands: typing, pasting, deleting and input
// method commits all pass the chain, in order, each seeing the previous one's result.
//
//   std::vector<std::shared_ptr<const ui::TextInputFormatter>> chain = {
//       ui::FilteringTextInputFormatter::digitsOnly(),
//       std::make_shared<ui::LengthLimitingTextInputFormatter>(4)};
//   value = ui::formatEditUpdate(chain, oldValue, newValue);   // "12a345" typed → "1234"

#include <memory>
#include <string>
#include <vector>

#include "toolkit/views/text_editing_value.h"

namespace ui {

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                              const TextEditingValue& newValue) const = 0;
};

using TextInputFormatters = std::vector<std::shared_ptr<const TextInputFormatter>>;

TextEditingValue formatEditUpdate(const TextInputFormatters& formatters, const TextEditingValue& oldValue,
                                  const TextEditingValue& newValue);

// Keeps only what matches `pattern` (allow) or removes what matches it (deny), putting `replacement`
// in place of each removed stretch. Selection and composing offsets follow the kept text.
// `pattern` is a regular expression; an invalid one throws std::invalid_argument.
class FilteringTextInputFormatter final : public TextInputFormatter {
public:
    FilteringTextInputFormatter(const std::string& pattern, bool allow, std::string replacement = {});
    ~FilteringTextInputFormatter() override;

    static std::shared_ptr<const FilteringTextInputFormatter> allow(const std::string& pattern);
    static std::shared_ptr<const FilteringTextInputFormatter> deny(const std::string& pattern,
                                                                   std::string replacement = {});
    // "[0-9]" allowed.
    static std::shared_ptr<const FilteringTextInputFormatter> digitsOnly();
    // Line breaks removed (single-line fields).
    static std::shared_ptr<const FilteringTextInputFormatter> singleLine();

    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;

private:
    struct Impl;
    std::shared_ptr<const Impl> impl_;
};

// Keeps the text at most `maxLength` UTF-16 units long by cutting what an edit inserts: typing into a
// full field changes nothing, a paste keeps what fits (the caret after it) and the text around the edit
// is never touched. Text still being composed by an input method is left alone (the limit applies when
// it is committed), an edit that does not lengthen the text is always taken (so a text over the limit
// can be shortened), and a cut never splits a surrogate pair.
class LengthLimitingTextInputFormatter final : public TextInputFormatter {
public:
    explicit LengthLimitingTextInputFormatter(int maxLength) : maxLength_(maxLength) {}
    int maxLength() const { return maxLength_; }
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;

private:
    int maxLength_;
};

}  // namespace ui
