#pragma once
// Utf16LengthLimitingFormatter: the length limit of every text input of the client, counted in UTF-16
// code units. Typing into a full field changes nothing, a paste keeps what fits with the caret after it,
// text still being composed by an input method is left alone until committed, an edit that does not
// lengthen the text is always taken (a text set by code over the limit can be shortened key by key) and
// no cut ever splits a surrogate pair.
//
//   ui::TextInputFormatters chain = {std::make_shared<Utf16LengthLimitingFormatter>(40)};

#include "toolkit/views/text_input_formatter.h"

namespace hv {

class Utf16LengthLimitingFormatter final : public ui::TextInputFormatter {
public:
    explicit Utf16LengthLimitingFormatter(int limit) : limiter_(limit) {}
    int limit() const { return limiter_.maxLength(); }
    ui::TextEditingValue formatEditUpdate(const ui::TextEditingValue& oldValue,
                                          const ui::TextEditingValue& newValue) const override {
        return limiter_.formatEditUpdate(oldValue, newValue);
    }

private:
    // The toolkit's limiter already follows this rule; one implementation serves both.
    ui::LengthLimitingTextInputFormatter limiter_;
};

}  // namespace hv
